// The names under which screens and notices enter the list of open windows. A name that contains "modal"
// (in any case) marks a window that blocks the back key and the map.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Singleton.h"
#include "game/shell/DruhyOznamov.h"

namespace game {

class SceneData {
public:
    static SceneData& Instance();
    friend class engine::Singleton<SceneData>;
    SceneData(const SceneData&) = delete;
    SceneData& operator=(const SceneData&) = delete;

    // A queued notice's window is its kind's (game/shell/DruhyOznamov.h).
    const std::string& OznamString(std::string_view druh) const { return DruhyOznamov::Instance().Druh(druh).okno; }
    const std::string& ModalGenericOznamString() const { return OznamString("generic"); }
    const std::string& ModalMaterialOznamString() const { return OznamString("material"); }
    const std::string& ModalPoleOznamString() const { return OznamString("pole"); }
    // The sign-up notice's window is open but not modal: its name lacks the word.
    const std::string& ModalSignUpOznamString() const { return signUpOznam_; }
    const std::string& ModalDailyGiftOznamString() const { return modalDailyGiftOznam_; }
    const std::string& MenuString() const { return menu_; }
    const std::string& NastaveniaString() const { return nastavenia_; }
    const std::string& SkladString() const { return sklad_; }
    const std::string& Match3String() const { return match3_; }
    const std::string& Match3SumarString() const { return match3Sumar_; }
    const std::string& ProjektSumarString() const { return projektSumar_; }

private:
    SceneData() = default;
    const std::string signUpOznam_ = "signUpOznam";
    const std::string modalDailyGiftOznam_ = "modalDailyGiftOznam";
    const std::string menu_ = "menu";
    const std::string nastavenia_ = "nastavenia";
    const std::string sklad_ = "sklad";
    const std::string match3_ = "match3";
    const std::string match3Sumar_ = "match3Sumar";
    const std::string projektSumar_ = "projektSumar";
};

}  // namespace game
