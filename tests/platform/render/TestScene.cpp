/*
 * Fills a RenderWorld with fixed geometry and measures colours in the pictures drawn from it.
 * BuildTestScene returns the ids and world points that a test needs later: AdvanceTestScene uses
 * the ids to move the trail and play the burst, and the points can be projected to the screen and
 * handed to MeanColor. The world's sun has to be set before building, because the shadow point is
 * worked out from its direction.
 */
#include "TestScene.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/Primitives.h"

namespace rb::test {
namespace {

// Splits 0xRRGGBB into fractions with no gamma conversion: 0xE63946 becomes 230, 57 and 70 over
// 255, about (0.90, 0.22, 0.27).
glm::vec3 Hex(unsigned rgb) {
  return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
          static_cast<float>(rgb & 0xFF) / 255.0f};
}

glm::vec3 TrailHead(int frame) {
  const float a = static_cast<float>(frame) * 0.12f;
  return glm::vec3(3.0f + 1.2f * std::cos(a), 3.4f + 0.4f * std::sin(a), 3.0f + 1.2f * std::sin(a));
}

}  // namespace

TestScene BuildTestScene(RenderWorld& w) {
  TestScene s;
  // Every call creates a material of its own, so no two objects share a colour by accident.
  const auto add = [&](MeshId mesh, const glm::vec3& color, const glm::mat4& transform) {
    const MaterialId m = w.CreateMaterial({.color = glm::vec4(color, 1.0f)});
    s.instances.push_back(w.CreateInstance({mesh, m, transform}));
  };
  add(w.CreateMesh(MakePlane({30.0f, 30.0f})), Hex(0x9A968C), glm::mat4(1.0f));

  struct Primitive {
    const char* name;
    MeshData mesh;
    // Height of the centre that makes the shape rest on the floor at y = 0, such as 0.8 for the
    // capsule of 1.6.
    float halfHeight;
    unsigned color;
  };
  const std::vector<Primitive> row{
      {"box", MakeBox(glm::vec3(1.2f)), 0.6f, 0xE63946},
      {"sphere", MakeSphere(0.65f), 0.65f, 0xFFD166},
      {"capsule", MakeCapsule(0.5f, 1.6f), 0.8f, 0x06D6A0},
      {"cylinder", MakeCylinder(0.6f, 1.3f), 0.65f, 0x00B4D8},
      {"cone", MakeCone(0.7f, 1.5f), 0.75f, 0x3A5BFF},
      {"rounded box", MakeRoundedBox(glm::vec3(1.2f), 0.25f), 0.6f, 0xD63AF9},
  };
  for (std::size_t i = 0; i < row.size(); ++i) {
    // Steps of 2.2 from -5.5 put the six shapes at x = -5.5, -3.3, -1.1, 1.1, 3.3 and 5.5, evenly
    // about the middle.
    const glm::vec3 at(-5.5f + 2.2f * static_cast<float>(i), row[i].halfHeight, 3.0f);
    add(w.CreateMesh(row[i].mesh), Hex(row[i].color), glm::translate(glm::mat4(1.0f), at));
    s.primitives.push_back({row[i].name, at, Hex(row[i].color)});
  }

  // A slab floating 2.5 m up; its shadow lands on open floor that the camera sees past it.
  const glm::vec3 slab(0.0f, 2.5f, -2.5f);
  add(w.CreateMesh(MakeBox({2.0f, 0.3f, 2.0f})), Hex(0xF4F1DE), glm::translate(glm::mat4(1.0f), slab));
  // The sun must point downward, since the step along it is divided by -sun.y.
  const glm::vec3 sun = w.Sun().direction;
  s.shadowedFloor = slab + sun * ((slab.y - 0.15f) / -sun.y);
  s.litFloor = glm::vec3(-s.shadowedFloor.x + 1.5f, 0.0f, s.shadowedFloor.z);

  s.trail = w.CreateTrail({.width = 0.5f, .time = 0.5f, .color = {1.0f, 1.0f, 1.0f, 1.0f}, .endColor = {1.0f, 0.6f, 0.2f, 0.0f}});
  s.burstCenter = glm::vec3(-3.5f, 1.5f, -1.5f);
  // Equal lifetime limits make each particle last the same 2 s, which is 120 steps of
  // AdvanceTestScene.
  s.burst = w.CreateParticleEffect({.burstCount = 60, .lifetimeMin = 2.0f, .lifetimeMax = 2.0f, .speedMin = 0.5f,
                                    .speedMax = 1.0f, .spreadDegrees = 180.0f, .sizeStart = 0.35f, .sizeEnd = 0.3f,
                                    .colorStart = {1.0f, 0.9f, 0.3f, 1.0f}, .colorEnd = {1.0f, 0.5f, 0.1f, 0.8f},
                                    .blend = BlendMode::Additive});
  (void)w.SetPose(s.burst, s.burstCenter, glm::quat(1, 0, 0, 0));

  Camera cam;
  cam.fieldOfViewDegrees = 55.0f;
  cam.position = {0.0f, 7.0f, -11.0f};
  cam.rotation = glm::quatLookAtLH(glm::normalize(glm::vec3(0.0f, 0.8f, 2.0f) - cam.position), glm::vec3(0, 1, 0));
  s.camera = w.CreateCamera(cam);
  return s;
}

void AdvanceTestScene(RenderWorld& w, const TestScene& s, int frames) {
  (void)w.Play(s.burst);
  // Counting restarts at 0 on each call, so a second call takes the head back to the start of its
  // circle.
  for (int f = 0; f < frames; ++f) {
    (void)w.SetHead(s.trail, TrailHead(f));
    w.Update(1.0f / 60.0f);
  }
}

glm::vec3 MeanColor(const Image& image, const glm::vec2& screen, int r) {
  glm::vec3 sum(0.0f);
  int n = 0;
  const int cx = static_cast<int>(std::lround(screen.x));
  // Screen y counts up from the bottom but image rows count down from the top: in a picture 720
  // high, y = 0 is row 719.
  const int cy = image.height - 1 - static_cast<int>(std::lround(screen.y));
  for (int y = cy - r; y <= cy + r; ++y) {
    for (int x = cx - r; x <= cx + r; ++x) {
      // Pixels beyond the edge are left out of the mean rather than counted as black. If none
      // remain, the result is black.
      if (x < 0 || y < 0 || x >= image.width || y >= image.height) continue;
      const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) + static_cast<std::size_t>(x)) * 4u;
      sum += glm::vec3(image.rgba[i], image.rgba[i + 1], image.rgba[i + 2]) / 255.0f;
      ++n;
    }
  }
  return n > 0 ? sum / static_cast<float>(n) : glm::vec3(0.0f);
}

float Luma(const glm::vec3& c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

}  // namespace rb::test
