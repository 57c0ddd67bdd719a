/*
 * Keeps GL copies of the world's textures in a table indexed by texture slot. Get resolves the id
 * in the world, compares the stored generation and revision with the current ones and uploads only
 * when they differ. An id the world does not resolve yields a white texel, which Init must have
 * made first. Prune drops the copies whose id is no longer valid.
 */
#include "platform/render/gl/GlTextureCache.h"

#include <array>

namespace rb::gl {
namespace {

void Upload(const TextureDesc& d, GLuint texture) {
  glBindTexture(GL_TEXTURE_2D, texture);
  // Rows are read without padding; under GL's default alignment of 4, a 3-pixel-wide R8 image
  // would be read with 4 bytes per row.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  const bool alpha = d.format == TextureFormat::R8;
  glTexImage2D(GL_TEXTURE_2D, 0, alpha ? GL_R8 : GL_RGBA8, d.width, d.height, 0, alpha ? GL_RED : GL_RGBA,
               GL_UNSIGNED_BYTE, d.pixels.data());
  // An alpha texture reads as white with that alpha in every shader (glyphs, masks, sprites).
  const GLint swizzle[4] = {alpha ? GL_ONE : GL_RED, alpha ? GL_ONE : GL_GREEN, alpha ? GL_ONE : GL_BLUE, alpha ? GL_RED : GL_ALPHA};
  glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
  const GLint wrap = d.wrap == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  const bool nearest = d.filter == TextureFilter::Nearest;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, nearest ? GL_NEAREST : GL_LINEAR);
  if (d.mipmaps) {
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, nearest ? GL_NEAREST_MIPMAP_NEAREST : GL_LINEAR_MIPMAP_LINEAR);
  } else {
    // GL's default minification filter needs mipmaps, so without them this must be set or the
    // texture is incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, nearest ? GL_NEAREST : GL_LINEAR);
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
  // Grow before taking the reference below, since resizing can move the entries.
  if (entries_.size() <= id.index) entries_.resize(id.index + 1);
  Entry& e = entries_[id.index];
  if (!e.texture || e.generation != id.generation || e.revision != t->revision) {
    if (!e.texture) e.texture = Texture::Make();
    Upload(t->desc, e.texture.Id());
    e.generation = id.generation;
    e.revision = t->revision;
  }
  return {e.texture.Id(), false};
}

void TextureCache::Prune(const RenderWorld& world) {
  for (std::uint32_t i = 0; i < entries_.size(); ++i) {
    Entry& e = entries_[i];
    // The emptied entry stays, so positions keep matching slot indices.
    if (e.texture && !world.IsValid(TextureId{i, e.generation})) e.texture.Reset();
  }
}

}  // namespace rb::gl
