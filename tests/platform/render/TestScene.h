#pragma once
// A scene with known geometry for the drawing tests: a floor, one of every primitive in its own
// colour, a floating slab whose shadow falls on open floor, a trail and a particle burst.
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/Image.h"
#include "platform/render/RenderWorld.h"

namespace rb::test {

/// A world point that should show a given colour.
struct ColorProbe {
  std::string name;
  glm::vec3 world{0.0f};
  glm::vec3 color{0.0f};  ///< The material's sRGB colour.
};

struct TestScene {
  std::vector<ColorProbe> primitives;  ///< The camera-facing middle of each primitive.
  glm::vec3 shadowedFloor{0.0f};       ///< Floor point in the slab's shadow.
  glm::vec3 litFloor{0.0f};            ///< Open floor at the same distance, in sunlight.
  glm::vec3 burstCenter{0.0f};
  CameraId camera{};
  TrailId trail{};
  ParticleEffectId burst{};
  std::vector<InstanceId> instances;
};

/// Builds the scene into `world` (screen size and quality are left to the caller).
TestScene BuildTestScene(RenderWorld& world);
/// Runs `frames` frames of 1/60 s: the trail's head circles, the burst plays from the start.
void AdvanceTestScene(RenderWorld& world, const TestScene& scene, int frames);

/// Mean sRGB colour (0–1) of the (2r+1)² pixels round screen point `screen` (origin bottom-left).
glm::vec3 MeanColor(const Image& image, const glm::vec2& screen, int r = 2);
/// Rec. 709 luma of an sRGB colour.
float Luma(const glm::vec3& c);

}  // namespace rb::test
