#pragma once
// A linked GLSL ES 3.00 program. Compile and link failures come back as a status with the
// driver's log, never as a crash.

#include <epoxy/gl.h>

#include <string>

#include "platform/core/Math.h"
#include "platform/gpu/RenderHandles.h"
#include "platform/gpu/RenderStatus.h"

namespace platform {

class ShaderProgram {
 public:
  ShaderProgram() = default;
  ~ShaderProgram();
  ShaderProgram(const ShaderProgram&) = delete;
  ShaderProgram& operator=(const ShaderProgram&) = delete;

  RenderStatus build(const std::string& name, const char* vertexSource, const char* fragmentSource);
  void use() const;
  GLuint id() const { return program_; }
  // -1 when the program has no such (active) uniform; setting -1 is a harmless no-op in GL.
  GLint uniform(const char* name) const;

  static void set(GLint location, float v);
  static void set(GLint location, int v);
  static void set(GLint location, Vec2 v);
  static void set(GLint location, Vec3 v);
  static void set(GLint location, Color c);
  static void set(GLint location, const DrawRect& r);
  static void set(GLint location, const Mat4& m);
  static void setMat3(GLint location, const float* columnMajor9);

 private:
  GLuint program_ = 0;
  std::string name_;
};

}  // namespace platform
