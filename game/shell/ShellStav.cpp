// The shell's state sections for the automation protocol.
#include "game/shell/ShellStav.h"

#include "engine/automation/Automation.h"
#include "engine/platform/SystemLanguage.h"
#include "game/shell/SceneManager.h"
#include "game/shell/UITextManager.h"

namespace game {

void ZaregistrujStavShellu() {
    using Json = engine::Automation::Json;
    engine::Automation::RegisterStateSection("windows", [] {
        Json list = Json::array();
        for (const auto& w : SceneManager::Instance().ActiveWindows()) list.push_back(w);
        return list;
    });
    engine::Automation::RegisterStateSection("modal",
                                             [] { return Json(SceneManager::Instance().IsModalWindowShowing()); });
    engine::Automation::RegisterStateSection("language", [] {
        auto& texts = UITextManager::Instance();
        const UILanguageSO& current = texts.CL();  // chooses a language when none is chosen yet
        if (!texts.MaJazyk()) return Json(nullptr);
        return Json(engine::SystemLanguageName(current.jazyk));
    });
}

}  // namespace game
