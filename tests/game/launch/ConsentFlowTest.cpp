// The launch from the launch scene to the next scene against a loopback tracking endpoint.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>

#include "engine/ui/Button.h"
#include "game/launch/LaunchHarness.h"
#include "game/launch/PrivacyTrackingConsent.h"
#include "game/launch/PrivacyTrackingConsentPrefs.h"
#include "game/launch/SpyPreferenceStore.h"
#include "sdk/ad_mediation/LocalAdMediation.h"
#include "sdk/common/EventLog.h"
#include "sdk/native_bridge/LocalNativeBridge.h"
#include "support/TempFolder.h"

namespace {

using LaunchTest::kTrackingPath;
using LaunchTest::Reply;
using Prefs = Zu::Kesh::PrivacyTrackingConsentPrefs;

// None presses nothing: the rows that use it expect no dialog, so there is nothing to answer.
enum class Press { None, Agree, Disagree };

// One row of the launch table. The defaults describe a launch whose request brings nothing to ask:
// one request, no dialog, tracking approved, question still open. A row names only what differs.
// Designated initializers must follow the order of declaration, so moving a field here means
// reordering the rows as well.
struct Case {
    const char* name;
    std::optional<Loopback::LocalServer::Reply> reply;  // none: the file the server holds
    // 0 is a real stored refusal, so "nothing stored" needs a value of its own; the test writes
    // the preference only from 0 up.
    int storedApproved = -1;                            // before the launch; -1: nothing stored
    bool storedSettled = false;
    std::string launchUrl;
    Press press = Press::None;
    // Expected:
    bool approved = true;
    // Settled does not mean that a dialog was shown: optout=1 in the launch URL settles the
    // question without one.
    bool settled = false;
    bool dialog = false;
    // Counts what reached the server. It stays 1 for the failing replies, so a failure is not
    // retried, and is 0 where the question is settled without asking.
    size_t requests = 1;
    // Text that must be logged exactly once. With null the log must hold no "tracking reply" at
    // all.
    const char* warning = nullptr;
    std::string outcome;  // the run's report of the request; empty: not checked
};

// The consent switches each adapter's Init leaves in the event log.
void ExpectAdaptersStarted(LaunchTest::Launch& l, bool optIn) {
    // Takes the latest call, since a later switch overrides an earlier one. When there was no call
    // it reports that and returns a null JSON value: calling back() on an empty vector would be
    // undefined, while a missing field of the null value compares unequal and fails the check as
    // well.
    auto last = [&](std::string_view sdk, std::string_view call) {
        auto calls = l.Calls(sdk, call);
        EXPECT_FALSE(calls.empty()) << sdk << " " << call;
        return calls.empty() ? nlohmann::ordered_json() : calls.back();
    };
    EXPECT_EQ(last("social", "set_auto_log_app_events_enabled")["enabled"], optIn);
    // Exactly one activation, whichever way the consent went.
    EXPECT_EQ(l.Calls("social", "activate_app").size(), 1u);
    EXPECT_EQ(last("product_analytics", "set_enabled_event_submission")["enabled"], optIn);
    // Only the check inside last() matters here, that the call was made at all; the result is
    // dropped.
    last("product_analytics", "initialize");
    // Here the name of the call carries the consent, not a field.
    last("attribution", optIn ? "opt_in" : "opt_out");
    last("attribution", "connect");
    // Two of the switches are worded as restrictions and take the opposite of optIn. With optIn
    // false, do_not_sell and limited are true while has_user_consent and enabled are false.
    EXPECT_EQ(last("ad_mediation", "set_do_not_sell")["do_not_sell"], !optIn);
    EXPECT_EQ(last("ad_mediation", "set_has_user_consent")["has_user_consent"], optIn);
    EXPECT_EQ(last("engine_analytics", "set_enabled")["enabled"], optIn);
    EXPECT_EQ(last("engine_analytics", "set_limit_user_tracking")["limited"], !optIn);
    EXPECT_EQ(l.world().log().Count(optIn ? "#ZuL : ApsOptIn" : "#ZuL : ApsOptOut"), 1u);
}

// A message of nothing but spaces of any kind opens no empty dialog.
TEST(ConsentFlow, AMessageCountsOnlyWithSomethingButUnicodeWhiteSpace) {
    // The cut sequence below is the first two of the three bytes of an ideographic space, and the
    // lone byte is the second of the two that make a no-break space. Both must count as text, so a
    // check that looks at single bytes instead of whole characters gets them wrong.
    struct Message {
        const char* message;
        bool has;
    } cases[] = {
        {"", false},
        {" \n\t\r\v\f", false},
        {"\u3000\u3000", false},   // ideographic spaces
        {"\u00a0 \u00a0", false},  // no-break spaces
        {"\u2003\u2028\u2029\u202f\u205f\u1680\u0085", false},
        {"\u3000\u540c\u610f\u3000", true},  // text between ideographic spaces
        {"\u200b", true},                    // a zero-width space is no white space to Unicode
        {"\xe3\x80", true},                  // a cut sequence is something, not nothing
        {"\xa0", true},                      // a lone continuation byte too
        {" a ", true},
    };
    for (const Message& c : cases) {
        Zu::ZuL::PrivacyTrackingConsent::TrackingResponse r;
        r.message = c.message;
        EXPECT_EQ(r.HasMessage(), c.has) << c.message;
    }
}

// Each row plays one whole launch: prepare the server, the stored answer and the launch URL,
// start, answer a dialog if one shows, then compare the preferences, requests, adapter calls and
// log.
TEST(ConsentFlow, FromTheLaunchSceneToTheNextScene) {
    using R = Loopback::LocalServer::Reply;
    // Rows without a reply get the file the server holds, which carries a message, as the "agree"
    // row shows by expecting a dialog. In the size rows, 70000 characters exceed 64 KiB (65536
    // bytes) even before the rest of the JSON is added. In the last row nothing is stored for the
    // approval, and it then reads as true.
    const std::vector<Case> cases = {
        {.name = "agree",
         .press = Press::Agree,
         .approved = true,
         .settled = true,
         .dialog = true,
         .outcome = "message"},
        {.name = "disagree",
         .press = Press::Disagree,
         .approved = false,
         .settled = true,
         .dialog = true},
        {.name = "blank message", .reply = R{.body = Reply(" \n\t ")}},
        {.name = "503",
         .reply = R{.status = 503, .body = Reply("ask")},
         .outcome = "failed: the server answered 503"},
        {.name = "no reply within 3 s",
         .reply = R{.body = Reply("ask"), .delaySeconds = 8},
         .outcome = "failed: no reply in time"},
        {.name = "not JSON",
         .reply = R{.body = "<html>ask</html>"},
         .warning = "tracking reply is not a JSON object"},
        {.name = "message not a string",
         .reply = R{.body = R"({"message": 7})"},
         .warning = "no string \"message\""},
        {.name = "over 64 KiB",
         .reply = R{.body = Reply(std::string(70000, 'x'))},
         .warning = "over 64 KiB"},
        // Cut off as it arrives: held whole, it would fill memory until the 3 s limit.
        {.name = "without end",
         .reply = R{.body = std::string(4096, ' '), .endless = true},
         .warning = "over 64 KiB"},
        {.name = "answered before",
         .storedApproved = 0,
         .storedSettled = true,
         .approved = false,
         .settled = true,
         .requests = 0},
        {.name = "optout=1",
         .launchUrl = "optout=1",
         .approved = false,
         .settled = true,
         .requests = 0},
        {.name = "settled without an answer",
         .storedSettled = true,
         .settled = true,
         .requests = 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder, server and launch for each row, so no stored answer, request count or log
        // line carries over. They are destroyed in reverse order: the launch goes before the
        // server it talks to and the folder it writes in.
        TestSupport::TempFolder folder;
        Loopback::LocalServer server;
        // The server must be listening before the Launch is made, because its constructor puts the
        // port into the tracking root. A failed ASSERT leaves the whole test, so the remaining
        // rows do not run.
        ASSERT_TRUE(server.Start(MARROWBY_RESOURCE_DIR "/server"));
        if (c.reply) server.Script(kTrackingPath, *c.reply);
        LaunchTest::Launch l(folder.path(), server);
        // Stored answers go in after the Launch has built its world and before Start, so that the
        // launch finds them as if an earlier run had left them.
        if (c.storedApproved >= 0)
            l.world().prefs().SetInt(Prefs::TrackingApprovedPlayerPrefsKey, c.storedApproved);
        if (c.storedSettled) Prefs::ActivateConsentDialogShown();
        l.sdk().ScriptNativeBridge({}).script().SetLaunchUrlText(c.launchUrl);

        // Returns at the dialog if one comes up, otherwise once the next scene has loaded or 20 s
        // of game time have passed.
        l.Start();
        EXPECT_EQ(l.dialog() != nullptr, c.dialog);
        if (auto* d = l.dialog()) {
            // The dialog holds the launch back: the next scene must not load before an answer.
            EXPECT_FALSE(l.nextLoaded());
            EXPECT_FALSE(Prefs::ConsentDialogShown());  // not before the answer
            if (c.press == Press::Agree) d->OnAgree();
            if (c.press == Press::Disagree) d->OnDisagree();
            // Run, unlike Start, does not stop at a dialog. The answered one may still be up, and
            // Start's condition would end the stepping at once.
            l.Run();
        }
        EXPECT_TRUE(l.nextLoaded());
        EXPECT_EQ(Prefs::TrackingApproved(), c.approved);
        EXPECT_EQ(Prefs::ConsentDialogShown(), c.settled);
        EXPECT_EQ(server.RequestCount(kTrackingPath), c.requests);
        ExpectAdaptersStarted(l, c.approved);
        if (c.warning) {
            EXPECT_EQ(l.world().log().Count(c.warning), 1u);
            EXPECT_EQ(l.world().log().Count("<html>"), 0u);  // the body is not echoed
        } else {
            // Covers the 503 and the timeout too: they leave no such line in the log and show up
            // only in trackingOutcome() below.
            EXPECT_EQ(l.world().log().Count("tracking reply"), 0u);  // a failure stays silent
        }
        // Controller() hands out a more general type; the outcome of the request is read from the
        // concrete class.
        auto flow = std::dynamic_pointer_cast<Zu::ZuL::PrivacyTrackingConsent>(
            Zu::ZuL::PrivacyTrackingConsent::Controller());
        ASSERT_NE(flow, nullptr);
        if (!c.outcome.empty()) {
            EXPECT_EQ(flow->trackingOutcome(), c.outcome);
        }
    }
}

// Both launches share one folder, so the second reads what the first stored, and one server, so
// its count covers both.
TEST(ConsentFlow, AFirstLaunchAnswersTheDialogAndTheNextSendsNoRequest) {
    TestSupport::TempFolder folder;
    Loopback::LocalServer server;
    ASSERT_TRUE(server.Start(MARROWBY_RESOURCE_DIR "/server"));
    {
        // The inner block ends the first launch before the second opens the same folder, as a real
        // restart would.
        LaunchTest::Launch first(folder.path(), server);
        first.Start();
        ASSERT_NE(first.dialog(), nullptr);
        first.dialog()->OnDisagree();
        first.Run();
        ASSERT_TRUE(first.nextLoaded());
    }
    LaunchTest::Launch next(folder.path(), server);
    next.Start();
    EXPECT_TRUE(next.nextLoaded());
    EXPECT_EQ(next.dialog(), nullptr);
    // The one request is the first launch's; the second finds the question settled and asks
    // nothing.
    EXPECT_EQ(server.RequestCount(kTrackingPath), 1u);
    ExpectAdaptersStarted(next, false);
}

// A kill between the two writes must leave the question open, never settled on a default.
TEST(ConsentFlow, TheAnswerIsDurableBeforeTheQuestionIsSettled) {
    struct WriteCase {
        const char* name;
        std::string launchUrl;
        // The expected calls on the store, in order. The save between the two values is the point:
        // with a single save at the end, both would become durable together and nothing would fix
        // which comes first.
        std::vector<std::string> writes;
    };
    // Both ways to refuse, by the dialog and by the launch URL, must write in the same order.
    for (const WriteCase& c :
         {WriteCase{"dialog", "", {"57a7=0", "save", "6798=1", "save"}},
          WriteCase{"launch URL", "optout=1", {"57a7=0", "save", "6798=1", "save"}}}) {
        SCOPED_TRACE(c.name);
        TestSupport::TempFolder folder;
        Loopback::LocalServer server;
        ASSERT_TRUE(server.Start(MARROWBY_RESOURCE_DIR "/server"));
        LaunchTest::Launch l(folder.path(), server);
        std::vector<std::string> writes;
        // The spy replaces the store before Start, so it records every write of the launch from
        // the beginning.
        l.world().SetPreferenceStore(std::make_unique<LaunchTest::SpyStore>(writes));
        l.sdk().ScriptNativeBridge({}).script().SetLaunchUrlText(c.launchUrl);
        l.Start();
        // The launch URL row shows no dialog, so there the refusal comes from the URL alone.
        if (auto* d = l.dialog()) d->OnDisagree();
        l.Run();
        ASSERT_TRUE(l.nextLoaded());
        // Compares the whole sequence, so an extra write, a missing save or a changed order fails.
        EXPECT_EQ(writes, c.writes);
    }
}

TEST(ConsentFlow, ADialogPressedTwiceInOneStepTakesTheLastPress) {
    TestSupport::TempFolder folder;
    Loopback::LocalServer server;
    ASSERT_TRUE(server.Start(MARROWBY_RESOURCE_DIR "/server"));
    LaunchTest::Launch l(folder.path(), server);
    l.Start();
    ASSERT_NE(l.dialog(), nullptr);
    // No step runs between the two presses, so the launch has not acted on the first when the
    // second arrives.
    l.dialog()->OnAgree();
    l.dialog()->OnDisagree();
    l.Run();
    EXPECT_FALSE(Prefs::TrackingApproved());
}

TEST(ConsentFlow, TheDialogCarriesTheDeveloperTextsAndStaysUpUntilTheSceneGoes) {
    TestSupport::TempFolder folder;
    Loopback::LocalServer server;
    ASSERT_TRUE(server.Start(MARROWBY_RESOURCE_DIR "/server"));
    // The placeholder stands twice to show that every occurrence is replaced, not just the first.
    server.Script(kTrackingPath, {.body = Reply("%D_NAME% asks; %D_NAME% again")});
    LaunchTest::Launch l(folder.path(), server);
    // Set before Start, because the dialog takes its button captions from the system language
    // while the launch runs.
    l.world().platform().systemLanguage = "Japanese";
    l.sdk().ScriptAdMediation({.initDelay = 1.0});  // the launch waits for its start
    l.Start();
    ASSERT_NE(l.dialog(), nullptr);
    auto* root = &l.dialog()->gameObject();
    auto text = [&](const char* path) {
        return root->FindChild(path)->GetComponent<Engine::RichLabel>()->text;
    };
    EXPECT_EQ(text("Frame/Message"), "Marrowby Games asks; Marrowby Games again");
    EXPECT_NE(text("Frame/Developer").find("<link=https://marrowby.example/terms>"),
              std::string::npos);
    EXPECT_EQ(text("Frame/Agree/Caption"), "同意する");
    EXPECT_EQ(text("Frame/Disagree/Caption"), "同意しない");
    // The template's button binding reaches the dialog.
    root->FindChild("Frame/Agree")->GetComponent<Engine::Button>()->Click();
    // 0.3 s is three frames, well inside the 1.0 s that ad mediation takes to start. The answer
    // must be stored by then, while the launch is still waiting.
    l.Steps(0.3);
    EXPECT_TRUE(Prefs::ConsentDialogShown());
    EXPECT_NE(l.dialog(), nullptr);  // still up while the adapters start
    l.Run();
    EXPECT_TRUE(l.nextLoaded());
    EXPECT_TRUE(Prefs::TrackingApproved());
}

TEST(ConsentFlow, ATemplateWithoutADialogLogsOnceAndTheLaunchGoesOn) {
    TestSupport::TempFolder folder;
    Loopback::LocalServer server;
    ASSERT_TRUE(server.Start(MARROWBY_RESOURCE_DIR "/server"));
    // This launch scene names a dialog template that lacks the dialog component, although the
    // server's reply has a message to show.
    LaunchTest::Launch l(folder.path(), server, "test_launch/LaunchNoDialog");
    l.Start();
    EXPECT_TRUE(l.nextLoaded());
    EXPECT_EQ(l.world().log().Count("has no IDialog"), 1u);
    // Nobody was asked, so the approval keeps its default of true and the question stays open.
    EXPECT_TRUE(Prefs::TrackingApproved());
    EXPECT_FALSE(Prefs::ConsentDialogShown());  // asked again next time
}

}  // namespace
