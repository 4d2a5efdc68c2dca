// The links the game opens: every one recorded as asked, the ones the policy allows handed to the
// link sink at most once a second each, the others refused with one line that holds no address.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/platform/Platform.h"

namespace {

// Notes the address before it answers, so an open that fails through `works` still counts as one
// that reached the sink.
struct Opened : Engine::LinkSink {
    std::vector<std::string> urls;
    bool works = true;
    bool Open(const std::string& url) override {
        urls.push_back(url);
        return works;
    }
};

class PlatformLinks : public ::testing::Test {
  protected:
    void SetUp() override { world.platform().SetLinkSink(&sink); }
    void Open(const std::string& url) { world.platform().OpenURL(url); }

    Engine::World world;
    Opened sink;
};

TEST_F(PlatformLinks, QuickClicksOnOneLinkOpenItOnceASecond) {
    const std::string privacy = "https://marrowby.example/privacy";
    const std::string terms = "https://marrowby.example/terms";
    // Click 50 comes at about 1 s and asks for privacy first, then terms. The expected order has
    // terms in front of the second privacy, so privacy was still held back at that moment while
    // terms went through: the limit is kept per address. The next privacy opening would fall after
    // the loop's last click.
    for (int click = 0; click < 100; ++click) {
        Open(privacy);
        if (click == 50) Open(terms);
        world.Step(0.02f);  // 100 clicks in 2 s
    }
    EXPECT_EQ(sink.urls, (std::vector<std::string>{privacy, terms, privacy}));
    // 100 asks for privacy and one for terms; those held back count too.
    EXPECT_EQ(world.platform().openedUrls.size(), 101u) << "the record keeps every ask";
}

TEST_F(PlatformLinks, ARefusedLinkIsSaidOnceWithoutItsAddress) {
    // Counted from here, so lines the world logged earlier do not matter.
    const size_t before = world.log().lines().size();
    Open("file:///home/player/.ssh/id_rsa");
    // The bytes \xE2\x80\xAE are U+202E, which turns the text after it around on screen. The link
    // before is refused for its scheme, the one after for its length.
    Open("https://marrowby.example/\xE2\x80\xAEtxt.exe");
    Open("https://marrowby.example/?q=" + std::string(9000, 'a'));
    EXPECT_TRUE(sink.urls.empty());
    ASSERT_EQ(world.log().lines().size(), before + 3);
    for (size_t i = before; i < world.log().lines().size(); ++i) {
        const std::string& line = world.log().lines()[i].text;
        EXPECT_TRUE(line.starts_with("link refused: ")) << line;
        EXPECT_EQ(line.find("id_rsa"), std::string::npos) << "the refused address went to the log";
    }
}

TEST_F(PlatformLinks, ALinkTheSinkCannotOpenIsSaid) {
    sink.works = false;
    Open("https://marrowby.example/privacy");
    EXPECT_TRUE(world.log().Contains("link could not be opened"));
    world.platform().SetLinkSink(nullptr);
    // Two seconds pass so that the once-a-second limit cannot be what keeps the second ask from
    // the sink. The one address in `urls` is the failed open above.
    world.Step(2.0f);
    Open("https://marrowby.example/privacy");
    EXPECT_EQ(sink.urls.size(), 1u) << "a link went to a sink that was taken away";
}

}  // namespace
