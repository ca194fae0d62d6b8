// Part lookups of a loaded layout, with errors that say where.
#include "engine/ui/LayoutParts.h"

namespace engine {

GameObject& LayoutParts::Part(GameObject& under, std::string_view name) const {
    if (GameObject* o = under.FindDeep(name)) return *o;
    throw LayoutError(file_, PathOf(under), "", "no part named \"" + std::string(name) + "\"");
}

std::string LayoutParts::PathOf(const GameObject& o) const {
    std::string path = o.Name();
    for (const GameObject* p = o.Parent(); p && &o != root_; p = p->Parent()) {
        path = p->Name() + "/" + path;
        if (p == root_) break;
    }
    return path;
}

}  // namespace engine
