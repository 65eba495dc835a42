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
    {"app/camera", "cameraset_create"},
    {"app/camera", "colorset_create"},
    {"app/camera", "motionset_area_drawing"},
    {"app/camera", "motionset_create"},
    {"app/camera", "motionset_reload_grid"},
    {"app/camera", "osdset_create"},
    {"app/camera", "privacyset_create"},
    {"app/camera", "ptzset_create"},
    {"app/camera", "vcadetectionset_create"},
    {"app/camera", "videodiagnosisset_create"},
    {"app/camera", "videolossset_create"},
    {"app/camera", "videotamperset_create"},
    {"app/core", "activation_create"},
    {"app/core", "alarmexception_create"},
    {"app/core", "cameraset_next_free_channel"},
    {"app/core", "clear_activation_done"},
    {"app/core", "clear_mainmenu_close_marker"},
    {"app/core", "diskmenu_open"},
    {"app/core", "diskmenu_permission"},
    {"app/core", "exportmenu_open"},
    {"app/core", "exportmenu_permission"},
    {"app/core", "filemanage_forget_windows"},
    {"app/core", "get_output_switch_close_window"},
    {"app/core", "get_ptz_rect_phase"},
    {"app/core", "get_ptz_selection_handle"},
    {"app/core", "ipcadding_open"},
    {"app/core", "ipcmanage_create"},
    {"app/core", "leftmenu_clear_capture"},
    {"app/core", "leftmenu_open"},
    {"app/core", "leftmenu_reload_texts"},
    {"app/core", "leftmenu_show_extras"},
    {"app/core", "load_shared_bitmaps"},
    {"app/core", "mainmenu_open"},
    {"app/core", "maintenancemenu_open"},
    {"app/core", "maintenancemenu_permission"},
    {"app/core", "manualmenu_open"},
    {"app/core", "manualmenu_permission"},
    {"app/core", "newvertip_create"},
    {"app/core", "outmodeset_create"},
    {"app/core", "playback_aux_load_bitmaps"},
    {"app/core", "playback_can_seek"},
    {"app/core", "playback_clear_selection"},
    {"app/core", "playback_clear_zoom_choice"},
    {"app/core", "playback_enter"},
    {"app/core", "playback_get_view_state"},
    {"app/core", "playback_host_window"},
    {"app/core", "playback_init_state"},
    {"app/core", "playback_instant_on_dblclick"},
    {"app/core", "playback_instant_on_key"},
    {"app/core", "playback_instant_window"},
    {"app/core", "playback_load_bitmaps"},
    {"app/core", "playback_mode_of_tab"},
    {"app/core", "playback_on_dblclick"},
    {"app/core", "playback_on_key"},
    {"app/core", "playback_open"},
    {"app/core", "playback_permission"},
    {"app/core", "playback_reset_smart_play"},
    {"app/core", "playback_restore_view"},
    {"app/core", "playback_set_instant_close"},
    {"app/core", "playback_set_mode"},
    {"app/core", "playback_set_opened_from_menu"},
    {"app/core", "playback_set_split"},
    {"app/core", "playback_set_time_window"},
    {"app/core", "playback_set_video_area"},
    {"app/core", "playback_set_zoom_pane"},
    {"app/core", "playback_show_window"},
    {"app/core", "playback_start_zoom"},
    {"app/core", "playback_switch_channel"},
    {"app/core", "ptzplay_ptzset_create"},
    {"app/core", "ptzstatus_close"},
    {"app/core", "ptzstatus_create"},
    {"app/core", "ptzstatus_show"},
    {"app/core", "quicknetset_open"},
    {"app/core", "recordmenu_open"},
    {"app/core", "recordmenu_permission"},
    {"app/core", "resolution_restore_open"},
    {"app/core", "resolutionsel_create"},
    {"app/core", "riskpasswd_open"},
    {"app/core", "searchresult_load_bitmaps"},
    {"app/core", "set_ptz_rect_phase"},
    {"app/core", "set_time_zone_index"},
    {"app/core", "shutdownhint_create"},
    {"app/core", "start_all_day_motion_record"},
    {"app/core", "start_all_day_timing_record"},
    {"app/core", "startguide_create"},
    {"app/core", "systemmenu_open"},
    {"app/core", "systemmenu_permission"},
    {"app/core", "vcasearchmenu_open"},
    {"app/core", "vcasearchmenu_permission"},
    {"app/core", "zoomexit_window"},
    {"sim", "sim_net_bonding_on"},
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
    EXPECT_EQ(SeamCalls("clear_activation_done"), 0);
    clear_activation_done();
    clear_activation_done();
    EXPECT_EQ(SeamCalls("clear_activation_done"), 2);
    ResetSeamCalls();
    EXPECT_EQ(SeamCalls("clear_activation_done"), 0);
}

TEST(Seams, AnUnknownNameHasNoCount) {
    EXPECT_EQ(SeamCalls("no_such_seam"), -1);
}

// The toolkit reaches an upper folder's seam through the table the folder
// filled, as the program wires it.
TEST(Seams, TheWindowManagerReachesThemThroughItsTables) {
    ResetSeamCalls();
    EXPECT_EQ(AppServices().shutdownhint_create(HWND_NULL, 0), 0);
    EXPECT_EQ(SeamCalls("shutdownhint_create"), 1);
}

} // namespace
