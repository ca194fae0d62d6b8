// Screen layouts are data: a JSON tree of elements under assets/layouts/, turned into GameObjects with
// RectTransforms, images, labels, groups, grids, rows, buttons, text entries and canvases. The game finds
// the parts by name afterwards (FindDeep). The format is described in docs/content.md ("Layout files").
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

class GameObject;
class Scene;

// A layout that cannot be read: names the file, the element's path in the tree ("Menu/Buttons/Play") and
// the field ("rect.anchorMin"), and what is wrong with it.
class LayoutError : public std::runtime_error {
public:
    LayoutError(std::string file, std::string element, std::string field, const std::string& problem);
    const std::string& File() const { return file_; }
    const std::string& Element() const { return element_; }
    const std::string& Field() const { return field_; }

private:
    std::string file_, element_, field_;
};

// Loads the layout at path (relative to the asset folder, or absolute) under parent; returns its root.
// Nothing is created when the file has an error (the whole file is checked first). Throws LayoutError.
GameObject& LoadLayout(std::string_view path, GameObject& parent);
// The same with the root as a new root object of the scene.
GameObject& LoadLayout(std::string_view path, Scene& scene);
// From JSON text (tests, tools); `file` names it in errors.
GameObject& LoadLayoutText(std::string_view json, std::string_view file, GameObject* parent, Scene* scene);

}  // namespace engine
