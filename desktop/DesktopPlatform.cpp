#include "desktop/DesktopPlatform.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "engine/core/World.h"
#include "engine/platform/SystemLanguage.h"

namespace Desktop {

namespace {
bool OpenInBrowser(const std::string& url) { return SDL_OpenURL(url.c_str()) == 0; }

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}
}  // namespace

DesktopPlatform::DesktopPlatform(Engine::World& world, Opener open)
    : world_(world), open_(open ? std::move(open) : Opener(OpenInBrowser)) {
    urlsSeen_ = world_.platform().openedUrls.size();
    clipboard_ = world_.platform().clipboard;
}

bool DesktopPlatform::Openable(const std::string& url) {
    const size_t colon = url.find("://");
    if (colon == std::string::npos) return false;
    const std::string scheme = Lower(url.substr(0, colon));
    if (scheme != "http" && scheme != "https") return false;
    const size_t host = colon + 3;
    if (host >= url.size() || url[host] == '/' || url[host] == '?' || url[host] == '#')
        return false;
    return std::none_of(url.begin(), url.end(),
                        [](unsigned char c) { return c <= 0x20 || c == 0x7f; });
}

void DesktopPlatform::AfterFrame() {
    Engine::Platform& p = world_.platform();
    for (; urlsSeen_ < p.openedUrls.size(); ++urlsSeen_) {
        const std::string& url = p.openedUrls[urlsSeen_];
        if (!Openable(url)) {
            // The address itself may carry anything; only its length goes to the log.
            world_.log().Warning("link refused: not an http or https address (" +
                                 std::to_string(url.size()) + " characters)");
            continue;
        }
        if (!open_(url)) world_.log().Warning("link could not be opened in the browser");
    }
    if (p.clipboard != clipboard_) {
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
