#pragma once
// The scene objects of the running game: creation, deferred destruction, lookups, copies of
// templates and scene loading.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Scheduler.h"

namespace rb {

class Engine;

/// Loads a scene's objects into the world (installed by the data loader).
using SceneLoader = std::function<bool(World& world, const std::string& sceneName, std::string& error)>;

class World {
 public:
  World(Engine& engine, Scheduler& scheduler);
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // ---- Objects ----
  /// Makes an active object in the current scene (under `parent` when given); calls run at once.
  GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
  /// Destroys the object and its descendants at the end of the frame.
  void Destroy(GameObject& object);
  void Destroy(Component& component);
  /// Copies a hierarchy with every component field; references inside it are remapped to the
  /// copies, references outside kept. The copy's creation and enable calls run before this returns.
  GameObject& Copy(const GameObject& original, const Vec3& position, const Quat& rotation,
                   GameObject* parent = nullptr);
  GameObject& Copy(const GameObject& original, GameObject* parent = nullptr);

  // ---- Lookups (prototypes and destroyed objects are never found) ----
  /// An active object with that tag, or null.
  GameObject* FindWithTag(std::string_view tag) const;
  std::vector<GameObject*> FindAllWithTag(std::string_view tag) const;
  /// An object with that name, preferring active ones; null if none.
  GameObject* FindByName(std::string_view name) const;
  /// The first enabled component of that registered type on an active object.
  Component* FindComponentByTypeName(std::string_view typeName) const;
  template <class T>
  T* FindComponent() const;
  template <class T>
  std::vector<T*> FindComponents() const;
  /// Roots of the loaded scenes and the persistent root, in order.
  std::vector<GameObject*> Roots() const;
  /// Every live object (prototypes included), for dumps and checks.
  const std::vector<std::unique_ptr<GameObject>>& AllObjects() const { return objects_; }
  size_t LiveObjectCount() const;

  // ---- Scenes ----
  /// Moves the object's root to the persistent root so it survives scene loads.
  void KeepAcrossLoads(GameObject& object);
  /// Loads a scene at the end of this frame (destroying every object not kept across loads).
  void RequestSceneLoad(std::string name);
  void RequestSceneLoad(int buildIndex);
  /// Loads a scene now; false with `error` when the loader fails (the old scene is gone by then).
  [[nodiscard]] bool LoadSceneNow(const std::string& name, std::string& error);
  const std::string& CurrentSceneName() const { return currentSceneName_; }
  SceneId CurrentScene() const { return currentScene_; }
  void SetSceneLoader(SceneLoader loader) { loader_ = std::move(loader); }
  /// Scene names by build index (from the build list of the assets).
  void SetBuildList(std::vector<std::string> names) { buildList_ = std::move(names); }
  const std::vector<std::string>& BuildList() const { return buildList_; }
  /// Set when a requested load failed; the game stops with this message.
  const std::string& SceneLoadError() const { return sceneLoadError_; }

  // ---- Construction without calls (data loading and copies) ----
  /// An object that runs no calls until Activate is called on its root.
  GameObject& CreateDetached(std::string name, GameObject* parent, SceneId scene);
  /// Runs creation and enable calls for a finished hierarchy.
  void Activate(GameObject& root);

  Engine& engine() const { return *engine_; }
  Scheduler& scheduler() const { return *scheduler_; }

  // ---- Frame passes (called by Engine) ----
  void RunFirstFrameCalls();
  void RunFrameCalls();
  void RunPhysicsStepCalls();
  void RunLateFrameCalls();
  /// Removes what was destroyed during the frame, then performs a requested scene load.
  void EndFrame();
  /// Destroys everything now (shutdown).
  void DestroyAll();

 private:
  friend class GameObject;
  friend class Component;
  void Register(Component& c);
  void QueueFirstFrame(Component& c);
  void QueueDestroy(Component& c);
  void FlushDestroyed();
  void RemoveObjectNow(GameObject& o);
  void DestroyHierarchyNow(GameObject& o);
  GameObject& CopyRecursive(const GameObject& src, GameObject* parent, CopyContext& ctx,
                            std::vector<std::pair<const Component*, Component*>>& pairs);

  Engine* engine_;
  Scheduler* scheduler_;
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<GameObject*> roots_;
  std::vector<Component*> frameList_;
  std::vector<Component*> physicsList_;
  std::vector<Component*> lateList_;
  std::vector<Component*> firstFrameQueue_;
  std::vector<GameObject*> destroyQueue_;
  std::vector<Component*> componentDestroyQueue_;
  bool listsDirty_ = false;
  SceneId currentScene_ = 1;
  std::string currentSceneName_;
  std::string pendingScene_;
  std::string sceneLoadError_;
  std::vector<std::string> buildList_;
  SceneLoader loader_;
};

template <class T>
T* World::FindComponent() const {
  for (const auto& o : objects_) {
    if (!o->ActiveInHierarchy() || o->IsDestroying()) continue;
    for (const auto& c : o->Components()) {
      if (!c->Enabled()) continue;
      if (T* t = dynamic_cast<T*>(c.get())) return t;
    }
  }
  return nullptr;
}

template <class T>
std::vector<T*> World::FindComponents() const {
  std::vector<T*> out;
  for (const auto& o : objects_) {
    if (!o->ActiveInHierarchy() || o->IsDestroying()) continue;
    for (const auto& c : o->Components()) {
      if (T* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
  }
  return out;
}

}  // namespace rb
