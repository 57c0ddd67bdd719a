/*
 * Owns the scene's objects and drives the lifecycle calls of their components. Creation links an
 * object first and activates it afterwards; components then wait in the first-frame queue, and the
 * per-frame, physics and late calls skip them until that call has been made. Destruction has two
 * phases: Destroy marks and queues, while FlushDestroyed makes the final calls, purges raw
 * pointers from the lists and frees the memory. Requested scene loads are held back in the same
 * way until EndFrame.
 */
#include "platform/core/World.h"

#include <algorithm>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Log.h"

namespace rb {

World::World(Engine& engine, Scheduler& scheduler) : engine_(&engine), scheduler_(&scheduler) {}

World::~World() { DestroyAll(); }

// Links an object without activating it, so a caller can fill it in before Activate. The objects_
// list holds the ownership; roots_ and the parent's children_ keep raw pointers that must be
// unlinked before the object is freed.
GameObject& World::CreateDetached(std::string name, GameObject* parent, SceneId scene) {
  auto obj = std::make_unique<GameObject>(*this, std::move(name));
  GameObject& o = *obj;
  // A child takes its parent's scene and the argument is ignored.
  o.scene_ = parent ? parent->scene_ : scene;
  o.parent_ = parent;
  if (parent) {
    parent->children_.push_back(&o);
  } else {
    roots_.push_back(&o);
  }
  objects_.push_back(std::move(obj));
  return o;
}

void World::Activate(GameObject& root) {
  // A root is treated as if it had an active parent, so its own state decides.
  root.RefreshHierarchyActivity(root.parent_ ? root.parent_->activeInHierarchy_ : true);
}

GameObject& World::CreateObject(std::string name, GameObject* parent) {
  GameObject& o = CreateDetached(std::move(name), parent, currentScene_);
  Activate(o);
  return o;
}

// Adds the component to the lists its call mask names. Calls follow registration order.
void World::Register(Component& c) {
  if (c.callMask_ & kCallFrame) frameList_.push_back(&c);
  if (c.callMask_ & kCallPhysicsStep) physicsList_.push_back(&c);
  if (c.callMask_ & kCallLateFrame) lateList_.push_back(&c);
}

void World::QueueFirstFrame(Component& c) {
  if (c.queuedForFirstFrame_ || c.started_) return;
  c.queuedForFirstFrame_ = true;
  firstFrameQueue_.push_back(&c);
}

void World::RunFirstFrameCalls() {
  // First-frame calls may create objects whose own first-frame calls join the queue; they run in
  // this same pass so nothing reaches a per-frame or physics-step call unstarted.
  while (!firstFrameQueue_.empty()) {
    // Swapped out because the calls may append to the queue. If A's call creates B, B runs on the
    // next turn of the outer loop.
    std::vector<Component*> queue;
    queue.swap(firstFrameQueue_);
    for (Component* c : queue) {
      // Cleared before the checks, so a component skipped as inactive can be queued again later.
      c->queuedForFirstFrame_ = false;
      if (c->started_ || c->destroying_) continue;
      if (!c->IsActiveAndEnabled()) continue;  // queued again when it is enabled
      // Set before the call, so re-enabling the component from inside OnFirstFrame does not queue
      // it a second time.
      c->started_ = true;
      c->OnFirstFrame();
    }
  }
}

namespace {
template <class Call>
void RunList(std::vector<Component*>& list, Call call) {
  // Components registered during the calls wait for the next pass. Indexing is used because such a
  // registration may reallocate the list.
  const size_t n = list.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = list[i];
    if (!c || !c->IsActiveAndEnabled()) continue;
    call(*c);
  }
}
}  // namespace

void World::RunFrameCalls() {
  RunList(frameList_, [](Component& c) {
    // A component enabled in the middle of a pass may still have its first-frame call pending, so
    // it is passed over until then.
    if (c.started_) c.OnFrame();
  });
}

void World::RunPhysicsStepCalls() {
  RunList(physicsList_, [](Component& c) {
    if (c.started_) c.OnPhysicsStep();
  });
}

void World::RunLateFrameCalls() {
  RunList(lateList_, [](Component& c) {
    if (c.started_) c.OnLateFrame();
  });
}

// Marks the whole subtree at once, so lookups stop returning it in the same frame, but queues just
// the top object. Destroying a descendant afterwards does nothing, since it is already marked.
void World::Destroy(GameObject& object) {
  if (object.destroying_) return;
  std::vector<GameObject*> stack{&object};
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    o->destroying_ = true;
    for (GameObject* c : o->children_) stack.push_back(c);
  }
  destroyQueue_.push_back(&object);
}

void World::Destroy(Component& component) { QueueDestroy(component); }

void World::QueueDestroy(Component& c) {
  if (c.destroying_) return;
  c.destroying_ = true;
  componentDestroyQueue_.push_back(&c);
}

void World::DestroyHierarchyNow(GameObject& root) {
  // Disable calls first (parents before children), then destroy calls, as a running game would see
  // an object switched off before it goes away.
  std::vector<GameObject*> all;
  std::vector<GameObject*> stack{&root};
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    o->destroying_ = true;
    all.push_back(o);
    // Pushed in reverse so the stack pops them in order: children A, B go in as B, A and come out
    // as A, B.
    for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) stack.push_back(*it);
  }
  for (GameObject* o : all) {
    const bool wasActive = o->activeInHierarchy_;
    // Cleared before OnDisable, so the calls already see the object as inactive. The old value
    // decides whether a disable call is due.
    o->activeInHierarchy_ = false;
    for (auto& c : o->components_) {
      if (wasActive && c->enabled_ && c->created_) c->OnDisable();
      scheduler_->StopAll(*c);
    }
  }
  for (GameObject* o : all) {
    for (auto& c : o->components_) {
      c->destroying_ = true;
      if (c->created_) c->OnDestroy();
      // Stops routines that the disable or destroy calls have started since the first StopAll.
      scheduler_->StopAll(*c);
    }
  }
}

void World::RemoveObjectNow(GameObject& root) {
  // A parent that is itself being destroyed keeps its list, as it goes away too.
  if (root.parent_ && !root.parent_->destroying_) {
    std::erase(root.parent_->children_, &root);
  } else if (!root.parent_) {
    std::erase(roots_, &root);
  }
}

void World::FlushDestroyed() {
  bool any = false;
  // Disable and destroy calls can queue further destructions, so this repeats until both queues
  // stay empty.
  while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
    any = true;
    std::vector<Component*> comps;
    comps.swap(componentDestroyQueue_);
    for (Component* c : comps) {
      if (c->object_->destroying_) continue;  // goes with its object below
      if (c->object_->activeInHierarchy_ && c->enabled_ && c->created_) c->OnDisable();
      if (c->created_) c->OnDestroy();
      scheduler_->StopAll(*c);
    }
    std::vector<GameObject*> objs;
    objs.swap(destroyQueue_);
    for (GameObject* o : objs) {
      DestroyHierarchyNow(*o);
      RemoveObjectNow(*o);
    }
  }
  // The sweep below visits every list and object, so it is skipped when nothing was destroyed and
  // no list is marked dirty.
  if (!any && !listsDirty_) return;
  listsDirty_ = false;
  auto gone = [](Component* c) { return c->destroying_; };
  // The raw pointers must go before their owners are freed, since the test reads the component
  // itself.
  std::erase_if(frameList_, gone);
  std::erase_if(physicsList_, gone);
  std::erase_if(lateList_, gone);
  std::erase_if(firstFrameQueue_, gone);
  for (auto& o : objects_) {
    // Objects being destroyed take their components with them below; survivors lose just the
    // marked ones.
    if (o->destroying_) continue;
    std::erase_if(o->components_, [](const std::unique_ptr<Component>& c) { return c->destroying_; });
  }
  std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return o->destroying_; });
}

void World::EndFrame() {
  FlushDestroyed();
  if (!pendingScene_.empty()) {
    // Taken out before loading, so a request made during the load stays pending for the next
    // EndFrame instead of being wiped.
    const std::string name = std::move(pendingScene_);
    pendingScene_.clear();
    std::string error;
    if (!LoadSceneNow(name, error)) {
      // The previous scene is already gone at this point, so a failed load does not bring it back.
      sceneLoadError_ = error;
      LogError("scene", error);
    }
  }
}

void World::DestroyAll() {
  for (GameObject* r : std::vector<GameObject*>(roots_)) Destroy(*r);
  FlushDestroyed();
  // Prototypes have no calls; drop them with the rest.
  objects_.clear();
  roots_.clear();
  frameList_.clear();
  physicsList_.clear();
  lateList_.clear();
  firstFrameQueue_.clear();
}

// Builds the structure of the copy, parents before children, and records each original with its
// counterpart. Component fields are left to Copy, which needs the complete map.
GameObject& World::CopyRecursive(const GameObject& src, GameObject* parent, CopyContext& ctx,
                                 std::vector<std::pair<const Component*, Component*>>& pairs) {
  // The source's scene is not carried over: a prototype copied without a parent lands in the
  // current scene.
  const SceneId scene = parent ? parent->scene_ : currentScene_;
  GameObject& o = CreateDetached(src.name_, parent, scene);
  o.tag_ = src.tag_;
  o.layer_ = src.layer_;
  // Just the object's own flag is copied; activity in the hierarchy is worked out later by
  // Activate.
  o.activeSelf_ = src.activeSelf_;
  o.transform_.SetLocalPosition(src.transform_.LocalPosition());
  o.transform_.SetLocalRotation(src.transform_.LocalRotation());
  o.transform_.SetLocalScale(src.transform_.LocalScale());
  ctx.remap[&src] = &o;
  for (const auto& c : src.components_) {
    if (c->destroying_) continue;
    std::unique_ptr<Component> copy = c->type_->create();
    copy->object_ = &o;
    copy->type_ = c->type_;
    copy->callMask_ = c->type_->callMask;
    copy->enabled_ = c->enabled_;
    Component& ref = *copy;
    o.components_.push_back(std::move(copy));
    Register(ref);
    ctx.remap[c.get()] = &ref;
    pairs.emplace_back(c.get(), &ref);
  }
  for (const GameObject* child : src.children_) {
    if (!child->destroying_) CopyRecursive(*child, &o, ctx, pairs);
  }
  return o;
}

GameObject& World::Copy(const GameObject& original, GameObject* parent) {
  CopyContext ctx;
  std::vector<std::pair<const Component*, Component*>> pairs;
  GameObject& root = CopyRecursive(original, parent, ctx, pairs);
  // Runs after the whole tree exists, so a field that refers to a later child or component of the
  // original already has its counterpart in the map.
  for (auto& [src, dst] : pairs) {
    const ComponentType& t = *src->type_;
    StructCopy(*t.fields, t.self(const_cast<Component*>(src)), t.self(dst), ctx);
  }
  // Comes last, so whatever activation triggers finds the fields filled in.
  Activate(root);
  return root;
}

GameObject& World::Copy(const GameObject& original, const Vec3& position, const Quat& rotation, GameObject* parent) {
  CopyContext ctx;
  std::vector<std::pair<const Component*, Component*>> pairs;
  GameObject& root = CopyRecursive(original, parent, ctx, pairs);
  // These are world values and are converted through the parent, so the copy must be linked by
  // now. The scale stays that of the original.
  root.transform_.SetPosition(position);
  root.transform_.SetRotation(rotation);
  for (auto& [src, dst] : pairs) {
    const ComponentType& t = *src->type_;
    StructCopy(*t.fields, t.self(const_cast<Component*>(src)), t.self(dst), ctx);
  }
  Activate(root);
  return root;
}

// Returns the first match in creation order among active objects; inactive ones are not found.
GameObject* World::FindWithTag(std::string_view tag) const {
  for (const auto& o : objects_) {
    if (o->activeInHierarchy_ && !o->destroying_ && o->tag_ == tag) return o.get();
  }
  return nullptr;
}

std::vector<GameObject*> World::FindAllWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  for (const auto& o : objects_) {
    if (o->activeInHierarchy_ && !o->destroying_ && o->tag_ == tag) out.push_back(o.get());
  }
  return out;
}

// An active match wins over an inactive one even if it was created later; without one, the first
// inactive match is returned.
GameObject* World::FindByName(std::string_view name) const {
  GameObject* inactive = nullptr;
  for (const auto& o : objects_) {
    if (o->destroying_ || o->IsPrototype() || o->name_ != name) continue;
    if (o->activeInHierarchy_) return o.get();
    if (!inactive) inactive = o.get();
  }
  return inactive;
}

Component* World::FindComponentByTypeName(std::string_view typeName) const {
  for (const auto& o : objects_) {
    if (!o->activeInHierarchy_ || o->destroying_) continue;
    for (const auto& c : o->components_) {
      if (c->enabled_ && !c->destroying_ && c->TypeName() == typeName) return c.get();
    }
  }
  return nullptr;
}

std::vector<GameObject*> World::Roots() const {
  std::vector<GameObject*> out;
  for (GameObject* r : roots_) {
    if (!r->IsPrototype() && !r->destroying_) out.push_back(r);
  }
  return out;
}

size_t World::LiveObjectCount() const {
  return static_cast<size_t>(std::count_if(objects_.begin(), objects_.end(), [](const auto& o) {
    return !o->IsPrototype() && !o->destroying_;
  }));
}

// Marks the whole hierarchy from its root, because a scene load looks at the scene of roots to
// decide what to destroy. Marking a child therefore keeps its ancestors and siblings as well.
void World::KeepAcrossLoads(GameObject& object) {
  GameObject& root = object.Root();
  std::vector<GameObject*> stack{&root};
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    o->scene_ = kPersistentScene;
    for (GameObject* c : o->children_) stack.push_back(c);
  }
}

// The load waits for EndFrame, so running calls keep their objects. A second request before then
// replaces the first, and an empty name cancels it.
void World::RequestSceneLoad(std::string name) { pendingScene_ = std::move(name); }

void World::RequestSceneLoad(int buildIndex) {
  // With three scenes in the list, 0 to 2 are valid; other values are reported and leave a pending
  // request as it was.
  if (buildIndex < 0 || buildIndex >= static_cast<int>(buildList_.size())) {
    ReportMisuse("scene", "no scene has build index " + std::to_string(buildIndex));
    return;
  }
  pendingScene_ = buildList_[static_cast<size_t>(buildIndex)];
}

bool World::LoadSceneNow(const std::string& name, std::string& error) {
  FlushDestroyed();
  for (GameObject* r : std::vector<GameObject*>(roots_)) {
    if (r->scene_ != kPersistentScene && r->scene_ != kPrototypeScene) Destroy(*r);
  }
  // Frees the old scene before the loader creates objects, so the two do not exist side by side.
  FlushDestroyed();
  // Objects created from here on carry the new id, unless they inherit another scene from a
  // parent.
  ++currentScene_;
  currentSceneName_ = name;
  if (!loader_) {
    error = "no scene loader is installed";
    return false;
  }
  return loader_(*this, name, error);
}

}  // namespace rb
