/*
 * Compiles two shader stages, links them into a program and wraps the uniform calls made on it.
 * Failures travel as text: compile hands its log to build, which puts the program's name and the
 * failing stage in front and returns it as a status. A caller builds first, looks up uniform
 * locations next, and has the program in use whenever it sets values.
 */
#include "platform/gpu/ShaderProgram.h"

#include "platform/gpu/GlCheck.h"

namespace platform {

namespace {

std::string shaderLog(GLuint shader) {
  GLint length = 0;
  glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
  // The buffer has at least one character even when the driver reports no log, so there is always
  // room for a terminator.
  std::string log(static_cast<size_t>(length > 0 ? length : 1), '\0');
  glGetShaderInfoLog(shader, length, nullptr, log.data());
  return log;
}

std::string programLog(GLuint program) {
  GLint length = 0;
  glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
  std::string log(static_cast<size_t>(length > 0 ? length : 1), '\0');
  glGetProgramInfoLog(program, length, nullptr, log.data());
  return log;
}

// Returns the shader's name, or 0 with the driver's log in error; a shader that fails is deleted
// here, so the caller has nothing to free.
GLuint compile(GLenum stage, const char* source, std::string& error) {
  GLuint shader = glCreateShader(stage);
  SLIME_GL_CHECK("glCreateShader");
  SLIME_GL(glShaderSource(shader, 1, &source, nullptr));
  SLIME_GL(glCompileShader(shader));
  GLint ok = GL_FALSE;
  SLIME_GL(glGetShaderiv(shader, GL_COMPILE_STATUS, &ok));
  if (ok == GL_TRUE) return shader;
  error = shaderLog(shader);
  SLIME_GL(glDeleteShader(shader));
  return 0;
}

}  // namespace

ShaderProgram::~ShaderProgram() {
  if (program_) glDeleteProgram(program_);
}

RenderStatus ShaderProgram::build(const std::string& name, const char* vertexSource, const char* fragmentSource) {
  name_ = name;
  std::string error;
  GLuint vs = compile(GL_VERTEX_SHADER, vertexSource, error);
  if (!vs) return RenderStatus::failure("shader " + name + ": vertex stage: " + error);
  GLuint fs = compile(GL_FRAGMENT_SHADER, fragmentSource, error);
  if (!fs) {
    // The vertex stage has already compiled by now and would leak if build returned without
    // deleting it.
    SLIME_GL(glDeleteShader(vs));
    return RenderStatus::failure("shader " + name + ": fragment stage: " + error);
  }
  program_ = glCreateProgram();
  SLIME_GL_CHECK("glCreateProgram");
  SLIME_GL(glAttachShader(program_, vs));
  SLIME_GL(glAttachShader(program_, fs));
  SLIME_GL(glLinkProgram(program_));
  // Deleting an attached shader only marks it: GL keeps it until the program goes, so this frees
  // both stages whether or not the link succeeded.
  SLIME_GL(glDeleteShader(vs));
  SLIME_GL(glDeleteShader(fs));
  GLint ok = GL_FALSE;
  SLIME_GL(glGetProgramiv(program_, GL_LINK_STATUS, &ok));
  if (ok != GL_TRUE) {
    // The log belongs to the program object and has to be read before the program is deleted.
    std::string log = programLog(program_);
    SLIME_GL(glDeleteProgram(program_));
    // Keeps the destructor from deleting the same name a second time.
    program_ = 0;
    return RenderStatus::failure("shader " + name + ": link: " + log);
  }
  return RenderStatus::success();
}

void ShaderProgram::use() const { SLIME_GL(glUseProgram(program_)); }

GLint ShaderProgram::uniform(const char* name) const {
  GLint location = glGetUniformLocation(program_, name);
  SLIME_GL_CHECK("glGetUniformLocation");
  return location;
}

// These setters are static because glUniform acts on whichever program is in use, not on an
// object: call use() on the program that gave the location first.
void ShaderProgram::set(GLint location, float v) { SLIME_GL(glUniform1f(location, v)); }
void ShaderProgram::set(GLint location, int v) { SLIME_GL(glUniform1i(location, v)); }
void ShaderProgram::set(GLint location, Vec2 v) { SLIME_GL(glUniform2f(location, v.x, v.y)); }
void ShaderProgram::set(GLint location, Vec3 v) { SLIME_GL(glUniform3f(location, v.x, v.y, v.z)); }
void ShaderProgram::set(GLint location, Color c) { SLIME_GL(glUniform4f(location, c.r, c.g, c.b, c.a)); }
void ShaderProgram::set(GLint location, const DrawRect& r) {
  SLIME_GL(glUniform4f(location, r.x, r.y, r.width, r.height));
}
// GL_FALSE means no transposing: the matrix is handed over as already column by column.
void ShaderProgram::set(GLint location, const Mat4& m) { SLIME_GL(glUniformMatrix4fv(location, 1, GL_FALSE, m.m)); }
void ShaderProgram::setMat3(GLint location, const float* m) { SLIME_GL(glUniformMatrix3fv(location, 1, GL_FALSE, m)); }

}  // namespace platform
