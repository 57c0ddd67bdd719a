#pragma once
// GPU copies of the world's textures, uploaded when first used or changed (private to the GL backend).
#include <cstdint>
#include <vector>

#include "platform/render/RenderWorld.h"
#include "platform/render/gl/GlObjects.h"

namespace rb::gl {

class TextureCache {
 public:
  /// A texture ready to bind.
  struct Bound {
    GLuint id = 0;
    bool isFallback = true;  ///< True when the id was empty or stale and a plain white texel stands in.
  };

  /// Makes the white stand-in texture.
  void Init();
  /// The texture for `id`, uploading it when new or changed.
  [[nodiscard]] Bound Get(const RenderWorld& world, TextureId id);
  /// Frees the copies of textures the world no longer holds and, when the world does not keep
  /// texture pixels, lets it free those of the textures uploaded here; until the next Prune,
  /// Get lets the pixels of `world`'s textures go as soon as they are uploaded.
  void Prune(RenderWorld& world);

 private:
  struct Entry {
    std::uint32_t generation = 0;
    std::uint32_t revision = 0;
    Texture texture;
  };
  std::vector<Entry> entries_;
  Texture white_;
  RenderWorld* releaseIn_ = nullptr;
};

}  // namespace rb::gl
