/*
 * Batches fill one GL buffer front to back, and the index returned tells the caller where its
 * batch begins.
 */
#include "desktop/InstanceStream.h"

#include <algorithm>
#include <cstring>

namespace Desktop {

namespace {
// A few frames of a large stage's instances, every camera's together, before it orphans.
constexpr size_t kFirstCapacity = 8192;
}  // namespace

InstanceStream::InstanceStream() { glGenBuffers(1, &buffer_); }

InstanceStream::~InstanceStream() { glDeleteBuffers(1, &buffer_); }

size_t InstanceStream::Append(const Instance* instances, size_t count) {
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    // The buffer is bound before this return, so callers can rely on the binding even for an empty
    // batch; GL rejects mapping a zero-length range.
    if (count == 0) return used_;
    if (used_ + count > capacity_) {
        // Capacity never shrinks: a first batch of 3000 gives max(0, 8192, 12000) = 12000
        // instances.
        capacity_ = std::max({capacity_, kFirstCapacity, count * 4});
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_ * sizeof(Instance)),
                     nullptr, GL_STREAM_DRAW);
        used_ = 0;
    }
    const size_t first = used_;
    // Skipping synchronisation relies on used_ only moving forward until the storage is replaced.
    void* to = glMapBufferRange(
        GL_ARRAY_BUFFER, static_cast<GLintptr>(first * sizeof(Instance)),
        static_cast<GLsizeiptr>(count * sizeof(Instance)),
        GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_RANGE_BIT | GL_MAP_UNSYNCHRONIZED_BIT);
    if (to) {
        std::memcpy(to, instances, count * sizeof(Instance));
        glUnmapBuffer(GL_ARRAY_BUFFER);
    } else {
        glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(first * sizeof(Instance)),
                        static_cast<GLsizeiptr>(count * sizeof(Instance)), instances);
    }
    used_ += count;
    return first;
}

}  // namespace Desktop
