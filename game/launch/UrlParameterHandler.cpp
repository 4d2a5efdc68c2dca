/*
 * Reads the launch parameter text whenever the app resumes and turns an opt-out pair in it into
 * the stored consent answer. OnApplicationPause guards CheckUrlParameter, which skips blank or
 * already handled text, lets FindOptout pick the value and hands the result to SettleAnswer.
 */
#include "game/launch/UrlParameterHandler.h"

#include <cstdio>
#include <exception>

#include "engine/core/World.h"
#include "engine/scene/Registry.h"
#include "game/launch/AndroidUrlParameterHandler.h"
#include "game/launch/LaunchRuntime.h"
#include "game/launch/PrivacyTrackingConsentPrefs.h"

namespace Zu::Kesh {

ENGINE_REGISTER_COMPONENT(UrlParameterHandler, "Zu.Kesh.UrlParameterHandler");

namespace {

bool IsBlank(const std::string& s) {
    for (unsigned char c : s)
        if (!(c == ' ' || (c >= '\t' && c <= '\r'))) return false;
    return true;
}

}  // namespace

// Keeping the object across scene loads also keeps lastApplied_, without which the same text would
// be applied again.
void UrlParameterHandler::Awake() { world().DontDestroyOnLoad(&gameObject()); }

void UrlParameterHandler::OnApplicationPause(bool paused) {
    if (paused) return;
    try {
        CheckUrlParameter();
    } catch (const std::exception& e) {
        world().log().Error(std::string("#ZuL: the launch URL could not be read: ") + e.what());
    }
}

void UrlParameterHandler::CheckUrlParameter() {
    std::string p = AndroidUrlParameterHandler::GetUrlParameter();
    // Blank text leaves lastApplied_ alone, so a text seen before and after a blank one is applied
    // once.
    if (IsBlank(p)) return;
    if (lastApplied_ == p) return;
    lastApplied_ = p;
    // The text may carry what the app was opened with: only a development build shows it.
    if (world().platform().isDevelopmentBuild)
        DebugLog("#ZuL: URLスキーム起動 : " + Escape(p));
    else
        DebugLog("#ZuL: URLスキーム起動");
    std::optional<std::string> optout = FindOptout(p);
    if (!optout) return;
    // Anything but exactly "1" approves, including the empty value of "optout=".
    const bool optIn = *optout != "1";
    DebugLog(optIn ? "#ZuL: Optin" : "#ZuL: Optout");
    PrivacyTrackingConsentPrefs::SettleAnswer(optIn);
}

std::optional<std::string> UrlParameterHandler::FindOptout(const std::string& text) {
    std::optional<std::string> value;
    size_t start = 0;
    while (true) {
        size_t amp = text.find('&', start);
        std::string piece = text.substr(start, amp == std::string::npos ? amp : amp - start);
        size_t eq = piece.find('=');
        // Exactly one "=" is required, so "optout" and "optout=1=2" are both passed over. In
        // "a=b&optout=1" the second piece has its "=" at index 6 and yields "1"; a later pair
        // would overwrite it.
        bool pair = eq != std::string::npos && piece.find('=', eq + 1) == std::string::npos;
        if (pair && piece.substr(0, eq) == OptoutKey) value = piece.substr(eq + 1);
        if (amp == std::string::npos) break;
        start = amp + 1;
    }
    return value;
}

std::string UrlParameterHandler::Escape(const std::string& text) {
    std::string out;
    for (unsigned char c : text) {
        if (c < 0x20 || c == 0x7f) {
            // Room for the backslash, the x, two hex digits and the terminating null: a newline
            // becomes \x0A.
            char buf[5];
            std::snprintf(buf, sizeof buf, "\\x%02X", c);
            out += buf;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

}  // namespace Zu::Kesh
