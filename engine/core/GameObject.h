// A node of a scene: a name, a transform, children in order, components and an active flag.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/core/Weak.h"

namespace engine {

class Scene;

// Something a system keeps on an object about its components (the screen's typed parts, say). The object owns
// it; the system compares ComponentsVersion() with the one it was built at to know when to build it again.
class ComponentCache {
public:
    virtual ~ComponentCache() = default;
};

class GameObject {
public:
    explicit GameObject(std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    Transform& GetTransform() { return transform_; }
    const Transform& GetTransform() const { return transform_; }

    // Hierarchy. Children are owned by their parent, roots by their scene.
    GameObject* Parent() const { return parent_; }
    Scene* GetScene() const;
    size_t ChildCount() const { return children_.size(); }
    GameObject* Child(size_t i) const { return i < children_.size() ? children_[i].get() : nullptr; }
    const std::vector<std::unique_ptr<GameObject>>& Children() const { return children_; }
    // Creates a new child at the end of the list; it is active, so it wakes with its parent.
    GameObject& AddChild(std::string name);
    // Moves this object under another parent (null: the root of its scene), at the end of the child list.
    void SetParent(GameObject* parent);
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling() { SetSiblingIndex(1 << 30); }
    void SetAsFirstSibling() { SetSiblingIndex(0); }

    // Lookups below this object: a path of child names ("Panel/Ok"), or the first object of a name anywhere below.
    GameObject* Find(std::string_view path) const;
    GameObject* FindDeep(std::string_view name, bool includeInactive = true) const;
    std::string Path() const;

    // Activation.
    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    // Components.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        AttachComponent(std::move(c), TicksOf<T>());
        return ref;
    }
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroying_) return t;
        return nullptr;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto& ch : children_)
            if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroying_) out.push_back(t);
        for (auto& ch : children_) ch->GetComponentsInChildren<T>(out, includeInactive);
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->parent_)
            if (auto* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }
    // Changes whenever a component is added, removed, enabled, disabled or set to be destroyed.
    uint32_t ComponentsVersion() const { return componentsVersion_; }
    ComponentCache* Cache() const { return cache_.get(); }
    void SetCache(std::unique_ptr<ComponentCache> cache) const { cache_ = std::move(cache); }

    // Destruction happens at the end of the frame.
    static void Destroy(GameObject* object);
    static void Destroy(Component* component);
    bool IsDestroying() const { return destroying_; }

    Lifetime& Life() { return life_; }

    // Engine internals.
    // ticks: the per-frame calls the component's class has its own version of (all, when not known).
    void AttachComponent(std::unique_ptr<Component> c, uint8_t ticks = 0b111);
    void SetSceneRoot(Scene* scene) { scene_ = scene; }
    void RefreshActivation();  // re-evaluates active-in-hierarchy from parent / scene
    std::unique_ptr<GameObject> DetachFromParent();
    void DestroyNow();  // runs the destroy callbacks of this subtree (object stays allocated)
    void RemoveDestroyedComponents();

private:
    void Activate(bool wasActive);
    void Deactivate(bool wasActive);
    bool ParentActive() const;
    void EnableComponent(Component& c);
    void DisableComponent(Component& c);

    std::string name_;
    Transform transform_;
    GameObject* parent_ = nullptr;
    Scene* scene_ = nullptr;  // set on roots
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    uint32_t componentsVersion_ = 1;  // a new cache starts at 0: built on first use
    mutable std::unique_ptr<ComponentCache> cache_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroying_ = false;
    bool destroyed_ = false;
    Lifetime life_;
    friend class Component;
    friend class World;
    friend class Scene;
};

}  // namespace engine
