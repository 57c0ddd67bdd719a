/*
 * Runs scenes through the render service of the shared fixture and reads the results back from its
 * RenderWorld. The tests cover swapping the backend while objects are live, leaving out work for
 * frames nobody sees, components in an engine without the service, and loading mesh files.
 * Component changes reach the world when a frame runs or when a backend is swapped in, so the
 * order of edits, Frames and UseRenderer calls matters.
 */
#include "ComponentFixture.h"
#include "platform/render/MeshAsset.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/ParticleSystem.h"

namespace rb {
namespace {

using RenderSystemTest = test::ComponentFixture;

TEST_F(RenderSystemTest, ANewBackendTakesTheWholeWorldAndTheServiceFollows) {
  // A fixed lifetime of 2 keeps the whole burst of 12 alive across the switch and the frame after
  // it, so the counts below are exact.
  Load(R"({"name": "Crate", "components": [{"type": "MeshRenderer", "color": "#00FF00"}]},
          {"name": "Fx", "components": [{"type": "ParticleSystem", "burstCount": 12, "lifetimeMin": 2, "lifetimeMax": 2}]})");
  render->SetQualityLevel(0);
  render->SetScreenSize({800, 600});
  render->World().SetKeepTexturePixels(false);  // The window's backend lets them go...
  MeshRenderer& crate = *Object("Crate").GetComponent<MeshRenderer>();
  ParticleSystem& fx = *Object("Fx").GetComponent<ParticleSystem>();
  const InstanceId instance = crate.Instance();

  // UseRenderer hands back the previous backend. Holding it here keeps its world alive, so the
  // next check can see that it was emptied and not copied from.
  std::unique_ptr<IRenderer> old = render->UseRenderer(std::make_unique<NullRenderer>());
  ASSERT_NE(old, nullptr);
  EXPECT_EQ(old->World().InstanceCount(), 0u) << "the old backend is left empty";
  EXPECT_EQ(engine.Service<RenderWorld>(), &render->World());
  const RenderWorld& world = render->World();
  EXPECT_TRUE(world.IsValid(instance)) << "ids made before the switch stay valid";
  EXPECT_EQ(world.QualityLevel(), 0);
  EXPECT_EQ(world.ScreenSize(), glm::ivec2(800, 600));
  EXPECT_EQ(world.LiveParticleCount(), 12) << "particles in flight carry over";
  EXPECT_TRUE(world.KeepsTexturePixels()) << "...but the next backend needs every new texture whole";
  // The component keeps the ids it got before the switch, so a colour set now must reach the new
  // world's material on the next frame.
  crate.color = Color(1, 0, 0, 1);
  Frames(1);
  EXPECT_EQ(world.FindMaterial(world.FindInstance(instance)->material)->color, Color(1, 0, 0, 1));
  EXPECT_EQ(fx.particleCount, 12);
  // A null backend is refused: nothing is handed back and the current world stays in place.
  EXPECT_EQ(render->UseRenderer(nullptr), nullptr);
  EXPECT_EQ(&render->World(), &world);
}

TEST_F(RenderSystemTest, UnseenFramesSkipTheInterfaceButCountInstancesAndASwitchCatchesUp) {
  Load(R"({"name": "Crate", "position": [1, 0, 0], "components": [{"type": "MeshRenderer"}]},
          {"name": "Hidden", "components": [{"type": "MeshRenderer", "shadowMode": "ShadowsOnly"}]})");
  int overlayCalls = 0;
  render->World().SetOverlayCallback([&overlayCalls](OverlayBatch& batch) {
    ++overlayCalls;
    batch.DrawQuad({0, 0}, {5, 5}, {1, 1, 1, 1});
    // The scissor change splits the two quads into two commands, which gives the count of 2
    // checked below.
    batch.SetScissor({0, 0, 8, 8});
    batch.DrawQuad({0, 0}, {5, 5}, {1, 1, 1, 1});
  });
  Frames(1);
  const FrameStats seen = render->LastFrameStats();
  // Only the crate counts, as an instance with ShadowsOnly is not drawn itself. Switching it to On
  // further down raises the count to 2.
  ASSERT_EQ(seen.instancesDrawn, 1);
  ASSERT_EQ(seen.overlayCommands, 2);

  render->SetSkipUnseen(true);
  GameObject& crate = Object("Crate");
  MeshRenderer& hidden = *Object("Hidden").GetComponent<MeshRenderer>();
  crate.transform().SetPosition({4, 0, 0});
  crate.GetComponent<MeshRenderer>()->color = Color(1, 0, 0, 1);
  hidden.shadowMode = ShadowMode::On;  // what decides the count still goes across
  Frames(1);
  EXPECT_EQ(overlayCalls, 1) << "nobody sees the interface's picture";
  EXPECT_EQ(render->LastFrameStats().instancesDrawn, 2);
  EXPECT_EQ(render->LastFrameStats().overlayCommands, 0);
  const InstanceId id = crate.GetComponent<MeshRenderer>()->Instance();
  // Column 3 of a glm matrix holds the translation, so this reads the crate's x: still 1 from the
  // scene text, although the component's object is already at 4.
  EXPECT_FLOAT_EQ(render->World().FindInstance(id)->transform[3].x, 1.0f) << "nobody sees the move yet";

  // A screenshot draws with another backend without a frame in between: it must show the crate
  // where it is now, in its new colour.
  std::unique_ptr<IRenderer> old = render->UseRenderer(std::make_unique<NullRenderer>());
  const RenderWorld& world = render->World();
  EXPECT_FLOAT_EQ(world.FindInstance(id)->transform[3].x, 4.0f);
  EXPECT_EQ(world.FindMaterial(world.FindInstance(id)->material)->color, Color(1, 0, 0, 1));
}

TEST_F(RenderSystemTest, WithoutTheServiceComponentsLoadAndDoNothing) {
  // A separate engine that is never given the render service. The loader works on its world, so
  // the fixture's own service cannot help these components.
  Engine bare;
  DataLoader bareLoader(bare.world(), RB_ASSETS_DIR);
  std::string error;
  ASSERT_TRUE(bareLoader.LoadSceneText("scenes/Bare.json", R"({"objects": [{"name": "Crate", "components": [
      {"type": "MeshRenderer"}, {"type": "ParticleSystem"}, {"type": "TrailRenderer"}, {"type": "Camera"}, {"type": "Light"}]}]})",
                                       error))
      << error;
  bare.RunFrame(1.0f / 60.0f);
  const ParticleSystem* ps = bare.world().FindComponent<ParticleSystem>();
  ASSERT_NE(ps, nullptr);
  EXPECT_FALSE(ps->IsPlaying());
  // With no world to create it in, the renderer's instance id stays unset.
  EXPECT_FALSE(bare.world().FindComponent<MeshRenderer>()->Instance().IsSet());
}

TEST_F(RenderSystemTest, MeshAssetsLoadOnceAndBadFilesNameTheirLine) {
  std::string error;
  const std::shared_ptr<const MeshData> star = render->LoadMesh("meshes/star", error);
  ASSERT_NE(star, nullptr) << error;
  // Comparing the pointers, not the contents, proves that both calls share one mesh.
  EXPECT_EQ(star, render->LoadMesh("meshes/star", error)) << "read once and kept";
  EXPECT_EQ(star->indices.size(), 20u * 3u);
  EXPECT_TRUE(ValidateMesh(*star).empty());
  // Every face of the shipped star points away from its middle.
  for (std::size_t i = 0; i < star->vertices.size(); i += 3) {
    // Walks the vertices in threes without the indices, which relies on each triangle owning three
    // consecutive vertices.
    const glm::vec3 centre = (star->vertices[i].position + star->vertices[i + 1].position + star->vertices[i + 2].position) / 3.0f;
    EXPECT_GT(glm::dot(star->vertices[i].normal, centre), 0.0f) << "triangle " << i / 3;
  }
  // A path that climbs out with ".." is refused by its form, with its own message.
  EXPECT_EQ(render->LoadMesh("../secrets", error), nullptr);
  EXPECT_NE(error.find("bad mesh path"), std::string::npos);

  struct Case {
    const char* text;
    const char* expected;
  };
  // Each text has one fault, and the expected part names the place where possible. In the second
  // case the 7 stands on the third line and is entry 2 of the triangles, hence "m.json:3" and
  // "triangles[2]".
  const Case cases[] = {
      {"{\"triangles\": [0, 1, 2]}", "m.json:1: \"positions\" is missing"},
      {"{\"positions\": [[0,0,0],[1,0,0],[0,1,0]],\n \"triangles\": [0, 1,\n 7]}", "m.json:3: triangles[2] is not an index of the 3 positions"},
      {"{\"positions\": [[0,0,0],[1,0,0],[0,1,0]], \"triangles\": [0, 1]}", "not a positive multiple of 3"},
      {"{\"positions\": [[0,0,0],[1,0],[0,1,0]], \"triangles\": [0, 1, 2]}", "positions[1] must be 3 numbers"},
      {"{\"positions\": [[0,0,0],[1,0,0],[0,1,0]], \"triangles\": [0, 1, 2], \"uvs\": [[0,0]]}", "1 uvs for 3 positions"},
      {"{\"positions\": [[0,0,0],[1,0,0],[0,1,0]] \"triangles\": [0, 1, 2]}", "m.json:1:"},
      {"[1, 2, 3]", "a mesh file holds one object"},
  };
  for (const Case& c : cases) {
    MeshData out;
    const RenderStatus parsed = ParseMeshAsset("m.json", c.text, out);
    // Searching for a part of the message also catches a text that parses by mistake, since an
    // empty error contains none of the expected parts.
    EXPECT_NE(parsed.error.find(c.expected), std::string::npos) << c.text << "\n -> " << parsed.error;
  }
}

}  // namespace
}  // namespace rb
