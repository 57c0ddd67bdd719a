/*
 * Keeps the object tree consistent: parent links, child lists, the world's root list, scene ids
 * and the cached activity flag are changed together here. Activity flows downwards. SetActive and
 * SetParent both end in RefreshHierarchyActivity, which runs the component calls where the flag
 * flips and then passes the result to the children. AttachComponent makes the same calls at once
 * on an active object; on an inactive one they wait for the first activation.
 */
#include "platform/core/GameObject.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace rb {

GameObject::GameObject(World& world, std::string name)
    : world_(&world), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

void GameObject::SetLayer(int layer) {
  if (layer < 0 || layer > 31) {
    ReportMisuse("core", "layer " + std::to_string(layer) + " of " + name_ + " is outside 0..31");
    return;
  }
  layer_ = layer;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  // An object without a parent counts as having an active one, so its own flag decides.
  RefreshHierarchyActivity(parent_ ? parent_->activeInHierarchy_ : true);
}

void GameObject::RefreshHierarchyActivity(bool parentActive) {
  // Prototypes and objects being destroyed stay inactive whatever their own flag says.
  const bool now = parentActive && activeSelf_ && !IsPrototype() && !destroying_;
  if (now == activeInHierarchy_) {
    // Children may still differ (a child under construction); only descend when something changes.
    return;
  }
  // Written before the calls below, so component code reads the new state and a nested refresh
  // with the same result returns early.
  activeInHierarchy_ = now;
  // Calls may add components; walk by index over the ones present now.
  const size_t n = components_.size();
  for (size_t i = 0; i < n && i < components_.size(); ++i) {
    // Refers to the component rather than its list entry, so it stays valid when a call adds
    // components and the list reallocates. Those newcomers get their calls from AttachComponent.
    Component& c = *components_[i];
    if (c.destroying_) continue;
    if (now) {
      if (!c.created_) {
        c.created_ = true;
        c.OnCreate();
      }
      // OnCreate may have disabled the component or deactivated the object, so both are tested
      // again after it.
      if (c.enabled_ && activeInHierarchy_) {
        c.OnEnable();
        if (!c.started_) world_->QueueFirstFrame(c);
      }
    } else {
      // A component that was never created had no enable call, so it gets no disable call either.
      // Its routines are stopped in any case.
      if (c.enabled_ && c.created_) c.OnDisable();
      world_->scheduler().StopAll(c);
    }
  }
  // A call above may have changed this object's state again; children follow what it is now.
  const std::vector<GameObject*> children = children_;
  for (GameObject* child : children) child->RefreshHierarchyActivity(activeInHierarchy_);
}

void GameObject::SetParent(GameObject* parent, bool keepWorldPose) {
  if (parent == parent_) return;
  // A loop in the parent chain would make Root and IsChildOf run forever. IsChildOf starts at the
  // parent, so the object itself needs its own test.
  if (parent && (parent == this || parent->IsChildOf(*this))) {
    ReportMisuse("core", "cannot parent " + name_ + " under its own descendant");
    return;
  }
  // The world pose is read while the old parent is still linked, because the links change below.
  const Vec3 worldPos = transform_.Position();
  const Quat worldRot = transform_.Rotation();
  const Vec3 worldScale = transform_.LossyScale();
  if (parent_) {
    std::erase(parent_->children_, this);
  } else {
    std::erase(world_->roots_, this);
  }
  parent_ = parent;
  if (parent_) {
    parent_->children_.push_back(this);
    if (scene_ != parent_->scene_) {
      // The whole subtree takes the new parent's scene id. Moving to the root leaves the id as it
      // was.
      std::vector<GameObject*> stack{this};
      while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        o->scene_ = parent_->scene_;
        for (GameObject* c : o->children_) stack.push_back(c);
      }
    }
  } else {
    world_->roots_.push_back(this);
  }
  if (keepWorldPose) {
    transform_.SetPosition(worldPos);
    transform_.SetRotation(worldRot);
    // World scale 6 under a parent of scale 3 becomes local scale 2. An axis where the parent's
    // scale is 0 keeps the world value, which avoids a division by zero.
    const Vec3 parentScale = parent_ ? parent_->transform_.LossyScale() : Vec3(1);
    transform_.SetLocalScale(Vec3(parentScale.x != 0 ? worldScale.x / parentScale.x : worldScale.x,
                                  parentScale.y != 0 ? worldScale.y / parentScale.y : worldScale.y,
                                  parentScale.z != 0 ? worldScale.z / parentScale.z : worldScale.z));
  }
  // Comes last so that enable and disable calls see the finished links and pose.
  RefreshHierarchyActivity(parent_ ? parent_->activeInHierarchy_ : true);
}

GameObject* GameObject::Child(int index) const {
  if (index < 0 || index >= static_cast<int>(children_.size())) return nullptr;
  return children_[static_cast<size_t>(index)];
}

int GameObject::SiblingIndex() const {
  const auto& list = parent_ ? parent_->children_ : world_->roots_;
  auto it = std::find(list.begin(), list.end(), this);
  return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

void GameObject::SetSiblingIndex(int index) {
  auto& list = parent_ ? parent_->children_ : world_->roots_;
  // The object leaves the list first, so the index counts places among the others: in A, B, C,
  // moving A to 1 gives B, A, C. Larger values put it last.
  std::erase(list, this);
  index = std::clamp(index, 0, static_cast<int>(list.size()));
  list.insert(list.begin() + index, this);
}

GameObject& GameObject::Root() {
  GameObject* o = this;
  while (o->parent_) o = o->parent_;
  return *o;
}

GameObject* GameObject::FindChild(std::string_view path) const {
  // In a path each part is matched against direct children only, and the first child of that name
  // is taken without trying later namesakes. A part with no match ends the walk with null.
  if (path.find('/') != std::string_view::npos) {
    const GameObject* o = this;
    size_t start = 0;
    while (o && start <= path.size()) {
      const size_t slash = path.find('/', start);
      const std::string_view part = path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
      const GameObject* next = nullptr;
      for (GameObject* c : o->children_) {
        if (c->name_ == part) {
          next = c;
          break;
        }
      }
      o = next;
      if (slash == std::string_view::npos) break;
      start = slash + 1;
    }
    return const_cast<GameObject*>(o);
  }
  // All direct children are tried before any subtree, so a direct child wins over a deeper object
  // of the same name.
  for (GameObject* c : children_) {
    if (c->name_ == path) return c;
  }
  for (GameObject* c : children_) {
    if (GameObject* found = c->FindChild(path)) return found;
  }
  return nullptr;
}

bool GameObject::IsChildOf(const GameObject& ancestor) const {
  for (const GameObject* o = parent_; o; o = o->parent_) {
    if (o == &ancestor) return true;
  }
  return false;
}

Component* GameObject::AddComponentByName(std::string_view typeName) {
  const ComponentType* type = ComponentRegistry::Get().Find(typeName);
  if (!type) return nullptr;
  return &AttachComponent(type->create(), *type);
}

Component* GameObject::FindComponentByTypeName(std::string_view typeName) const {
  for (const auto& c : components_) {
    if (!c->destroying_ && c->TypeName() == typeName) return c.get();
  }
  return nullptr;
}

Component& GameObject::AttachComponent(std::unique_ptr<Component> c, const ComponentType& type) {
  // Owner, type and call mask are set before registration and OnCreate, which may use them. The
  // type is kept by pointer and must outlive the component.
  c->object_ = this;
  c->type_ = &type;
  c->callMask_ = type.callMask;
  Component& ref = *c;
  components_.push_back(std::move(c));
  world_->Register(ref);
  if (activeInHierarchy_) {
    ref.created_ = true;
    ref.OnCreate();
    if (ref.enabled_ && activeInHierarchy_ && !ref.destroying_) {
      ref.OnEnable();
      if (!ref.started_) world_->QueueFirstFrame(ref);
    }
  }
  return ref;
}

}  // namespace rb
