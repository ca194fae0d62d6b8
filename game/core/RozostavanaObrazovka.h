// A screen being built from its layout: loaded under its canvas, its named parts looked up with errors that name
// the file, the element and the part, and removed again unless the builder finishes it, so that a content error
// leaves no half-built screen behind. Every screen builder of the game uses it.
#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutParts.h"

namespace game {

class RozostavanaObrazovka {
public:
    // Throws (a std::runtime_error) when the layout file is missing or does not read.
    RozostavanaObrazovka(const char* subor, engine::GameObject& platno);
    ~RozostavanaObrazovka();
    RozostavanaObrazovka(const RozostavanaObrazovka&) = delete;
    RozostavanaObrazovka& operator=(const RozostavanaObrazovka&) = delete;

    engine::GameObject& Koren() { return *koren_; }
    const engine::LayoutParts& Casti() const { return *casti_; }
    // The first element of that name below the root (or below `v`).
    engine::GameObject& Cast(const std::string& meno) const { return casti_->Part(meno); }
    engine::GameObject& Cast(engine::GameObject& v, const std::string& meno) const { return casti_->Part(v, meno); }
    // The part's component T; `co` names the kind in the error ("an image", "a label").
    template <class T>
    T& Suciastka(const std::string& meno, const char* co = kInyDruh) const {
        return casti_->Part<T>(meno, co);
    }
    template <class T>
    T& Suciastka(engine::GameObject& v, const std::string& meno, const char* co = kInyDruh) const {
        return casti_->Part<T>(v, meno, co);
    }
    // The button under `v` named so runs `f` when pressed.
    void Tlacidlo(engine::GameObject& v, const std::string& meno, std::function<void()> f) const;
    // Parts the screen's components look up themselves: their absence stops the build now, not later.
    void Musi(std::initializer_list<const char*> mena) const {
        for (const char* m : mena) Cast(m);
    }
    // The screen is complete: it stays.
    engine::GameObject& Hotovo() {
        hotovo_ = true;
        return *koren_;
    }

private:
    static constexpr const char* kInyDruh = "of the kind this screen needs";
    engine::GameObject* koren_ = nullptr;
    std::unique_ptr<engine::LayoutParts> casti_;
    bool hotovo_ = false;
};

// The component T of the object, added when it has none yet (layouts may already carry it).
template <class T>
T& Pridaj(engine::GameObject& o) {
    if (auto* t = o.GetComponent<T>()) return *t;
    return o.AddComponent<T>();
}

}  // namespace game
