// The tutorials' holder.
#include "game/shell/TutorialsManagerGO.h"

#include "game/core/RegistrovanyDrzitel.h"

namespace game {

namespace {
using Drzitel = RegistrovanyDrzitel<TutorialsManagerGO>;
}  // namespace

// Leaves registration to the shared holder template and keeps its result in registered_, so
// OnDestroy unregisters only an instance whose own registration went through.
TutorialsManagerGO* TutorialsManagerGO::Instance() { return Drzitel::RegistrovanyAleboPrvy(); }

void TutorialsManagerGO::Awake() { registered_ = Drzitel::Zaregistruj(this, "tutorials holder"); }

void TutorialsManagerGO::OnDestroy() {
    if (registered_) Drzitel::Odregistruj(this);
}

}  // namespace game
