/*
 * Checks how the text of a launch URL becomes a stored tracking answer: the last well-formed
 * optout pair decides, with exactly "1" storing a refusal and any other value an approval. A test
 * puts the text into the scripted bridge, lets the handler read it through CheckUrlParameter or at
 * the end of a pause, and then looks at the preferences and the log. Hand-picked texts are joined
 * by seeded random ones, judged by a separate statement of the rule. The rest covers what is
 * logged, repeated texts on a resume, a failing bridge and scene loads.
 */
#include <gtest/gtest.h>

#include <random>

#include "engine/core/World.h"
#include "engine/scene/Scene.h"
#include "game/launch/PrivacyTrackingConsentPrefs.h"
#include "game/launch/UrlParameterHandler.h"
#include "sdk/common/Services.h"
#include "sdk/native_bridge/LocalNativeBridge.h"
#include "support/TestWorld.h"

namespace {

using Prefs = Zu::Kesh::PrivacyTrackingConsentPrefs;
using Zu::Kesh::UrlParameterHandler;

class UrlParameterHandlerTest : public TestSupport::TestWorld {
  protected:
    // Members are initialised in the order written, which matters here: the bridge reference is
    // taken from sdk, and the handler is added once both exist.
    Sdk::Services sdk{world()};
    Sdk::LocalNativeBridge& bridge = sdk.ScriptNativeBridge({});
    UrlParameterHandler* handler = Make("UrlParameterHandler")->AddComponent<UrlParameterHandler>();

    // Applies `text` on a fresh store; what got stored (-1: nothing) and the log.
    struct Outcome {
        int approved;
        int settled;
    };
    // Each text gets a new handler, so nothing an earlier one remembers can affect the outcome.
    // Emptying the store first is what lets the default of -1 mean that nothing was written.
    Outcome Apply(const std::string& text) {
        world().prefs().DeleteAll();
        bridge.script().SetLaunchUrlText(text);
        Make("h")->AddComponent<UrlParameterHandler>()->CheckUrlParameter();
        return {world().prefs().GetInt(Prefs::TrackingApprovedPlayerPrefsKey, -1),
                world().prefs().GetInt(Prefs::ConsentDialogShownPlayerPrefsKey, -1)};
    }
};

TEST_F(UrlParameterHandlerTest, TheLastOptoutPairDecides) {
    struct Case {
        const char* text;
        int approved;  // -1: nothing stored
    };
    // Values and keys are compared as raw text, without trimming or decoding. "optout=1 " holds "1
    // " and "optout=%31" holds "%31", neither equal to "1", so both approve. In " optout=1" the
    // space belongs to the key, so no pair is found and nothing is stored.
    for (const Case& c : {
             Case{"optout=1", 0},
             Case{"optout=0", 1},
             Case{"optout=", 1},
             Case{"optout=yes", 1},
             Case{"optout=1&optout=0", 1},
             Case{"optout=0&optout=1", 0},
             Case{"a=b=c&optout=1", 0},
             Case{"optout", -1},
             Case{" optout=1", -1},
             Case{"optout=1 ", 1},
             Case{"OPTOUT=1", -1},
             Case{"optout=%31", 1},
             Case{"&&optout=1&&", 0},
             Case{"optout=1&optout=1=1", 0},  // the malformed later piece is skipped
             Case{"x=1&y=2", -1},
             Case{"", -1},
             Case{" \t\n ", -1},
         }) {
        SCOPED_TRACE(c.text);
        Outcome o = Apply(c.text);
        EXPECT_EQ(o.approved, c.approved);
        // The settled flag is written together with an answer, and stays absent when there is
        // none.
        EXPECT_EQ(o.settled, c.approved == -1 ? -1 : 1);
    }
}

// The rule, written apart from the handler's code: split at "&", keep pieces with one "=".
std::optional<std::string> Expected(const std::string& text) {
    std::optional<std::string> value;
    std::string piece;
    // The index runs one past the last character so that the final piece, which has no "&" after
    // it, is closed too.
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != '&') {
            piece += text[i];
            continue;
        }
        // The 7 is the length of "optout=". Each match overwrites the one before, so the last
        // wins: in "optout=0&optout=1" the value is first "0", then "1".
        if (std::count(piece.begin(), piece.end(), '=') == 1 && piece.rfind("optout=", 0) == 0)
            value = piece.substr(7);
        piece.clear();
    }
    return value;
}

TEST_F(UrlParameterHandlerTest, SeededRandomTextsNeverThrowAndFollowTheRule) {
    // Besides the parts of a valid pair there are controls, a two-byte UTF-8 character, a lone
    // 0xff that is not valid UTF-8 and an encoded "&" that must not split.
    const std::vector<std::string> atoms = {"&",  "=",    "optout", "1",        "0",    " ",   "\t",
                                            "\n", "\x01", "\x7f",   "\xc3\xa9", "\xff", "%26", "a"};
    // The fixed seed makes each run produce the same texts, so a failing round can be repeated.
    std::mt19937 rng(20261226);
    for (int round = 0; round < 400; ++round) {
        std::string text;
        // Every 50th round, starting with the first, may reach 19999 atoms; the others stay
        // between 0 and 11.
        size_t length = rng() % (round % 50 == 0 ? 20000 : 12);
        for (size_t i = 0; i < length; ++i) text += atoms[rng() % atoms.size()];
        SCOPED_TRACE(round);
        std::optional<std::string> expected = Expected(text);
        EXPECT_EQ(UrlParameterHandler::FindOptout(text), expected);
        Outcome o{};
        EXPECT_NO_THROW(o = Apply(text));
        bool blank = text.find_first_not_of(" \t\n\v\f\r") == std::string::npos;
        if (!expected || blank) {
            EXPECT_EQ(o.approved, -1);
        } else {
            EXPECT_EQ(o.approved, *expected == "1" ? 0 : 1);
        }
    }
}

// The newline must appear as the four characters \x0A, so URL text cannot break one log line into
// two. The line about the optout itself is written in both kinds of build.
TEST_F(UrlParameterHandlerTest, TheTextIsLoggedOnlyInDevelopmentBuildsWithControlsEscaped) {
    struct Case {
        bool dev;
        const char* shown;
    };
    for (const Case& c : {Case{true, "#ZuL: URLスキーム起動 : id=7\\x0A&optout=1"},
                          Case{false, "#ZuL: URLスキーム起動"}}) {
        SCOPED_TRACE(c.dev);
        world().log().Clear();
        world().platform().isDevelopmentBuild = c.dev;
        Apply("id=7\n&optout=1");
        EXPECT_EQ(world().log().lines().at(0).text, c.shown);
        EXPECT_EQ(Logged("id=7"), c.dev ? 1u : 0u);
        EXPECT_EQ(Logged("#ZuL: Optout"), 1u);
    }
}

// The handler compares the whole text with the one it last handled, not just the optout value. The
// second URL carries the same optout=1 as the first, yet it counts as new because of "from=mail"
// and replaces the toggle's answer.
TEST_F(UrlParameterHandlerTest, AResumeWithTheSameTextDoesNotUndoTheToggle) {
    bridge.script().SetLaunchUrlText("optout=1");
    handler->CheckUrlParameter();
    EXPECT_FALSE(Prefs::TrackingApproved());
    Prefs::ApproveTracking();  // the toggle
    world().Pause(true);
    world().Pause(false);
    EXPECT_TRUE(Prefs::TrackingApproved());
    bridge.script().SetLaunchUrlText("optout=1&from=mail");  // opened again through a new URL
    world().Pause(true);
    EXPECT_TRUE(Prefs::TrackingApproved());  // the start of a pause does nothing
    world().Pause(false);
    EXPECT_FALSE(Prefs::TrackingApproved());
}

// The same failure takes two routes: a direct call throws to its caller, while a resume turns it
// into one log line and lets the world carry on. Neither route stores an answer.
TEST_F(UrlParameterHandlerTest, AFailingBridgeReachesTheCallerAtLaunchAndIsLoggedOnAResume) {
    bridge.script().failingCalls.insert("zu.kesh.url.parameter.Handler#GetUrlParameter");
    EXPECT_THROW(handler->CheckUrlParameter(), Sdk::NativeCallError);
    EXPECT_EQ(bridge.openClasses(), 0);  // released anyway
    world().Pause(true);
    world().Pause(false);
    EXPECT_EQ(Logged("the launch URL could not be read"), 1u);
    EXPECT_FALSE(world().prefs().HasKey(Prefs::ConsentDialogShownPlayerPrefsKey));
}

TEST_F(UrlParameterHandlerTest, TheHandlerSurvivesSceneLoads) {
    // One frame is run before looking at which scene holds the handler.
    Step();
    EXPECT_EQ(handler->gameObject().scene()->name(), "DontDestroyOnLoad");
}

}  // namespace
