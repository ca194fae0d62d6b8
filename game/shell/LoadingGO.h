// The loading screen that covers a level switch: it slides in, spins the game's logo, tells its caller when
// the view is covered, and keeps spinning, one turn per check every quarter second, until it may leave.
// Input stays off from its start until it has left.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "game/shell/Callback.h"
#include "game/shell/ObrazovkaGO.h"

namespace game {

class LoadingGO : public ObrazovkaGO<LoadingGO> {
public:
    bool MaLoadingBezat() const { return mamLoadingovat; }
    void MaLoadingBezat(bool v) { mamLoadingovat = v; }

    // `onMiddle` once the screen covers the view, `onEnd` once it has left.
    void Loading(Callback onStart, Callback onMiddle, Callback onEnd);
    void StopniRutiny();

    void VyhodnotVypnutieLoadingu();
    engine::Routine PockajASpustiEsteRaz();
    engine::Routine CheckniVypnutieLoadingu();

    void OnDisable() override;

    bool mamLoadingovat = false;
    std::vector<engine::RoutineHandle> rutiny;
    Callback onEnd;
    Callback onMiddle;

protected:
    void NastavAnimZaciatok() override;
};

}  // namespace game
