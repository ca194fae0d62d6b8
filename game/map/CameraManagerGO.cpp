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

void CameraManagerGO::ZamierKameruNaPrvePolicko(bool animovat, Callback onAnimStart, Callback onAnimEnd) {
    if (SessionManager::Instance().PocetZodpovedanychPolicok() != 0) return;
    engine::GameObject* pole = SceneManager::Instance().ZiskajTransformPola(1);
    if (!pole) {
        trans->localPosition = {0, 0, 0};
        return;
    }
    const float x = Clamp(pole->GetTransform().Position().x);
    if (!animovat) return Poloz(x);
    Let(
        x,
        [onAnimStart] {
            VstupVypnuty();
            Zavolaj(onAnimStart);
        },
        [onAnimEnd] {
            Zavolaj(onAnimEnd);
            VstupZapnuty();
        });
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
    // Handles for the chain's later steps: the field or link may go with its level meanwhile.
    engine::Weak<PoleGO> hotoveW(hotove);
    engine::Weak<AnotherLevelGO> prechodW(prechod);

    const bool levelHotovy =
        n + 1 > GV::Instance().LevelToLoad() * poVLeveli || (animovat && n >= 2 && n % poVLeveli == 0);
    if (levelHotovy) {
        const float x = Clamp(sm.PravyLimitLevelu());
        if (!animovat) return Poloz(x);
        engine::Weak<CameraManagerGO> ja(this);
        if (hotove && prechod) {
            hotove->OdanimujZobacik(
                [onAnimStart] {
                    VstupVypnuty();
                    Zavolaj(onAnimStart);
                },
                [ja, x, prechodW, onAnimEnd] {
                    CameraManagerGO* c = ja.Get();
                    if (!c) return VstupZapnuty();
                    c->Let(x, nullptr, [prechodW, onAnimEnd] {
                        auto koniec = [onAnimEnd] {
                            Zavolaj(onAnimEnd);
                            VstupZapnuty();
                        };
                        if (AnotherLevelGO* p = prechodW.Get())
                            p->NaanimujZobacik(nullptr, koniec);
                        else
                            koniec();
                    });
                });
        } else {
            Let(
                x,
                [onAnimStart] {
                    VstupVypnuty();
                    Zavolaj(onAnimStart);
                },
                [onAnimEnd] {
                    Zavolaj(onAnimEnd);
                    VstupZapnuty();
                });
        }
        return;
    }

    if (!dalsie) {
        trans->localPosition = {0, 0, 0};
        // A flight with nowhere to go is over at once; its caller may have kept input off for it.
        if (animovat) VstupZapnuty();
        return;
    }
    const float x = Clamp(dalsie->GetTransform().Position().x);
    if (!animovat) return Poloz(x);
    engine::Weak<PoleGO> dalsieW(dalsie->GetComponent<PoleGO>());
    if (hotove) {
        engine::Weak<CameraManagerGO> ja(this);
        hotove->OdanimujZobacik(
            [onAnimStart] {
                VstupVypnuty();
                Zavolaj(onAnimStart);
            },
            [ja, x, dalsieW, onAnimEnd] {
                CameraManagerGO* c = ja.Get();
                if (!c) return VstupZapnuty();
                c->Let(x, nullptr, [dalsieW, onAnimEnd] {
                    auto koniec = [onAnimEnd] {
                        Zavolaj(onAnimEnd);
                        VstupZapnuty();
                    };
                    if (PoleGO* p = dalsieW.Get())
                        p->NaanimujZobacik(nullptr, koniec);
                    else
                        koniec();
                });
            });
    } else {
        // No field behind the player (the very first one): the start callback comes before input goes off.
        Let(
            x,
            [onAnimStart] {
                Zavolaj(onAnimStart);
                VstupVypnuty();
            },
            [onAnimEnd] {
                Zavolaj(onAnimEnd);
                VstupZapnuty();
            });
    }
}

}  // namespace game
