#pragma once
// A scene object: name, tag, layer, activity, a transform, ordered children and components.
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/Transform.h"

namespace rb {

class Component;
class World;
struct ComponentType;

/// Scene ids: 0 holds objects kept across scene loads; prototypes (loaded templates) never run.
using SceneId = int;
inline constexpr SceneId kPersistentScene = 0;
inline constexpr SceneId kPrototypeScene = -1;

class GameObject : public Referable {
 public:
  GameObject(World& world, std::string name);
  ~GameObject() override;

  // ---- Identity ----
  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  /// Physics layer 0..31 (0 is the default layer).
  int Layer() const { return layer_; }
  void SetLayer(int layer);

  // ---- Activity ----
  /// The object's own flag.
  bool ActiveSelf() const { return activeSelf_; }
  /// True when it and all its ancestors are active (prototypes never are).
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  /// Activating runs the creation and enable calls of components not yet created; deactivating
  /// runs disable calls and stops every routine of the object's (and its descendants') components.
  void SetActive(bool active);
  /// Sets the own flag of an object still under construction (loaders, copies), with no calls.
  void InitActiveSelf(bool active) { activeSelf_ = active; }

  // ---- Hierarchy ----
  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  GameObject* Parent() const { return parent_; }
  /// Re-parents (null: to the scene root). With keepWorldPose the world pose stays as it was.
  void SetParent(GameObject* parent, bool keepWorldPose = true);
  int ChildCount() const { return static_cast<int>(children_.size()); }
  /// Child by index in order; null when out of range.
  GameObject* Child(int index) const;
  const std::vector<GameObject*>& Children() const { return children_; }
  /// Index among the parent's children (or among the scene's roots: -1).
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  GameObject& Root();
  /// First descendant (depth first) with that name, or a path "A/B/C" of child names; null if none.
  GameObject* FindChild(std::string_view nameOrPath) const;
  bool IsChildOf(const GameObject& ancestor) const;

  // ---- Components ----
  /// Adds a component made in code; its creation and enable calls run now when the object is active.
  template <class T>
  T& AddComponent();
  /// Adds a component of a registered type by name (data loading); null for an unknown name.
  Component* AddComponentByName(std::string_view typeName);
  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  /// Searches this object, then its descendants depth first (inactive ones only with includeInactive).
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  /// Searches this object, then its ancestors.
  template <class T>
  T* GetComponentInParent() const;
  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }
  Component* FindComponentByTypeName(std::string_view typeName) const;

  // ---- Engine ----
  World& world() const { return *world_; }
  SceneId Scene() const { return scene_; }
  bool IsPrototype() const { return scene_ == kPrototypeScene; }
  /// True once Destroy was called (the object still exists until the end of the frame).
  bool IsDestroying() const { return destroying_; }

 private:
  friend class World;
  friend class Component;
  Component& AttachComponent(std::unique_ptr<Component> c, const ComponentType& type);
  void RefreshHierarchyActivity(bool parentActive);

  World* world_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool destroying_ = false;
  SceneId scene_ = 1;
  Transform transform_;
  GameObject* parent_ = nullptr;
  std::vector<GameObject*> children_;
  std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace rb

#include "platform/core/GameObject.inl"
