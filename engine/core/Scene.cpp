// Scenes and the registry of shipped scene builders.
#include "engine/core/Scene.h"

#include "engine/core/World.h"

namespace engine {

// Owns the root objects of a scene, switches them on and off together, and keeps the process-wide
// map from scene names to builders. Roots enter through CreateRoot or AdoptRoot and leave alive
// through ReleaseRoot; DestroyAll and the destructor call DestroyNow on them before freeing them.
// Activate and Deactivate set the flag first and then have the roots refresh their activation.
Scene::~Scene() {
    for (auto& r : roots_) r->DestroyNow();
}

GameObject& Scene::CreateRoot(std::string name) {
    auto obj = std::make_unique<GameObject>(std::move(name));
    GameObject& ref = *obj;
    AdoptRoot(std::move(obj));
    return ref;
}

void Scene::AdoptRoot(std::unique_ptr<GameObject> object) {
    GameObject* o = object.get();
    o->parent_ = nullptr;
    o->SetSceneRoot(this);
    roots_.push_back(std::move(object));
    // Comes last, so that whatever the refresh triggers finds the object already linked to its
    // scene and listed.
    o->RefreshActivation();
}

// Ownership passes to the caller without destroying anything; null means the object is no root of
// this scene.
std::unique_ptr<GameObject> Scene::ReleaseRoot(GameObject* object) {
    for (auto it = roots_.begin(); it != roots_.end(); ++it) {
        if (it->get() == object) {
            auto out = std::move(*it);
            roots_.erase(it);
            out->SetSceneRoot(nullptr);
            return out;
        }
    }
    return nullptr;
}

GameObject* Scene::Find(std::string_view path) const {
    while (!path.empty() && path.front() == '/') path.remove_prefix(1);
    size_t slash = path.find('/');
    // "/HUD/Score" loses its leading slash, then splits into root "HUD" and remainder "Score".
    // Without a slash the whole path is the root's name.
    std::string_view rootName = path.substr(0, slash);
    for (auto& r : roots_) {
        if (r->Name() != rootName || r->destroyed_) continue;
        if (slash == std::string_view::npos) return r.get();
        // On a miss the search goes on, since several roots may share a name.
        if (auto* f = r->Find(path.substr(slash + 1))) return f;
    }
    return nullptr;
}

void Scene::Activate() {
    if (active_) return;
    active_ = true;
    // By index with the size read again each round, so roots added meanwhile are included and the
    // vector may move.
    for (size_t i = 0; i < roots_.size(); ++i) roots_[i]->RefreshActivation();
}

void Scene::Deactivate() {
    if (!active_) return;
    active_ = false;
    for (size_t i = 0; i < roots_.size(); ++i) roots_[i]->RefreshActivation();
}

void Scene::DestroyAll() {
    for (size_t i = 0; i < roots_.size(); ++i) roots_[i]->DestroyNow();
    roots_.clear();
}

namespace {
// Created at first use, so registration works even during static initialisation.
std::map<std::string, SceneBuilder>& Builders() {
    static std::map<std::string, SceneBuilder> builders;
    return builders;
}
}  // namespace

void SceneRegistry::Register(const std::string& name, SceneBuilder builder) { Builders()[name] = std::move(builder); }

bool SceneRegistry::Has(const std::string& name) { return Builders().count(name) != 0; }

const SceneBuilder* SceneRegistry::Get(const std::string& name) {
    auto it = Builders().find(name);
    return it == Builders().end() ? nullptr : &it->second;
}

void SceneRegistry::Clear() { Builders().clear(); }

std::vector<std::string> SceneRegistry::Names() {
    std::vector<std::string> out;
    for (auto& [k, v] : Builders()) out.push_back(k);
    return out;
}

}  // namespace engine
