// The one registry of "the one X": of the scene objects of one kind that the game reaches from anywhere (the
// ...GO holders of a manager's state, the screens and their animators, the board, the map camera), the first to
// wake registers and a later one is not registered. What the later one does is its kind's business: a holder
// takes its own object away (Zaregistruj), a screen script stays, unregistered, with a warning (ZaregistrujPrvy).
// Held weakly: once its object is gone (a scene unloaded, a fresh engine in a test) it reads as none, never as a
// dangling pointer. `RegistrovanyDrzitelia::ZabudniVsetky` forgets every registration at once, for tests.
#pragma once

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Weak.h"
#include "engine/core/World.h"

namespace game {

// Every kind that has ever registered, so that all can be forgotten in one place.
class RegistrovanyDrzitelia {
public:
    static void ZabudniVsetky() {
        for (auto* zabudni : Zoznam()) zabudni();
    }
    static void Pridaj(void (*zabudni)()) { Zoznam().push_back(zabudni); }

private:
    static std::vector<void (*)()>& Zoznam() {
        static std::vector<void (*)()> zoznam;
        return zoznam;
    }
};

template <class T>
class RegistrovanyDrzitel {
public:
    // The registered one, or none.
    static T* Registrovany() { return slot_.Get(); }
    // The registered one; when none has registered (yet), the first of the loaded scenes, not remembered.
    static T* RegistrovanyAleboPrvy(bool includeInactive = false) {
        if (T* t = slot_.Get()) return t;
        return engine::World::Instance().FindFirst<T>(includeInactive);
    }
    // As RegistrovanyAleboPrvy, and the one found becomes the registered one.
    static T* RegistrovanyAleboZapamatanyPrvy(bool includeInactive = false) {
        if (T* t = slot_.Get()) return t;
        T* found = engine::World::Instance().FindFirst<T>(includeInactive);
        if (found) Zapis(found);
        return found;
    }
    // In Awake, for a holder. True when `self` is the registered one now; false when another one is, and then
    // `self`'s object is destroyed (with the warning, when one is given: "second <what> on "<path>" removes
    // itself").
    static bool Zaregistruj(T* self, const char* what = nullptr) {
        T* other = slot_.Get();
        if (other && other != self) {
            if (what)
                engine::Log::Warning(std::string("second ") + what + " on \"" + self->Owner().Path() +
                                     "\" removes itself");
            engine::GameObject::Destroy(&self->Owner());
            return false;
        }
        Zapis(self);
        return true;
    }
    // In Awake, for a script that stays when it is not the first. True when `self` is the registered one now;
    // false when another one is (with the warning naming both, when `varovat`).
    static bool ZaregistrujPrvy(T* self, bool varovat = true) {
        T* other = slot_.Get();
        if (other && other != self) {
            if (varovat)
                engine::Log::Warning("a second script of one kind on \"" + self->Owner().Path() +
                                     "\" is not registered; \"" + other->Owner().Path() + "\" stays");
            return false;
        }
        Zapis(self);
        return true;
    }
    // In OnDestroy: the registration ends if it is `self`'s.
    static void Odregistruj(const T* self) {
        if (slot_.Get() != self) return;
        slot_.Reset();
        if (zrkadlo_) *zrkadlo_ = nullptr;
    }
    // A kind reached through a class-wide pointer (`X::skript`): the registry keeps it equal to the registered
    // one, set when one registers and cleared when it unregisters (in its OnDestroy, which every destroyed
    // object's components get) or when the registrations are forgotten.
    static void Zrkadli(T** ukazovatel) { zrkadlo_ = ukazovatel; }

private:
    static void Zapis(T* t) {
        static const bool pridany = (RegistrovanyDrzitelia::Pridaj([] {
                                         slot_.Reset();
                                         if (zrkadlo_) *zrkadlo_ = nullptr;
                                     }),
                                     true);
        (void)pridany;
        slot_ = t;
        if (zrkadlo_) *zrkadlo_ = t;
    }
    static inline engine::Weak<T> slot_;
    static inline T** zrkadlo_ = nullptr;
};

}  // namespace game
