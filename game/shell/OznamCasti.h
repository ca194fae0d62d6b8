// What the notice screens share: finding their parts by name and binding their confirming button.
#pragma once

#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"

namespace game {

template <class T>
T* CastOznamu(engine::GameObject& o, const char* meno) {
    engine::GameObject* g = o.FindDeep(meno);
    T* t = g ? g->GetComponent<T>() : nullptr;
    if (!t) engine::Log::Error("\"" + o.Path() + "\" has no part \"" + meno + "\"");
    return t;
}

inline void NaviazTlacidloOznamu(engine::GameObject& o, const char* meno, std::function<void()> f) {
    if (auto* b = CastOznamu<engine::Button>(o, meno)) b->AddOnClick(std::move(f));
}

}  // namespace game
