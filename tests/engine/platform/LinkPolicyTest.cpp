// Only plain web addresses a person can read as they are may go to a browser.
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/LinkPolicy.h"

namespace {

TEST(LinkPolicy, OpensOnlyPlainHttpAndHttpsAddresses) {
    struct Case {
        std::string url;
        bool openable;
    };
    const std::string host = "https://marrowby.example/";
    for (const Case& c : {
             Case{host + "privacy", true},
             Case{"HTTP://marrowby.example", true},
             Case{"http://127.0.0.1:8080/x?y=1#z", true},
             Case{host + "\xE3\x83\x97\xE3\x83\xA9\xE3\x82\xA4\xE3\x83\x90\xE3\x82\xB7", true},
             Case{"file:///etc/passwd", false},
             Case{"javascript:alert(1)", false},
             Case{"mailto:someone@marrowby.example", false},
             Case{"ftp://marrowby.example", false},
             Case{"https://", false},
             Case{"https:///path-only", false},
             Case{"marrowby.example", false},
             Case{"", false},
             // Spaces, controls and characters that show nothing or turn the text around.
             Case{host + "a b", false},
             Case{host + "\n--flag", false},
             Case{host + "\x7F", false},
             Case{host + "\xC2\x85", false},      // U+0085 next line
             Case{host + "\xC2\xA0", false},      // U+00A0 no-break space
             Case{host + "\xC2\xAD", false},      // U+00AD soft hyphen
             Case{host + "\xE2\x80\x8B", false},  // U+200B zero-width space
             Case{host + "\xE2\x80\x8F", false},  // U+200F right-to-left mark
             Case{host + "\xE2\x80\xAE"
                         "gpj.exe",
                  false},                             // U+202E right-to-left override
             Case{host + "\xE2\x81\xA6", false},      // U+2066 left-to-right isolate
             Case{host + "\xE3\x80\x80", false},      // U+3000 ideographic space
             Case{host + "\xEF\xBB\xBF", false},      // U+FEFF byte order mark
             Case{host + "\xF3\xA0\x80\x81", false},  // U+E0001 language tag
             // Not UTF-8: a lone continuation byte, an overlong '/', a surrogate, a cut sequence.
             Case{host + "\x80", false},
             Case{host + "\xC0\xAF", false},
             Case{host + "\xED\xA0\x80", false},
             Case{host + "\xE3\x83", false},
         })
        EXPECT_EQ(Engine::IsOpenableLink(c.url), c.openable) << c.url;
}

TEST(LinkPolicy, ALinkLongerThanTheLimitIsRefused) {
    const std::string start = "https://marrowby.example/?q=";
    EXPECT_TRUE(
        Engine::IsOpenableLink(start + std::string(Engine::kMaxLinkBytes - start.size(), 'a')));
    EXPECT_FALSE(
        Engine::IsOpenableLink(start + std::string(Engine::kMaxLinkBytes - start.size() + 1, 'a')));
    EXPECT_FALSE(Engine::IsOpenableLink(start + std::string(200 * 1024, 'a')));
}

}  // namespace
