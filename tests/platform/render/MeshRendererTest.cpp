/*
 * Loads small scenes from JSON text through the fixture, changes components or objects from code,
 * runs frames, and then looks in the render world to see what arrived. A component's instance id
 * leads to its instance, which leads on to the mesh, the material and its texture. The fixture
 * uses the null renderer, so these tests check stored state and log lines, not pixels.
 */
#include <memory>

#include <glm/gtc/matrix_transform.hpp>

#include "ComponentFixture.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderFieldTypes.h"

namespace rb {
namespace {

using MeshRendererTest = test::ComponentFixture;

// Follows an object to what the render world holds for it, and gives null when the object has no
// MeshRenderer.
const InstanceDesc* InstanceOf(RenderSystem& render, const GameObject& o) {
  const MeshRenderer* r = o.GetComponent<MeshRenderer>();
  return r ? render.World().FindInstance(r->Instance()) : nullptr;
}

TEST_F(MeshRendererTest, EveryShapeDrawsItsUnitMeshAtTheObjectsWorldTransform) {
  Load(R"({"name": "Base", "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": 2, "children": [
            {"name": "Box", "position": [0, 0, 1], "components": [{"type": "MeshRenderer", "shape": "Box"}]},
            {"name": "Sphere", "components": [{"type": "MeshRenderer", "shape": "sphere"}]},
            {"name": "Capsule", "components": [{"type": "MeshRenderer", "shape": "Capsule"}]},
            {"name": "Cylinder", "components": [{"type": "MeshRenderer", "shape": "Cylinder"}]},
            {"name": "Cone", "components": [{"type": "MeshRenderer", "shape": "Cone"}]},
            {"name": "Plane", "components": [{"type": "MeshRenderer", "shape": "Plane"}]},
            {"name": "Rounded", "components": [{"type": "MeshRenderer", "shape": "RoundedBox"}]},
            {"name": "Rock", "components": [{"type": "MeshRenderer", "mesh": "meshes/rock"}]}]})");
  struct Case {
    const char* object;
    glm::vec3 size;  // of the mesh's bounds
  };
  // The meshes measure one unit along each axis before the object's transform applies, except that
  // the capsule is 2 tall and the plane has no thickness.
  const Case cases[] = {{"Box", {1, 1, 1}}, {"Sphere", {1, 1, 1}}, {"Capsule", {1, 2, 1}}, {"Cylinder", {1, 1, 1}},
                        {"Cone", {1, 1, 1}}, {"Plane", {1, 0, 1}}, {"Rounded", {1, 1, 1}}};
  for (const Case& c : cases) {
    const InstanceDesc* inst = InstanceOf(*render, Object(c.object));
    ASSERT_NE(inst, nullptr) << c.object;
    const std::shared_ptr<const MeshData> mesh = render->World().GetMesh(inst->mesh);
    ASSERT_NE(mesh, nullptr) << c.object;
    const glm::vec3 size = mesh->bounds.max - mesh->bounds.min;
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(size[k], c.size[k], 1e-3f) << c.object << " axis " << k;
  }
  // Shapes share one mesh each; the asset is drawn instead of the shape.
  EXPECT_NE(InstanceOf(*render, Object("Rock"))->mesh, InstanceOf(*render, Object("Box"))->mesh);
  // More than 30 indices means over ten triangles, so the asset has real geometry behind it.
  EXPECT_GT(render->World().GetMesh(InstanceOf(*render, Object("Rock"))->mesh)->indices.size(), 30u);

  const glm::mat4 expected = Object("Box").transform().LocalToWorld();
  // Multiplying the origin by the transform picks out its last column, the position.
  const glm::vec4 centre = InstanceOf(*render, Object("Box"))->transform * glm::vec4(0, 0, 0, 1);
  EXPECT_NEAR(glm::distance(glm::vec3(centre), glm::vec3(expected[3])), 0.0f, 1e-5f);
  // (0, 0, 1) locally under a parent turned 90° about y and scaled 2: two metres along +x.
  EXPECT_NEAR(glm::distance(glm::vec3(centre), glm::vec3(3, 2, 3)), 0.0f, 1e-4f);
}

TEST_F(MeshRendererTest, ChangesFromCodeReachTheWorldAtTheNextFrame) {
  Load(R"({"name": "Crate", "components": [{"type": "MeshRenderer", "shape": "Box", "color": "#FF0000"}]})");
  GameObject& crate = Object("Crate");
  MeshRenderer& r = *crate.GetComponent<MeshRenderer>();
  const InstanceId id = r.Instance();

  r.color = Color(0, 1, 0, 0.5f);
  r.blend = BlendMode::Transparent;
  r.shadowMode = ShadowMode::ShadowsOnly;
  r.shape = PrimitiveShape::Sphere;
  crate.transform().SetPosition({4, 0, 0});
  // Read before the frame runs, while the instance still has the box. The fields written above
  // reach the world only in Frames(1).
  const MeshId boxMesh = render->World().FindInstance(id)->mesh;
  Frames(1);
  const InstanceDesc& inst = *render->World().FindInstance(id);
  EXPECT_EQ(inst.shadowMode, ShadowMode::ShadowsOnly);
  EXPECT_NE(inst.mesh, boxMesh);
  EXPECT_FLOAT_EQ(inst.transform[3].x, 4.0f);
  const Material& m = *render->World().FindMaterial(inst.material);
  EXPECT_EQ(m.color, Color(0, 1, 0, 0.5f));
  EXPECT_EQ(m.blend, BlendMode::Transparent);
  EXPECT_EQ(r.Instance(), id) << "a change updates the instance in place";
}

TEST_F(MeshRendererTest, DisablingDeactivatingAndDestroyingRemoveTheInstance) {
  Load(R"({"name": "Parent", "children": [{"name": "Crate", "components": [{"type": "MeshRenderer"}]}]})");
  MeshRenderer& r = *Object("Crate").GetComponent<MeshRenderer>();
  const RenderWorld& world = render->World();
  ASSERT_EQ(world.InstanceCount(), 1u);
  // Disabling, enabling and changing the parent's active state show in the instance count at once,
  // with no frame in between. For Destroy the test runs a frame before it looks.
  r.SetEnabled(false);
  EXPECT_EQ(world.InstanceCount(), 0u);
  EXPECT_EQ(world.Materials().Size(), 0u) << "the renderer's material goes with it";
  r.SetEnabled(true);
  EXPECT_EQ(world.InstanceCount(), 1u);
  Object("Parent").SetActive(false);
  EXPECT_EQ(world.InstanceCount(), 0u);
  Object("Parent").SetActive(true);
  EXPECT_EQ(world.InstanceCount(), 1u);
  engine.world().Destroy(Object("Parent"));
  Frames(1);
  EXPECT_EQ(world.InstanceCount(), 0u);
}

TEST_F(MeshRendererTest, ASpriteTextureIsMadeOnceAndShared) {
  Load(R"({"name": "A", "components": [{"type": "MeshRenderer"}]}, {"name": "B", "components": [{"type": "MeshRenderer"}]})");
  auto sprite = std::make_shared<Sprite>();
  sprite->width = 2;
  sprite->height = 1;
  // Two RGBA pixels, red then blue: 2 × 1 × 4 = 8 bytes, which matches the stated size.
  sprite->rgba = {255, 0, 0, 255, 0, 0, 255, 255};
  AssetRef<Sprite> ref{"sprites/red_blue", sprite};
  Object("A").GetComponent<MeshRenderer>()->texture = ref;
  Object("B").GetComponent<MeshRenderer>()->texture = ref;
  // Both renderers refer to the same sprite, and the second frame shows that it is not turned into
  // a texture again.
  Frames(2);
  const RenderWorld& world = render->World();
  ASSERT_EQ(world.Textures().Size(), 1u);
  const TextureId a = world.FindMaterial(world.FindInstance(Object("A").GetComponent<MeshRenderer>()->Instance())->material)->texture;
  const TextureId b = world.FindMaterial(world.FindInstance(Object("B").GetComponent<MeshRenderer>()->Instance())->material)->texture;
  EXPECT_TRUE(world.IsValid(a));
  EXPECT_EQ(a, b);
  EXPECT_EQ(world.FindTexture(a)->desc.pixels, sprite->rgba);

  // A malformed sprite draws untextured instead of failing.
  auto broken = std::make_shared<Sprite>();
  broken->width = 4;
  broken->height = 4;
  // A 4 × 4 sprite needs 64 bytes and this one has none. The material's texture id must end up
  // unset, even though B had a valid texture a frame earlier.
  Object("B").GetComponent<MeshRenderer>()->texture = AssetRef<Sprite>{"sprites/broken", broken};
  Frames(1);
  EXPECT_FALSE(world.FindMaterial(world.FindInstance(Object("B").GetComponent<MeshRenderer>()->Instance())->material)->texture.IsSet());
}

TEST_F(MeshRendererTest, EnumerationsReadAndWriteByName) {
  // Names are read without regard to case but written back in one spelling: "shadowsonly" comes
  // out as "ShadowsOnly".
  Load(R"({"name": "Crate", "components": [{"type": "MeshRenderer", "shadowMode": "shadowsonly", "blend": "Additive"}]})");
  MeshRenderer& r = *Object("Crate").GetComponent<MeshRenderer>();
  EXPECT_EQ(r.shadowMode, ShadowMode::ShadowsOnly);
  EXPECT_EQ(r.blend, BlendMode::Additive);
  const Json dumped = TypeOf<ShadowMode>().ToJson(&r.shadowMode);
  EXPECT_EQ(dumped, "ShadowsOnly");

  struct Case {
    const char* component;
    const char* expected;
  };
  // A bad value makes the whole load fail, and the error lists the accepted names or gives the
  // mesh file's path. A number is refused as well, since enumerations are read by name.
  const Case cases[] = {
      {R"({"type": "MeshRenderer", "shadowMode": "Sometimes"})", R"(expected a shadow mode, one of "On" "Off" "ShadowsOnly")"},
      {R"({"type": "MeshRenderer", "shadowMode": 2})", "expected a shadow mode"},
      {R"({"type": "MeshRenderer", "shape": "Teapot"})", R"("RoundedBox")"},
      {R"({"type": "MeshRenderer", "mesh": "meshes/nothing_here"})", "meshes/nothing_here.json: cannot read the mesh file"},
      {R"({"type": "Environment", "fogMode": "Thick"})", "expected a fog mode"},
  };
  for (const Case& c : cases) {
    const std::string error = LoadError(std::string(R"({"name": "Bad", "components": [)") + c.component + "]}");
    EXPECT_NE(error.find("scenes/Test.json:1: Bad:"), std::string::npos) << error;
    EXPECT_NE(error.find(c.expected), std::string::npos) << error;
  }
}

TEST_F(MeshRendererTest, ANonFiniteTransformKeepsTheLastPoseAndWarnsOnce) {
  Load(R"({"name": "Crate", "position": [1, 0, 0], "components": [{"type": "MeshRenderer"}]})");
  const InstanceId id = Object("Crate").GetComponent<MeshRenderer>()->Instance();
  // Load has already run a frame with a good pose, at x = 1. The three frames below each meet the
  // NaN scale, so a count of one shows that the warning is not repeated.
  Object("Crate").transform().SetLocalScale({std::nanf(""), 1, 1});
  Frames(3);
  EXPECT_FLOAT_EQ(render->World().FindInstance(id)->transform[3].x, 1.0f);
  int warnings = 0;
  for (const std::string& l : logged) warnings += l.find("non-finite transform") != std::string::npos ? 1 : 0;
  EXPECT_EQ(warnings, 1);
}

}  // namespace
}  // namespace rb
