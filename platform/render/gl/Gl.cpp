#include "platform/render/gl/Gl.h"

#include <stdexcept>
#include <string>

namespace vk::gl {

#define VK_GL_DEFINE(type, name) type name = nullptr;
VK_GL_FUNCTIONS(VK_GL_DEFINE)
#undef VK_GL_DEFINE

bool load(ProcLoader loader, const char** missing) {
#define VK_GL_LOAD(type, name)                  \
  name = reinterpret_cast<type>(loader(#name)); \
  if (!name) {                                  \
    if (missing) *missing = #name;              \
    return false;                               \
  }
  VK_GL_FUNCTIONS(VK_GL_LOAD)
#undef VK_GL_LOAD
  return true;
}

namespace {

// Desktop GL 3.3 core, or ES 3.0 (WebGL 2) in the browser. The bodies keep to the common subset;
// ES gives shadow samplers no default precision.
#ifdef __EMSCRIPTEN__
constexpr const char* kHeader = "#version 300 es\nprecision highp float;\nprecision highp sampler2DShadow;\n";
#else
constexpr const char* kHeader = "#version 330 core\nprecision highp float;\n";
#endif

GLuint compile(GLenum kind, const char* body) {
  GLuint s = glCreateShader(kind);
  // The header goes first because GLSL wants #version before anything else.
  const char* parts[] = {kHeader, body};
  glShaderSource(s, 2, parts, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048];
    glGetShaderInfoLog(s, sizeof log, nullptr, log);
    glDeleteShader(s);
    throw std::runtime_error(std::string("shader does not compile: ") + log);
  }
  return s;
}

}  // namespace

GLuint program(const char* vertex, const char* fragment, std::initializer_list<const char*> attributes) {
  GLuint vs = compile(GL_VERTEX_SHADER, vertex);
  GLuint fs = compile(GL_FRAGMENT_SHADER, fragment);
  GLuint p = glCreateProgram();
  glAttachShader(p, vs);
  glAttachShader(p, fs);
  GLuint i = 0;
  // Names get locations 0, 1, 2… in list order, and a binding counts only from the next link.
  for (const char* a : attributes) glBindAttribLocation(p, i++, a);
  glLinkProgram(p);
  // Attached shaders are only marked here and go away with the program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048];
    glGetProgramInfoLog(p, sizeof log, nullptr, log);
    glDeleteProgram(p);
    throw std::runtime_error(std::string("shader program does not link: ") + log);
  }
  return p;
}

}  // namespace vk::gl
