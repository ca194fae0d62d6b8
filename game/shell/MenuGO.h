// The main menu, also the title screen shown at start: the player's avatar, the eco-dollars, and four buttons
// (map, quick game, settings, warehouse). The quick game opens from 4 completed fields on and starts a timed
// round over the menu; the other three buttons raise bus events that the router (MenuSmerovacGO) turns into
// screen changes.
#pragma once

#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "game/core/Match3Materialy.h"
#include "game/shell/ObrazovkaGO.h"

namespace engine {
class CanvasGroup;
class Image;
class Label;
}  // namespace engine

namespace game {

class HernaDoskaSettingsGO;

class MenuGO : public ObrazovkaGO<MenuGO> {
public:
    // Parts, handed over by the screen's builder (which also binds the buttons "MapaButton", "RychlaHraButton",
    // "NastaveniaButton", "SkladButton"): "Avatar", "RychlaHraText", "RychlaHraDrievko", "MapaText", "Dolare",
    // the quick game's padlock "RychlaHraZamok" and clock "RychlaHraIkona" (optional), and its signpost
    // "RychlaHraButton", which shakes at a tap while locked.
    engine::Image* avatar = nullptr;
    engine::Label* rychlaHra = nullptr;
    engine::Image* rychlaHraDrievko = nullptr;
    engine::GameObject* rychlaHraZamok = nullptr;
    engine::GameObject* rychlaHraIkona = nullptr;
    engine::GameObject* rychlaHraTlacidlo = nullptr;
    engine::Label* mapa = nullptr;
    engine::Label* dolare = nullptr;
    // The quick game's authored settings (the scene builder puts them on the menu).
    HernaDoskaSettingsGO* nastaveniaHryQuickGame = nullptr;
    engine::CanvasGroup* alphaGroup = nullptr;
    engine::Color rychlaHraDrievkoFarba, rychlaHraDrievkoPriesvitnaFarba;
    engine::Color rychlaHraTextFarba, rychlaHraTextPriesvitnaFarba;
    // The authored quick-game candidates, copied on the first quick game and drawn from for every later one.
    std::optional<std::vector<Match3Materialy>> zalohaNastaveni;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void RefreshniStrings();
    void ZmenaAvatara();

    void MenuPlayMapClick();
    void MenuPlayGameClick();
    void MenuSettingsClick();
    void MenuSkladClick();

    // Draws the quick game's five materials anew from the candidates.
    void VytvorNastaveniaQuickGame();

    // Whether the quick game is open (from 4 completed fields on).
    static bool JeRychlaHraOdomknuta();

private:
    // A tap on the locked quick game: a short shake and a line saying when it opens.
    void ZamknutaRychlaHra();
    bool trasieSa_ = false;
};

// The router's reaction to the menu's map, settings and warehouse buttons. Sits on the screen registry's object
// and stays subscribed for the whole run.
class MenuSmerovacGO : public engine::Component {
public:
    void OnEnable() override;

    void MenuPlayMapClick();
    void MenuSettingsClick();
    // Defined beside the warehouse (game/economy/SkladGO.cpp), which it opens.
    void MenuSkladClick();
    // The menu hidden once the screen that replaces it has come in.
    static void SkryMenu();

private:
    bool prihlaseny_ = false;
};

}  // namespace game
