// A loaded layout's named parts, bound once by the builder that attaches components to them. A part that is
// missing, or lacks the component asked for, is a LayoutError naming the file, the element searched under and
// the part: found when the screen is built, never as a null inside a component later.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/ui/LoadLayout.h"

namespace engine {

class LayoutParts {
public:
    LayoutParts(std::string file, GameObject& root) : file_(std::move(file)), root_(&root) {}

    GameObject& Root() const { return *root_; }
    const std::string& File() const { return file_; }

    // The first element of that name anywhere below `under` (the root when not given).
    GameObject& Part(std::string_view name) const { return Part(*root_, name); }
    GameObject& Part(GameObject& under, std::string_view name) const;
    // The part's component T; `what` names it in the error ("an image", "a label").
    template <class T>
    T& Part(std::string_view name, const char* what) const {
        return Part<T>(*root_, name, what);
    }
    template <class T>
    T& Part(GameObject& under, std::string_view name, const char* what) const {
        GameObject& o = Part(under, name);
        if (auto* t = o.GetComponent<T>()) return *t;
        throw LayoutError(file_, PathOf(o), "", std::string("the part is not ") + what);
    }

private:
    // The element's path from the layout's root ("Match3/Kose/Kos1").
    std::string PathOf(const GameObject& o) const;
    std::string file_;
    GameObject* root_;
};

}  // namespace engine
