/*
 * Uploads a mesh once and draws any run of instances from a buffer it shares but does not own. The
 * constructor records the per-vertex layout and the index buffer in the vertex array; Draw adds
 * the per-instance pointers, which depend on where the batch starts. The shared buffer must
 * therefore hold the batch's instances by the time Draw is called.
 */
#include "desktop/GpuMesh.h"

#include <cstddef>
#include <cstdint>

namespace Desktop {

namespace {
// Four model columns, three normal columns, the colour, the lit flag with the shape parameter.
constexpr GLuint kInstanceAttribute = 3;
// 4 + 3 + 1 + 1: locations 3 to 11, which leaves 12 as the next free one.
constexpr GLuint kInstanceAttributes = 9;
constexpr GLuint kShapeAttribute = 12;  // the two deltas per unit of the shape parameter

void* Offset(size_t bytes) { return reinterpret_cast<void*>(static_cast<uintptr_t>(bytes)); }
}  // namespace

GpuMesh::GpuMesh(const MeshData& data, GLuint instanceBuffer, bool closed)
    : instances_(instanceBuffer), ranges_(data.subMeshes), closed_(closed) {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ebo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshData::Vertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
    constexpr auto stride = static_cast<GLsizei>(sizeof(MeshData::Vertex));
    const size_t fields[5] = {
        offsetof(MeshData::Vertex, position), offsetof(MeshData::Vertex, normal),
        offsetof(MeshData::Vertex, outward), offsetof(MeshData::Vertex, shapeDelta),
        offsetof(MeshData::Vertex, outwardDelta)};
    for (GLuint f = 0; f < 5; ++f) {
        // Fields 0 to 2 keep their own number; 3 and 4 go past the instance attributes, to
        // locations 12 and 13.
        const GLuint a = f < 3 ? f : kShapeAttribute + f - 3;
        glEnableVertexAttribArray(a);
        glVertexAttribPointer(a, 3, GL_FLOAT, GL_FALSE, stride, Offset(fields[f]));
    }
    // The index buffer binding is stored in the bound vertex array, so it has to be made before
    // the array is unbound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint32_t)),
                 data.indices.data(), GL_STATIC_DRAW);
    for (GLuint a = kInstanceAttribute; a < kInstanceAttribute + kInstanceAttributes; ++a) {
        glEnableVertexAttribArray(a);
        // Advances once per copy instead of once per vertex.
        glVertexAttribDivisor(a, 1);
    }
    glBindVertexArray(0);
}

GpuMesh::~GpuMesh() {
    glDeleteVertexArrays(1, &vao_);
    glDeleteBuffers(1, &vbo_);
    glDeleteBuffers(1, &ebo_);
}

void GpuMesh::Draw(size_t subMesh, GLsizei count, size_t firstInstance) const {
    if (subMesh >= ranges_.size() || count <= 0) return;
    glBindVertexArray(vao_);
    // GL 3.3 has no base instance: the instance attributes are pointed at the batch's first.
    glBindBuffer(GL_ARRAY_BUFFER, instances_);
    constexpr auto stride = static_cast<GLsizei>(sizeof(Instance));
    // In bytes: an Instance is 64 + 48 + 16 + 16 = 144, so a batch starting at instance 50 reads
    // from byte 7200.
    const size_t base = firstInstance * sizeof(Instance);
    for (GLuint c = 0; c < 4; ++c)
        glVertexAttribPointer(kInstanceAttribute + c, 4, GL_FLOAT, GL_FALSE, stride,
                              Offset(base + c * sizeof(glm::vec4)));
    // Each normal column is stored as a vec4 but read as three floats, so the step between columns
    // is 16 bytes, not 12.
    for (GLuint c = 0; c < 3; ++c)
        glVertexAttribPointer(kInstanceAttribute + 4 + c, 3, GL_FLOAT, GL_FALSE, stride,
                              Offset(base + offsetof(Instance, normal) + c * sizeof(glm::vec4)));
    glVertexAttribPointer(kInstanceAttribute + 7, 4, GL_FLOAT, GL_FALSE, stride,
                          Offset(base + offsetof(Instance, color)));
    // Two floats from lit on: the second is shape, which must stay right behind it in Instance.
    glVertexAttribPointer(kInstanceAttribute + 8, 2, GL_FLOAT, GL_FALSE, stride,
                          Offset(base + offsetof(Instance, lit)));
    // Culling is context-wide state, so it is set both ways; otherwise an open mesh would inherit
    // it from a closed one drawn before.
    if (closed_)
        glEnable(GL_CULL_FACE);
    else
        glDisable(GL_CULL_FACE);
    const MeshData::Range& r = ranges_[subMesh];
    glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(r.count), GL_UNSIGNED_INT,
                            Offset(r.first * sizeof(uint32_t)), count);
}

size_t GpuMesh::triangles() const {
    size_t n = 0;
    for (const MeshData::Range& r : ranges_) n += r.count / 3;
    return n;
}

}  // namespace Desktop
