// Instant playback: the search of the last five minutes and its answers, the
// play request, the bar's keys and buttons, and what closing the bar gives
// back to the live view.
#include <gtest/gtest.h>

#include <ctime>
#include <functional>
#include <vector>

#include "app/common/selection_state.h"
#include "app/core/display_state.h"
#include "app/core/live_view.h"
#include "app/core/live_view_panes.h"
#include "app/core/login.h"
#include "app/core/quick_menu.h"
#include "app/playback/instant_playback.h"
#include "app/playback/playback_ids.h"
#include "app/playback/playback_state.h"
#include "base/display_model.h"
#include "ov/ctrl/trackbar.h"
#include "ov/keyboard.h"
#include "ov/preview.h"
#include "ov/timer.h"
#include "sim/device.h"
#include "support/box_script.h"
#include "support/wiring.h"

namespace {

using dialogs_test::PostNextStep;
using dialogs_test::Steps;

// The search cases put this bit in custom_.features1: with it a kSearchErrRetryDrawFrame answer
// leads to a second run, without it the same answer is returned after one.
constexpr uint32_t kDrawFrameBit = 0x40;

// The search answers a case gives, one per run, and the runs seen.
std::vector<int> g_answers;
// Counts the searches since the case set it to 0 and doubles as the index of the next answer, so a
// case must reset it together with g_answers.
int g_runs = 0;
// The record mode each of the first two runs found set on its display; later runs are counted but
// leave no mode here.
int g_modeAtRun[2] = {0, 0};

// Reads the mode at the moment of the call, which shows what the preparation had set before each
// run and not just what it left at the end. A run past the scripted answers gets -1 and still
// counts, so one search too many shows in g_runs.
int ScriptedSearch(int display) {
    if (g_runs < 2) g_modeAtRun[g_runs] = search_get_display_flag(display);
    const int answer = g_runs < static_cast<int>(g_answers.size()) ? g_answers[g_runs] : -1;
    ++g_runs;
    return answer;
}

// Replaces the base fixture's host window with one that stands for the live view and opens the
// quick menu over it, because closing the bar has to bring that menu back.
class InstantPlaybackTest : public dialogs_test::BoxScriptTest {
  protected:
    void SetUp() override {
        BoxScriptTest::SetUp();
        reset_playback_states();
        reset_display_states();
        reset_live_view_state();
        reset_quick_menu_state();
        reset_instant_playback();
        UseChannels(4, 4);
        set_display_login(MainDisplayIndex, 0, 1); // the administrator
        // The host is the live view: the quick menu comes back over it.
        if (IsMainWindow(host_) && DestroyMainWindow(host_)) MainWindowThreadCleanup(host_);
        host_ = MakeHost(RECT{0, 0, 1024, 768}, 0, WEXSTYLE_OVER_PREVIEW);
        Pump();
        quick_ = leftmenu_open(host_, MainDisplayIndex);
        set_selected_channel(1, MainDisplayIndex);
        show_quick_menu(host_, 1);
        Pump();
    }
    // Pending steps go first, since they may hold references to a finished test's locals. The
    // windows are destroyed before the state is reset, and host_ is nulled so that the base
    // tear-down, which runs last, finds no stale handle.
    void TearDown() override {
        Steps().clear();
        if (IsMainWindow(quick_)) DestroyMainWindowIndirect(quick_);
        if (IsMainWindow(host_)) {
            DestroyPreviewWindow(host_);
            MainWindowThreadCleanup(host_);
            host_ = HWND_NULL;
        }
        reset_instant_playback();
        reset_quick_menu_state();
        reset_playback_states();
        reset_display_states();
        reset_live_view_state();
        BoxScriptTest::TearDown();
    }
    // Looks the window up on every call, so a step sees the bar as it is then; once the bar has
    // closed this gives HWND_INVALID.
    static HWND Bar() { return playback_instant_window(MainDisplayIndex); }
    // The play started as the quick menu starts it, with the steps run in
    // the bar's loop; a last step closes a bar still open.
    void RunBar(std::vector<std::function<void()>> steps) {
        const int d = MainDisplayIndex;
        // These three lines make the state that closing the bar must undo: playback preview mode,
        // instant mode and a hidden quick menu.
        set_preview_mode(d, PREVIEW_MODE_PLAYBACK);
        playback_set_mode(d, kModeInstant);
        ShowWindow(quick_, SW_HIDE);
        Steps().clear();
        for (auto& s : steps)
            Steps().push_back(std::move(s));
        // Without this last step a script that leaves the bar open would never let the bar's loop
        // end.
        Steps().push_back([] {
            if (IsWindow(Bar())) SendMessage(Bar(), WMSG_CLOSE, 0, 0);
        });
        // The first step has to be posted before the bar is created, because that call returns
        // only when the bar's loop is over.
        PostNextStep(host_);
        playback_instant_create(quick_);
        Pump();
        Steps().clear();
    }
    HWND quick_ = HWND_INVALID;
};

TEST_F(InstantPlaybackTest, ThePreparationTakesTheSearchesAnswer) {
    struct Case {
        const char* name;
        int channel;
        bool drawFrame;
        std::vector<int> answers;
        int result;
        int runs;
        int secondMode; // the record mode of the second run
    } const cases[] = {
        {"nothing found", 1, false, {-1}, -1, 1, 0},
        {"found", 3, false, {0}, 0, 1, 0},
        {"more than the limit", 3, false, {kSearchErrOverflow}, kSearchErrOverflow, 1, 0},
        {"draw-frame retried", 2, true, {kSearchErrRetryDrawFrame, 0}, 0, 2, kRecordModeDrawFrame},
        {"no draw-frame: no retry",
         2,
         false,
         {kSearchErrRetryDrawFrame, 0},
         kSearchErrRetryDrawFrame,
         1,
         0},
        {"no channel", -2, false, {0}, 0, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        custom_.features1 = c.drawFrame ? kDrawFrameBit : 0;
        g_answers = c.answers;
        g_runs = 0;
        // -1 marks a run that did not happen, so a mode left by the previous case cannot pass for
        // this one's.
        g_modeAtRun[0] = g_modeAtRun[1] = -1;
        // Taken before the call, so the end of the searched range can be equal or later but not
        // earlier.
        const int64_t before = static_cast<int64_t>(time(nullptr));
        EXPECT_EQ(playback_instant_prepare(MainDisplayIndex, c.channel, ScriptedSearch), c.result);
        EXPECT_EQ(g_runs, c.runs);
        // The draw-frame case leaves its second run in kRecordModeDrawFrame, and the next case
        // still expects the normal mode here: the preparation must set it before its first run,
        // not rely on what it finds.
        EXPECT_EQ(g_modeAtRun[0], kRecordModeNormal);
        if (c.runs == 2) EXPECT_EQ(g_modeAtRun[1], c.secondMode);
        // Zero-filled, so that with channel -2, where the count is 0, the first entry reads 0;
        // that case still runs the search once and returns its answer.
        int32_t list[kSearchChannelMax] = {};
        const int count = search_get_channels(MainDisplayIndex, list);
        EXPECT_EQ(count, c.channel > 0 ? 1 : 0);
        EXPECT_EQ(list[0], c.channel > 0 ? c.channel : 0);
        int64_t start = 0, end = 0;
        search_get_time_range(MainDisplayIndex, &start, &end);
        EXPECT_EQ(end - start, kInstantSpan);
        EXPECT_GE(end, before);
        const play_window_entry* w = play_window_of(MainDisplayIndex);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->end - w->start, kInstantSpan);
    }
}

// The preparation sets the record mode and play window of its display only:
// the other display's playback keeps its own.
TEST_F(InstantPlaybackTest, ThePreparationLeavesTheOtherDisplayAlone) {
    for (int display : {MainDisplayIndex, AuxDisplayIndex}) {
        SCOPED_TRACE(display);
        const int other = display == MainDisplayIndex ? AuxDisplayIndex : MainDisplayIndex;
        // Both displays start from the same marks, draw-frame mode and a window of 100 to 200, so
        // a change on one and none on the other can be told apart.
        for (int d : {display, other}) {
            search_set_record_mode(d, kRecordModeDrawFrame);
            *play_window_of(d) = {100, 200};
        }
        // The search finds nothing here, yet the mode and window checked below must be set: they
        // do not depend on its answer.
        EXPECT_EQ(playback_instant_prepare(display, 2, [](int) { return -1; }), -1);
        EXPECT_EQ(search_get_display_flag(display), kRecordModeNormal);
        EXPECT_EQ(play_window_of(display)->end - play_window_of(display)->start, kInstantSpan);
        EXPECT_EQ(search_get_display_flag(other), kRecordModeDrawFrame);
        EXPECT_EQ(play_window_of(other)->start, 100);
        EXPECT_EQ(play_window_of(other)->end, 200);
    }
    // The loop ends with the main display as the other one, still in draw-frame mode with its
    // window at 100 to 200, so both are put back.
    for (int d : {MainDisplayIndex, AuxDisplayIndex}) {
        search_set_record_mode(d, kRecordModeNormal);
        *play_window_of(d) = {0, 0};
    }
}

TEST_F(InstantPlaybackTest, TheStartBuildsARequestOnlyWithAChannel) {
    // The search reports success, so the failed start comes from the missing channel. Both starts
    // in this test return -1, and only the last request tells them apart: its first channel is 0
    // here and 5 below, with a 0 after it.
    playback_instant_prepare(MainDisplayIndex, -2, [](int) { return 0; });
    EXPECT_EQ(playback_instant_start(MainDisplayIndex), -1);
    EXPECT_EQ(playback_instant_last_request().channels[0], 0);
    playback_instant_prepare(MainDisplayIndex, 5, [](int) { return 0; });
    EXPECT_EQ(playback_instant_start(MainDisplayIndex), -1); // no recorder plays here
    EXPECT_EQ(playback_instant_last_request().channels[0], 5);
    EXPECT_EQ(playback_instant_last_request().channels[1], 0);
}

TEST_F(InstantPlaybackTest, TheBarOpensPlayingAndItsKeysAreSwallowed) {
    // The flags and idleClose start opposite to what is expected, so a step that never ran fails
    // the test.
    struct Seen {
        bool open = false;
        bool pauseShown = false;
        bool playShown = true;
        int idleClose = 1;
        int paneState = 0;
        int keyAnswers[4] = {};
        bool openAfterKeys = false;
        bool openAfterPlayPause = false;
    } s;
    RunBar({
        [&s] {
            const HWND bar = Bar();
            s.open = IsWindow(bar) != 0;
            s.pauseShown = IsWindowVisible(GetDlgItem(bar, kIdInstantPause)) != 0;
            s.playShown = IsWindowVisible(GetDlgItem(bar, kIdInstantPlay)) != 0;
            s.idleClose = get_idle_close_flag(MainDisplayIndex);
            s.paneState = playback_pane1(MainDisplayIndex);
            const int keys[] = {SCANCODE_NVR_OUTPUT, SCANCODE_ENTER, SCANCODE_CURSORBLOCKUP,
                                SCANCODE_NVR_MENU};
            // The handler is called directly to read its answer: 0 means the key was swallowed, -1
            // that it was left to others.
            for (int i = 0; i < 4; ++i)
                s.keyAnswers[i] = playback_instant_on_key(MainDisplayIndex, bar, keys[i]);
            s.openAfterKeys = IsWindow(Bar()) != 0;
            SendMessage(bar, WMSG_COMMAND, kIdInstantPlay, 0);
            SendMessage(bar, WMSG_COMMAND, kIdInstantPause, 0);
            s.openAfterPlayPause = IsWindow(Bar()) != 0;
        },
    });
    EXPECT_TRUE(s.open);
    EXPECT_TRUE(s.pauseShown);
    EXPECT_FALSE(s.playShown);
    EXPECT_EQ(s.idleClose, 0);
    EXPECT_EQ(s.paneState, kPanePlaying);
    EXPECT_EQ(s.keyAnswers[0], -1); // the output key goes on to the live view
    for (int i = 1; i < 4; ++i)
        EXPECT_EQ(s.keyAnswers[i], 0) << i;
    EXPECT_TRUE(s.openAfterKeys);
    EXPECT_TRUE(s.openAfterPlayPause);
}

TEST_F(InstantPlaybackTest, EveryCloseGivesTheLiveViewBack) {
    struct Case {
        const char* name;
        std::function<void()> close;
    } const cases[] = {
        {"Esc on the bar", [] { SendMessage(Bar(), WMSG_KEY_DOWN, SCANCODE_ESCAPE, 0); }},
        {"Esc in the live view",
         [] { playback_instant_on_key(MainDisplayIndex, Bar(), SCANCODE_ESCAPE); }},
        {"the exit button", [] { SendMessage(Bar(), WMSG_COMMAND, kIdExit, 0); }},
        {"the end of the play", [] { SendMessage(Bar(), WMSG_TIMER, kTimerInstantEnd, 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bool closedByStep = false;
        // The second step looks before RunBar's own closing step comes, so a close that did
        // nothing is not hidden by that one.
        RunBar({c.close, [&closedByStep] { closedByStep = !IsWindow(Bar()); }});
        EXPECT_TRUE(closedByStep);
        const int d = MainDisplayIndex;
        EXPECT_EQ(get_preview_mode(d), PREVIEW_MODE_LIVE);
        EXPECT_EQ(playback_state_of(d).mode, 0);
        EXPECT_EQ(Bar(), HWND_INVALID);
        EXPECT_EQ(get_idle_close_flag(d), 1);
        EXPECT_TRUE(IsWindowVisible(quick_));
        EXPECT_EQ(live_view_state_of(d).quick_menu_shown, 1);
    }
}

TEST_F(InstantPlaybackTest, TheProgressBarShowsThePanesPercent) {
    int position = -1;
    RunBar({[&position] {
        // The percent is only stored here; the time message sent next makes the bar move its track
        // position, which takes the same number, 40 for 40.
        playback_set_pane_percent(MainDisplayIndex, 1, 40);
        SendMessage(Bar(), kMsgShowTime, static_cast<WPARAM>(MainDisplayIndex), 1);
        position = static_cast<int>(SendDlgItemMessage(Bar(), kIdTimeBar, TRACKBAR_GET_POS, 0, 0));
    }});
    EXPECT_EQ(position, 40);
}

// The end of the play is timed only while the pane cannot seek (state 9):
// another state stops the timer that an earlier time message started.
TEST_F(InstantPlaybackTest, TheEndTimerRunsOnlyWhileThePaneCannotSeek) {
    std::vector<bool> running;
    RunBar({[&running] {
        const int d = MainDisplayIndex;
        // Traced: no seek starts the timer, no seek again keeps it, playing stops it, no seek
        // starts it anew, paused stops it.
        for (const int state : {kPaneNoSeek, kPaneNoSeek, kPanePlaying, kPaneNoSeek, kPanePaused}) {
            playback_set_pane_state(d, 1, state);
            SendMessage(Bar(), kMsgShowTime, static_cast<WPARAM>(d), 1);
            // Read right after the sent message has been handled, before the loop can deliver the
            // timer and close the bar.
            running.push_back(IsTimerInstalled(Bar(), kTimerInstantEnd) != 0);
        }
    }});
    EXPECT_EQ(running, (std::vector<bool>{true, true, false, true, false}));
}

} // namespace
