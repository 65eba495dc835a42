// The seams: every call that still stands in for missing code, listed with
// its owner folder, counted per call, and wired where the program wires it.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "base/seam.h"
#include "app/core/seams.h"
#include "gui/kernel/app_services.h"
#include "support/wiring.h"

namespace {

using Pair = std::pair<std::string, std::string>;

// The seams that exist, by owner. A change that builds real code deletes its
// seam and its line here; a new seam adds one.
const std::vector<Pair> kExpected = {
    {"app/camera", "get_ptz_rect_phase"},        {"app/camera", "set_ptz_rect_phase"},
    {"app/core", "clear_mainmenu_close_marker"}, {"app/core", "get_output_switch_close_window"},
    {"app/core", "load_shared_bitmaps"},         {"app/core", "stand_in_frame_open"},
    {"app/core", "stand_in_page_create"},        {"sim", "sim_net_bonding_on"},
};

TEST(Seams, TheListIsWhatExists) {
    std::vector<Pair> listed;
    for (const ov_test::SeamEntry& s : ov_test::Seams()) {
        std::printf("seam %-14s %-32s %d calls\n", s.owner.c_str(), s.name.c_str(), s.calls);
        listed.emplace_back(s.owner, s.name);
    }
    EXPECT_EQ(listed, kExpected);
}

TEST(Seams, EveryCallIsCountedAndResetClearsTheCounts) {
    ResetSeamCalls();
    EXPECT_EQ(SeamCalls("clear_mainmenu_close_marker"), 0);
    clear_mainmenu_close_marker();
    clear_mainmenu_close_marker();
    EXPECT_EQ(SeamCalls("clear_mainmenu_close_marker"), 2);
    ResetSeamCalls();
    EXPECT_EQ(SeamCalls("clear_mainmenu_close_marker"), 0);
}

TEST(Seams, AnUnknownNameHasNoCount) {
    EXPECT_EQ(SeamCalls("no_such_seam"), -1);
}

// The toolkit reaches an upper folder's seam through the table the folder
// filled, as the program wires it.
TEST(Seams, TheWindowManagerReachesThemThroughItsTables) {
    ResetSeamCalls();
    EXPECT_EQ(AppServices().get_output_switch_close_window(0), HWND_INVALID);
    EXPECT_EQ(SeamCalls("get_output_switch_close_window"), 1);
}

} // namespace
