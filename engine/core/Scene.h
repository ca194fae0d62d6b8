// Scenes: named sets of root objects, built by registered builder functions, loaded and unloaded additively.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {

class Scene {
public:
    explicit Scene(std::string name) : name_(std::move(name)) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return name_; }
    // A new root object; it wakes when the scene is (or already is) active.
    GameObject& CreateRoot(std::string name);
    void AdoptRoot(std::unique_ptr<GameObject> object);
    std::unique_ptr<GameObject> ReleaseRoot(GameObject* object);
    const std::vector<std::unique_ptr<GameObject>>& Roots() const { return roots_; }
    // "Root/Child/..." within this scene.
    GameObject* Find(std::string_view path) const;

    bool IsActive() const { return active_; }
    void Activate();
    void Deactivate();
    void DestroyAll();

private:
    std::string name_;
    std::vector<std::unique_ptr<GameObject>> roots_;
    bool active_ = false;
};

using SceneBuilder = std::function<void(Scene&)>;

// The shipped scenes, by name.
class SceneRegistry {
public:
    static void Register(const std::string& name, SceneBuilder builder);
    static bool Has(const std::string& name);
    static const SceneBuilder* Get(const std::string& name);
    static std::vector<std::string> Names();
    // Forgets every builder (tests: each starts with what a fresh process registers).
    static void Clear();
};

}  // namespace engine
