#pragma once
// A linked OpenGL shader program, owned: deleted with the object. Needs a current context.
#include <epoxy/gl.h>

#include <string>

namespace Desktop {

class GlProgram {
  public:
    // Compiles and links the two stages; throws std::runtime_error with the driver's log when
    // either fails (our own shaders: a fault to fix, not to carry on from).
    GlProgram(const std::string& vertexSource, const std::string& fragmentSource);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    GLuint id() const { return id_; }
    // The location of a uniform; -1 when the program has none of that name.
    GLint Uniform(const char* name) const { return glGetUniformLocation(id_, name); }

  private:
    GLuint id_ = 0;
};

}  // namespace Desktop
