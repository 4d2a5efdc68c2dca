// Links the game asks to open reach the browser only as plain web addresses; the clipboard and
// the language come from the desktop.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "desktop/DesktopPlatform.h"
#include "engine/core/World.h"

namespace {

TEST(DesktopPlatform, OpensOnlyHttpAndHttpsAddresses) {
    struct Case {
        const char* url;
        bool openable;
    };
    for (const Case& c : {
             Case{"https://marrowby.example/privacy", true},
             Case{"HTTP://marrowby.example", true},
             Case{"http://127.0.0.1:8080/x?y=1#z", true},
             Case{"file:///etc/passwd", false},
             Case{"javascript:alert(1)", false},
             Case{"mailto:someone@marrowby.example", false},
             Case{"ftp://marrowby.example", false},
             Case{"https://", false},
             Case{"https:///path-only", false},
             Case{"https://marrowby.example/a b", false},
             Case{"https://marrowby.example/\n--flag", false},
             Case{"marrowby.example", false},
             Case{"", false},
         })
        EXPECT_EQ(Desktop::DesktopPlatform::Openable(c.url), c.openable) << c.url;
}

TEST(DesktopPlatform, RefusedLinksAreLoggedOnceEachAndNeverOpened) {
    Engine::World world;
    std::vector<std::string> opened;
    Desktop::DesktopPlatform platform(world, [&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    world.platform().OpenURL("https://marrowby.example/privacy");
    world.platform().OpenURL("file:///home/player/.ssh/id_rsa");
    const size_t linesBefore = world.log().lines().size();
    platform.AfterFrame();
    platform.AfterFrame();  // nothing new: nothing opened twice
    EXPECT_EQ(opened, std::vector<std::string>{"https://marrowby.example/privacy"});
    ASSERT_EQ(world.log().lines().size(), linesBefore + 1);
    const std::string& line = world.log().lines().back().text;
    EXPECT_NE(line.find("refused"), std::string::npos);
    EXPECT_EQ(line.find("id_rsa"), std::string::npos) << "the refused address went to the log";
}

TEST(DesktopPlatform, TheGamesClipboardTextReachesTheSystemClipboard) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    {
        Engine::World world;
        Desktop::DesktopPlatform platform(world, [](const std::string&) { return true; });
        world.platform().clipboard = "Icon_Cup";
        platform.AfterFrame();
        char* text = SDL_GetClipboardText();
        EXPECT_STREQ(text, "Icon_Cup");
        SDL_free(text);
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

TEST(DesktopPlatform, TheSystemLanguageIsTheDesktopLocales) {
    // The locale variables in the order the desktop reads them; the test's own are put back.
    const char* names[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
    std::vector<std::pair<std::string, std::optional<std::string>>> saved;
    for (const char* n : names) {
        const char* v = std::getenv(n);
        saved.emplace_back(n, v ? std::optional<std::string>(v) : std::nullopt);
        unsetenv(n);
    }
    for (const auto& [locale, language] : std::vector<std::pair<std::string, std::string>>{
             {"ja_JP.UTF-8", "Japanese"}, {"en_GB.UTF-8", "English"}, {"de_DE.UTF-8", "Unknown"}}) {
        setenv("LANG", locale.c_str(), 1);
        EXPECT_EQ(Desktop::DesktopPlatform::SystemLanguage(), language) << locale;
    }
    for (const auto& [n, v] : saved)
        if (v)
            setenv(n.c_str(), v->c_str(), 1);
        else
            unsetenv(n.c_str());
}

}  // namespace
