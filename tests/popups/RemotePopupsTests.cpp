/*
 * Exercises the remote popups from their JSON configuration to what opens on screen: which
 * conditions hold at which session, game or play time, in what order popups of one moment open,
 * and how an interstitial waits for them. A typical test writes the configuration, says which
 * popups each scene makes, builds the managers, loads scenes and raises moments, then compares the
 * list of opened ids. The configuration and the stored counters have to be in place before the
 * managers are made. A new run keeps the store and rebuilds the objects, which is how counters are
 * followed over several sessions.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Time.h"
#include "platform/device/LocalClock.h"
#include "platform/prefs/PlayerPrefs.h"
#include "popups/ButtonForceOpenRemoteConfigPopup.h"
#include "popups/EnableObjectsIfRemotePopup.h"
#include "tests/popups/RemotePopupsFixture.h"

using namespace Engine;
using Quillfen::RemoteConfigPopupsManager;
using Testing::RemotePopupsTest;

namespace {

// Builds a document with one popup and one condition. Both texts are pasted in as they are, so the
// id must need no escaping and the condition must be a complete JSON object.
std::string OneEntry(const std::string& id, const std::string& condition) {
    return R"({"popups": [{"name": ")" + id + R"(", "anyConditions": [)" + condition + "]}]}";
}

}  // namespace

// ---- the numbers of the conditions ----

TEST_F(RemotePopupsTest, SessionConditionsHoldAtTheirSessionsOnly) {
    struct Case {
        const char* condition;
        std::vector<int> sessions;  // of sessions 1 to 8
    };
    // A step of 0 and a missing step both mean one single session. With a step of 2 the condition
    // holds at 3, 5 and 7. A count of -1 lifts the limit altogether, and the step of 4 beside it
    // then changes nothing.
    const Case cases[] = {
        {R"({"game_moment": "start_app", "session_count": 3, "session_step": 0})", {3}},
        {R"({"game_moment": "start_app", "session_count": 3})", {3}},
        {R"({"game_moment": "start_app", "session_count": 3, "session_step": 2})", {3, 5, 7}},
        {R"({"game_moment": "start_app", "session_count": -1, "session_step": 4})", {1, 2, 3, 4, 5, 6, 7, 8}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.condition);
        // Ending the run saves its counters, so it has to come before the store is emptied; the
        // other way round, the last case's session count would be written back.
        EndRun();
        PlayerPrefs::DeleteAll();
        WriteBuiltIn(OneEntry("p", c.condition));
        scenePopups["Menu"] = {{"p", 1}};
        std::vector<int> shown;
        for (int session = 1; session <= 8; ++session) {
            // The store stays, so each round is one session later. The list of opened ids is
            // cleared as well, so an entry in it below belongs to this session.
            NewRun();
            // The session counts on arrival in the target scene "Menu", not here; the start scene
            // is loaded first, as in a real launch.
            Load("Splash");
            Load("Menu");
            EXPECT_EQ(remote->sessionCount(), session);
            if (!opened.empty()) shown.push_back(session);
        }
        EXPECT_EQ(shown, c.sessions);
    }
}

TEST_F(RemotePopupsTest, GamesConditionHoldsAtTheThirdEighthAndThirteenthGame) {
    WriteBuiltIn(OneEntry("p", R"({"game_moment": "game_finish", "games_played": 3, "games_step": 5})"));
    RegisterScenes();
    scenePopups["Game"] = {{"p", 1}};
    MakeManagers();
    Load("Game");
    std::vector<int> shown;
    // The condition holds at 3, then at 3 + 5 = 8 and 8 + 5 = 13. The fourteenth game shows that
    // it stops holding right after 13.
    for (int game = 1; game <= 14; ++game) {
        remote->GameFinished(1);
        if (!opened.empty()) shown.push_back(game);
        opened.clear();
        // An open popup would get in the way of the next game's check; in games where nothing
        // opened this does nothing.
        CloseTop();
    }
    EXPECT_EQ(shown, (std::vector<int>{3, 8, 13}));
    EXPECT_EQ(ShownRecords(), (std::vector<std::string>{"p@game_finish", "p@game_finish", "p@game_finish"}));
    NewRun();
    // The new run has played no game, so 14 can come from the store alone.
    EXPECT_EQ(remote->gamesPlayedCount(), 14);  // saved when the app quit
}

TEST_F(RemotePopupsTest, PlayTimeConditionHoldsFromThreeHundredSecondsOfFocus) {
    // Starting at 240 s leaves 60 s to the limit of 5 minutes: 30 s make 270, the 100 s without
    // focus add nothing, 29.9 s make 299.9, just short of it, and the last 0.2 s make 300.1.
    PlayerPrefs::SetFloat(RemoteConfigPopupsManager::PP_sessionTotalSeconds, 240);
    WriteBuiltIn(OneEntry("p", R"({"game_moment": "game_finish", "time_minutes": 5})"));
    RegisterScenes();
    scenePopups["Game"] = {{"p", 1}};
    MakeManagers();
    Load("Game");
    h.RunSeconds(30);
    Application::SetFocused(false);  // out of focus nothing counts
    h.RunSeconds(100);
    Application::SetFocused(true);
    h.RunSeconds(29.9f);
    remote->GameFinished(1);
    EXPECT_TRUE(opened.empty()) << remote->sessionTotalSeconds();
    h.RunSeconds(0.2f);
    remote->GameFinished(1);
    EXPECT_EQ(opened, (std::vector<std::string>{"p"}));
}

// A change of the device's date and time (by hand, or daylight saving) moves no play time.
TEST_F(RemotePopupsTest, PlayTimeIsMeasuredOnAClockThatClockChangesCannotMove) {
    WriteBuiltIn(R"({"popups": []})");
    PlayerPrefs::SetFloat(RemoteConfigPopupsManager::PP_sessionTotalSeconds, 100);
    MakeManagers();
    h.Step();
    h.RunSeconds(10);
    LocalClock::Shift(-3600);  // an hour back
    h.RunSeconds(10);
    // 100 stored + 10 before the shift + 10 after it = 120; on the device's clock the hour back
    // would have made the total far smaller.
    EXPECT_NEAR(remote->sessionTotalSeconds(), 120, 0.1);
    Application::SetFocused(false);
    // Losing focus writes the total to the store, so the time played so far does not depend on a
    // later quit.
    EXPECT_NEAR(PlayerPrefs::GetFloat(RemoteConfigPopupsManager::PP_sessionTotalSeconds), 120, 0.1);
    LocalClock::Shift(+7200);
    h.RunSeconds(50);
    Application::SetFocused(true);
    h.RunSeconds(5);
    LocalClock::Shift(-86400);
    World::Get().SendApplicationQuit();
    // The 50 s without focus are left out and the 5 s after it are added, which gives 125. The
    // shift of a day just before the quit must not show in the value saved.
    EXPECT_NEAR(PlayerPrefs::GetFloat(RemoteConfigPopupsManager::PP_sessionTotalSeconds), 125, 0.1);
    EXPECT_EQ(PlayerPrefs::PendingWrites(), 0u);
}

// ---- priority order and the queue ----

TEST_F(RemotePopupsTest, PopupsOfOneMomentOpenOneAfterAnotherHighestPriorityFirst) {
    // A condition with a moment and no numbers holds each time that moment comes.
    const std::string atEveryFinish = R"({"game_moment": "game_finish"})";
    WriteBuiltIn(R"({"popups": [{"name": "low", "anyConditions": [)" + atEveryFinish + R"(]},
                                {"name": "high", "anyConditions": [)" + atEveryFinish + R"(]},
                                {"name": "twin", "anyConditions": [)" + atEveryFinish + R"(]}]})");
    RegisterScenes();
    // "twin" has the priority of "low" and subscribed after it: only "low" of the two is queued.
    scenePopups["Game"] = {{"low", 5}, {"high", 10}, {"twin", 5}};
    for (bool enqueue : {true, false}) {
        SCOPED_TRACE(enqueue ? "enqueued" : "only the first");
        auto settings = Settings();
        settings.enqueuePopups = enqueue;
        NewRun(settings);
        Load("Game");
        remote->GameFinished(1);
        // "low" is registered first, yet "high" opens: priority decides, and "low" has to wait for
        // the close.
        EXPECT_EQ(opened, (std::vector<std::string>{"high"}));
        CloseTop();
        // The next popup opens inside the close itself, with no frame in between. Without the
        // queue, the popups that did not open are dropped rather than kept for later.
        EXPECT_EQ(opened, enqueue ? (std::vector<std::string>{"high", "low"}) : (std::vector<std::string>{"high"}));
        CloseTop();
        EXPECT_EQ(stack->openPopupCount(), 0);
        // The second close ends the wait: "twin" does not follow "low", so the count stays at two
        // with the queue and at one without it.
        EXPECT_EQ(opened.size(), enqueue ? 2u : 1u);
    }
}

TEST_F(RemotePopupsTest, AMomentWhileAQueuedPopupIsOpenOpensItsPopupAboveAndEndsTheWait) {
    // "b" asks for game 99 at a finish, so the first game opens "a" alone, and "b" is left to the
    // return to the menu.
    WriteBuiltIn(R"({"popups": [{"name": "a", "anyConditions": [{"game_moment": "game_finish"}]},
                                {"name": "b", "anyConditions": [{"game_moment": "back_to_menu"}, {"game_moment": "game_finish", "games_played": 99}]}]})");
    RegisterScenes();
    scenePopups["Game"] = {{"a", 1}, {"b", 2}};
    MakeManagers();
    Load("Game");
    remote->GameFinished(1);
    EXPECT_EQ(opened, (std::vector<std::string>{"a"}));
    remote->BackToMenu();  // "a" is still open and nothing waits
    EXPECT_EQ(opened, (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(PopupOf("b")->IsOnTop());
    // Closes "b" and then "a". Neither close may bring up another popup, as the count below
    // checks.
    CloseTop();
    CloseTop();
    EXPECT_EQ(opened.size(), 2u);
    // A popup's entries: each moment subscribed once, the first entry of a moment that holds.
    remote->GameFinished(1);
    EXPECT_EQ(opened, (std::vector<std::string>{"a", "b", "a"}));
}

// A popup destroyed while the queue waits for it to close counts as closed.
TEST_F(RemotePopupsTest, APopupThatGoesWithItsSceneLetsTheQueueGoOn) {
    WriteBuiltIn(R"({"popups": [{"name": "game", "anyConditions": [{"game_moment": "game_finish"}]},
                                {"name": "kept", "anyConditions": [{"game_moment": "game_finish"}]}]})");
    RegisterScenes();
    scenePopups["Game"] = {{"game", 10}};
    MakeManagers();
    // Made by the test and not by a scene, then marked persistent, so it outlives the load that
    // destroys "game".
    auto& kept = MakePopup("kept", 1);  // lives on across scenes
    World::Get().DontDestroyOnLoad(kept.gameObject());
    Load("Game");
    remote->GameFinished(1);
    EXPECT_EQ(opened, (std::vector<std::string>{"game"}));
    Load("Menu");
    // Nobody closed "game": its destruction with the scene is what lets the waiting "kept" open.
    EXPECT_EQ(opened, (std::vector<std::string>{"game", "kept"}));
    EXPECT_TRUE(kept.popup()->IsOnTop());
    // One popup is left, so the destroyed one has also given up its place in the stack.
    EXPECT_EQ(stack->openPopupCount(), 1);
}

TEST_F(RemotePopupsTest, APopupDestroyedOutsideASceneChangeLeavesTheStackAtOnce) {
    WriteBuiltIn(R"({"popups": []})");
    MakeManagers();
    auto& under = MakePopup("under", 1);
    auto& over = MakePopup("over", 1);
    under.popup()->Open();
    over.popup()->Open();
    // Two things are pending from here: "under" is marked closed but still on the stack, and it
    // depends on "over" to go away.
    under.popup()->Close();  // pending: "over" covers it
    World::Get().Destroy(over.gameObject());
    h.Step(2);
    EXPECT_EQ(stack->openPopupCount(), 0);  // uncovered, "under" finished its close
    // The logged count of 1 is taken just after "over" is dropped, while "under" is still there;
    // its pending close then brings the count to 0.
    EXPECT_TRUE(h.Log().Contains("[PopupManager.RemoveDestroyed] Remote_over; stack count = 1"));
}

// ---- moments of scene changes ----

TEST_F(RemotePopupsTest, SessionCountsOnTheFirstArrivalInTheTargetSceneAndReturnsRaiseBackToMenu) {
    WriteBuiltIn(R"({"popups": [{"name": "hello", "anyConditions": [{"game_moment": "start_app"}]},
                                {"name": "back", "anyConditions": [{"game_moment": "back_to_menu"}]}]})");
    RegisterScenes();
    scenePopups["Menu"] = {{"hello", 1}, {"back", 2}};
    MakeManagers();
    Load("Splash");
    Load("Menu");  // the session's arrival: start_app, not back_to_menu
    // "back" has the higher priority and would have opened too if this arrival had also raised
    // back_to_menu.
    EXPECT_EQ(opened, (std::vector<std::string>{"hello"}));
    EXPECT_TRUE(h.Log().Contains("[RemoteConfigPopupsManager.OnSceneChanged] prev = Splash; current = Menu"));
    Load("Game");
    Load("Menu");
    EXPECT_EQ(opened, (std::vector<std::string>{"hello", "back"}));
    // Each record pairs the popup with the moment that opened it, so a popup opened by the wrong
    // moment would show here even with the right ids in `opened`.
    EXPECT_EQ(ShownRecords(), (std::vector<std::string>{"hello@start_app", "back@back_to_menu"}));
    auto settings = Settings();
    // The same route as before, with "Game" now ignored: the way back from it must raise no
    // back_to_menu.
    settings.ignoredSceneNames = {"Game"};
    NewRun(settings);
    Load("Menu");
    Load("Game");
    Load("Menu");  // coming from an ignored scene
    // The list was cleared by the new run, so "hello" is this session's own arrival and "back" is
    // missing on purpose.
    EXPECT_EQ(opened, (std::vector<std::string>{"hello"}));
}

// ---- the interstitial held back ----

TEST_F(RemotePopupsTest, BeforeAnInterstitialItsPopupsComeFirstThenTheAdThenTheCaller) {
    WriteBuiltIn(R"({"popups": [{"name": "notice", "anyConditions": [{"game_moment": "before_ad", "games_played": 1}]},
                                {"name": "thanks", "anyConditions": [{"game_moment": "after_ad"}]}]})");
    RegisterScenes();
    scenePopups["Game"] = {{"notice", 1}, {"thanks", 1}};
    // The ads manager is needed here, with an interstitial that counts its shows and stays up
    // until the test closes it.
    MakeManagers(Settings(), false, true);
    Load("Game");
    // Everything below assumes that an ad is due; without one, the caller would be let through at
    // once and the order could not be seen.
    ASSERT_TRUE(ads->WillInterstitialBeShown());
    // Each caller adds a line when it runs; the first also notes whether "thanks" is already open,
    // which fixes the order of the moment and the caller.
    std::vector<std::string> calls;

    // No popup met (no game played yet): the interstitial at once, the caller when it closes.
    remote->BeforeInterstitial([&] { calls.push_back("caller, thanks " + std::to_string(PopupOf("thanks")->isOpen())); });
    EXPECT_EQ(interstitial->shows, 1);
    EXPECT_TRUE(opened.empty());
    // Plays the part of the player closing the ad: after_ad is raised and opens "thanks", and then
    // the held caller runs.
    ads->InterstitialOnClosedEvent({});
    // after_ad comes before the caller
    EXPECT_EQ(calls, (std::vector<std::string>{"caller, thanks 1"}));
    CloseTop();
    h.Step();  // the pause between full-screen ads (none here) counts from the close

    // A popup met: the interstitial waits for its close.
    remote->GameFinished(1);
    remote->BeforeInterstitial([&] { calls.push_back("second caller"); });
    // The finished game brings the count to 1, which "notice" asks for, so this time a popup
    // stands before the ad.
    EXPECT_EQ(opened, (std::vector<std::string>{"thanks", "notice"}));
    EXPECT_EQ(interstitial->shows, 1);
    // Three seconds with the popup still up show that the ad waits for the close and not for a
    // timer.
    h.RunSeconds(3);
    EXPECT_EQ(interstitial->shows, 1);
    CloseTop();
    // The close shows the ad at once, while the second caller goes on waiting for the end of that
    // ad.
    EXPECT_EQ(interstitial->shows, 2);
    EXPECT_EQ(calls.size(), 1u);
    ads->InterstitialOnClosedEvent({});
    EXPECT_EQ(calls.back(), "second caller");
    CloseTop();  // "thanks" again, after the second ad

    // No interstitial due: the caller at once and no moment.
    interstitial->loaded = false;
    opened.clear();
    remote->BeforeInterstitial([&] { calls.push_back("third caller"); });
    EXPECT_EQ(calls.back(), "third caller");
    // Without an ad neither before_ad nor after_ad is raised, although both popups would meet
    // their conditions now.
    EXPECT_TRUE(opened.empty());
}

TEST_F(RemotePopupsTest, AHeldInterstitialThatDoesNotShowLetsTheCallerGoOn) {
    WriteBuiltIn(R"({"popups": [{"name": "notice", "anyConditions": [{"game_moment": "before_ad"}]}]})");
    RegisterScenes();
    scenePopups["Game"] = {{"notice", 1}};
    MakeManagers(Settings(), false, true);
    Load("Game");
    int calls = 0;
    // "notice" opens and holds the ad back, so the caller has not run yet.
    remote->BeforeInterstitial([&] { ++calls; });
    interstitial->loaded = false;  // gone while the popup was up
    CloseTop();
    // The ad can no longer be shown when the popup closes, and the caller must still go on;
    // otherwise the game would be stuck behind an ad that does not come.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(interstitial->shows, 0);

    // Shown, then failing without a close.
    interstitial->loaded = true;
    remote->BeforeInterstitial([&] { ++calls; });
    CloseTop();
    EXPECT_EQ(interstitial->shows, 1);
    // The test reports the failure itself, so it can first check that the show was really asked
    // for.
    ads->InterstitialOnFailedToShowEvent({});
    h.Step(2);
    EXPECT_EQ(calls, 2);
    ads->InterstitialOnClosedEvent({});  // a late close calls nobody twice
    // The caller is dropped once it has run, so a close that follows the failure finds nobody left
    // to call.
    EXPECT_EQ(calls, 2);
}

// ---- forced opens and objects shown by the configuration ----

TEST_F(RemotePopupsTest, ForcedOpensAndObjectsThatFollowTheConfiguration) {
    // "star" has an entry without conditions: no moment opens it, but the configuration knows the
    // id. "moon" has no entry at all.
    WriteBuiltIn(R"({"popups": [{"name": "star"}]})");
    RegisterScenes();
    MakeManagers();
    auto& shownIfStar = h.Create("ShownIfStar");
    auto& hiddenIfStar = h.Create("HiddenIfStar");
    auto& shownIfMoon = h.Create("ShownIfMoon");
    // Starts hidden, so that finding it active later proves that the switch turned it on. The
    // other two objects start active and must be turned off.
    shownIfStar.SetActive(false);
    h.Create("Switch").AddComponent<Quillfen::EnableObjectsIfRemotePopup>("star", std::vector<GameObject*>{&shownIfStar}, std::vector<GameObject*>{&hiddenIfStar});
    h.Create("MoonSwitch").AddComponent<Quillfen::EnableObjectsIfRemotePopup>("moon", std::vector<GameObject*>{&shownIfMoon}, std::vector<GameObject*>{});
    MakePopup("star", 1);
    auto& buttonObject = h.Create("Button");
    auto& button = buttonObject.AddComponent<Button>();
    buttonObject.AddComponent<Quillfen::ButtonForceOpenRemoteConfigPopup>(&button, "star");
    h.Step();
    EXPECT_TRUE(shownIfStar.activeSelf());
    EXPECT_FALSE(hiddenIfStar.activeSelf());
    // An id missing from the configuration hides the objects meant to be shown with it; they are
    // not left as they were.
    EXPECT_FALSE(shownIfMoon.activeSelf());

    button.Click();
    EXPECT_EQ(opened, (std::vector<std::string>{"star"}));
    // The second click finds the popup open: it logs that and opens nothing again.
    button.Click();
    EXPECT_TRUE(h.Log().Contains("[RemoteConfigPopupsManager.ForceOpenPOpupWithId] Popup with id 'star' is already open."));
    remote->ForceOpenPopupWithId("moon");
    EXPECT_TRUE(h.Log().Contains("[RemoteConfigPopupsManager.ForceOpenPOpupWithId] Popup with id 'moon' not found."));
    EXPECT_TRUE(ShownRecords().empty());  // a forced open is no moment
}

// ---- where the configuration comes from, and bad documents ----

TEST_F(RemotePopupsTest, RemoteValueFirstThenTheBuiltInResourceThenNothing) {
    WriteBuiltIn(OneEntry("builtin", R"({"game_moment": "game_finish"})"));
    struct Case {
        const char* name;
        std::string remote;  // the remote value "popups" ("" : none)
        bool builtIn;        // the resource is there
        const char* expectedId;
        std::vector<const char*> lines;
    };
    // Each case names the document expected to win and the log lines on the way there. The
    // unreadable one is a valid JSON text whose content is no JSON, so the remote file itself can
    // still be read and the failure falls on the value "popups".
    const Case cases[] = {
        {"a remote document", OneEntry("remote", R"({"game_moment": "game_finish"})"), true, "remote", {}},
        {"no remote value", "", true, "builtin", {"[RemoteConfigPopUpsManager] popups couldn't be loaded. Loading DEFAULT json."}},
        {"an unreadable remote document", "\"{not json\"", true, "builtin",
         {"[RemoteConfigPopUpsManager] ERROR: JSON can't be read.", "[RemoteConfigPopUpsManager] popups couldn't be loaded. Loading DEFAULT json."}},
        {"a document without a popups list", R"({"popup": []})", true, "builtin", {"[RemoteConfigPopUpsManager] ERROR: JSON can't be read."}},
        {"nothing readable", "", false, nullptr, {"[RemoteConfigPopUpsManager] ERROR: PopUp_Conditions_DEFAULT_android not found."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The log is checked for lines that must appear in this case, so those of the case before
        // have to go first.
        h.Log().Clear();
        std::filesystem::remove(dir / "resources" / "PopUp_Conditions_DEFAULT_android.json");
        if (c.builtIn) WriteBuiltIn(OneEntry("builtin", R"({"game_moment": "game_finish"})"));
        WriteRemote(c.remote.empty() ? "\"\"" : c.remote);
        World::Reset();
        opened.clear();
        RegisterScenes();
        // Both ids exist in the scene and each document names one of them, so the popup that opens
        // tells which document was used.
        scenePopups["Game"] = {{"remote", 1}, {"builtin", 2}};
        MakeManagers(Settings(), true);
        Load("Game");
        ASSERT_TRUE(StepUntil([&] { return remote->isPopUpInfoReady(); }));
        h.Step();
        EXPECT_TRUE(h.Log().Contains("[RemoteConfigPopupsManager.Initialize]"));
        for (const char* line : c.lines) EXPECT_TRUE(h.Log().Contains(line)) << line;
        remote->GameFinished(1);
        if (c.expectedId)
            EXPECT_EQ(opened, (std::vector<std::string>{c.expectedId}));
        else
            EXPECT_TRUE(opened.empty());
    }
}

TEST_F(RemotePopupsTest, BadEntriesAreSkippedWithAWarningAndTheRestWorks) {
    WriteBuiltIn(R"({"popups": [
        {"anyConditions": [{"game_moment": "game_finish"}]},
        {"name": 7, "anyConditions": [{"game_moment": "game_finish"}]},
        {"name": "", "anyConditions": [{"game_moment": "game_finish"}]},
        {"name": "listless", "anyConditions": {"game_moment": "game_finish"}},
        "not an entry",
        {"name": "good", "anyConditions": [
            {"game_moment": "game_finish", "games_step": -3},
            {"game_moment": "game_finish", "session_count": "three"},
            {"game_moment": "game_finish", "games_played": 1.5},
            {"game_moment": 1},
            {"game_moment": "Game_Finish"},
            {"game_moment": "none"},
            {"game_moment": "Count"},
            {"game_moment": "game_finish", "games_played": 2}]},
        {"name": "good", "anyConditions": [{"game_moment": "game_finish"}]},
        {"name": "extra", "unknown": true, "anyConditions": [{"game_moment": "game_finish", "games_played": 1, "colour": "red"}]}
    ]})");
    RegisterScenes();
    // "listless" has the highest priority, so it would open first if its broken entry were
    // accepted.
    scenePopups["Game"] = {{"good", 2}, {"extra", 1}, {"listless", 3}};
    MakeManagers();
    Load("Game");
    // The key in each warning is the position in the document, counted from 0, so a skipped entry
    // does not shift the numbers of those after it.
    const char* warnings[] = {
        "key 'popups[0]' has no 'name'; skipped",
        "key 'popups[1]' has 'name' of the wrong type (an integer where a text is expected); skipped",
        "key 'popups[2]' has an empty 'name'; skipped",
        "key 'popups[3]' has 'anyConditions' of the wrong type (an object where a list is expected); skipped",
        "key 'popups[4]' has the wrong type (a text where an object is expected); skipped",
        "key 'popups[5].anyConditions[0]' has 'games_step' = -3, below -1; skipped",
        "key 'popups[5].anyConditions[1]' has 'session_count' of the wrong type (a text where a whole number is expected); skipped",
        "key 'popups[5].anyConditions[2]' has 'games_played' of the wrong type (a number where a whole number is expected); skipped",
        "key 'popups[5].anyConditions[3]' has 'game_moment' of the wrong type (an integer where a text is expected); skipped",
        "key 'popups' has 'good' again; the later entry is skipped",
    };
    for (const char* w : warnings) EXPECT_TRUE(h.Log().Contains(w)) << w;
    // Moments are matched by their exact spelling, capitals included, and "none" and "Count" are
    // refused as well.
    for (const char* moment : {"Game_Finish", "none", "Count"})
        EXPECT_TRUE(h.Log().Contains(std::string("[RemoteConfigPopUp] ERROR: 'game_moment' not properly set. Read value: ") + moment));
    EXPECT_TRUE(h.Log().Contains("[RemoteConfigPopUpsManager] PopUp with name listless not found in JSON"));
    // Losing its entry does not keep a popup from registering; it just has no moment to open at.
    EXPECT_TRUE(remote->IsPopupRegistered("listless"));

    remote->GameFinished(1);
    // After one game "extra" holds, since its unknown keys are ignored. "good" must stay shut: its
    // one usable condition asks for game 2, and its later duplicate, which would open now and with
    // higher priority, was skipped.
    EXPECT_EQ(opened, (std::vector<std::string>{"extra"}));
    CloseTop();
    remote->GameFinished(1);
    // Game 2 meets the last condition of "good", so the seven bad ones before it did not spoil the
    // entry. "extra" asked for game 1 without a step and does not come back.
    EXPECT_EQ(opened, (std::vector<std::string>{"extra", "good"}));
}

TEST_F(RemotePopupsTest, ADuplicateIdRegistersOnceAndAnIdMissingFromTheConfigurationCanStillBeForcedOpen) {
    WriteBuiltIn(OneEntry("p", R"({"game_moment": "game_finish"})"));
    RegisterScenes();
    // The scene makes "p" twice and also makes a popup that the configuration does not mention.
    scenePopups["Game"] = {{"p", 1}, {"p", 2}, {"absent", 3}};
    MakeManagers();
    Load("Game");
    EXPECT_TRUE(h.Log().Contains("[RemoteConfigPopUpsManager] Trying to add duplicate popups. Name: p"));
    remote->GameFinished(1);
    // One opening, and the close below brings up no second "p": the duplicate was not queued
    // behind the first.
    EXPECT_EQ(opened.size(), 1u);
    CloseTop();
    remote->ForceOpenPopupWithId("absent");
    // A forced open goes by the registered popups and not by the configuration, so "absent" opens
    // without an entry.
    EXPECT_EQ(opened.back(), "absent");
}

TEST_F(RemotePopupsTest, AStoredPlayTimeThatIsNoTimeStartsFromZero) {
    WriteBuiltIn(R"({"popups": []})");
    // The bad value has to be in the store before the managers are made, because the total is read
    // from there.
    PlayerPrefs::SetFloat(RemoteConfigPopupsManager::PP_sessionTotalSeconds, -50);
    MakeManagers();
    // The bound is 1 and not exactly 0, because play time may already be running; had the stored
    // value been kept, this check alone would pass, so the warning below is checked too.
    EXPECT_LT(remote->sessionTotalSeconds(), 1);
    EXPECT_TRUE(h.Log().Contains("is not a time; counting from 0"));
}
