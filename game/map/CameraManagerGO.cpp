// The map camera's placing and flights.
#include "game/core/RegistrovanyDrzitel.h"
#include "game/map/CameraManagerGO.h"

#include "engine/core/GameObject.h"
#include "engine/core/Weak.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/tween/Tween.h"
#include "engine/world/Camera.h"
#include "game/core/GV.h"
#include "game/map/AnotherLevelGO.h"
#include "game/map/PoleGO.h"
#include "game/match3/SumarMatch3GO.h"
#include "game/persistence/SessionManager.h"
#include "game/shell/EventManagerGO.h"
#include "game/shell/SceneManager.h"

namespace game {

namespace {
using Drzitel = RegistrovanyDrzitel<CameraManagerGO>;

// The flight's own hold, owned by the camera.
void VstupVypnuty() {
    if (CameraManagerGO* c = CameraManagerGO::Instance())
        EventManagerGO::VypniVstup(drzanie::kLetKamery, &c->Owner());
    else
        EventManagerGO::VypniVstup(drzanie::kLetKamery);
}
// The flight's end lets go of its own hold and of the one its caller kept input off with until it began (the
// way back from a won round to the map).
void VstupZapnuty() {
    EventManagerGO::ZapniVstup(drzanie::kLetKamery);
    EventManagerGO::ZapniVstup(drzanie::kLetNaDalsie);
}
}  // namespace

CameraManagerGO* CameraManagerGO::Instance() {
    return Drzitel::RegistrovanyAleboPrvy(true);
}

void CameraManagerGO::Awake() {
    // A second camera stays, unregistered and silent.
    registered_ = Drzitel::ZaregistrujPrvy(this, false);
    trans = &GetTransform();
    if (!ortoCamera) ortoCamera = Owner().GetComponent<engine::Camera>();
    vertExtent = ortoCamera ? ortoCamera->orthographicSize : 0;
    const auto& in = engine::Input::Instance();
    horzExtent = in.WindowHeight() > 0
                     ? vertExtent * static_cast<float>(in.WindowWidth()) / static_cast<float>(in.WindowHeight())
                     : 0;
    if (registered_) NavratNaMapu::Zaregistruj(this, Life());
}

void CameraManagerGO::OnDestroy() {
    if (!registered_) return;
    Drzitel::Odregistruj(this);
    NavratNaMapu::Odregistruj(this);
}

float CameraManagerGO::Clamp(float x) {
    const SceneManager& sm = SceneManager::Instance();
    if (x < sm.LavyLimitLevelu()) return sm.LavyLimitLevelu();
    if (x > sm.PravyLimitLevelu()) return sm.PravyLimitLevelu();
    return x;
}

void CameraManagerGO::Poloz(float x) { trans->localPosition = {x, 0, 0}; }

void CameraManagerGO::ZamierKameruNaPole(float x) { Poloz(Clamp(x)); }

void CameraManagerGO::Let(float x, Callback onStart, Callback onEnd) {
    engine::tween::MoveLocalX(Owner(), x, kTrvanieLetu)
        .Delay(kOneskorenieLetu)
        .OnStart(std::move(onStart))
        .OnEnd(std::move(onEnd));
}

namespace {
// The flight's landing on a field or a level link (a handle: it may go with its level meanwhile).
template <class Ciel>
std::function<void(Callback)> Pristan(engine::Weak<Ciel> ciel) {
    return [ciel](Callback koniec) {
        if (Ciel* c = ciel.Get())
            c->NaanimujZobacik(nullptr, std::move(koniec));
        else
            Zavolaj(koniec);
    };
}
}  // namespace

void CameraManagerGO::Prelet(float x, PoleGO* odkial, std::function<void(Callback)> pristan, Callback onAnimStart,
                             Callback onAnimEnd, bool startPredVypnutim) {
    // Input goes off as the first movement starts (the marker's exit, else the camera's), with the start callback
    // before or after, as the caller's flight asks.
    Callback zaciatok = [onAnimStart, startPredVypnutim] {
        if (startPredVypnutim) Zavolaj(onAnimStart);
        VstupVypnuty();
        if (!startPredVypnutim) Zavolaj(onAnimStart);
    };
    Callback koniec = [onAnimEnd] {
        Zavolaj(onAnimEnd);
        VstupZapnuty();
    };
    engine::Weak<CameraManagerGO> ja(this);
    auto let = [ja, x, pristan = std::move(pristan), koniec](Callback startLetu) {
        CameraManagerGO* c = ja.Get();
        if (!c) return VstupZapnuty();
        c->Let(x, std::move(startLetu), [pristan, koniec] {
            if (pristan)
                pristan(koniec);
            else
                koniec();
        });
    };
    if (odkial)
        odkial->OdanimujZobacik(std::move(zaciatok), [let] { let(nullptr); });
    else
        let(std::move(zaciatok));
}

void CameraManagerGO::ZamierKameruNaPrvePolicko(bool animovat, Callback onAnimStart, Callback onAnimEnd) {
    if (SessionManager::Instance().PocetZodpovedanychPolicok() != 0) return;
    engine::GameObject* pole = SceneManager::Instance().ZiskajTransformPola(1);
    if (!pole) {
        trans->localPosition = {0, 0, 0};
        return;
    }
    const float x = Clamp(pole->GetTransform().Position().x);
    if (!animovat) return Poloz(x);
    Prelet(x, nullptr, nullptr, std::move(onAnimStart), std::move(onAnimEnd), false);
}

void CameraManagerGO::ZamierKameruNaNajblizsiePole(bool animovat, Callback onAnimStart, Callback onAnimEnd) {
    const SceneManager& sm = SceneManager::Instance();
    const std::int32_t n = SessionManager::Instance().PocetZodpovedanychPolicok();
    const std::int32_t poVLeveli = GV::Instance().PocetPolicokVLeveli;
    engine::GameObject* hotoveObj = sm.ZiskajTransformPola(n);
    PoleGO* hotove = hotoveObj ? hotoveObj->GetComponent<PoleGO>() : nullptr;
    engine::GameObject* dalsie = sm.ZiskajTransformPola(n + 1);
    engine::GameObject* prechodObj = sm.AktualnyPrechodDoDalsiehoLevelu();
    AnotherLevelGO* prechod = prechodObj ? prechodObj->GetComponent<AnotherLevelGO>() : nullptr;

    const bool levelHotovy =
        n + 1 > GV::Instance().LevelToLoad() * poVLeveli || (animovat && n >= 2 && n % poVLeveli == 0);
    if (levelHotovy) {
        const float x = Clamp(sm.PravyLimitLevelu());
        if (!animovat) return Poloz(x);
        if (!hotove || !prechod) return Prelet(x, nullptr, nullptr, std::move(onAnimStart), std::move(onAnimEnd), false);
        // The marker leaves the field and lands on the link to the next level.
        return Prelet(x, hotove, Pristan(engine::Weak<AnotherLevelGO>(prechod)), std::move(onAnimStart),
                      std::move(onAnimEnd), false);
    }

    if (!dalsie) {
        trans->localPosition = {0, 0, 0};
        // A flight with nowhere to go is over at once; its caller may have kept input off for it.
        if (animovat) VstupZapnuty();
        return;
    }
    const float x = Clamp(dalsie->GetTransform().Position().x);
    if (!animovat) return Poloz(x);
    // No field behind the player (the very first one): the start callback comes before input goes off.
    if (!hotove) return Prelet(x, nullptr, nullptr, std::move(onAnimStart), std::move(onAnimEnd), true);
    Prelet(x, hotove, Pristan(engine::Weak<PoleGO>(dalsie->GetComponent<PoleGO>())), std::move(onAnimStart),
           std::move(onAnimEnd), false);
}

}  // namespace game
