#pragma once
// One mesh on the graphics card: its vertex and index buffers and a vertex array that also reads
// per-instance transforms from a shared instance buffer. Needs a current context; owned.
#include <epoxy/gl.h>

#include <vector>

#include "desktop/MeshData.h"

namespace Desktop {

// What each drawn copy of a mesh carries: its model matrix, its normal matrix's columns, its
// colour (rgba), whether the light shades it (1) or it shows its flat colour (0), and its shape
// parameter (see ShapeOf in MeshData.h).
struct Instance {
    glm::mat4 model;
    glm::vec4 normal[3];
    glm::vec4 color{1.0f};
    float lit = 1.0f;
    float shape = 0.0f;
    float unused[2] = {};
};

class GpuMesh {
  public:
    // Uploads `data`; its instance attributes read `instanceBuffer`. `closed`: a shape whose
    // faces all turn clockwise on screen when seen from outside, so its back faces need no drawing.
    GpuMesh(const MeshData& data, GLuint instanceBuffer, bool closed = false);
    ~GpuMesh();
    GpuMesh(const GpuMesh&) = delete;
    GpuMesh& operator=(const GpuMesh&) = delete;

    // Draws `count` copies of one sub-mesh, their instances from `firstInstance` in the
    // instance buffer (the vertex array stays bound).
    void Draw(size_t subMesh, GLsizei count, size_t firstInstance) const;
    size_t subMeshCount() const { return ranges_.size(); }
    bool closed() const { return closed_; }
    // Triangles of every sub-mesh together.
    size_t triangles() const;

  private:
    GLuint vao_ = 0, vbo_ = 0, ebo_ = 0, instances_ = 0;
    std::vector<MeshData::Range> ranges_;
    bool closed_ = false;
};

}  // namespace Desktop
