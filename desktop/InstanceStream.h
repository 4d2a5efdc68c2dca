#pragma once
// The instance buffer the meshes read, filled by appending: each batch of instances lands after
// the last one, so no draw already issued reads data written after it (which would make the
// driver wait for it, or copy). When the buffer is full it is orphaned and filled from the start
// again: the driver keeps the old storage for the draws still reading it. Needs a current
// context; owned.
#include <epoxy/gl.h>

#include <cstddef>

#include "desktop/GpuMesh.h"

namespace Desktop {

class InstanceStream {
  public:
    InstanceStream();
    ~InstanceStream();
    InstanceStream(const InstanceStream&) = delete;
    InstanceStream& operator=(const InstanceStream&) = delete;

    // The buffer's name, for the meshes' vertex arrays.
    GLuint buffer() const { return buffer_; }
    // Writes `count` instances after the last appended ones; their first index in the buffer
    // (what GpuMesh::Draw takes). Leaves the buffer bound to GL_ARRAY_BUFFER.
    size_t Append(const Instance* instances, size_t count);

  private:
    GLuint buffer_ = 0;
    size_t capacity_ = 0;  // instances
    size_t used_ = 0;
};

}  // namespace Desktop
