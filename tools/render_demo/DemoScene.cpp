/*
 * Fills a RenderWorld with a small rooftop arena where two toy fighters face each other, and
 * animates it. The constructor creates everything: meshes first, since later instances refer to
 * their ids, then light and fog, scenery, fighters, effects and the camera. Only the ids kept in
 * members can be reached afterwards. Advance() then uses them each frame to swing the sword, drag
 * the trail along and replay the burst, and finally steps the world.
 */
#include "DemoScene.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/Primitives.h"

namespace rb::demo {
namespace {

// Splits 0xRRGGBB into channels from 0 to 1 with full alpha: 0xFF6B6B gives about (1, 0.42, 0.42,
// 1). Bits above the lowest 24 are ignored.
glm::vec4 Hex(unsigned rgb) {
  return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
          static_cast<float>(rgb & 0xFF) / 255.0f, 1.0f};
}

// The matrix scales first, then turns about y, then moves, so the scale follows the object's own
// axes and the position is not affected by either.
glm::mat4 At(const glm::vec3& p, float yawDegrees = 0.0f, const glm::vec3& scale = glm::vec3(1.0f)) {
  glm::mat4 m = glm::translate(glm::mat4(1.0f), p);
  m = glm::rotate(m, glm::radians(yawDegrees), glm::vec3(0, 1, 0));
  return glm::scale(m, scale);
}

struct Meshes {
  MeshId box, rounded, sphere, capsule, cylinder, cone, plane, limb, head;
};

// A chunky toy fighter: capsule body and limbs, a big round head, a hat in its team colour.
void AddFighter(RenderWorld& w, const Meshes& m, const glm::vec3& at, float yaw, unsigned bodyColor, unsigned hatColor,
                InstanceId* bodyOut = nullptr) {
  const MaterialId body = w.CreateMaterial({.color = Hex(bodyColor)});
  const MaterialId skin = w.CreateMaterial({.color = Hex(0xFFD7A8)});
  const MaterialId hat = w.CreateMaterial({.color = Hex(hatColor)});
  const MaterialId dark = w.CreateMaterial({.color = Hex(0x2B2D42)});
  const glm::mat4 root = At(at, yaw);
  // Parts are placed in the fighter's own space, with the feet near y 0, and root carries them
  // into the world. The parts are separate instances, so moving the torso later would not move the
  // rest.
  const auto add = [&](MeshId mesh, MaterialId mat, const glm::mat4& local) {
    return w.CreateInstance({mesh, mat, root * local});
  };
  const InstanceId torso = add(m.capsule, body, At({0, 1.05f, 0}, 0, {1.0f, 0.85f, 0.8f}));
  if (bodyOut) *bodyOut = torso;
  add(m.head, skin, At({0, 1.95f, 0}));
  // The eyes sit at positive z, which makes local +z the fighter's front.
  add(m.box, dark, At({-0.11f, 2.0f, 0.36f}, 0, {0.07f, 0.12f, 0.04f}));
  add(m.box, dark, At({0.11f, 2.0f, 0.36f}, 0, {0.07f, 0.12f, 0.04f}));
  add(m.cone, hat, At({0, 2.45f, 0}, 0, {0.75f, 0.5f, 0.75f}));
  for (const float side : {-1.0f, 1.0f}) {
    // Built by hand because At() turns only about y. The limb tilts about its own centre before it
    // is moved out; the sign of side mirrors the tilt, so both lower ends point outward to the
    // hands.
    add(m.limb, body, glm::translate(glm::mat4(1.0f), glm::vec3(side * 0.55f, 1.15f, 0.05f)) *
                          glm::rotate(glm::mat4(1.0f), glm::radians(side * 25.0f), glm::vec3(0, 0, 1)));
    add(m.limb, dark, At({side * 0.2f, 0.35f, 0}));
    add(m.sphere, skin, At({side * 0.72f, 0.82f, 0.05f}, 0, glm::vec3(0.3f)));
  }
}

}  // namespace

DemoScene::DemoScene(RenderWorld& w) : world_(w) {
  // Static scenery is never changed again, so its ids are not kept.
  const auto put = [&w](const InstanceDesc& d) { (void)w.CreateInstance(d); };
  Meshes m;
  m.box = w.CreateMesh(MakeBox());
  m.rounded = w.CreateMesh(MakeRoundedBox(glm::vec3(1.0f), 0.18f, 2));
  m.sphere = w.CreateMesh(MakeSphere(0.5f, 14, 9));
  m.capsule = w.CreateMesh(MakeCapsule(0.42f, 1.3f, 12, 3));
  m.cylinder = w.CreateMesh(MakeCylinder(0.5f, 1.0f, 12));
  m.cone = w.CreateMesh(MakeCone(0.5f, 1.0f, 10));
  m.plane = w.CreateMesh(MakePlane(glm::vec2(400.0f), 1));
  m.limb = w.CreateMesh(MakeCapsule(0.16f, 0.75f, 8, 2));
  m.head = w.CreateMesh(MakeSphere(0.45f, 12, 8));

  w.SetSun({.direction = {-0.45f, -0.75f, 0.5f}, .color = Hex(0xFFE8C8), .intensity = 1.45f});
  w.SetSky({.zenith = Hex(0x5FA8E8), .horizon = Hex(0xCFE6F5), .ground = Hex(0x8E8A80), .ambientIntensity = 0.62f});
  (void)w.SetFog({.mode = FogMode::Linear, .color = Hex(0xCFE6F5), .start = 30.0f, .end = 140.0f});

  // Muted grounds: a far plain, the rooftop slab and its kerb.
  const MaterialId plain = w.CreateMaterial({.color = Hex(0x9DB59A)});
  const MaterialId slab = w.CreateMaterial({.color = Hex(0xC9C3B6)});
  const MaterialId kerb = w.CreateMaterial({.color = Hex(0xA39C8E)});
  const MaterialId tile = w.CreateMaterial({.color = Hex(0xB9B2A4)});
  put({m.plane, plain, At({0, -2.0f, 0})});
  // Two units high and centred at -1, so its top lies at y 0, the level everything in the arena
  // stands on.
  put({m.rounded, slab, At({0, -1.0f, 0}, 0, {22, 2, 22})});
  for (int i = -2; i <= 2; ++i) {
    for (int j = -2; j <= 2; ++j) {
      // An even i + j gives a checkerboard of 13 tiles. Each spans y 0 to 0.01, just above the
      // slab, so the two surfaces do not coincide.
      if ((i + j) % 2 == 0) put({m.box, tile, At({i * 4.0f, 0.005f, j * 4.0f}, 0, {3.9f, 0.01f, 3.9f}), true, ShadowMode::Off});
    }
  }
  for (const float s : {-1.0f, 1.0f}) {
    // Centred at 10.6 and 0.8 wide, the kerb reaches from 10.2 to 11, flush with the slab's edge.
    put({m.rounded, kerb, At({s * 10.6f, 0.3f, 0}, 0, {0.8f, 0.6f, 22})});
    put({m.rounded, kerb, At({0, 0.3f, s * 10.6f}, 0, {22, 0.6f, 0.8f})});
  }

  // Bright props round the arena.
  const unsigned propColors[] = {0xFF6B6B, 0xFFC43D, 0x1B9AAA, 0x06D6A0, 0xEF476F, 0x8D6CF5};
  const MeshId propMeshes[] = {m.rounded, m.cylinder, m.cone, m.sphere, m.box, m.rounded};
  // Six props stand 60 degrees apart on a circle centred at z 1; the first is at about x 6.5, z
  // 4.75. Both arrays above need an entry for each pass. The height 0.75 is half the 1.5 scale,
  // which rests a mesh one unit high on the slab.
  for (int i = 0; i < 6; ++i) {
    const float a = glm::radians(30.0f + 60.0f * static_cast<float>(i));
    const glm::vec3 p(std::cos(a) * 7.5f, 0.75f, std::sin(a) * 7.5f + 1.0f);
    const MaterialId mat = w.CreateMaterial({.color = Hex(propColors[i])});
    put({propMeshes[i], mat, At(p, 20.0f * static_cast<float>(i), glm::vec3(1.5f))});
  }
  // Water-tower style cylinder and crates in the back.
  const MaterialId tower = w.CreateMaterial({.color = Hex(0x5C8DC9)});
  const MaterialId crate = w.CreateMaterial({.color = Hex(0xE59E4E)});
  put({m.cylinder, tower, At({-7.5f, 2.5f, 8.0f}, 0, {3.0f, 3.0f, 3.0f})});
  // The cylinder ends at y 4 and this cone spans 4 to 5.2, so the roof sits on the tank, with the
  // sparks starting just above at 5.3.
  put({m.cone, tower, At({-7.5f, 4.6f, 8.0f}, 0, {3.4f, 1.2f, 3.4f})});
  put({m.rounded, crate, At({7.0f, 0.6f, 7.5f}, 15.0f, glm::vec3(1.2f))});
  put({m.rounded, crate, At({7.9f, 0.6f, 6.2f}, -10.0f, glm::vec3(1.2f))});
  // Its underside is at 1.75 - 0.55 = 1.2, the top of the two crates below.
  put({m.rounded, crate, At({7.3f, 1.75f, 6.9f}, 5.0f, glm::vec3(1.1f))});

  // The blue fighter (the user's side) faces the red one.
  AddFighter(w, m, {-1.8f, 0, 0.2f}, 60.0f, 0x3A86FF, 0xFFBE0B);
  // Yaw turns the front toward (sin, cos) in x and z: 60 degrees gives about (0.87, 0.5) and -120
  // the exact opposite. Only the torso's id is handed back.
  AddFighter(w, m, {1.9f, 0, 1.0f}, -120.0f, 0xE63946, 0x2B2D42, &redFighter_);

  const MaterialId blade = w.CreateMaterial({.color = Hex(0xE0E7EE), .emission = Hex(0x6FA8FF), .emissionIntensity = 0.25f});
  // The identity is a placeholder: until Advance() first runs, the sword is an unscaled box at the
  // origin.
  sword_ = w.CreateInstance({m.box, blade, glm::mat4(1.0f)});
  trail_ = w.CreateTrail({.width = 0.55f, .endWidth = 0.05f, .time = 0.3f, .color = {0.75f, 0.9f, 1.0f, 0.85f},
                          .endColor = {0.4f, 0.7f, 1.0f, 0.0f}, .blend = BlendMode::Additive});

  sparks_ = w.CreateParticleEffect({.looping = true, .burstCount = 0, .rate = 60.0f, .lifetimeMin = 0.8f, .lifetimeMax = 1.3f,
                                    .speedMin = 3.0f, .speedMax = 5.0f, .spreadDegrees = 18.0f, .gravity = {0, -7.0f, 0},
                                    .sizeStart = 0.22f, .sizeEnd = 0.06f, .colorStart = {1.0f, 0.78f, 0.3f, 0.9f},
                                    .colorEnd = {1.0f, 0.35f, 0.1f, 0.0f}, .blend = BlendMode::Additive});
  (void)w.SetPose(sparks_, {-7.5f, 5.3f, 8.0f}, glm::quat(1, 0, 0, 0));
  (void)w.Play(sparks_);
  burst_ = w.CreateParticleEffect({.burstCount = 40, .lifetimeMin = 0.35f, .lifetimeMax = 0.7f, .speedMin = 3.0f,
                                   .speedMax = 7.0f, .spreadDegrees = 180.0f, .gravity = {0, -4.0f, 0}, .drag = 2.0f,
                                   .sizeStart = 0.32f, .sizeEnd = 0.0f, .colorStart = {1.0f, 0.95f, 0.6f, 1.0f},
                                   .colorEnd = {1.0f, 0.5f, 0.1f, 0.0f}, .blend = BlendMode::Additive, .seed = 7});

  Camera cam;
  cam.fieldOfViewDegrees = 50.0f;
  cam.position = {0.0f, 9.0f, -14.5f};
  cam.rotation = glm::quatLookAtLH(glm::normalize(glm::vec3(0, 1.0f, 2.0f) - cam.position), glm::vec3(0, 1, 0));
  (void)w.CreateCamera(cam);  // The first camera is the active one.
}

// The sword's pose depends on the running time alone, while dt drives the world's own step. Pass
// seconds as total time, not as a frame's length.
void DemoScene::Advance(float seconds, float dt) {
  // A sword swung round the blue fighter's shoulder; its tip leaves the trail.
  const glm::vec3 shoulder(-1.1f, 1.35f, 0.6f);
  // At 6 radians a second a turn takes about 1.05 s. The height runs at half that rate, so the
  // blade is raised on one turn and lowered on the next.
  const float swing = seconds * 6.0f;
  const glm::vec3 dir(std::cos(swing), 0.35f * std::sin(swing * 0.5f), std::sin(swing));
  const glm::vec3 tip = shoulder + glm::normalize(dir) * 1.6f;
  const glm::vec3 mid = (shoulder + tip) * 0.5f;
  // The box is centred halfway along the 1.6 reach and is 1.4 long on z, leaving 0.1 free at each
  // end. The direction always has a horizontal part, so it never lines up with the up vector,
  // which would leave the rotation undefined.
  const glm::quat facing = glm::quatLookAtLH(glm::normalize(tip - shoulder), glm::vec3(0, 1, 0));
  (void)world_.SetTransform(sword_, glm::translate(glm::mat4(1.0f), mid) * glm::mat4_cast(facing) *
                                        glm::scale(glm::mat4(1.0f), glm::vec3(0.12f, 0.04f, 1.4f)));
  (void)world_.SetHead(trail_, tip);

  // After a burst at 5.0 the next comes on the first frame past 6.2. If seconds were restarted
  // from 0, bursts would stop until it passed the old time again.
  if (seconds - lastBurst_ > 1.2f) {
    lastBurst_ = seconds;
    (void)world_.SetPose(burst_, {1.9f, 2.0f, 1.0f}, glm::quat(1, 0, 0, 0));
    (void)world_.Play(burst_);
  }
  // Comes last so that the step already sees this frame's sword tip and any burst just started.
  world_.Update(dt);
}

}  // namespace rb::demo
