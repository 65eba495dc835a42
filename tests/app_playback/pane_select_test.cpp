// The pane the time bar follows: chosen on the video or by the next-pane
// key, found under a point, and framed while several panes play.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "app/core/live_view_panes.h"
#include "app/playback/pane_select.h"
#include "app/playback/start_play.h"
#include "ov/dc.h"
#include "ov/video.h"
#include "playback_fixture.h"

namespace playback_test {
namespace {

// The display playing count channels in mode with pane 1 in state.
void Play(int mode, int state, int count) {
    const int d = MainDisplayIndex;
    playback_state& s = playback_state_of(d);
    s.mode = mode;
    s.zoom_active = 0;
    s.pane_move = 0;
    s.playing_count = count;
    for (int i = 0; i < count; ++i)
        s.playing_channels[static_cast<size_t>(i)] = i + 1;
    playback_set_pane_state(d, 1, state);
    playback_slot_write(d)->selected_pane = 1;
}

class PaneSelectTest : public PlaybackTest {
  protected:
    void TearDown() override {
        reset_playback_pane_marks();
        PlaybackTest::TearDown();
    }
};

// A pane is chosen only in the modes that show several, while playing, and
// only up to the sync-play limit (not the count of channels playing).
TEST_F(PaneSelectTest, APaneIsChosenWithinTheSyncPlayLimit) {
    struct Case {
        const char* name;
        int mode;
        int state;
        int pane;
        int selected;
    } const cases[] = {
        {"second of two", kModeGeneral, kPanePlaying, 2, 2},
        {"third of two", kModeGeneral, kPanePlaying, 3, 3},
        {"the last the limit allows", kModeGeneral, kPanePaused, 16, 16},
        {"past the limit", kModeGeneral, kPanePlaying, 17, 1},
        {"no pane", kModeGeneral, kPanePlaying, 0, 1},
        {"stopped", kModeGeneral, kPaneStopped, 2, 1},
        {"a mode of one pane", kModeEvent, kPanePlaying, 2, 1},
        {"multi", kModeMulti, kPanePlaying, 2, 2},
    };
    RunFromMenu(kModeGeneral, {[&] {
                    const int d = MainDisplayIndex;
                    for (const Case& c : cases) {
                        Play(c.mode, c.state, 2);
                        playback_set_split(d, c.pane);
                        EXPECT_EQ(playback_get_split(d), c.selected) << c.name;
                    }
                    playback_state_of(d).mode = kModeGeneral;
                }});
}

// The next-pane key walks the playing panes and wraps to the first; it does
// nothing with one pane, stopped, zoomed or while a pane is moved.
TEST_F(PaneSelectTest, TheNextPaneKeyWraps) {
    struct Case {
        const char* name;
        int state;
        int count;
        int zoom;
        int move;
        std::vector<int> panes; // selected after each key
    } const cases[] = {
        {"three panes", kPanePlaying, 3, 0, 0, {2, 3, 1, 2}},
        {"one pane", kPanePlaying, 1, 0, 0, {1}},
        {"stopped", kPaneStopped, 3, 0, 0, {1}},
        {"zoomed", kPanePlaying, 3, 1, 0, {1}},
        {"moving a pane", kPanePlaying, 3, 0, 1, {1}},
    };
    RunFromMenu(kModeGeneral, {[&] {
                    const int d = MainDisplayIndex;
                    for (const Case& c : cases) {
                        Play(kModeGeneral, c.state, c.count);
                        playback_state_of(d).zoom_active = c.zoom;
                        playback_state_of(d).pane_move = c.move;
                        for (int expected : c.panes) {
                            Key(SCANCODE_NVR_ALARM);
                            EXPECT_EQ(playback_get_split(d), expected) << c.name;
                        }
                    }
                    playback_state_of(d).zoom_active = 0;
                    playback_state_of(d).pane_move = 0;
                }});
}

// The panes are laid out as the live view finds them under a point: the
// centre of each pane's rectangle over the whole screen is that pane there.
TEST_F(PaneSelectTest, PanesLieWhereTheLiveViewFindsThem) {
    const int d = MainDisplayIndex;
    int width = 0, height = 0;
    GetScreenExtentEx(d, &width, &height);
    playback_slot_write(d)->area = {0, 0, width, height};
    for (const int count : {1, 2, 3, 4, 5, 9, 10, 16}) {
        for (int pane = 1; pane <= count; ++pane) {
            RECT rc{};
            ASSERT_TRUE(playback_pane_rect(d, pane, count, &rc)) << count << " " << pane;
            EXPECT_EQ(playback_pane_at_point(d, count, (rc.left + rc.right) / 2,
                                             (rc.top + rc.bottom) / 2),
                      pane)
                << count << " " << pane;
        }
    }
    RECT rc{};
    for (const auto& [count, pane] : {std::pair{4, 0}, {4, 5}, {17, 1}, {0, 1}})
        EXPECT_FALSE(playback_pane_rect(d, pane, count, &rc)) << count << " " << pane;
}

// A click on the video selects the pane under it while playing; a stop, a
// dialog over the video, a zoom choice or a point off the panes keep it.
TEST_F(PaneSelectTest, AClickOnTheVideoSelectsThePaneUnderIt) {
    struct Case {
        const char* name;
        int state;
        int count;
        int pane; // clicked at its centre; 0: above the two panes' band
        int dialog;
        int zoom;
        int selected;
    } const cases[] = {
        {"third of four", kPanePlaying, 4, 3, 0, 0, 3},
        {"fourth of four, paused", kPanePaused, 4, 4, 0, 0, 4},
        {"ninth of nine", kPanePlaying, 9, 9, 0, 0, 9},
        {"second of two", kPanePlaying, 2, 2, 0, 0, 2},
        {"above the two panes", kPanePlaying, 2, 0, 0, 0, 1},
        {"stopped", kPaneStopped, 4, 3, 0, 0, 1},
        {"a dialog over the video", kPanePlaying, 4, 3, 1, 0, 1},
        {"choosing the zoom's pane", kPanePlaying, 4, 3, 0, 1, 1},
    };
    RunFromMenu(kModeGeneral, {[&] {
                    const int d = MainDisplayIndex;
                    for (const Case& c : cases) {
                        Play(kModeGeneral, c.state, c.count);
                        playback_state_of(d).dialog_open = c.dialog;
                        playback_state_of(d).zoom_active = c.zoom;
                        RECT rc{};
                        ASSERT_TRUE(playback_pane_rect(d, c.pane ? c.pane : 1, c.count, &rc));
                        const int x = (rc.left + rc.right) / 2;
                        const int y = c.pane ? (rc.top + rc.bottom) / 2 : rc.top - 4;
                        SendMessage(Screen(), WMSG_LBUTTON_DOWN, 0, (y << 16) | x);
                        EXPECT_EQ(playback_get_split(d), c.selected) << c.name;
                    }
                    playback_state_of(d).dialog_open = 0;
                    playback_state_of(d).zoom_active = 0;
                }});
}

// On an edge two cells share, the left column and the lower row take the
// point; more than 16 panes have none.
TEST_F(PaneSelectTest, SharedEdgesGoToTheLeftColumnAndTheLowerRow) {
    const int d = MainDisplayIndex;
    playback_slot_write(d)->video = {100, 50, 900, 650}; // 800 x 600
    struct Case {
        int count, x, y, pane;
    } const cases[] = {
        {4, 500, 200, 1},   // the middle column edge: left
        {4, 300, 350, 3},   // the middle row edge: lower
        {4, 500, 350, 3},   // both
        {9, 366, 250, 4},   // 3 x 3: row edge at 250, column edge at 366
        {16, 900, 650, 16}, // the far corner
        {2, 500, 100, -1},  // above the middle half
        {2, 501, 300, 2},   {1, 0, 0, 1}, {17, 500, 300, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(playback_hit_pane(d, c.count, c.x, c.y), c.pane)
            << c.count << " at " << c.x << "," << c.y;
}

// The selected pane is framed only while a choice among several playing
// panes is open.
TEST_F(PaneSelectTest, TheSelectedPaneIsFramed) {
    struct Case {
        const char* name;
        int mode;
        int state;
        int count;
        bool framed;
    } const cases[] = {
        {"two playing", kModeGeneral, kPanePlaying, 2, true},
        {"one playing", kModeGeneral, kPanePlaying, 1, false},
        {"stopped", kModeGeneral, kPaneStopped, 2, false},
        {"a mode of one pane", kModeEvent, kPanePlaying, 2, false},
    };
    RunFromMenu(
        kModeGeneral, {[&] {
            const int d = MainDisplayIndex;
            for (const Case& c : cases) {
                Play(c.mode, c.state, c.count);
                playback_slot_write(d)->selected_pane = c.count > 1 ? 2 : 1;
                RECT pane{};
                ASSERT_TRUE(
                    playback_pane_rect(d, playback_get_split(d), c.count > 1 ? 2 : 1, &pane));
                const HDC dc = GetClientDC(Screen());
                SetDCAttr(dc, DC_ATTR_BRUSH_COLOR, SysPixelIndex[0]);
                FillBox(dc, pane.left, pane.top, 4, 4);
                playback_paint_progress_mark(d, Screen(), dc);
                EXPECT_EQ(GetPixel(dc, pane.left, pane.top + 2) == SysPixelIndex[14], c.framed)
                    << c.name;
                ReleaseDC(dc);
            }
            playback_state_of(d).mode = kModeGeneral;
        }});
}

// A play-state change repaints the marked pane: the frame follows the pane
// the play now selects.
TEST_F(PaneSelectTest, ARefreshAfterPlayRepaintsTheMarkedPane) {
    RunFromMenu(kModeGeneral, {[&] {
                    const int d = MainDisplayIndex;
                    Play(kModeGeneral, kPanePlaying, 2);
                    playback_slot_write(d)->selected_pane = 2;
                    RECT pane{};
                    ASSERT_TRUE(playback_pane_rect(d, playback_get_split(d), 2, &pane));
                    UpdateWindow(Screen(), TRUE);
                    playback_refresh_after_play(d, Screen());
                    RECT update{};
                    ASSERT_TRUE(GetUpdateRect(Screen(), &update));
                    EXPECT_LE(update.left, pane.left);
                    EXPECT_LE(update.top, pane.top);
                    EXPECT_GE(update.right, pane.right);
                    EXPECT_GE(update.bottom, pane.bottom);
                    playback_state_of(d).mode = kModeGeneral;
                }});
}

} // namespace
} // namespace playback_test
