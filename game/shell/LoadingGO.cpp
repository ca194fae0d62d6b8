// The loading screen's steps.
#include "game/shell/LoadingGO.h"

#include "engine/core/Weak.h"
#include "game/core/GV.h"
#include "game/shell/AnimationManager.h"
#include "game/shell/AnimationsLoadingCont.h"
#include "game/shell/EventManagerGO.h"
#include "game/shell/VstupPotom.h"

namespace game {

// Runs the loading cover as a chain of callbacks and routines: entrance, wait, one turn of the
// logo, the middle callback, then more turns while mamLoadingovat is set, and finally the exit and
// the end callback. Routine handles are collected so that disabling the screen can stop them. The
// steps that touch the screen later hold it weakly and do nothing once it is gone.
void LoadingGO::NastavAnimZaciatok() {
    if (auto* a = AnimationsLoadingCont::skript) a->NastavAnimZaciatok();
}

void LoadingGO::OnDisable() { StopniRutiny(); }

void LoadingGO::Loading(Callback onStart, Callback onMiddle_, Callback onEnd_) {
    // Nothing in this class clears the flag. The user of the screen must call
    // MaLoadingBezat(false), or the logo keeps turning and the exit is not reached.
    mamLoadingovat = true;
    onEnd = std::move(onEnd_);
    onMiddle = std::move(onMiddle_);
    // Held from here to the exit's end: the entrance leaves the transitions' hold on at its end as well.
    EventManagerGO::VypniVstup(drzanie::kLoading, &Owner());
    if (auto* a = AnimationsLoadingCont::skript) a->SetZRotation(10);
    engine::Weak<LoadingGO> ja(this);
    AnimationManager::Instance().PlayLoadingScreenIn(
        std::move(onStart),
        [ja] {
            if (LoadingGO* l = ja.Get()) l->VyhodnotVypnutieLoadingu();
        },
        kVypniVstup, kNechajVypnuty);
}

void LoadingGO::VyhodnotVypnutieLoadingu() { rutiny.push_back(StartRoutine(PockajASpustiEsteRaz())); }

namespace {
// One turn of the logo, or at once when the animator is missing (the screen must still move on).
void Otoc(Callback onEnd) {
    if (auto* a = AnimationsLoadingCont::skript)
        a->PlaySpinLogoIn(nullptr, std::move(onEnd), /*ajPrvotnyKusok=*/true);
    else
        Zavolaj(onEnd);
}
}  // namespace

engine::Routine LoadingGO::PockajASpustiEsteRaz() {
    co_await engine::Wait(GV::Instance().WaitQuarterS);
    engine::Weak<LoadingGO> ja(this);
    Otoc([ja] {
        LoadingGO* l = ja.Get();
        if (!l) return;
        // Runs before the first check starts, so if the callback clears the flag itself, that
        // check goes straight to the exit without another turn.
        Zavolaj(l->onMiddle);
        l->rutiny.push_back(l->StartRoutine(l->CheckniVypnutieLoadingu()));
    });
}

engine::Routine LoadingGO::CheckniVypnutieLoadingu() {
    co_await engine::Wait(GV::Instance().WaitQuarterS);
    engine::Weak<LoadingGO> ja(this);
    if (mamLoadingovat) {
        Otoc([ja] {
            // Each check is a new routine, started when the turn ends, so the logo finishes its
            // turn before the flag is read again.
            if (LoadingGO* l = ja.Get()) l->rutiny.push_back(l->StartRoutine(l->CheckniVypnutieLoadingu()));
        });
        co_return;
    }
    // The list holds this routine's own handle too, so no co_await may follow here: a stopped
    // routine is not resumed.
    StopniRutiny();
    AnimationManager::Instance().PlayLoadingScreenOut(nullptr, ZapniVstupAPotom([ja] {
                                                          // The hold is released outside the weak check, so
                                                          // input returns even if the screen is gone, and
                                                          // before onEnd runs.
                                                          EventManagerGO::ZapniVstup(drzanie::kLoading);
                                                          if (LoadingGO* l = ja.Get()) Zavolaj(l->onEnd);
                                                      }),
                                                      kVypniVstup, kNechajVypnuty);
}

void LoadingGO::StopniRutiny() {
    for (const auto& h : rutiny) StopRoutine(h);
    rutiny.clear();
}

}  // namespace game
