// The class-wide `skript` slot of the shell's scene scripts (screens, animators): the first instance to wake
// registers itself, and the slot empties when that instance is destroyed, so nobody reaches a dead script.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace game {

template <class Self, class Base = engine::Component>
class SkriptSlot : public Base {
public:
    static inline Self* skript = nullptr;

    void Awake() override {
        if (skript && skript != this)
            engine::Log::Warning("a second script of one kind on \"" + this->Owner().Path() +
                                 "\" is not registered; \"" + skript->Owner().Path() + "\" stays");
        else
            skript = static_cast<Self*>(this);
        Base::Awake();
    }
    void OnDestroy() override {
        Base::OnDestroy();
        if (skript == this) skript = nullptr;
    }
};

}  // namespace game
