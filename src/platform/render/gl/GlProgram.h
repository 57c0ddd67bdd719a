#pragma once
// A linked GLSL program and its uniform locations (private to the GL backend).
#include <string>
#include <unordered_map>

#include <glm/glm.hpp>

#include "platform/render/gl/GlObjects.h"

namespace rb::gl {

class Program {
 public:
  /// Compiles and links; false with `error` naming the program and the compiler's log.
  [[nodiscard]] bool Build(const char* name, const char* vertexSource, const char* fragmentSource, std::string& error);

  void Use() const { glUseProgram(program_.Id()); }

  /// Setters of named uniforms on the program in use; unknown names are ignored (the compiler
  /// drops unused uniforms).
  void Set(const char* name, int v) const;
  void Set(const char* name, float v) const;
  void Set(const char* name, const glm::vec2& v) const;
  void Set(const char* name, const glm::vec3& v) const;
  void Set(const char* name, const glm::vec4& v) const;
  void Set(const char* name, const glm::mat4& v) const;

 private:
  [[nodiscard]] GLint Location(const char* name) const;

  ProgramName program_;
  mutable std::unordered_map<std::string, GLint> locations_;
};

}  // namespace rb::gl
