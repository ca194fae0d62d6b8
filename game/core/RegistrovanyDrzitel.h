// The registered holder of a kind: of the scene objects that hold one manager's state (the ...GO classes), the
// first to wake registers and the others take themselves away. Held weakly: once its object is gone (a scene
// unloaded, a fresh engine in a test) it reads as none, never as a dangling pointer.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Weak.h"
#include "engine/core/World.h"

namespace game {

template <class T>
class RegistrovanyDrzitel {
public:
    // The registered holder, or none.
    static T* Registrovany() { return slot_.Get(); }
    // The registered holder; when none has registered (yet), the first of the loaded scenes, not remembered.
    static T* RegistrovanyAleboPrvy(bool includeInactive = false) {
        if (T* t = slot_.Get()) return t;
        return engine::World::Instance().FindFirst<T>(includeInactive);
    }
    // As RegistrovanyAleboPrvy, and the one found becomes the registered holder.
    static T* RegistrovanyAleboZapamatanyPrvy(bool includeInactive = false) {
        if (T* t = slot_.Get()) return t;
        T* found = engine::World::Instance().FindFirst<T>(includeInactive);
        if (found) slot_ = found;
        return found;
    }
    // In Awake. True when `self` is the registered holder now; false when another one is, and then `self`'s
    // object is destroyed (with the warning, when one is given: "second <what> on "<path>" removes itself").
    static bool Zaregistruj(T* self, const char* what = nullptr) {
        T* other = slot_.Get();
        if (other && other != self) {
            if (what)
                engine::Log::Warning(std::string("second ") + what + " on \"" + self->Owner().Path() +
                                     "\" removes itself");
            engine::GameObject::Destroy(&self->Owner());
            return false;
        }
        slot_ = self;
        return true;
    }
    // In OnDestroy: the registration ends if it is `self`'s.
    static void Odregistruj(T* self) {
        if (slot_.Get() == self) slot_.Reset();
    }

private:
    static inline engine::Weak<T> slot_;
};

}  // namespace game
