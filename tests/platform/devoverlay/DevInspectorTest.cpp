/*
 * Drives the inspector's reading and writing of reflected component fields, and the debug outlines
 * drawn for colliders, against real engines filled from inline scene text. The Inspector fixture
 * loads one UI object, and its tests list that object's fields or push JSON values through
 * SetField, checking the component and the error text after each call. The other two tests build
 * physics engines of their own. In each case component types are registered and the system
 * installed before objects are made, since scene text names components by type.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/core/CopyOnStart.h"
#include "platform/core/DataLoader.h"
#include "platform/core/Engine.h"
#include "platform/devoverlay/DebugLines.h"
#include "platform/devoverlay/DevInspector.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageGraphic.h"
#include "platform/ui/UiInstall.h"

namespace rb {
namespace {

// Returns a reference into the caller's vector, so that vector must outlive the result. A missing
// name throws, which fails the test with the name in the message instead of dereferencing end().
const InspectorField& FieldNamed(const std::vector<InspectorField>& fields, const std::string& name) {
  const auto it = std::find_if(fields.begin(), fields.end(), [&](const InspectorField& f) { return f.name == name; });
  if (it == fields.end()) throw std::runtime_error("no field " + name);
  return *it;
}

class Inspector : public ::testing::Test {
 protected:
  // Runs before each test on a fresh engine, so one test's edits never reach another. A fatal
  // assertion here also keeps the test body from running, which is why the tests use badge without
  // a null check.
  void SetUp() override {
    RegisterUiComponents();
    InstallUi(engine, RB_ASSETS_DIR);
    DataLoader loader(engine.world(), RB_ASSETS_DIR);
    std::string error;
    ASSERT_TRUE(loader.LoadSceneText("inspect.json", R"({ "objects": [ { "name": "Badge", "components": [
        { "type": "RectTransform" }, { "type": "Image", "sprite": "icons/star", "fillAmount": 0.25 },
        { "type": "Button", "targetGraphic": "Badge:Image" } ] } ] })",
                                     error))
        << error;
    badge = engine.world().FindByName("Badge");
    ASSERT_NE(badge, nullptr);
  }
  Engine engine;
  // Not owned: it points into engine's world and is good only as long as that object exists.
  GameObject* badge = nullptr;
};

// The editor follows the field's type. An enum falls to the JSON editor and shows its name as a
// string, while a reference to another component is shown as "object:type" and is read-only.
TEST_F(Inspector, ShowsEveryReflectedFieldWithTheRightEditor) {
  const std::vector<InspectorField> image = DevInspector::FieldsOf(*badge->GetComponent<ImageGraphic>());
  EXPECT_EQ(FieldNamed(image, "color").editor, FieldEditor::Color);
  EXPECT_EQ(FieldNamed(image, "raycastTarget").editor, FieldEditor::Bool);
  EXPECT_EQ(FieldNamed(image, "fillAmount").editor, FieldEditor::Number);
  // 0.25 is exact in binary, so the float field compares equal to the JSON double without a
  // tolerance.
  EXPECT_EQ(FieldNamed(image, "fillAmount").value, Json(0.25));
  EXPECT_EQ(FieldNamed(image, "imageType").editor, FieldEditor::Json) << "named choices are typed by name";
  EXPECT_EQ(FieldNamed(image, "imageType").value, Json("Simple"));
  EXPECT_EQ(FieldNamed(image, "sprite").value, Json("icons/star"));
  const std::vector<InspectorField> button = DevInspector::FieldsOf(*badge->GetComponent<Button>());
  EXPECT_EQ(FieldNamed(button, "targetGraphic").editor, FieldEditor::ReadOnly);
  EXPECT_EQ(FieldNamed(button, "targetGraphic").value, Json("Badge:Image"));
  EXPECT_EQ(FieldNamed(button, "interactable").editor, FieldEditor::Bool);
  EXPECT_EQ(DevInspector::ObjectProperties(*badge)["name"], Json("Badge"));
}

// The accepted edits come first and move the fields off their loaded values. The refusals after
// them can then tell "left alone" (0.75, Sliced) from "reset to what the scene said" (0.25,
// Simple).
TEST_F(Inspector, EditsThroughTheFieldsOwnReaderAndRefusesBadValues) {
  ImageGraphic& image = *badge->GetComponent<ImageGraphic>();
  std::string error;
  ASSERT_TRUE(DevInspector::SetField(image, "fillAmount", 0.75, error)) << error;
  EXPECT_FLOAT_EQ(image.fillAmount, 0.75f);
  ASSERT_TRUE(DevInspector::SetField(image, "color", Json::array({1, 0, 0, 1}), error)) << error;
  EXPECT_EQ(image.color, Color(1, 0, 0, 1));
  ASSERT_TRUE(DevInspector::SetField(image, "imageType", "Sliced", error)) << error;
  EXPECT_EQ(image.imageType, ImageType::Sliced);
  ASSERT_TRUE(DevInspector::SetField(image, "sprite", "icons/gem", error)) << error;
  EXPECT_EQ(image.sprite.Get()->name, "icons/gem");

  // A refused value returns false and fills error with the field's name and the reason.
  EXPECT_FALSE(DevInspector::SetField(image, "fillAmount", "lots", error));
  EXPECT_EQ(error, "fillAmount: expected a number");
  EXPECT_FLOAT_EQ(image.fillAmount, 0.75f) << "a refused value leaves the field as it was";
  EXPECT_FALSE(DevInspector::SetField(image, "imageType", "Wavy", error));
  EXPECT_NE(error.find("expected one of Simple, Sliced, Filled"), std::string::npos) << error;
  EXPECT_EQ(image.imageType, ImageType::Sliced);
  EXPECT_FALSE(DevInspector::SetField(image, "glow", 1, error));
  EXPECT_EQ(error, "Image has no field glow");
  // The value offered is the very one the field already shows, so the refusal comes from the
  // field's kind and not from a bad reference.
  EXPECT_FALSE(DevInspector::SetField(*badge->GetComponent<Button>(), "targetGraphic", "Badge:Image", error));
  EXPECT_NE(error.find("cannot be edited"), std::string::npos);
}

// 1e30 still fits in a float, whose largest value is about 3.4e38, so it is the field's declared
// bounds that refuse it and not an overflow. The message quotes both limits.
TEST(InspectorBounds, AMassOutOfItsRangeIsRefusedAndLeftAsItWas) {
  Engine engine;
  RegisterCoreComponents();
  RegisterPhysicsComponents();
  InstallPhysics(engine, RB_ASSETS_DIR);
  Rigidbody& body = engine.world().CreateObject("Crate").AddComponent<Rigidbody>();
  // Set directly and within the range, so that an unchanged 3 after the refusal shows that nothing
  // was written or clamped.
  body.mass = 3;
  std::string error;
  EXPECT_FALSE(DevInspector::SetField(body, "mass", 1e30, error));
  EXPECT_EQ(error, "mass: 1e+30 is outside 0.001 to 100000");
  EXPECT_EQ(body.mass, 3.0f);
  EXPECT_TRUE(DevInspector::SetField(body, "mass", 80, error)) << error;
  EXPECT_EQ(body.mass, 80.0f);
}

// The outlines follow the colliders' shapes: a box's twelve edges, a sphere's three rings.
TEST(DebugLineOutlines, FollowTheColliders) {
  Engine engine;
  RegisterCoreComponents();
  RegisterPhysicsComponents();
  InstallPhysics(engine, RB_ASSETS_DIR);
  DataLoader loader(engine.world(), RB_ASSETS_DIR);
  std::string error;
  ASSERT_TRUE(loader.LoadSceneText("bodies.json", R"({ "objects": [
      { "name": "Crate", "position": [0, 2, 0], "components": [ { "type": "BoxCollider", "size": [2, 1, 4] } ] },
      { "name": "Ball", "position": [5, 1, 0], "components": [ { "type": "SphereCollider", "radius": 0.5 } ] } ] })",
                                  error))
      << error;
  // Neither object has a Rigidbody, so the frame leaves both where the scene put them and the
  // positions below still hold.
  engine.RunFrame(0.02f);
  DebugDrawOptions only;
  // Turns off the other kinds of line so that the count below is made of collider outlines alone.
  only.contacts = only.joints = only.navMesh = false;
  const std::vector<DebugLine> lines = DebugLines::Collect(engine, only);
  // Twelve box edges plus three rings of 20 segments make 72 lines. The loops below rely on the
  // order too: the crate's lines are 0 to 11 and the ball's follow.
  ASSERT_EQ(lines.size(), 12u + 3u * 20u);
  // The bounds start inside out, so the first line's ends replace them whatever their values.
  glm::vec3 lo(1e9f);
  glm::vec3 hi(-1e9f);
  for (std::size_t i = 0; i < 12; ++i) {
    lo = glm::min(lo, glm::min(lines[i].from, lines[i].to));
    hi = glm::max(hi, glm::max(lines[i].from, lines[i].to));
  }
  // The box is centred on y = 2 and is 1 high, so its lowest edge lies at 2 - 0.5 = 1.5. The
  // extents in x and z then give the sizes 2 and 4 back.
  EXPECT_NEAR(lo.y, 1.5f, 1e-4);
  EXPECT_NEAR(hi.x - lo.x, 2.0f, 1e-4);
  EXPECT_NEAR(hi.z - lo.z, 4.0f, 1e-4);
  // Each segment's start must lie on the sphere. Points between the ends would not do, as a chord
  // passes inside it.
  for (std::size_t i = 12; i < lines.size(); ++i) EXPECT_NEAR(glm::length(lines[i].from - glm::vec3(5, 1, 0)), 0.5f, 1e-4);
  only.colliders = false;
  EXPECT_TRUE(DebugLines::Collect(engine, only).empty());
}

}  // namespace
}  // namespace rb
