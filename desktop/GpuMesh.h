#pragma once
// One mesh on the graphics card: its vertex and index buffers and a vertex array that also reads
// per-instance transforms from a shared instance buffer. Needs a current context; owned.
#include <epoxy/gl.h>

#include <vector>

#include "desktop/MeshData.h"

namespace Desktop {

// What each drawn copy of a mesh carries: its model matrix and its normal matrix's columns.
struct Instance {
    glm::mat4 model;
    glm::vec4 normal[3];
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
