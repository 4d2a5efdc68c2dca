// The links the engine lets through reach the browser; the clipboard and the language come from
// the desktop.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "desktop/DesktopPlatform.h"
#include "engine/core/World.h"

namespace {

TEST(DesktopPlatform, OpensTheLinksTheEngineLetsThroughWhileItLives) {
    Engine::World world;
    std::vector<std::string> opened;
    bool works = true;
    {
        // The lambda takes both locals by reference, so the test sees each link that arrives and
        // picks the result reported for it.
        Desktop::DesktopPlatform platform(world, [&](const std::string& url) {
            opened.push_back(url);
            return works;
        });
        world.platform().OpenURL("https://marrowby.example/privacy");
        world.platform().OpenURL("file:///home/player/.ssh/id_rsa");
        EXPECT_EQ(opened, std::vector<std::string>{"https://marrowby.example/privacy"});
        works = false;
        // The lambda records this link before it reports failure, so opened holds two entries from
        // here on.
        world.platform().OpenURL("https://marrowby.example/terms");
        EXPECT_TRUE(world.log().Contains("could not be opened")) << "a failure passed as opened";
    }
    world.Step(2.0f);
    // A third entry would mean the world still reaches the lambda after the platform that held it
    // was destroyed.
    world.platform().OpenURL("https://marrowby.example/privacy");
    EXPECT_EQ(opened.size(), 2u) << "a link went to a platform that is gone";
}

TEST(DesktopPlatform, TheGamesClipboardTextReachesTheSystemClipboard) {
    // SDL's clipboard belongs to its video subsystem, so this comes first, and the inner block
    // destroys the platform and the world before the subsystem shuts down.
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
        // Copied before the unset, since getenv's pointer may not survive a change to the
        // environment; nullopt keeps an unset variable apart from an empty one.
        saved.emplace_back(n, v ? std::optional<std::string>(v) : std::nullopt);
        unsetenv(n);
    }
    for (const auto& [locale, language] : std::vector<std::pair<std::string, std::string>>{
             {"ja_JP.UTF-8", "Japanese"}, {"en_GB.UTF-8", "English"}, {"de_DE.UTF-8", "Unknown"}}) {
        setenv("LANG", locale.c_str(), 1);
        // With the other three variables cleared, LANG alone decides. EXPECT, unlike ASSERT, lets
        // the test go on after a mismatch, so the restore below still runs.
        EXPECT_EQ(Desktop::DesktopPlatform::SystemLanguage(), language) << locale;
    }
    for (const auto& [n, v] : saved)
        if (v)
            setenv(n.c_str(), v->c_str(), 1);
        else
            unsetenv(n.c_str());
}

}  // namespace
