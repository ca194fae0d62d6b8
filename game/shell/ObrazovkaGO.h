// The common life of a screen: every screen object is active in "main" when the scene loads so that its script
// registers (the class-wide `skript`) and finds its safe-area fitter; on its first frame it applies the safe
// area, puts its transition into the start pose and hides itself. From then on it is shown only by the code
// that opens it.
#pragma once

#include "engine/core/Component.h"
#include "game/shell/Skript.h"

namespace game {

class SafeAreaFitter;

class ObrazovkaZaklad : public engine::Component {
public:
    SafeAreaFitter* safeAreaFitter = nullptr;

    void Awake() override;
    void Start() override;

protected:
    // The start pose of the screen's transition; screens that fade have none.
    virtual void NastavAnimZaciatok() {}
};

// A screen script with its own class-wide slot: class MenuGO : public ObrazovkaGO<MenuGO> { ... }.
template <class Self>
class ObrazovkaGO : public SkriptSlot<Self, ObrazovkaZaklad> {};

}  // namespace game
