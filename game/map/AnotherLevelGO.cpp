// A level link's signpost, its marker and its usability.
#include "game/map/AnotherLevelGO.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Tween.h"
#include "engine/world/Collider.h"
#include "engine/world/SpriteRenderer.h"
#include "game/core/EventManager.h"
#include "game/core/GV.h"
#include "game/map/SceneManagerGO.h"
#include "game/map/Zobacik.h"
#include "game/persistence/SettingsManager.h"
#include "game/services/SoundManager.h"
#include "game/shell/SceneManager.h"

namespace game {

// Runs a link between neighbouring levels: it shows whether the link can be used, places the
// player's marker and starts the level switch on a tap. Awake looks up the renderer and transform
// that the marker methods use and hides the marker, and Start then sets the first state. Between
// OnEnable and OnDisable, bus events refresh the signpost and the avatar, and isEnabled carries
// the result to Tap.
void AnotherLevelGO::Awake() {
    if (zobacikAvatar) zobacikAvatarRenderer = zobacikAvatar->GetComponent<engine::SpriteRenderer>();
    if (zobacik) {
        zobacikTransform = &zobacik->GetTransform();
        zobacikPovodnyScale = zobacikTransform->localScale;
        zobacik->SetActive(false);
    }
    if (auto* c = Owner().GetComponent<engine::Collider>()) c->AddOnTap([this] { Tap(); });
}

// Subscriptions and the upper link's registration are undone one for one in OnDisable, so a new
// one here needs its counterpart there.
void AnotherLevelGO::OnEnable() {
    auto& bus = EventManager::Instance();
    bus.OnPocetBasicOtazokChange.Subscribe(this, &AnotherLevelGO::UpdateVizual);
    bus.OnAvatarChange.Subscribe(this, &AnotherLevelGO::NacitajAvataraZobaciku);
    if (vyssiLevel) SceneManager::Instance().PripojPrechodDoDalsiehoLevelu(&Owner());
}

void AnotherLevelGO::OnDisable() {
    auto& bus = EventManager::Instance();
    bus.OnPocetBasicOtazokChange.Unsubscribe(this, &AnotherLevelGO::UpdateVizual);
    bus.OnAvatarChange.Unsubscribe(this, &AnotherLevelGO::NacitajAvataraZobaciku);
    if (vyssiLevel) SceneManager::Instance().OdpojPrechodDoDalsiehoLevelu(&Owner());
}

// The enabled state is set first because UpdateVizual leaves it alone when both direction flags
// are equal; otherwise it is overwritten at once.
void AnotherLevelGO::Start() {
    isEnabled = true;
    if (drievko) drievko->SetActive(true);
    UpdateVizual();
    NacitajAvataraZobaciku();
    RefreshniZobacik();
}

void AnotherLevelGO::UpdateVizual() {
    if (vyssiLevel == nizsiLevel) return;
    const SceneManager& sm = SceneManager::Instance();
    const std::int32_t l = sm.AktualnyLevel();
    const std::int32_t t = GV::Instance().LevelToLoad();
    // Going up needs a level below the one to load, going down also allows that level itself. With
    // LevelToLoad 3, a player in level 3 can go down but not up, provided the scene of level 2
    // exists.
    const bool pouzitelny = vyssiLevel ? sm.SceneExists(NazovLevelovejSceny(l + 1)) && l < t
                                       : sm.SceneExists(NazovLevelovejSceny(l - 1)) && l < t + 1;
    isEnabled = pouzitelny;
    if (drievko) drievko->SetActive(pouzitelny);
}

void AnotherLevelGO::NacitajAvataraZobaciku() {
    if (!zobacikAvatarRenderer) return;
    zobacikAvatarRenderer->SetPicture("svg/" + SettingsManager::Instance().Avatar().zobak);
    zobacikAvatar->GetTransform().localScale = GV::Instance().VelkostAvataraZobacikuNaMape;
}

void AnotherLevelGO::RefreshniZobacik() {
    if (!vyssiLevel || !zobacik) return;
    const float h = static_cast<float>(SceneManager::Instance().NajvyssieNacitanePole());
    // Rounds up to the level that the highest field belongs to. With 10 fields per level, field 20
    // gives 2 and field 21 gives 3; if LevelToLoad is 3, the marker shows for the first and hides
    // for the second.
    const int levelPoli = static_cast<int>(std::ceil(h / static_cast<float>(GV::Instance().PocetPolicokVLeveli)));
    zobacik->SetActive(levelPoli < GV::Instance().LevelToLoad());
}

void AnotherLevelGO::NaanimujZobacik(Callback onStart, Callback onEnd) {
    // The qualifier is needed: inside the class the plain name means this method, which would call
    // itself.
    game::NaanimujZobacik(zobacik, zobacikTransform, zobacikPovodnyScale, std::move(onStart), std::move(onEnd));
}

void AnotherLevelGO::Tap() {
    if (vyssiLevel == nizsiLevel) {
        engine::Log::Warning("poradie levelov nie je nastavene");
        return;
    }
    // Stands before the sound, so a tap under an open window stays silent, while a tap on an
    // unusable link still clicks.
    if (SceneManager::Instance().AreAnyWindowsActive()) return;
    SoundManager::Instance().DefaultUISound();
    // A press or release over a screen element never reaches here: the collider input refuses it.
    if (!isEnabled) return;
    // One switch per link: the level it stands in goes with the switch.
    isEnabled = false;
    SceneManager& sm = SceneManager::Instance();
    const std::int32_t ciel = sm.AktualnyLevel() + (vyssiLevel ? 1 : -1);
    if (!sm.SceneExists(NazovLevelovejSceny(ciel))) return;
    SceneManagerGO* hostitel = SceneManagerGO::Instance();
    if (!hostitel) {
        engine::Log::Error("no scene manager holder in \"main\": the level switch cannot run");
        return;
    }
    SoundManager::Instance().StartLevelAmbient(ciel);
    hostitel->PrepniLevel(vyssiLevel);
}

}  // namespace game
