// The scene holder of the language files: one in the scene "main", holding every language the game can show.
// When it wakes it loads the language folder (unless the scene gave it its languages already); any fault of a
// file there is a start-up error that names the file and the field, and the game does not start.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Weak.h"
#include "game/shell/UILanguageSO.h"

namespace game {

class UITextManagerGO : public engine::Component {
public:
    // Every loaded language, in the order the texts manager scans them. Shared so that the current language stays
    // valid for whoever still holds it.
    std::vector<std::shared_ptr<const UILanguageSO>> languages;
    // The folder loaded on waking.
    std::string priecinok = PriecinokJazykov();

    // The registered holder; when none has registered yet, the first active holder of the loaded scenes.
    static UITextManagerGO* Instance();

    // The folder the game's language files live in (assets/lang of the build).
    static std::string PriecinokJazykov();

    // Loads every .json file of the folder, in file-name order, into `languages` (replacing what was there).
    // Returns every problem found, each already written to the log as an error: faulty files, a second file for
    // the same language and a missing English file. Faulty files are left out; the rest still work.
    std::vector<ChybaJazyka> NacitajJazyky(const std::string& priecinok = PriecinokJazykov());
    // The same for an explicit list of files, loaded in the given order.
    std::vector<ChybaJazyka> NacitajJazykyZoSuborov(const std::vector<std::string>& subory);

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace game
