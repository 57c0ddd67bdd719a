/*
 * Covers the life of objects and components: deferred destruction, handles, parenting, lookup,
 * copying and scene changes. The fixture gives each test a fresh engine, and the Recorder and
 * Holder components make calls and references visible. Destruction takes effect at the end of a
 * frame, so the tests run a frame between destroying something and expecting its handles to read
 * empty.
 */
#include <gtest/gtest.h>

#include "TestComponents.h"
#include "platform/core/DataLoader.h"

namespace rb::test {
namespace {

class Objects : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterTestComponents();
    // The call log is shared by the whole program and has to start empty here.
    CallLog().clear();
  }
  World& world() { return engine.world(); }
  Engine engine;
};

TEST_F(Objects, DestructionIsDeferredAndHandlesThenReadEmpty) {
  GameObject& parent = world().CreateObject("P");
  GameObject& child = world().CreateObject("C", &parent);
  Recorder& rec = child.AddComponent<Recorder>();
  Ref<GameObject> parentRef(&parent);
  Ref<Recorder> recRef(&rec);
  engine.RunFrame(kFrame);
  CallLog().clear();

  world().Destroy(parent);
  // Destroying only marks the object: handles keep working for the rest of the frame, while
  // lookups by name skip it straight away.
  EXPECT_TRUE(parentRef) << "still there until the end of the frame";
  EXPECT_EQ(world().FindByName("P"), nullptr) << "but no longer found";
  engine.RunFrame(kFrame);
  EXPECT_FALSE(parentRef);
  EXPECT_FALSE(recRef);
  EXPECT_EQ(recRef.Get(), nullptr);
  // A handle whose object is gone differs from one that was never set: both give null, but only
  // the latter counts as unset.
  EXPECT_FALSE(recRef.IsUnset());
  // P has no component to log, so only the child's lines appear, with disable before destroy.
  EXPECT_EQ(CallLog(), (std::vector<std::string>{"C:disable", "C:destroy"}));
  EXPECT_EQ(world().LiveObjectCount(), 0u);
}

TEST_F(Objects, AHandleToANewObjectInAReusedSlotStaysEmpty) {
  GameObject& a = world().CreateObject("A");
  Ref<GameObject> old(&a);
  world().Destroy(a);
  engine.RunFrame(kFrame);
  GameObject& b = world().CreateObject("B");  // most likely takes A's slot
  // A handle that remembered nothing but the slot would now lead to B. It has to tell the slot's
  // former occupant from the present one.
  EXPECT_FALSE(old);
  EXPECT_EQ(Ref<GameObject>(&b).Get(), &b);
}

TEST_F(Objects, DestroyingAComponentKeepsItsObject) {
  GameObject& o = world().CreateObject("O");
  Recorder& rec = o.AddComponent<Recorder>();
  Ref<Recorder> ref(&rec);
  rec.Destroy();
  // The component vanishes from lookups at once, while its handle goes empty only after the frame.
  EXPECT_EQ(o.GetComponent<Recorder>(), nullptr);
  engine.RunFrame(kFrame);
  EXPECT_FALSE(ref);
  EXPECT_TRUE(Ref<GameObject>(&o));
  EXPECT_TRUE(o.Components().empty());
}

TEST_F(Objects, TransformsComposeThroughParents) {
  GameObject& parent = world().CreateObject("P");
  parent.transform().SetLocalPosition({1, 0, 0});
  parent.transform().SetLocalEulerAngles({0, 90, 0});
  parent.transform().SetLocalScale({2, 2, 2});
  GameObject& child = world().CreateObject("C", &parent);
  // The local offset (0, 0, 1) is doubled by the parent's scale to (0, 0, 2), turned to (2, 0, 0)
  // and moved by (1, 0, 0), which gives (3, 0, 0).
  child.transform().SetLocalPosition({0, 0, 1});
  // A positive turn about y takes +z toward +x.
  const Vec3 p = child.transform().Position();
  EXPECT_NEAR(p.x, 3, 1e-5);
  EXPECT_NEAR(p.z, 0, 1e-5);
  EXPECT_NEAR(child.transform().Forward().x, 1, 1e-5);

  // Re-parenting keeps the world pose unless told otherwise.
  GameObject& other = world().CreateObject("Q");
  other.transform().SetLocalPosition({0, 5, 0});
  child.SetParent(&other);
  EXPECT_NEAR(child.transform().Position().x, 3, 1e-4);
  EXPECT_NEAR(child.transform().Position().y, 0, 1e-4);
  const Vec3 local = child.transform().LocalPosition();
  // Passing false keeps the local position instead, so the child's place in the world may jump
  // with its new parent.
  child.SetParent(&parent, false);
  EXPECT_NEAR(glm::length(child.transform().LocalPosition() - local), 0, 1e-5);
  EXPECT_EQ(parent.Child(0), &child);
  EXPECT_EQ(&child.Root(), &parent);
}

TEST_F(Objects, EulerAnglesReadBackInTheEngineConvention) {
  struct Case {
    Vec3 in;
    Vec3 out;
  };
  // Angles read back between 0 and 360: -45 becomes 315 and 370 becomes 10. The comparison is per
  // axis, so a different triple for the same rotation would fail.
  for (const Case c : {Case{{15, -45, 0}, {15, 315, 0}}, Case{{-30, 0, 0}, {330, 0, 0}},
                       Case{{10, 20, 30}, {10, 20, 30}}, Case{{0, 370, 0}, {0, 10, 0}}}) {
    const Vec3 e = QuatToEuler(EulerToQuat(c.in));
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(e[i], c.out[i], 1e-3) << c.in.x << "," << c.in.y << "," << c.in.z;
  }
  // Order z, then x, then y: the x turn happens in the y-turned frame.
  const Quat q = EulerToQuat({90, 90, 0});
  const Vec3 f = q * Vec3(0, 0, 1);
  // The x turn takes +z to -y, and the y turn leaves that alone. In the opposite order +z would go
  // to +x first, the x turn would not move it, and f.y would be 0.
  EXPECT_NEAR(f.y, -1, 1e-5);
}

TEST_F(Objects, FindByTagSeesOnlyActiveObjects) {
  GameObject& a = world().CreateObject("A");
  a.SetTag("Player");
  EXPECT_EQ(world().FindWithTag("Player"), &a);
  a.SetActive(false);
  EXPECT_EQ(world().FindWithTag("Player"), nullptr);
}

TEST_F(Objects, CopyRemapsInternalReferencesAndKeepsExternalOnes) {
  GameObject& outside = world().CreateObject("Outside");
  GameObject& root = world().CreateObject("Root");
  GameObject& inner = world().CreateObject("Inner", &root);
  Recorder& innerRec = inner.AddComponent<Recorder>();
  Holder& h = root.AddComponent<Holder>();
  h.target.Reset(&inner);
  h.recorder.Reset(&innerRec);
  // Mixes a reference out of the copied tree with one into it, so that a single list shows both
  // treatments.
  h.targets = {Ref<GameObject>(&outside), Ref<GameObject>(&inner)};
  h.spawns = {{3, 0.5f}};
  h.number = 7;

  GameObject& copy = world().Copy(root, Vec3(5, 0, 0), Quat(1, 0, 0, 0));
  Holder* hc = copy.GetComponent<Holder>();
  ASSERT_NE(hc, nullptr);
  GameObject* innerCopy = copy.Child(0);
  ASSERT_NE(innerCopy, nullptr);
  EXPECT_NE(innerCopy, &inner);
  EXPECT_EQ(hc->target.Get(), innerCopy);
  EXPECT_EQ(hc->recorder.Get(), innerCopy->GetComponent<Recorder>());
  // Outside is not part of the copied tree, so the copy shares the original. The Inner reference
  // has to move to the copied child, or the copy would act on its source.
  EXPECT_EQ(hc->targets[0].Get(), &outside);
  EXPECT_EQ(hc->targets[1].Get(), innerCopy);
  EXPECT_EQ(hc->spawns[0].count, 3);
  EXPECT_EQ(hc->number, 7);
  EXPECT_NEAR(copy.transform().Position().x, 5, 1e-6);
}

TEST_F(Objects, FieldsSetRightAfterACopyAreSeenByTheFirstFrameCall) {
  GameObject& root = world().CreateObject("Root");
  root.AddComponent<Holder>();
  CallLog().clear();
  GameObject& copy = world().Copy(root);
  // Holder notes its number in the first-frame call. Seeing 42 there, not the default 0, shows
  // that the copy leaves that call to the next frame and gives the caller time to fill in fields.
  copy.GetComponent<Holder>()->number = 42;
  engine.RunFrame(kFrame);
  EXPECT_EQ(copy.GetComponent<Holder>()->seenAtFirstFrame, 42);
}

TEST_F(Objects, KeptObjectsSurviveASceneLoad) {
  DataLoader loader(world(), RB_TEST_DATA_DIR "/data");
  std::string error;
  ASSERT_TRUE(loader.Install(error)) << error;
  ASSERT_TRUE(world().LoadSceneNow("First", error)) << error;
  ASSERT_NE(world().FindByName("Keeper"), nullptr);
  ASSERT_NE(world().FindByName("Scenery"), nullptr);
  // Holds a handle because the scene change destroys the object; a plain pointer would dangle
  // after the frame below.
  Ref<GameObject> scenery(world().FindByName("Scenery"));
  CallLog().clear();
  world().RequestSceneLoad(1);  // "Second" by build index, at the end of the frame
  engine.RunFrame(kFrame);
  EXPECT_EQ(world().CurrentSceneName(), "Second");
  EXPECT_NE(world().FindByName("Keeper"), nullptr);
  EXPECT_FALSE(scenery);
  EXPECT_NE(world().FindByName("Arrival"), nullptr);
  // Searches for one line and leaves the rest of the log open, since other objects may log during
  // the scene change.
  EXPECT_NE(std::find(CallLog().begin(), CallLog().end(), "Scenery:destroy"), CallLog().end());
}

}  // namespace
}  // namespace rb::test
