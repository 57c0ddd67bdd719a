#include "platform/render/gl/GlTextureCache.h"

#include <array>
#include <span>

#include "platform/render/MipChain.h"

namespace rb::gl {
namespace {

GLenum PixelFormat(TextureFormat f) { return f == TextureFormat::R8 ? GL_RED : GL_RGBA; }

void Upload(const TextureDesc& d, GLuint texture) {
  glBindTexture(GL_TEXTURE_2D, texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  const bool alpha = d.format == TextureFormat::R8;
  const GLint internal = alpha ? GL_R8 : GL_RGBA8;
  const GLenum format = PixelFormat(d.format);
  // Pixels the world let go of (it moved here from a backend that held them) leave it blank.
  glTexImage2D(GL_TEXTURE_2D, 0, internal, d.width, d.height, 0, format, GL_UNSIGNED_BYTE,
               d.pixels.empty() ? nullptr : d.pixels.data());
  // An alpha texture reads as white with that alpha in every shader (glyphs, masks, sprites).
  const GLint swizzle[4] = {alpha ? GL_ONE : GL_RED, alpha ? GL_ONE : GL_GREEN, alpha ? GL_ONE : GL_BLUE, alpha ? GL_RED : GL_ALPHA};
  glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
  const GLint wrap = d.wrap == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  const bool nearest = d.filter == TextureFilter::Nearest;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, nearest ? GL_NEAREST : GL_LINEAR);
  if (d.mipmaps) {
    GLint last = 0;
    MipLevel level;
    int width = d.width;
    int height = d.height;
    std::span<const std::uint8_t> above = d.pixels;
    while (width > 1 || height > 1) {
      level = HalveLevel(width, height, above, BytesPerPixel(d.format));
      if (level.pixels.empty()) break;
      glTexImage2D(GL_TEXTURE_2D, ++last, internal, level.width, level.height, 0, format, GL_UNSIGNED_BYTE,
                   level.pixels.data());
      width = level.width;
      height = level.height;
      above = level.pixels;
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, last);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, nearest ? GL_NEAREST_MIPMAP_NEAREST : GL_LINEAR_MIPMAP_LINEAR);
  } else {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, nearest ? GL_NEAREST : GL_LINEAR);
  }
}

// The blocks changed since `revision`, over the copy already uploaded.
void UploadBlocks(const TextureEntry& t, std::uint32_t revision, GLuint texture) {
  glBindTexture(GL_TEXTURE_2D, texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  for (const TextureBlock& b : t.blocks) {
    if (b.revision <= revision) continue;
    glTexSubImage2D(GL_TEXTURE_2D, 0, b.x, b.y, b.width, b.height, PixelFormat(t.desc.format),
                    GL_UNSIGNED_BYTE, b.pixels.data());
  }
}

}  // namespace

void TextureCache::Init() {
  white_ = Texture::Make();
  TextureDesc d;
  d.width = 1;
  d.height = 1;
  d.pixels = {255, 255, 255, 255};
  Upload(d, white_.Id());
}

TextureCache::Bound TextureCache::Get(const RenderWorld& world, TextureId id) {
  const TextureEntry* t = world.FindTexture(id);
  if (!t) return {white_.Id(), true};
  if (entries_.size() <= id.index) entries_.resize(id.index + 1);
  Entry& e = entries_[id.index];
  const bool same = e.texture && e.generation == id.generation;
  if (same && e.revision == t->revision) return {e.texture.Id(), false};
  if (same && !t->pixelsKept) {
    UploadBlocks(*t, e.revision, e.texture.Id());
  } else {
    if (!e.texture) e.texture = Texture::Make();
    Upload(t->desc, e.texture.Id());
    // A blank start (pixels let go before this backend had them) still takes the later blocks.
    if (!t->pixelsKept) UploadBlocks(*t, 0, e.texture.Id());
    e.generation = id.generation;
  }
  e.revision = t->revision;
  // Straight away, not at the next frame: the first frame of a scene makes most textures, and
  // holding every one twice until it ends is the run's peak.
  if (releaseIn_ == &world) releaseIn_->LetPixelsGo(id, e.revision);
  return {e.texture.Id(), false};
}

void TextureCache::Prune(RenderWorld& world) {
  const bool letGo = !world.KeepsTexturePixels();
  releaseIn_ = letGo ? &world : nullptr;
  for (std::uint32_t i = 0; i < entries_.size(); ++i) {
    Entry& e = entries_[i];
    const TextureId id{i, e.generation};
    if (e.texture && !world.IsValid(id)) {
      e.texture.Reset();
    } else if (e.texture && letGo) {
      world.LetPixelsGo(id, e.revision);
    }
  }
}

}  // namespace rb::gl
