#include "desktop/GpuTimer.h"

namespace Desktop {

// Each frame is two timestamps rather than one time-elapsed query: a frame's queries then never
// nest with another's.
GpuTimer::GpuTimer() { glGenQueries(static_cast<GLsizei>(2 * kDepth), queries_.data()); }

GpuTimer::~GpuTimer() { glDeleteQueries(static_cast<GLsizei>(2 * kDepth), queries_.data()); }

void GpuTimer::Begin() {
    if (pending_ == kDepth) {  // every query in flight: drop the oldest reading
        GLuint64 ignored = 0;
        glGetQueryObjectui64v(queries_[2 * next_ + 1], GL_QUERY_RESULT, &ignored);
        --pending_;
    }
    glQueryCounter(queries_[2 * next_], GL_TIMESTAMP);
}

void GpuTimer::End() {
    glQueryCounter(queries_[2 * next_ + 1], GL_TIMESTAMP);
    next_ = (next_ + 1) % kDepth;
    ++pending_;
}

std::optional<double> GpuTimer::Read() {
    std::optional<double> latest;
    while (pending_ > 0) {
        const size_t slot = (next_ + kDepth - pending_) % kDepth;
        GLint ready = 0;
        glGetQueryObjectiv(queries_[2 * slot + 1], GL_QUERY_RESULT_AVAILABLE, &ready);
        if (!ready) break;
        GLuint64 start = 0, end = 0;
        glGetQueryObjectui64v(queries_[2 * slot], GL_QUERY_RESULT, &start);
        glGetQueryObjectui64v(queries_[2 * slot + 1], GL_QUERY_RESULT, &end);
        latest = end > start ? static_cast<double>(end - start) / 1e6 : 0.0;
        --pending_;
    }
    return latest;
}

}  // namespace Desktop
