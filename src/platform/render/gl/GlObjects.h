/*
 * Ties the lifetime of a GL object name to a C++ object. One move-only template holds the name and
 * deletes it on destruction, while a small traits struct for each kind supplies the matching
 * create and delete calls. Zero means that nothing is owned.
 */
#pragma once
// Owning wrappers of GL object names (private to the GL backend). Each must be destroyed while
// its context is current, which the renderer's lifetime guarantees.
#include <utility>

#include <epoxy/gl.h>

namespace rb::gl {

// Each traits type yields a distinct wrapper, so a Buffer can't be passed where a Texture is
// expected.
template <class Traits>
class Object {
 public:
  Object() = default;
  // Creation is explicit because a default-constructed wrapper makes no GL call, so it can be a
  // member before a context exists.
  static Object Make() {
    Object o;
    o.id_ = Traits::Create();
    return o;
  }
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  // The source is left at zero, so its destructor deletes nothing.
  Object(Object&& other) noexcept : id_(std::exchange(other.id_, 0)) {}
  Object& operator=(Object&& other) noexcept {
    // Without this check a self-move would delete the name it is meant to keep.
    if (this != &other) {
      Reset();
      id_ = std::exchange(other.id_, 0);
    }
    return *this;
  }
  ~Object() { Reset(); }

  void Reset() {
    if (id_ != 0) Traits::Destroy(id_);
    // Zeroing makes a repeated Reset harmless.
    id_ = 0;
  }
  [[nodiscard]] GLuint Id() const { return id_; }
  [[nodiscard]] explicit operator bool() const { return id_ != 0; }

 private:
  GLuint id_ = 0;
};

struct BufferTraits {
  static GLuint Create() { GLuint n = 0; glGenBuffers(1, &n); return n; }
  static void Destroy(GLuint n) { glDeleteBuffers(1, &n); }
};
struct VertexArrayTraits {
  static GLuint Create() { GLuint n = 0; glGenVertexArrays(1, &n); return n; }
  static void Destroy(GLuint n) { glDeleteVertexArrays(1, &n); }
};
struct TextureTraits {
  static GLuint Create() { GLuint n = 0; glGenTextures(1, &n); return n; }
  static void Destroy(GLuint n) { glDeleteTextures(1, &n); }
};
struct FramebufferTraits {
  static GLuint Create() { GLuint n = 0; glGenFramebuffers(1, &n); return n; }
  static void Destroy(GLuint n) { glDeleteFramebuffers(1, &n); }
};
struct RenderbufferTraits {
  static GLuint Create() { GLuint n = 0; glGenRenderbuffers(1, &n); return n; }
  static void Destroy(GLuint n) { glDeleteRenderbuffers(1, &n); }
};
struct ProgramTraits {
  static GLuint Create() { return glCreateProgram(); }
  static void Destroy(GLuint n) { glDeleteProgram(n); }
};

using Buffer = Object<BufferTraits>;
using VertexArray = Object<VertexArrayTraits>;
using Texture = Object<TextureTraits>;
using Framebuffer = Object<FramebufferTraits>;
using Renderbuffer = Object<RenderbufferTraits>;
using ProgramName = Object<ProgramTraits>;

}  // namespace rb::gl
