// The video layer's screen layout of each display: what a new recorder
// shows, the layouts it takes and refuses, and the focused pane.
#include <gtest/gtest.h>

#include "sim/device.h"

namespace {

// Drives the simulator's per-display layouts through their setters and reads them back. The
// layouts live in the simulator and not in the fixture, so they are reset before and after each
// test. Of fetches a display's layout and Same compares it with the expected panes, first channel
// and focused pane. Panes and channels count from 1, displays from 0 to 3.
class PreviewLayout : public testing::Test {
  protected:
    void SetUp() override {
        // A fatal failure here keeps the test body from running, which matters because one test
        // dereferences g_dev_ability.
        ASSERT_EQ(zaduv_get_dev_ability(), 0);
        sim_reset_preview_layouts();
    }
    void TearDown() override { sim_reset_preview_layouts(); }
    static preview_layout Of(int display) {
        preview_layout l{-1, -1, -1};
        // EXPECT, because ASSERT cannot be used in a function that returns a value.
        EXPECT_EQ(sim_get_preview_layout(display, &l), 0);
        return l;
    }
};

bool Same(const preview_layout& a, const preview_layout& b) {
    return a.panes == b.panes && a.first_channel == b.first_channel && a.focus_pane == b.focus_pane;
}

TEST_F(PreviewLayout, ANewRecorderShowsChannelOneAlone) {
    for (int display = 0; display < 4; ++display)
        EXPECT_TRUE(Same(Of(display), preview_layout{1, 1, 1})) << display;
    preview_layout l{};
    EXPECT_EQ(sim_get_preview_layout(4, &l), -1);
    EXPECT_EQ(sim_get_preview_layout(-1, &l), -1);
    EXPECT_EQ(sim_get_preview_layout(2, nullptr), -1);
}

TEST_F(PreviewLayout, TakesTheLayoutsTheDisplayOffers) {
    // This sum is the last valid first channel: it is accepted with one pane, and one more is
    // refused.
    const int channels = g_dev_ability->analog_channels + g_dev_ability->ip_channels;
    struct Case {
        int display, panes, first;
        int answer;
    } const cases[] = {
        {2, 4, 5, 0},  {2, 9, 1, 0},   {2, 1, channels, 0},      {2, 6, 2, 0},
        {2, 8, 1, 0},  {2, 16, 1, -1}, // not offered by the model
        {2, 3, 1, -1}, {2, 4, 0, -1},  {2, 4, channels + 1, -1}, {4, 4, 1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.display << ": " << c.panes << " from " << c.first);
        sim_reset_preview_layouts();
        ASSERT_EQ(sim_set_preview_focus(2, 1), 0);
        EXPECT_EQ(sim_set_preview_layout(c.display, c.panes, c.first), c.answer);
        // Display 4 does not exist, so Of would fail on it.
        if (c.display != 2) continue;
        EXPECT_TRUE(Same(Of(2), c.answer == 0 ? preview_layout{c.panes, c.first, 1}
                                              : preview_layout{1, 1, 1}));
    }
}

TEST_F(PreviewLayout, TheFocusStaysInsideTheLayout) {
    ASSERT_EQ(sim_set_preview_layout(2, 4, 5), 0);
    EXPECT_EQ(sim_set_preview_focus(2, 3), 0);
    EXPECT_TRUE(Same(Of(2), preview_layout{4, 5, 3}));
    for (int pane : {0, 5, -1})
        EXPECT_EQ(sim_set_preview_focus(2, pane), -1) << pane;
    EXPECT_EQ(sim_set_preview_focus(5, 1), -1);
    EXPECT_EQ(Of(2).focus_pane, 3);
    // A new layout starts on its first pane; other displays keep theirs.
    ASSERT_EQ(sim_set_preview_layout(2, 9, 1), 0);
    // Pane 3 would also fit in nine panes, so the 1 shows a true reset, not a clamp.
    EXPECT_EQ(Of(2).focus_pane, 1);
    EXPECT_TRUE(Same(Of(1), preview_layout{1, 1, 1}));
}

} // namespace
