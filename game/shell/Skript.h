// The class-wide `skript` of the shell's scene scripts (screens, animators): the first instance to wake is the
// registered one (game/core/RegistrovanyDrzitel.h), a later one stays unregistered with a warning, and the
// registry empties `skript` when the registered one is destroyed, so nobody reaches a dead script.
#pragma once

#include "engine/core/Component.h"
#include "game/core/RegistrovanyDrzitel.h"

namespace game {

template <class Self, class Base = engine::Component>
class SkriptSlot : public Base {
public:
    static inline Self* skript = nullptr;

    void Awake() override {
        RegistrovanyDrzitel<Self>::Zrkadli(&skript);
        RegistrovanyDrzitel<Self>::ZaregistrujPrvy(static_cast<Self*>(this));
        Base::Awake();
    }
    void OnDestroy() override {
        Base::OnDestroy();
        RegistrovanyDrzitel<Self>::Odregistruj(static_cast<Self*>(this));
    }
};

}  // namespace game
