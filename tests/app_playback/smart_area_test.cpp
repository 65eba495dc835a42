// Drawing the smart search's area on the playback video: rectangles dragged
// over the block grid (small ones dropped, a press on a selected block
// clearing), rule figures placed by clicks up to their limit, the condition
// they are stored in, and nothing drawn or stored without a video area.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/core/live_view_panes.h"
#include "app/playback/smart_area.h"
#include "app/playback/window_paint.h"
#include "ov/input.h"
#include "app/playback/transport.h"
#include "playback_fixture.h"
#include "search_hooks_recorder.h"

namespace playback_test {
namespace {

LPARAM At(int x, int y) {
    return static_cast<LPARAM>((static_cast<uint32_t>(y) << 16) | static_cast<uint16_t>(x));
}

class SmartAreaTest : public PlaybackTest {
  protected:
    void TearDown() override {
        reset_smart_area();
        reset_smart_search_state();
        PlaybackTest::TearDown();
    }
    static RECT Area() { return smart_area_rect(MainDisplayIndex, Screen()); }
    static void Press(int x, int y) { SendMessage(Screen(), WMSG_LBUTTON_DOWN, 0, At(x, y)); }
    static void Move(int x, int y) { SendMessage(Screen(), WMSG_MOUSE_MOVE, 0, At(x, y)); }
    static void Release(int x, int y) { SendMessage(Screen(), WMSG_LBUTTON_UP, 0, At(x, y)); }
    // Selected blocks of the grid.
    static int Selected() {
        int n = 0;
        const smart_search_state& s = smart_search_values();
        for (int row = 0; row < s.rows; ++row)
            n += __builtin_popcount(s.grid.rows[row][0]);
        return n;
    }
    static bool BlockSelected(int row, int column) {
        return smart_search_values().grid.rows[row][0] >> column & 1u;
    }
};

// Drags over the grid from the area's corner, in area coordinates.
TEST_F(SmartAreaTest, DraggedRectanglesSelectOrClearBlocks) {
    struct Case {
        const char* name;
        bool startFull;          // every block selected first
        int x0, y0, x1, y1;      // press and release
        bool firstBlockSelected; // block (0, 0) afterwards
        int change;              // selected blocks gained (+) or lost (-)
    } const cases[] = {
        {"a 100 x 100 drag selects the blocks it covers", false, 5, 5, 105, 105, true, 1},
        {"a drag 31 wide changes nothing", false, 5, 5, 36, 105, false, 0},
        {"a drag 31 high changes nothing", false, 5, 5, 105, 36, false, 0},
        {"dragged up and left from the far corner", false, 105, 105, 5, 5, true, 1},
        {"a press on a selected block clears", true, 5, 5, 105, 105, false, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The grid outlives the screen: each case starts from an empty one.
        reset_smart_search_state();
        int before = 0, after = 0;
        bool first = false, drawing = false;
        RunFromMenu(kModeSmart, {[&] {
                        Command(c.startFull ? kIdSmartToolFull : kIdSmartToolRect);
                        drawing = get_preview_mode(MainDisplayIndex) == PREVIEW_MODE_AREA_DRAWING;
                        const RECT r = Area();
                        before = Selected();
                        Press(r.left + c.x0, r.top + c.y0);
                        Move(r.left + (c.x0 + c.x1) / 2 + 1, r.top + c.y1);
                        Move(r.left + c.x1, r.top + c.y1);
                        Release(r.left + c.x1, r.top + c.y1);
                        after = Selected();
                        first = BlockSelected(0, 0);
                    }});
        EXPECT_TRUE(drawing);
        EXPECT_EQ(first, c.firstBlockSelected);
        if (c.change > 0) EXPECT_GT(after, before);
        if (c.change < 0) EXPECT_LT(after, before);
        if (c.change == 0) EXPECT_EQ(after, before);
    }
}

// A button that went up outside the window ends the drag at the next move
// over the video, as a release there would; while it is still held the
// move only drags.
TEST_F(SmartAreaTest, AReleaseOutsideTheWindowEndsTheDragAtTheNextMove) {
    struct Case {
        const char* name;
        bool releasedOutside;
        bool selected;
    } const cases[] = {
        {"released outside", true, true},
        {"still held", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset_smart_search_state();
        int before = -1, after = -1;
        RunFromMenu(kModeSmart, {[&] {
                        Command(kIdSmartToolRect);
                        const RECT r = Area();
                        before = Selected();
                        Press(r.left + 5, r.top + 5);
                        Move(r.left + 105, r.top + 105);
                        // The toolkit's routing clears the mark at a release
                        // anywhere; this one reached another window.
                        if (c.releasedOutside) SetCursorOverrideFlag(0);
                        Move(r.left + 106, r.top + 106);
                        after = Selected();
                    }});
        SetCursorOverrideFlag(0);
        EXPECT_EQ(after > before, c.selected);
    }
}

// Clicks place a rule figure's points up to its limit; the condition gets
// them as fractions of the video area.
TEST_F(SmartAreaTest, RuleFiguresTakePointsUpToTheirLimit) {
    struct Case {
        const char* name;
        intptr_t tool;
        int clicks;
        int kept;
        int32_t figureKind;
    } const cases[] = {
        {"a line keeps two of three clicks", kIdSmartToolLine, 3, 2, kSmartFigureLine},
        {"an area keeps four of five clicks", kIdSmartToolArea, 5, 4, kSmartFigureArea},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RECT r{};
        RunFromMenu(kModeSmart, {[&] {
                        Command(c.tool);
                        r = Area();
                        for (int i = 0; i < c.clicks; ++i) {
                            const int x = r.left + (r.right - r.left) * (i + 1) / 8;
                            const int y = r.top + (r.bottom - r.top) / 2;
                            Press(x, y);
                            Release(x, y);
                        }
                        smart_area_fill_condition(MainDisplayIndex, Screen());
                    }});
        const smart_area_figure& f = smart_area_figure_of(c.figureKind == kSmartFigureArea ? 1 : 0);
        EXPECT_EQ(f.count, c.kept);
        EXPECT_EQ(smart_condition().kind, kSmartKindRule);
        EXPECT_EQ(smart_condition_figure_kind(), c.figureKind);
        EXPECT_EQ(smart_condition_point_count(), c.kept);
        float x = -1, y = -1;
        smart_condition_point(0, &x, &y);
        EXPECT_NEAR(x, 0.125f, 0.01f);
        EXPECT_NEAR(y, 0.5f, 0.01f);
    }
}

// The tools are usable while a channel plays over the video area: stopped,
// or while the video area is empty, they are disabled, no press reaches
// the grid and storing the area writes nothing (no division by an empty
// width).
TEST_F(SmartAreaTest, WithoutAVideoAreaNothingIsDrawnOrStored) {
    bool stopped = true, enabled = false, disabled = false;
    RunFromMenu(kModeSmart, {[&] {
                                 stopped = Enabled(kIdSmartToolArea);
                                 playback_set_pane_state(MainDisplayIndex, 1, kPanePlaying);
                                 playback_update_smart_buttons(MainDisplayIndex, Screen());
                             },
                             [&] {
                                 enabled = Enabled(kIdSmartToolArea) && Shown(kIdSmartToolArea);
                                 Command(kIdSmartToolArea);
                                 playback_slot_write(MainDisplayIndex)->video = {};
                                 playback_update_smart_tool_buttons(MainDisplayIndex, Screen());
                                 EXPECT_EQ(Area().right, Area().left);
                                 Press(300, 300);
                                 Release(300, 300);
                                 smart_area_fill_condition(MainDisplayIndex, Screen());
                             },
                             // The enabling is a queued message: it has arrived by now.
                             [&] { disabled = !Enabled(kIdSmartToolArea); }});
    EXPECT_FALSE(stopped) << "nothing plays: no tool";
    EXPECT_TRUE(enabled) << "the smart screen shows its tools";
    EXPECT_TRUE(disabled) << "no video area, no tools";
    EXPECT_EQ(smart_area_figure_of(1).count, 0);
    EXPECT_EQ(smart_condition_point_count(), 0);
    for (int i = 0; i < kSmartAreaPoints; ++i) {
        float x = -1, y = -1;
        smart_condition_point(i, &x, &y);
        EXPECT_TRUE(std::isfinite(x) && std::isfinite(y)) << i;
        EXPECT_EQ(x, 0.0f);
    }
}

// The search button runs the smart search over the figure drawn for the
// playing channel; the drawing ends and the figure stays. A notification
// other than a click does nothing.
TEST_F(SmartAreaTest, TheSearchButtonSearchesTheDrawnArea) {
    const int d = MainDisplayIndex;
    struct Case {
        const char* name;
        WPARAM code;
        int searched;
        int modeAfter;
    } const cases[] = {
        {"clicked", 0, 1, PREVIEW_MODE_PLAYBACK},
        {"another notification", 1, 0, PREVIEW_MODE_AREA_DRAWING},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset_smart_area();
        const RecordedSearch recorded;
        int modeAfter = -1;
        RunFromMenu(kModeSmart, {[&] {
                        int32_t channels[kSearchChannelMax] = {3};
                        playback_set_channels(d, 1, channels);
                        Command(kIdSmartToolLine);
                        const RECT r = Area();
                        Press(r.left + 100, r.top + 100);
                        Release(r.left + 100, r.top + 100);
                        Press(r.left + 300, r.top + 100);
                        Release(r.left + 300, r.top + 100);
                        SendMessage(Screen(), WMSG_COMMAND, c.code << 16 | kIdSmartSearch, 0);
                        modeAfter = get_preview_mode(d);
                    }});
        EXPECT_EQ(Recorded().smart, c.searched);
        EXPECT_EQ(modeAfter, c.modeAfter);
        EXPECT_EQ(smart_area_figure_of(0).count, 2) << "the figure stays";
        if (c.searched) {
            EXPECT_EQ(Recorded().previewMode, PREVIEW_MODE_AREA_DRAWING);
            EXPECT_EQ(smart_condition().channels[2], 1);
            EXPECT_EQ(smart_condition_point_count(), 2);
        }
    }
}

// The window's start clears what an earlier screen left in the condition
// and fills in the search's first channel and its time range; a channel the
// recorder does not have is not flagged.
TEST_F(SmartAreaTest, TheWindowStartFillsTheChannelAndTimeRange) {
    const int d = MainDisplayIndex;
    struct Case {
        const char* name;
        int channel;
        bool filled;
    } const cases[] = {
        {"the second channel", 2, true},
        {"no channel chosen", -1, false},
        {"beyond the recorder's channels", search_channel_slots() + 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        smart_condition().channels[5] = 1;
        smart_condition().kind = kSmartKindRule;
        smart_search_condition seen{};
        int64_t start = 0, end = 0;
        RunFromMenu(kModeSmart, {[&] {
                        seen = smart_condition();
                        search_get_time_range(d, &start, &end);
                    }},
                    c.channel);
        int flagged = 0;
        for (int32_t flag : seen.channels)
            flagged += flag;
        EXPECT_EQ(flagged, c.filled ? 1 : 0);
        EXPECT_EQ(seen.kind, kSmartKindGrid);
        if (c.filled) {
            EXPECT_EQ(seen.channels[c.channel - 1], 1);
            EXPECT_NE(start, 0);
            EXPECT_EQ(seen.start_time, start);
            EXPECT_EQ(seen.end_time, end);
        } else {
            EXPECT_EQ(seen.start_time, 0);
            EXPECT_EQ(seen.end_time, 0);
        }
    }
}

// Any key ends the drawing, clearing the figure, before it acts.
TEST_F(SmartAreaTest, AKeyEndsTheDrawing) {
    int mode = -1;
    RunFromMenu(kModeSmart, {[&] {
                    Command(kIdSmartToolLine);
                    const RECT r = Area();
                    Press(r.left + 50, r.top + 50);
                    Release(r.left + 50, r.top + 50);
                    Key(SCANCODE_NVR_RECORD);
                    mode = get_preview_mode(MainDisplayIndex);
                }});
    EXPECT_EQ(mode, PREVIEW_MODE_PLAYBACK);
    EXPECT_EQ(smart_area_figure_of(0).count, 0);
}

// An area figure of three points being drawn, and a rectangle being dragged
// over the grid, as a person sees them.
TEST_F(SmartAreaTest, AnAreaBeingDrawnLooksRight) {
    struct Case {
        const char* name;
        intptr_t tool;
    } const cases[] = {{"smart_area_figure", kIdSmartToolArea},
                       {"smart_area_grid_drag", kIdSmartToolRect}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset_smart_search_state();
        ov_test::RgbImage image;
        RunFromMenu(kModeSmart, {[&] {
                                     // An area is drawn over a channel playing.
                                     playback_set_pane_state(MainDisplayIndex, 1, kPanePlaying);
                                     playback_update_smart_buttons(MainDisplayIndex, Screen());
                                     Command(c.tool);
                                     const RECT r = Area();
                                     if (c.tool == kIdSmartToolArea) {
                                         const int pts[3][2] = {{100, 80}, {400, 120}, {300, 380}};
                                         for (const auto& p : pts) {
                                             Press(r.left + p[0], r.top + p[1]);
                                             Release(r.left + p[0], r.top + p[1]);
                                         }
                                     } else {
                                         Press(r.left + 40, r.top + 40);
                                         Move(r.left + 300, r.top + 200);
                                         Release(r.left + 300, r.top + 200);
                                         Press(r.left + 400, r.top + 260);
                                         Move(r.left + 600, r.top + 420);
                                     }
                                 },
                                 [this] {
                                     InvalidateRect(Screen(), nullptr, TRUE);
                                     Pump();
                                 },
                                 [&] {
                                     image = CaptureScreen(RECT{0, 0, 1024, 640});
                                     SaveScreenshot(c.name, image);
                                 }});
        ov_test::ExpectMatchesGolden(c.name, image);
    }
}

// After the search the stored figure stays drawn over the playing video,
// at its fractions of the video area; stopped, it is not drawn.
TEST_F(SmartAreaTest, TheStoredFigureIsShownWhilePlaying) {
    const int d = MainDisplayIndex;
    struct Case {
        const char* name;
        bool playing;
        bool drawn;
    } const cases[] = {{"playing", true, true}, {"stopped", false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bool drawn = false;
        RunFromMenu(kModeSmart, {[&] {
                        Command(kIdSmartToolLine);
                        const RECT r = Area();
                        Press(r.left + 100, r.top + 100);
                        Release(r.left + 100, r.top + 100);
                        Press(r.left + 300, r.top + 100);
                        Release(r.left + 300, r.top + 100);
                        smart_area_fill_condition(d, Screen());
                        set_preview_mode(d, PREVIEW_MODE_PLAYBACK);
                        if (c.playing) playback_set_pane_state(d, 1, kPanePlaying);
                        playback_on_erase_background(d, Screen(), 0, nullptr);
                        int x = r.left + 200, y = r.top + 100;
                        ClientToScreen(Screen(), &x, &y);
                        drawn = GetPixel(HDC_SCREEN, x, y) == RGB2Pixel(HDC_SCREEN, 217, 13, 176);
                    }});
        EXPECT_EQ(drawn, c.drawn);
    }
}

} // namespace
} // namespace playback_test
