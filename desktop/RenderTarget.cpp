/*
 * Keeps an offscreen framebuffer that is built on first use and rebuilt when its size changes.
 * Bind comes first and leaves the buffer ready to draw into; BlitTo then copies its colour out and
 * leaves the destination bound. All GL names are 0 until the first Bind.
 */
#include "desktop/RenderTarget.h"

#include <algorithm>
#include <stdexcept>

namespace Desktop {

RenderTarget::~RenderTarget() { Release(); }

// GL ignores the name 0 in deletes, so this also works before the first Bind. Zeroing the names
// makes the next Bind rebuild even at an unchanged size.
void RenderTarget::Release() {
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteRenderbuffers(1, &colour_);
    glDeleteRenderbuffers(1, &depthStencil_);
    framebuffer_ = colour_ = depthStencil_ = 0;
}

void RenderTarget::Bind(glm::ivec2 size) {
    size = glm::max(size, glm::ivec2(1));
    if (size != size_ || framebuffer_ == 0) {
        Release();
        size_ = size;
        glGenFramebuffers(1, &framebuffer_);
        glGenRenderbuffers(1, &colour_);
        glGenRenderbuffers(1, &depthStencil_);
        glBindRenderbuffer(GL_RENDERBUFFER, colour_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.x, size.y);
        glBindRenderbuffer(GL_RENDERBUFFER, depthStencil_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, size.x, size.y);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                  depthStencil_);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
            throw std::runtime_error("the 3D pass's offscreen buffer is incomplete");
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, size_.x, size_.y);
}

void RenderTarget::BlitTo(const Viewport& to, const RenderTarget* into) const {
    const GLuint target = into ? into->framebuffer_ : 0;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target);
    // Equal sizes copy pixel for pixel; 540 x 960 into 1080 x 1920 is filtered. An enabled scissor
    // test would clip the copy.
    glBlitFramebuffer(0, 0, size_.x, size_.y, to.x, to.y, to.x + to.width, to.y + to.height,
                      GL_COLOR_BUFFER_BIT,
                      size_ == glm::ivec2(to.width, to.height) ? GL_NEAREST : GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    glViewport(to.x, to.y, to.width, to.height);
}

}  // namespace Desktop
