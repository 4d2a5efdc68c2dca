/*
 * Checks the developer info of the consent dialog: the tracking URL it builds, the placeholders it
 * fills in and the links a player can tap. The fixture loads the info from the game's data, and
 * the URL tests change the shared launch settings to see the root follow or fall back. The link
 * tests build the real dialog template, put the info's text into its label, feed touches through
 * the input and read which URLs the platform was asked to open. The label must have its text
 * before a link's position is asked for, and the input needs a step before its effect shows.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <regex>
#include <thread>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RichLabel.h"
#include "game/launch/DialogLink.h"
#include "game/launch/LaunchSettings.h"
#include "game/launch/PrivacyTrackingDeveloperInfo.h"
#include "support/TestWorld.h"

namespace {

using Zu::Kesh::PrivacyTrackingDeveloperInfo;

class DeveloperInfoTest : public TestSupport::TestWorld {
  protected:
    // Initialised from world(), which the base class has already built, so each test has its own
    // world and loads the info through it.
    std::shared_ptr<PrivacyTrackingDeveloperInfo> info =
        world().resources().Load<PrivacyTrackingDeveloperInfo>("data/PrivacyTrackingDeveloperInfo");
};

// Every launch asks at the same engine time; only the clock's millisecond keeps caches out.
TEST_F(DeveloperInfoTest, TheCacheBreakerIsTheMillisecondOfTheClock) {
    ASSERT_NE(info, nullptr);
    auto clockMs = [] {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::system_clock::now().time_since_epoch())
            .count();
    };
    // Twenty rounds about 7 ms apart read the clock at different milliseconds, so a constant value
    // would not pass.
    for (int round = 0; round < 20; ++round) {
        const long long before = clockMs();
        const std::string url = info->TrackingUrl();
        const long long after = clockMs();
        // Within one second the remainders keep their order, but across a turn they do not: with
        // before at 1999 and after at 2001 the range would run from 999 down to 1, and a correct
        // value would fail. Such a round is skipped.
        if (before / 1000 != after / 1000) continue;  // the second turned over meanwhile
        // The number is whatever follows the last '=', so a URL ending in nocache=42 gives 42.
        const int got = std::stoi(url.substr(url.rfind('=') + 1));
        // If the clock read 5120 before and 5121 after, only 120 and 121 are accepted.
        EXPECT_GE(got, before % 1000) << url;
        EXPECT_LE(got, after % 1000) << url;
        std::this_thread::sleep_for(std::chrono::milliseconds(7));
    }
}

TEST_F(DeveloperInfoTest, TrackingUrlKeepsTheHttpsFormUnlessARunPointsItElsewhere) {
    ASSERT_NE(info, nullptr);
    // One to three digits, since the millisecond is written without leading zeros.
    std::regex https(R"(https://tracking\.marrowby\.example/apps/tracking/\?nocache=\d{1,3})");
    EXPECT_TRUE(std::regex_match(info->TrackingUrl(), https)) << info->TrackingUrl();
    EXPECT_TRUE(info->DebugTrackingUrl().ends_with("&debug_area=FR"));
    // Load gives the object that TrackingUrl() itself consults, so changing the root here changes
    // the next URL.
    auto settings = Zu::Kesh::LaunchSettings::Load(world());
    struct Case {
        const char* root;
        const char* starts;
        // Errors expected from one call. Another scheme, a root with a query and an empty root are
        // each refused with one error, and the URL falls back to the built-in https root.
        size_t errors;
    };
    for (const Case& c : {Case{"http://127.0.0.1:8080", "http://127.0.0.1:8080/apps/tracking/", 0},
                          Case{"ftp://x", "https://tracking.marrowby.example/", 1},
                          Case{"https://a/b?x=", "https://tracking.marrowby.example/", 1},
                          Case{"", "https://tracking.marrowby.example/", 1}}) {
        SCOPED_TRACE(c.root);
        // The log is counted anew for each row; otherwise the errors of earlier rows would add up.
        world().log().Clear();
        settings->trackingRoot = c.root;
        // This call logs the error counted below, so it must come first. What follows << is
        // evaluated only when the check fails, so a passing row builds the URL once and the count
        // stays exact.
        EXPECT_TRUE(info->TrackingUrl().starts_with(c.starts)) << info->TrackingUrl();
        EXPECT_EQ(Logged("trackingRoot is not an http(s) root"), c.errors);
    }
}

TEST_F(DeveloperInfoTest, PlaceholdersAreReplacedInTheirOrder) {
    auto made = std::make_shared<PrivacyTrackingDeveloperInfo>();
    Engine::BindContext ctx{"data/test", {}, nullptr};
    // A name holding a later placeholder is replaced too; an earlier one is not.
    const auto fields = nlohmann::ordered_json::parse(
        R"({"_name": "N %P_LINK%", "_privacyPolicyUrl": "P %D_NAME%", "_termsOfServiceUrl": "T"})");
    Engine::FieldReader r(fields, ctx, nullptr, "info");
    made->BindFields(r);
    // Traced: the name goes in first and gives "N %P_LINK%" twice, then the privacy link turns
    // each into "N P %D_NAME%". The name's turn is over by then, so that placeholder stays as
    // text.
    EXPECT_EQ(made->ApplyDeveloperInfoToDialogFormatText("%D_NAME%/%D_NAME%/%T_LINK%"),
              "N P %D_NAME%/N P %D_NAME%/T");
    EXPECT_EQ(std::string(PrivacyTrackingDeveloperInfo::DeveloperLinksFormat),
              "<line-height=110%><b>%D_NAME%</b><size=80%>\n<link=%T_LINK%><#0000FF><u>Terms of "
              "Service</u></link>\n<link=%P_LINK%><#0000FF><u>Privacy Policy</u></link><#000>");
    // The same format filled from the loaded data. Terms come before privacy, which is why the
    // tests below use link 0 for the terms and link 1 for the privacy policy.
    EXPECT_EQ(info->GetDeveloperLinksText(),
              "<line-height=110%><b>Marrowby Games</b><size=80%>\n<link=https://marrowby.example/"
              "terms><#0000FF><u>Terms of Service</u></link>\n<link=https://marrowby.example/"
              "privacy><#0000FF><u>Privacy Policy</u></link><#000>");
}

// The dialog template's developer label with its link handler, tapped by touch.
TEST_F(DeveloperInfoTest, TapsOnTheDeveloperLinksOpenOnlyTheTappedLink) {
    // Turns the injected touches into clicks on the label; without it the taps would reach no
    // handler.
    Make("events")->AddComponent<Engine::EventSystem>();
    auto dialog = world().resources().LoadTemplate("templates/ConsentDialog");
    Engine::GameObject* root = Engine::Instantiate(world(), *dialog);
    auto* label = root->FindChild("Frame/Developer")->GetComponent<Engine::RichLabel>();
    Step();
    struct Case {
        const char* name;
        std::string text;
        glm::vec2 at;
        std::vector<std::string> opened;
    };
    // Set before the points are taken, because LinkPoint works on the text the label holds.
    label->text = info->GetDeveloperLinksText();
    glm::vec2 terms = label->LinkPoint(0, 2);
    glm::vec2 privacy = label->LinkPoint(1, 0);
    // From the first link, 1.2 font sizes up reaches the line with the developer's name, which is
    // inside the label but in no link.
    glm::vec2 name = label->LinkPoint(0) + glm::vec2(0, label->fontSize * 1.2f);
    for (const Case& c : {
             Case{"Terms of Service", label->text, terms, {"https://marrowby.example/terms"}},
             Case{"Privacy Policy", label->text, privacy, {"https://marrowby.example/privacy"}},
             Case{"the name line, between links", label->text, name, {}},
             Case{"past the caption", label->text, terms + glm::vec2(400, 0), {}},
         }) {
        SCOPED_TRACE(c.name);
        // The platform keeps adding to this list, so it is emptied to show only what this tap
        // opened.
        world().platform().openedUrls.clear();
        label->text = c.text;
        auto& input = Engine::Input::Of(world());
        // A tap is a begin and an end of the same touch, 3, at the same point.
        input.Inject(3, Engine::TouchPhase::Began, c.at);
        input.Inject(3, Engine::TouchPhase::Ended, c.at);
        Step(2);
        // Compares the whole list, so a link opened twice fails as well.
        EXPECT_EQ(world().platform().openedUrls, c.opened);
    }
    // A link whose id is no URL of the developer's is opened as it stands: the text is ours.
    world().platform().openedUrls.clear();
    label->text = "<link=javascript:x>Terms of Service</link>";
    glm::vec2 foreign = label->LinkPoint(0, 1);
    auto& input = Engine::Input::Of(world());
    input.Inject(3, Engine::TouchPhase::Began, foreign);
    input.Inject(3, Engine::TouchPhase::Ended, foreign);
    Step(2);
    EXPECT_EQ(world().platform().openedUrls, std::vector<std::string>{"javascript:x"});
}

// The link is found where the pointer is when the click is handled, whatever the event carries.
TEST_F(DeveloperInfoTest, AClickOpensTheLinkUnderThePointerNotTheEventsPosition) {
    auto dialog = world().resources().LoadTemplate("templates/ConsentDialog");
    Engine::GameObject* root = Engine::Instantiate(world(), *dialog);
    Engine::GameObject* developer = root->FindChild("Frame/Developer");
    auto* label = developer->GetComponent<Engine::RichLabel>();
    label->text = info->GetDeveloperLinksText();
    Step();
    const glm::vec2 privacy = label->LinkPoint(1, 0), terms = label->LinkPoint(0, 2);
    auto& input = Engine::Input::Of(world());
    // The touch begins and does not end, so the pointer stays on the privacy link and no finished
    // tap opens anything by itself.
    input.Inject(3, Engine::TouchPhase::Began, privacy);  // the pointer rests on the privacy link
    // Lets the input take in the touch before the handler asks where the pointer is.
    Step();
    // Calls the handler directly with the position of the terms link. Were the event's position
    // used, the terms would open instead of the privacy policy.
    developer->GetComponent<Zu::ZuL::DialogLink>()->OnPointerClick({3, terms});
    EXPECT_EQ(world().platform().openedUrls,
              std::vector<std::string>{"https://marrowby.example/privacy"});
}

}  // namespace
