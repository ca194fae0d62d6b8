// GameObject hierarchy, activation and the component lifecycle.
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace engine {

// Keeps the object tree and turns changes to its active, parent and enabled state into component
// callbacks. SetActive, SetParent and AddChild end in RefreshActivation, which compares the wanted
// state with activeInHierarchy_ and walks the subtree when they differ. EnableComponent and
// DisableComponent keep live_, the world's live list and the routines in step. Destroy hands its
// target to the world, DestroyNow runs the closing callbacks, and RemoveDestroyedComponents frees
// components.
Transform& Component::GetTransform() const { return owner_->GetTransform(); }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (owner_) {
        ++owner_->componentsVersion_;
        owner_->transform_.MarkChanged();
    }
    // On an inactive object just the flag changes; RefreshActivation reads it when the object next
    // becomes active.
    if (!owner_ || !owner_->ActiveInHierarchy()) return;
    if (enabled)
        owner_->EnableComponent(*this);
    else
        owner_->DisableComponent(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!live_) return {};  // an inactive object runs no routines
    return World::Instance().Routines().Start(std::move(routine), this);
}

void Component::StopRoutine(RoutineHandle handle) { World::Instance().Routines().Stop(handle); }

void Component::StopAllRoutines() { World::Instance().Routines().StopAllOf(this); }

GameObject::GameObject(std::string name) : name_(std::move(name)), transform_(*this) {}

// Runs no OnDisable or OnDestroy; DestroyNow does that. A component still holding a slot is taken
// off the world's live list, which would otherwise keep a pointer to freed memory.
GameObject::~GameObject() {
    life_.EndLife();
    for (auto& c : components_) {
        c->life_.EndLife();
        if (c->slot_ >= 0) World::Instance().UnregisterLive(c.get());
    }
}

Scene* GameObject::GetScene() const {
    const GameObject* o = this;
    while (o->parent_) o = o->parent_;
    return o->scene_;
}

GameObject& GameObject::AddChild(std::string name) {
    auto child = std::make_unique<GameObject>(std::move(name));
    GameObject& ref = *child;
    child->parent_ = this;
    children_.push_back(std::move(child));
    transform_.MarkChildListChanged();
    // Needs parent_ set, since ParentActive reads it. The child has no components yet, so this
    // just sets its flag, and components added later wake at once if the parent is active.
    ref.RefreshActivation();
    return ref;
}

std::unique_ptr<GameObject> GameObject::DetachFromParent() {
    if (parent_) {
        auto& sib = parent_->children_;
        for (auto it = sib.begin(); it != sib.end(); ++it) {
            if (it->get() == this) {
                parent_->transform_.MarkChildListChanged();
                // Ownership is moved out before the erase, which would otherwise delete this
                // object while its own method runs.
                auto self = std::move(*it);
                sib.erase(it);
                parent_ = nullptr;
                return self;
            }
        }
        return nullptr;
    }
    if (scene_) {
        Scene* s = scene_;
        scene_ = nullptr;
        return s->ReleaseRoot(this);
    }
    return nullptr;
}

void GameObject::SetParent(GameObject* parent) {
    if (parent == parent_ && (parent || scene_)) return;
    for (GameObject* p = parent; p; p = p->parent_)
        if (p == this) return;  // would make a cycle
    // Read before detaching, which clears parent_ and scene_ and leaves GetScene nothing to find.
    Scene* scene = GetScene();
    // Both lists of children change (the old one as it lets go), and this object is placed in another rectangle.
    auto self = DetachFromParent();
    if (!self) return;
    if (parent) {
        parent_ = parent;
        parent->children_.push_back(std::move(self));
    } else if (scene) {
        scene->AdoptRoot(std::move(self));
    }
    if (parent_) parent_->transform_.MarkChildListChanged();
    transform_.MarkChanged();
    RefreshActivation();
}

int GameObject::SiblingIndex() const {
    if (parent_) {
        for (size_t i = 0; i < parent_->children_.size(); ++i)
            if (parent_->children_[i].get() == this) return static_cast<int>(i);
    } else if (scene_) {
        auto& roots = scene_->Roots();
        for (size_t i = 0; i < roots.size(); ++i)
            if (roots[i].get() == this) return static_cast<int>(i);
    }
    return 0;
}

// The index counts positions with this object already taken out: moving A to 2 in A, B, C, D
// leaves B, C, D and then gives B, C, A, D. Clamping lets a huge index mean the end. Roots are
// left where they are.
void GameObject::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& sib = parent_->children_;
    int cur = SiblingIndex();
    auto self = std::move(sib[cur]);
    sib.erase(sib.begin() + cur);
    index = std::clamp(index, 0, static_cast<int>(sib.size()));
    sib.insert(sib.begin() + index, std::move(self));
    if (index != cur) parent_->transform_.MarkChildListChanged();
}

// Follows the first child of each name and does not go back to try a later one of the same name.
// "Panel/Ok" gives Panel with Ok left over, then Ok with nothing left. Empty parts are skipped, so
// "/Panel//Ok" finds the same object, and an empty path returns this object.
GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* cur = this;
    while (!path.empty() && cur) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty()) continue;
        const GameObject* next = nullptr;
        for (auto& c : cur->children_)
            if (c->name_ == part && !c->destroyed_) {
                next = c.get();
                break;
            }
        cur = next;
    }
    return const_cast<GameObject*>(cur);
}

// Depth first: a child's whole subtree is searched before its next sibling. Without
// includeInactive an inactive child hides everything below it.
GameObject* GameObject::FindDeep(std::string_view name, bool includeInactive) const {
    for (auto& c : children_) {
        if (c->destroyed_ || (!includeInactive && !c->activeInHierarchy_)) continue;
        if (c->name_ == name) return c.get();
        if (auto* f = c->FindDeep(name, includeInactive)) return f;
    }
    return nullptr;
}

std::string GameObject::Path() const {
    std::string p = name_;
    for (const GameObject* o = parent_; o; o = o->parent_) p = o->name_ + "/" + p;
    return p;
}

bool GameObject::ParentActive() const {
    if (parent_) return parent_->activeInHierarchy_;
    return scene_ && scene_->IsActive();
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    transform_.MarkChanged();
    RefreshActivation();
}

void GameObject::RefreshActivation() {
    bool should = activeSelf_ && !destroyed_ && ParentActive();
    if (should == activeInHierarchy_) return;
    // Set before the callbacks, so a nested call that finds the state unchanged returns instead of
    // running the loops again.
    activeInHierarchy_ = should;
    if (should) {
        // Index loops: callbacks may add components or children.
        for (size_t i = 0; i < components_.size() && activeInHierarchy_; ++i) {
            Component& c = *components_[i];
            if (c.destroying_) continue;
            if (!c.awoken_) {
                c.awoken_ = true;
                c.Awake();
            }
            // Awake may have switched the object or the component off, so both flags are read
            // after it.
            if (c.enabled_ && activeInHierarchy_) EnableComponent(c);
        }
        for (size_t i = 0; i < children_.size() && activeInHierarchy_; ++i) children_[i]->RefreshActivation();
    } else {
        for (size_t i = 0; i < components_.size(); ++i) DisableComponent(*components_[i]);
        for (size_t i = 0; i < children_.size(); ++i) children_[i]->RefreshActivation();
    }
}

void GameObject::EnableComponent(Component& c) {
    if (c.live_ || c.destroying_) return;
    // Set before OnEnable, because StartRoutine refuses a component that is not live.
    c.live_ = true;
    World::Instance().RegisterLive(&c);
    c.OnEnable();
}

void GameObject::DisableComponent(Component& c) {
    if (!c.live_) return;
    // Cleared before OnDisable, so that callback can neither start a routine nor be entered twice.
    c.live_ = false;
    World::Instance().UnregisterLive(&c);
    c.OnDisable();
    World::Instance().Routines().StopAllOf(&c);
}

void GameObject::AttachComponent(std::unique_ptr<Component> c, uint8_t ticks) {
    Component& ref = *c;
    ref.owner_ = this;
    ref.ticks_ = ticks;
    components_.push_back(std::move(c));
    ++componentsVersion_;
    transform_.MarkChanged();
    if (activeInHierarchy_) {
        ref.awoken_ = true;
        ref.Awake();
        if (ref.enabled_ && activeInHierarchy_) EnableComponent(ref);
    }
}

void GameObject::Destroy(GameObject* object) {
    if (!object || object->destroying_) return;
    object->destroying_ = true;
    object->transform_.MarkChanged();
    World::Instance().MarkForDestroy(object);
}

void GameObject::Destroy(Component* component) {
    if (!component || component->destroying_) return;
    if (component->owner_) component->owner_->transform_.MarkChanged();
    World::Instance().MarkForDestroy(component);
}

void GameObject::DestroyNow() {
    if (destroyed_) return;
    destroying_ = true;
    if (activeInHierarchy_) {
        // Cleared first, because the children's RefreshActivation reads it through ParentActive to
        // switch themselves off.
        activeInHierarchy_ = false;
        for (size_t i = 0; i < components_.size(); ++i) DisableComponent(*components_[i]);
        for (size_t i = 0; i < children_.size(); ++i) children_[i]->RefreshActivation();
    }
    destroyed_ = true;
    for (size_t i = 0; i < components_.size(); ++i) {
        Component& c = *components_[i];
        if (c.awoken_ && !c.destroying_) {
            // Set before OnDestroy, so GetComponent no longer returns this component during its
            // own callback.
            c.destroying_ = true;
            ++componentsVersion_;
            c.OnDestroy();
        }
        c.destroying_ = true;
    }
    ++componentsVersion_;
    transform_.MarkChanged();
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->DestroyNow();
    life_.EndLife();
    for (auto& c : components_) c->life_.EndLife();
}

// Runs no callbacks: the components must already be off the world's live list, because they are
// freed here.
void GameObject::RemoveDestroyedComponents() {
    ++componentsVersion_;
    transform_.MarkChanged();
    components_.erase(std::remove_if(components_.begin(), components_.end(),
                                     [](const std::unique_ptr<Component>& c) { return c->destroying_; }),
                      components_.end());
}

}  // namespace engine
