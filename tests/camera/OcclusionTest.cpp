// The orbit camera's occlusion: walls between the fighter's focus and the rig pull the camera in
// front of them; fighters, what they hold and other layers never do.
#include <gtest/gtest.h>

#include "CameraScene.h"

namespace rb::camera_test {
namespace {

struct Line {
  Vec3 focus, wanted, dir;
  float length;
};

Line FocusToRig(const CameraScene& s) {
  const Vec3 focus = s.Focus();
  const Vec3 wanted = s.rig->transform().Position();
  return {focus, wanted, glm::normalize(wanted - focus), glm::length(wanted - focus)};
}

TEST(CameraOcclusion, OnlyDefaultLayerScenePiecesPullTheCameraIn) {
  struct Case {
    const char* name;
    int layer;
    const char* rootTag;  // tag of the piece's root; the piece is a child when `held`
    bool held;
    bool pulledIn;
  };
  const Case cases[] = {
      {"a wall", 0, "Untagged", false, true},
      {"a wall on another layer", 4, "Untagged", false, false},
      {"a fighter", 0, "Player", false, false},
      {"a weapon a fighter holds", 0, "Player", true, false},
      {"a piece under an untagged parent", 0, "Untagged", true, true},
  };
  for (const Case& c : cases) {
    CameraScene s;
    const Line line = FocusToRig(s);
    GameObject* parent = nullptr;
    if (c.held) {
      parent = &s.engine.world().CreateObject("Holder");
      parent->transform().SetPosition(line.focus);
    }
    GameObject& piece = s.Wall("Piece", line.focus + line.dir * 3.0f, line.dir, Vec3(8, 8, 0.2f), parent);
    piece.SetLayer(c.layer);
    piece.Root().SetTag(c.rootTag);
    s.Frames(120);
    const Vec3 expected = c.pulledIn ? line.focus + line.dir * (3.0f - 0.1f - 1.0f) : line.wanted;
    EXPECT_TRUE(Near(s.cam->transform().Position(), expected, 0.02f)) << c.name;
    EXPECT_LT(glm::length(s.collider->addVect), 1e-3f) << c.name << ": the aim stays on the focus";
    EXPECT_NEAR(glm::dot(s.cam->transform().Forward(), -line.dir), 1.0f, 1e-3f) << c.name;
  }
}

TEST(CameraOcclusion, AWallCloseBehindTheFighterAlsoMovesTheAimPastIt) {
  CameraScene s;
  const Line line = FocusToRig(s);
  s.Wall("Wall", line.focus + line.dir * 1.0f, line.dir);
  s.Frames(150);
  const Vec3 camPos = s.cam->transform().Position();
  EXPECT_LT(glm::length(camPos - line.focus), 0.9f) << "the camera stands in front of the wall";
  EXPECT_NEAR(glm::length(s.collider->addVect), 1.5f, 1e-2f);
  const Vec3 fromFighter = glm::normalize(camPos - s.fighter->transform().Position());
  EXPECT_NEAR(glm::dot(glm::normalize(s.collider->addVect), fromFighter), -1.0f, 1e-2f)
      << "the aim moves beyond the fighter, away from the camera";
  const Vec3 aim = glm::normalize(line.focus + s.collider->addVect - camPos);
  EXPECT_NEAR(glm::dot(s.cam->transform().Forward(), aim), 1.0f, 1e-4f);

  // The wall goes: the camera glides back out to the rig and the aim back onto the focus.
  s.engine.world().Destroy(*s.Find("Wall"));
  s.Frames(150);
  EXPECT_TRUE(Near(s.cam->transform().Position(), line.wanted, 1e-3f));
  EXPECT_LT(glm::length(s.collider->addVect), 1e-3f);
}

TEST(CameraOcclusion, WhileTimeIsStoppedTheCameraStillMovesButTheAimDoesNotRelax) {
  CameraScene s;
  const Line line = FocusToRig(s);
  s.Wall("Wall", line.focus + line.dir * 1.0f, line.dir);
  s.Frames(150);
  s.engine.world().Destroy(*s.Find("Wall"));
  s.Frame();  // one step takes the wall out of the physics world
  const Vec3 aimOffset = s.collider->addVect;
  ASSERT_GT(glm::length(aimOffset), 0.5f);
  s.director->stopMode = true;
  s.engine.time().SetTimeScale(0.0f);
  s.Frames(150, 1.0f / 60.0f);
  EXPECT_TRUE(Near(s.cam->transform().Position(), line.wanted, 1e-3f)) << "moves on the real clock";
  EXPECT_TRUE(Near(s.collider->addVect, aimOffset, 1e-5f)) << "eases on the game clock, which stands still";
}

}  // namespace
}  // namespace rb::camera_test
