#include "desktop/GpuTimer.h"

namespace Desktop {

GpuTimer::GpuTimer() { glGenQueries(static_cast<GLsizei>(kDepth), queries_.data()); }

GpuTimer::~GpuTimer() { glDeleteQueries(static_cast<GLsizei>(kDepth), queries_.data()); }

void GpuTimer::Begin() {
    if (pending_ == kDepth) {  // every query in flight: drop the oldest reading
        GLuint64 ignored = 0;
        glGetQueryObjectui64v(queries_[next_], GL_QUERY_RESULT, &ignored);
        --pending_;
    }
    glBeginQuery(GL_TIME_ELAPSED, queries_[next_]);
}

void GpuTimer::End() {
    glEndQuery(GL_TIME_ELAPSED);
    next_ = (next_ + 1) % kDepth;
    ++pending_;
}

std::optional<double> GpuTimer::Read() {
    std::optional<double> latest;
    while (pending_ > 0) {
        const GLuint q = queries_[(next_ + kDepth - pending_) % kDepth];
        GLint ready = 0;
        glGetQueryObjectiv(q, GL_QUERY_RESULT_AVAILABLE, &ready);
        if (!ready) break;
        GLuint64 ns = 0;
        glGetQueryObjectui64v(q, GL_QUERY_RESULT, &ns);
        latest = static_cast<double>(ns) / 1e6;
        --pending_;
    }
    return latest;
}

}  // namespace Desktop
