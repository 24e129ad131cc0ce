#pragma once
// GlShader: compiles and links a GLSL program; 0 with the driver's log in `error` on failure.
#include <epoxy/gl.h>

#include <string>

namespace engine::gl {

class GlShader {
  public:
    static GLuint Link(const char* vertexSource, const char* fragmentSource, std::string& error);
};

}  // namespace engine::gl
