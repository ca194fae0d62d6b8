// The first frame of every screen.
#include "game/shell/ObrazovkaGO.h"

#include "engine/core/GameObject.h"
#include "game/shell/SafeAreaFitter.h"

namespace game {

void ObrazovkaZaklad::Awake() { safeAreaFitter = Owner().GetComponent<SafeAreaFitter>(); }

void ObrazovkaZaklad::Start() {
    if (safeAreaFitter) safeAreaFitter->ApplySafeArea();
    NastavAnimZaciatok();
    Owner().SetActive(false);
}

}  // namespace game
