#pragma once
// Plain definitions shared by the render world and its backends. World space: x right, y up,
// z forward, in metres. Colours are as authored (sRGB-encoded components in [0, 1], alpha linear);
// the renderer decodes them to linear light before lighting, so "#FF8000" looks like "#FF8000"
// on a fully lit surface facing the sun.
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/render/RenderId.h"

namespace rb {

using RenderColor = glm::vec4;

/// Result of a fallible render call: empty `error` on success.
struct [[nodiscard]] RenderStatus {
  std::string error;  ///< What went wrong, naming the file where there is one.
  [[nodiscard]] bool IsOk() const { return error.empty(); }
};

/// Axis-aligned box in the frame its owner says (mesh space for meshes).
struct Bounds {
  glm::vec3 min{0.0f};
  glm::vec3 max{0.0f};
};

/// A half-line in world space; `direction` is unit length.
struct Ray {
  glm::vec3 origin{0.0f};
  glm::vec3 direction{0.0f, 0.0f, 1.0f};
};

// ---- Textures -------------------------------------------------------------------------------

enum class TextureFormat {
  Rgba8,  ///< 4 bytes a pixel: sRGB colour and straight alpha.
  R8,     ///< 1 byte a pixel, used as alpha (glyph atlases, masks): samples as white with that alpha
          ///< wherever it is used (overlay, materials, particle sprites).
};

enum class TextureFilter { Linear, Nearest };
enum class TextureWrap { Clamp, Repeat };

/// A texture's size, format and pixels. Rows run from the top of the image down, so uv (0, 0)
/// is the image's top-left corner.
struct TextureDesc {
  int width = 0;
  int height = 0;
  TextureFormat format = TextureFormat::Rgba8;
  TextureFilter filter = TextureFilter::Linear;
  TextureWrap wrap = TextureWrap::Clamp;
  bool mipmaps = false;              ///< Build a mip chain (for textures seen at a slant in 3D).
  std::vector<std::uint8_t> pixels;  ///< width × height × bytes per pixel.
};

/// Bytes one pixel of `format` takes.
[[nodiscard]] int BytesPerPixel(TextureFormat format);

// ---- Materials and instances ----------------------------------------------------------------

enum class BlendMode {
  Opaque,       ///< Alpha ignored; writes depth.
  Transparent,  ///< Blended by alpha over what is behind, drawn back to front after opaque work.
  Additive,     ///< Adds its colour × alpha (glows, sparks); drawn with the transparent work.
};

/// How a surface looks.
struct Material {
  RenderColor color{1.0f, 1.0f, 1.0f, 1.0f};     ///< Base colour (sRGB), alpha used when blended.
  TextureId texture{};                           ///< Optional; multiplies `color` by uv.
  RenderColor emission{0.0f, 0.0f, 0.0f, 1.0f};  ///< Colour (sRGB) added unlit; rgb used.
  float emissionIntensity = 1.0f;                ///< Multiplies `emission` in linear light.
  BlendMode blend = BlendMode::Opaque;
  bool doubleSided = false;    ///< Draw back faces too (thin planes, capes).
  bool receiveShadows = true;  ///< False for surfaces that should never darken (sky props, glows).
};

enum class ShadowMode {
  On,           ///< Drawn and casts shadows.
  Off,          ///< Drawn, casts none.
  ShadowsOnly,  ///< Not drawn, casts shadows (a hidden shadow proxy).
};

/// One drawn mesh: which mesh, how it looks, where it is.
struct InstanceDesc {
  MeshId mesh{};
  MaterialId material{};
  glm::mat4 transform{1.0f};  ///< Mesh space to world space; must be finite.
  bool enabled = true;        ///< Disabled instances are kept but neither drawn nor cast shadows.
  ShadowMode shadowMode = ShadowMode::On;
};

// ---- Lighting and atmosphere ------------------------------------------------------------------

/// The one directional light of a world.
struct SunLight {
  glm::vec3 direction{-0.35f, -0.8f, 0.45f};    ///< Direction the light travels (normalised when set).
  RenderColor color{1.0f, 0.93f, 0.80f, 1.0f};  ///< Warm white (sRGB).
  float intensity = 1.0f;                       ///< Multiplies `color` in linear light; 0 turns it off.
};

/// Sky gradient behind the world and the hemispheric ambient light it casts.
struct SkyColors {
  RenderColor zenith{0.36f, 0.62f, 0.92f, 1.0f};   ///< Straight up (sRGB).
  RenderColor horizon{0.78f, 0.88f, 0.96f, 1.0f};  ///< At eye level.
  RenderColor ground{0.42f, 0.40f, 0.38f, 1.0f};   ///< Straight down: the light bounced off the floor.
  float ambientIntensity = 0.55f;                  ///< Strength of the sky fill on surfaces.
};

enum class FogMode { Off, Linear, Exponential, ExponentialSquared };

/// Distance fog toward `color` (distances in metres from the camera).
struct Fog {
  FogMode mode = FogMode::Linear;
  RenderColor color{0.78f, 0.88f, 0.96f, 1.0f};  ///< sRGB.
  float start = 25.0f;                           ///< Linear: no fog nearer than this.
  float end = 120.0f;                            ///< Linear: full fog from here.
  float density = 0.015f;                        ///< Exponential modes: per metre.
};

// ---- Quality -----------------------------------------------------------------------------------

/// What a quality level turns on.
struct QualitySettings {
  bool shadows = true;
  int msaaSamples = 4;           ///< 1 turns edge smoothing off (a software rasteriser filters instead of sampling).
  float resolutionScale = 1.0f;  ///< 3D pass resolution relative to the screen, in (0, 1].
  int shadowMapSize = 1536;      ///< Texels along each side of the shadow map (fitted to the view).
  float shadowDistance = 40.0f;  ///< Metres from the camera that shadows cover.
};

/// Settings of an engine quality level: 0 low (no shadows, no multisampling, 75 % resolution),
/// 1 normal (filtered shadow map, 4× multisampling, or edge smoothing in the post pass on a
/// software rasteriser). Levels outside [0, 1] are clamped.
[[nodiscard]] QualitySettings QualitySettingsForLevel(int level);

// ---- Colour ------------------------------------------------------------------------------------

/// sRGB-encoded component in [0, 1] to linear light.
[[nodiscard]] float SrgbToLinear(float c);
/// Linear light in [0, 1] to an sRGB-encoded component.
[[nodiscard]] float LinearToSrgb(float c);
/// RGB decoded to linear light, alpha unchanged.
[[nodiscard]] glm::vec4 SrgbToLinear(const glm::vec4& c);

}  // namespace rb
