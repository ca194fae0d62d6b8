// The scene "main": holders, camera and screens.
#include "game/scenes/HlavnaScena.h"

#include <filesystem>
#include <stdexcept>
#include <string>

#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/AssetCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/LoadLayout.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/Camera.h"
#include "game/core/GVGameObj.h"
#include "game/core/GameContent.h"
#include "game/core/RozostavanaObrazovka.h"
#include "game/scenes/EkonomikaObrazovky.h"
#include "game/map/CameraManagerGO.h"
#include "game/map/CustomDragTranslate.h"
#include "game/map/MapaUIGO.h"
#include "game/map/SceneManagerGO.h"
#include "game/persistence/DatabaseManagerGO.h"
#include "game/persistence/SessionManagerGO.h"
#include "game/persistence/SettingsManagerGO.h"
#include "game/persistence/UkladanieOznamGO.h"
#include "game/scenes/AutomationStav.h"
#include "game/scenes/Obrazovky.h"
#include "game/scenes/ShellObrazovky.h"
#include "game/scenes/StavMapy.h"
#include "game/services/NetworkManagerGO.h"
#include "game/services/SoundManager.h"
#include "game/shell/AnimationsBackCont.h"
#include "game/shell/AppManagerGO.h"
#include "game/economy/DolareNaMapeGO.h"
#include "game/shell/BackGO.h"
#include "game/shell/DruhyOznamov.h"
#include "game/shell/EventManagerGO.h"
#include "game/shell/GameManagerGO.h"
#include "game/shell/GameplayBack.h"
#include "game/shell/MenuGO.h"
#include "game/shell/PozadieObrazovkyGO.h"
#include "game/shell/PredkreslenieGO.h"
#include "game/shell/TutorialsManagerGO.h"
#include "game/shell/UITextManagerGO.h"

namespace game {
namespace {

void PostavDrzitelov(engine::Scene& scena, const GameContent& obsah) {
    engine::GameObject& drzitelia = scena.CreateRoot("Manazeri");
    drzitelia.AddChild("GVGameObj").AddComponent<GVGameObj>().Apply(obsah);
    drzitelia.AddChild("DatabaseManagerGO").AddComponent<DatabaseManagerGO>();
    drzitelia.AddChild("SessionManagerGO").AddComponent<SessionManagerGO>();

    drzitelia.AddChild("SettingsManagerGO").AddComponent<SettingsManagerGO>();
    // Loads the language files when it wakes; a faulty file stops the start with the file and the field.
    drzitelia.AddChild("UITextManagerGO").AddComponent<UITextManagerGO>();

    engine::GameObject& zvuk = drzitelia.AddChild("SoundManagerGO");
    auto& zvukGO = zvuk.AddComponent<SoundManagerGO>();
    zvukGO.audioListener = &zvuk.AddComponent<engine::AudioListener>();

    // The connectivity checker waits there; nothing in the game starts a check.
    drzitelia.AddChild("NetworkManagerGO").AddComponent<NetworkManagerGO>();
    drzitelia.AddChild("EventSystem").AddComponent<EventManagerGO>();
    drzitelia.AddChild("AppManagerGO").AddComponent<AppManagerGO>();
    drzitelia.AddChild("SceneManagerGO").AddComponent<SceneManagerGO>();
    drzitelia.AddChild("TutorialsManagerGO").AddComponent<TutorialsManagerGO>();
    drzitelia.AddChild("PredkreslenieGO").AddComponent<PredkreslenieGO>();
    engine::GameObject& register_ = drzitelia.AddChild("GameManagerGO");
    register_.AddComponent<GameManagerGO>();
    register_.AddComponent<MenuSmerovacGO>();
}

engine::GameObject& NacitajRozlozenie(const char* subor, engine::GameObject& platno) {
    if (!std::filesystem::exists(engine::AssetCache::FullPath(subor)))
        throw std::runtime_error(std::string("the screen layout ") + subor + " is missing");
    try {
        return engine::LoadLayout(subor, platno);
    } catch (const engine::LayoutError& e) {
        throw std::runtime_error(e.what());
    }
}

// The map's UI: the back button, hidden above the top edge until the map is shown (it leads back to the main
// menu), and the daily-gift button in the other top corner, which comes and goes with it. The gift's behaviour
// is the economy's, attached to "DennyDarcek".
void VytvorSpatNaMape(engine::GameObject& platno) {
    engine::GameObject& darcek = NacitajRozlozenie("layouts/map_gift.json", platno);
    PripojDailyGift(darcek);
    RozostavanaObrazovka dolareS("layouts/map_dolare.json", platno);
    auto dolareGO = std::make_unique<DolareNaMapeGO>();
    dolareGO->text = &dolareS.Suciastka<engine::Label>("MapaDolareText", "a label");
    engine::GameObject& dolare = dolareS.Koren();
    dolare.AttachComponent(std::move(dolareGO), engine::TicksOf<DolareNaMapeGO>());
    dolareS.Hotovo();
    engine::GameObject* spat = &NacitajRozlozenie("layouts/map_back.json", platno);
    auto& ui = spat->AddComponent<MapaUIGO>();
    ui.nasledovnici.push_back(darcek.GetComponent<engine::RectTransform>());
    ui.nasledovnici.push_back(dolare.GetComponent<engine::RectTransform>());
    auto& animacia = spat->AddComponent<AnimationsBackCont>();
    animacia.rect = spat->GetComponent<engine::RectTransform>();
    spat->AddComponent<BackGO>();
    auto& spatDoMenu = spat->AddComponent<GameplayBack>();
    if (auto* b = spat->GetComponent<engine::Button>()) b->AddOnClick([&spatDoMenu] { spatDoMenu.Click(); });
}

}  // namespace

void PostavHlavnuScenu(engine::Scene& scena) {
    GameContent obsah;
    try {
        obsah = LoadGameContent();
    } catch (const ContentError& e) {
        throw std::runtime_error(e.what());
    }
    PostavDrzitelov(scena, obsah);

    // The map view: the camera, its controller and the drag move one holder along x.
    engine::GameObject& kamera = scena.CreateRoot("Main Camera");
    auto& ortoCamera = kamera.AddComponent<engine::Camera>();
    kamera.AddComponent<CameraManagerGO>().ortoCamera = &ortoCamera;
    kamera.AddComponent<CustomDragTranslate>().Camera(&ortoCamera);

    engine::GameObject& platno = scena.CreateRoot("Canvas");
    platno.AddComponent<engine::RectTransform>();
    platno.AddComponent<engine::Canvas>();
    // Drawing order: later screens lie on top of earlier ones.
    VytvorObrazovkuMenu(platno);
    VytvorNastavenia(platno);
    VytvorObrazovkuMatch3(platno);
    VytvorSumar(platno);
    VytvorSklad(platno);
    VytvorSpatNaMape(platno);
    // The short answer to a tap on something locked, over the menu and the map.
    VytvorKratkuSpravu(platno);
    // Over the map and its back button.
    VytvorProjektSumar(platno);
    VytvorDailyGiftOznam(platno);
    // The notices lie over every screen (the quick-game tutorial over a project's summary), the generic one over
    // the sign-up it explains; the loading screen covers everything.
    VytvorSignUp(platno);
    // The queued notices by their table, the first on top (the generic one, then the material and the field
    // notice; a kind added to the table lies under these).
    const auto& druhy = DruhyOznamov::Instance().Vsetky();
    for (auto druh = druhy.rbegin(); druh != druhy.rend(); ++druh) VytvorOznam(*druh, platno);
    VytvorLoading(platno);
    // Every screen's background covers the window, whatever its shape.
    for (auto& obrazovka : platno.Children())
        if (engine::GameObject* pozadie = obrazovka->FindDeep("PozadieObraz"))
            pozadie->AddComponent<PozadieObrazovkyGO>();
    // Over everything, the loading screen included: a player must see that progress is not being kept.
    VytvorOznamUkladania(platno);

    ZaregistrujStavHry();
    ZaregistrujStavMapy();
}

}  // namespace game
