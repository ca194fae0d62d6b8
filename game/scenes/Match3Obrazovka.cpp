// The round screen and the board alone: their layouts loaded and their components attached.
#include "game/scenes/Obrazovky.h"

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/AssetCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutParts.h"
#include "engine/ui/LoadLayout.h"
#include "engine/ui/RectTransform.h"
#include "game/core/RozostavanaObrazovka.h"
#include "game/match3/HernaDoskaGO.h"
#include "game/match3/HernaDoskaSettingsGO.h"
#include "game/match3/HernaKockaGO.h"
#include "game/match3/Match3Back.h"
#include "game/match3/Match3KoloGO.h"
#include "game/match3/Match3NaSirkuGO.h"
#include "game/match3/NapovedaGO.h"
#include "game/match3/Match3KosGO.h"
#include "game/match3/SumarMatch3GO.h"
#include "game/shell/AnimationsMatch3Cont.h"
#include "game/shell/AnimationsPanelCont.h"
#include "game/shell/FitImageToRect.h"
#include "game/shell/Match3GO.h"
#include "game/shell/SafeAreaFitter.h"
#include "game/scenes/ZakladObrazovky.h"

namespace game {
namespace {

// The board's grid and its authored pool of cubes, each a background with an "Ikona" child.
HernaDoskaGO& NaviazDosku(const char* subor, engine::GameObject& doskaObj) {
    if (!doskaObj.GetComponent<engine::GridLayout>())
        throw std::runtime_error(std::string(subor) + ": \"HernaDoska\" must be a grid");
    std::vector<engine::GameObject*> pool;
    for (auto& dieta : doskaObj.Children()) {
        // Only direct children with this exact name join the pool; anything else in the grid is
        // skipped and not counted.
        if (dieta->Name() != "HernaKocka") continue;
        if (!dieta->GetComponent<engine::Image>() || !dieta->Find("Ikona"))
            throw std::runtime_error(std::string(subor) + ": a cube of the board lacks its picture or icon");
        // Cubes get their component one at a time, so a faulty later cube throws when earlier ones
        // are already set up. The caller has not reached Hotovo() by then, and the half-built
        // layout is dropped as a whole.
        dieta->AddComponent<HernaKockaGO>();
        pool.push_back(dieta.get());
    }
    // The count covers only children named "HernaKocka": 63 throw with that number in the message,
    // while 64 or more pass and all of them are kept.
    if (pool.size() < 64)
        throw std::runtime_error(std::string(subor) + ": the board holds " + std::to_string(pool.size()) +
                                 " cubes, it needs at least 64");
    // The board takes the pool in the order of the layout's children. The pointers do not own the
    // cubes; the grid object does.
    auto& doska = doskaObj.AddComponent<HernaDoskaGO>();
    doska.vsetkyKocky = std::move(pool);
    return doska;
}

// Looks the button up by name and adds the handler to its click; a name without a button throws
// like any other lacking part.
void NaviazTlacidlo(const RozostavanaObrazovka& s, const char* meno, std::function<void()> f) {
    s.Suciastka<engine::Button>(meno, "a button").AddOnClick(std::move(f));
}

}  // namespace

// Binds the board first, then the bins, the target icon, the round and the helpers around it,
// since the later components point at the earlier ones. A part that is lacking throws before
// Hotovo() hands the root back.
engine::GameObject& VytvorObrazovkuMatch3(engine::GameObject& platno) {
    RozostavanaObrazovka s(kObrazovkaMatch3, platno);
    engine::GameObject& o = s.Koren();

    // The board: the grid inside the board panel.
    HernaDoskaGO& doska = NaviazDosku(kObrazovkaMatch3, s.Cast("HernaDoska"));
    // The group sits on the panel around the grid, not on the grid itself; the screen's slide
    // animator gets it below.
    auto& doskaSkupina = Pridaj<engine::CanvasGroup>(s.Cast("DoskaPanel"));

    std::vector<Match3KosGO*> kose;
    // Names count from 1, so index 0 of the list is "Kos1" and the list follows the numbers in the
    // names.
    for (int i = 1; i <= SumarMatch3GO::kPocetKosov; ++i) {
        engine::GameObject& kos = s.Cast("Kos" + std::to_string(i));
        auto& k = kos.AddComponent<Match3KosGO>();
        // The bins repeat the same part names, so each part is searched for inside its own bin and
        // not across the screen.
        k.kosImage = &s.Casti().Part<engine::Image>(kos, "Kos", "an image");
        k.kolkoKg = &s.Casti().Part<engine::Label>(kos, "KolkoKg", "a label");
        k.zobak = &s.Cast(kos, "Zobak");
        k.zobakAvatar = &s.Casti().Part<engine::Image>(kos, "ZobakAvatar", "an image");
        kose.push_back(&k);
    }
    // The target icon is fitted into its frame whenever a round sets it.
    engine::GameObject& ikona = s.Cast("IkonaMaterialuZadanie");
    auto& fitter = ikona.AddComponent<FitImageToRect>();
    fitter.imgToFit = &s.Suciastka<engine::Image>("IkonaMaterialuZadanie", "an image");
    // An icon without a parent leaves the frame null instead of throwing.
    fitter.rectToFitInto = ikona.Parent() ? ikona.Parent()->GetComponent<engine::RectTransform>() : nullptr;

    ZakladObrazovky(o);
    o.AddComponent<Match3GO>();
    // The round's parts are handed over before it first wakes (it wakes when added to a live object).
    auto kolo = std::make_unique<Match3KoloGO>();
    kolo->doska = &doska;
    kolo->kose = std::move(kose);
    kolo->percentaSplnenia = &s.Suciastka<engine::Label>("PercentaSplnenia", "a label");
    kolo->cielHry = &s.Cast("CielHry");
    kolo->pocetKilZadanie = &s.Suciastka<engine::Label>("PocetKilZadanie", "a label");
    kolo->typMaterialuZadanie = &s.Suciastka<engine::Label>("TypMaterialuZadanie", "a label");
    // The round and the fitter share one image, so the picture the round sets is the one that gets
    // fitted.
    kolo->ikonaMaterialuZadanie = fitter.imgToFit;
    kolo->ikonaMaterialuZadanieFitter = &fitter;
    kolo->casNaHru = &s.Suciastka<engine::Label>("CasNaHru", "a label");
    kolo->casHry = &s.Cast("CasHry");
    kolo->highScoreText = &s.Suciastka<engine::Label>("HighScoreText", "a label");
    kolo->najlepsieHighScore = &s.Suciastka<engine::Label>("NajlepsieHighScore", "a label");
    // Ownership moves to the root here and leaves kolo null, so each field of the round has to be
    // filled above this line.
    o.AttachComponent(std::move(kolo), engine::TicksOf<Match3KoloGO>());
    o.AddComponent<NapovedaGO>().doska = &doska;
    auto& naSirku = o.AddComponent<Match3NaSirkuGO>();
    naSirku.doskaPanel = &s.Suciastka<engine::RectTransform>("DoskaPanel", "a screen element");
    // The same two panels are given to the round as objects; here their rectangles are needed.
    naSirku.hornePanely = {&s.Suciastka<engine::RectTransform>("CielHry", "a screen element"),
                           &s.Suciastka<engine::RectTransform>("CasHry", "a screen element")};
    naSirku.kose = &s.Suciastka<engine::RectTransform>("Kose", "a screen element");

    auto& animacia = o.AddComponent<AnimationsMatch3Cont>();
    animacia.rect = o.GetComponent<engine::RectTransform>();
    animacia.doskaAlphaGroup = &doskaSkupina;

    // The component and the button are found under the same name, so they sit on one object and
    // the reference the click handler captures lives as long as the button does.
    auto& back = s.Cast("Match3Back").AddComponent<Match3Back>();
    NaviazTlacidlo(s, "Match3Back", [&back] { back.Click(); });
    return s.Hotovo();
}

// Here the layout's root is the grid itself, so the root goes straight to NaviazDosku. The root
// that Hotovo() returns is not needed, as the caller gets the board component.
HernaDoskaGO& VytvorHernuDosku(engine::GameObject& rodic, const char* subor) {
    RozostavanaObrazovka s(subor, rodic);
    HernaDoskaGO& doska = NaviazDosku(subor, s.Koren());
    s.Hotovo();
    return doska;
}

}  // namespace game
