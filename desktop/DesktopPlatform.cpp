/*
 * Ties the world's platform services to SDL for as long as the object lives, which must be no
 * longer than the world does. Links arrive through the sink set in the constructor; clipboard text
 * is found by comparison after a frame.
 */
#include "desktop/DesktopPlatform.h"

#include <SDL.h>

#include <cstdlib>

#include "engine/core/World.h"
#include "engine/platform/SystemLanguage.h"

namespace Desktop {

namespace {
bool OpenInBrowser(const std::string& url) { return SDL_OpenURL(url.c_str()) == 0; }
}  // namespace

DesktopPlatform::DesktopPlatform(Engine::World& world, Opener open)
    : world_(world), open_(open ? std::move(open) : Opener(OpenInBrowser)) {
    world_.platform().SetLinkSink(this);
    // Text already there counts as seen, so only a later change is written.
    clipboard_ = world_.platform().clipboard;
}

DesktopPlatform::~DesktopPlatform() { world_.platform().SetLinkSink(nullptr); }

void DesktopPlatform::AfterFrame() {
    Engine::Platform& p = world_.platform();
    if (p.clipboard != clipboard_) {
        // Remembered before the write, so a failure warns once and is not retried each frame.
        clipboard_ = p.clipboard;
        if (SDL_SetClipboardText(clipboard_.c_str()) != 0)
            world_.log().Warning(std::string("clipboard not written: ") + SDL_GetError());
    }
}

std::string DesktopPlatform::SystemLanguage() {
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        std::string first = locales[0].language ? locales[0].language : "";
        SDL_free(locales);
        if (!first.empty()) return Engine::SystemLanguageFromLocale(first);
    }
    const char* lang = std::getenv("LANG");
    return Engine::SystemLanguageFromLocale(lang ? lang : "");
}

}  // namespace Desktop
