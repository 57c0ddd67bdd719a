/*
 * Compiles and links a GLSL program, then sets its uniforms by name. Build works on local shaders
 * and a local program and takes the result over only once linking has succeeded. The setters go
 * through Location, which asks GL once per name and remembers the answer. They write to the
 * program currently in use, so Use must come before Set.
 */
#include "platform/render/gl/GlProgram.h"

#include <algorithm>
#include <vector>

#include <glm/gtc/type_ptr.hpp>

namespace rb::gl {
namespace {

std::string ShaderLog(GLuint shader) {
  GLint length = 0;
  glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
  // At least one zeroed byte, so an empty log still reads as a terminated string.
  std::vector<char> log(static_cast<std::size_t>(std::max(length, 1)), '\0');
  glGetShaderInfoLog(shader, length, nullptr, log.data());
  return std::string(log.data());
}

// Returns 0 and fills `error` when compilation fails; the caller deletes a non-zero shader.
GLuint Compile(GLenum type, const char* source, std::string& error) {
  const GLuint shader = glCreateShader(type);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok != GL_TRUE) {
    error = ShaderLog(shader);
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

bool Program::Build(const char* name, const char* vertexSource, const char* fragmentSource, std::string& error) {
  std::string log;
  const GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, log);
  if (vs == 0) {
    error = std::string(name) + " vertex shader: " + log;
    return false;
  }
  const GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, log);
  if (fs == 0) {
    // Shaders are plain names without an owning wrapper, so each early exit has to delete them by
    // hand.
    glDeleteShader(vs);
    error = std::string(name) + " fragment shader: " + log;
    return false;
  }
  ProgramName program = ProgramName::Make();
  glAttachShader(program.Id(), vs);
  glAttachShader(program.Id(), fs);
  glLinkProgram(program.Id());
  // A linked program no longer needs its shaders. Detaching them lets the deletes below take
  // effect at once, since GL keeps an attached shader alive.
  glDetachShader(program.Id(), vs);
  glDetachShader(program.Id(), fs);
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = GL_FALSE;
  glGetProgramiv(program.Id(), GL_LINK_STATUS, &ok);
  if (ok != GL_TRUE) {
    GLint length = 0;
    glGetProgramiv(program.Id(), GL_INFO_LOG_LENGTH, &length);
    std::vector<char> text(static_cast<std::size_t>(std::max(length, 1)), '\0');
    glGetProgramInfoLog(program.Id(), length, nullptr, text.data());
    error = std::string(name) + " link: " + text.data();
    // The local wrapper deletes the failed program on return, and any program built earlier stays
    // in use with its cached locations.
    return false;
  }
  program_ = std::move(program);
  // Locations belong to one linked program, so those cached for the previous one can't be kept.
  locations_.clear();
  return true;
}

GLint Program::Location(const char* name) const {
  const auto it = locations_.find(name);
  if (it != locations_.end()) return it->second;
  const GLint location = glGetUniformLocation(program_.Id(), name);
  // A missing uniform is cached too, as -1, which the glUniform calls silently ignore.
  locations_.emplace(name, location);
  return location;
}

void Program::Set(const char* name, int v) const { glUniform1i(Location(name), v); }
void Program::Set(const char* name, float v) const { glUniform1f(Location(name), v); }
void Program::Set(const char* name, const glm::vec2& v) const { glUniform2fv(Location(name), 1, glm::value_ptr(v)); }
void Program::Set(const char* name, const glm::vec3& v) const { glUniform3fv(Location(name), 1, glm::value_ptr(v)); }
void Program::Set(const char* name, const glm::vec4& v) const { glUniform4fv(Location(name), 1, glm::value_ptr(v)); }
void Program::Set(const char* name, const glm::mat4& v) const {
  // No transpose is needed, because glm stores matrices by column as GL expects.
  glUniformMatrix4fv(Location(name), 1, GL_FALSE, glm::value_ptr(v));
}

}  // namespace rb::gl
