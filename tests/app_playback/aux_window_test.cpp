// The playback screen of the auxiliary output: a modeless window in the
// host's loop with the general tab, the time bar and the transport only,
// read from the auxiliary layout; Esc closes it and gives the live view
// back. With one output it has no layout and opens empty.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/playback/aux_window.h"
#include "app/playback/playback.h"
#include "app/playback/playback_controls.h"
#include "app/playback/sidebar.h"
#include "app/playback/transport.h"
#include "gui/kernel/window_resource.h"
#include "base/config.h"
#include "ov/ctrl/calendar.h"
#include "ov/ctrl/listview.h"
#include "ov/ctrl/propsheet.h"
#include "ov/etcfile.h"
#include "sim/device.h"
#include "playback_fixture.h"
#include "support/two_outputs.h"

namespace playback_test {
namespace {

class AuxWindowTest : public PlaybackTest {
  protected:
    void TearDown() override {
        LeaveTwoOutputs();
        PlaybackTest::TearDown();
    }
    // Closes the screen and its host and gives back the one output.
    void LeaveTwoOutputs() {
        if (IsWindow(Aux())) SendMessage(Aux(), WMSG_CLOSE, 0, 0);
        if (auxHost_ != HWND_INVALID && DestroyMainWindow(auxHost_))
            MainWindowThreadCleanup(auxHost_);
        auxHost_ = HWND_INVALID;
        aux_.reset();
        if (profile_) {
            profile_.reset();
            // The one output's tables again, with their captions.
            LoadWindowResources();
            ReloadLanguageResources();
        }
        if (!savedAuxPath_.empty())
            snprintf(AUXSETCFILEPATH, kEtcPathMax, "%s", savedAuxPath_.c_str());
        savedAuxPath_.clear();
        if (!dir_.empty()) std::filesystem::remove_all(dir_);
        dir_.clear();
        playback_aux_load_bitmaps();
        set_preview_mode(AuxDisplayIndex, PREVIEW_MODE_LIVE);
    }
    // The recorder with two outputs, the auxiliary one current, its layout
    // a copy of the main one (the simulator delivers none of its own).
    // swapped: two neighbouring controls of the playback section (first,
    // second) that change places in the copy, and so their captions, which
    // an auxiliary record takes from the main record at its place.
    void UseTwoOutputs(const std::pair<std::string, std::string>& swapped = {}) {
        char pattern[] = "/tmp/playback_aux_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
        WriteAuxLayout(dir_ + "/720x576.cfg", swapped);
        // The output's stock bitmaps come from its configuration, read
        // while it lives.
        savedAuxPath_ = AUXSETCFILEPATH;
        snprintf(AUXSETCFILEPATH, kEtcPathMax, "%s", (dir_ + "/720x576.cfg").c_str());
        ASSERT_EQ(sim_set_dir_path((dir_ + "/").c_str()), 0);
        profile_.emplace();
        const int loaded = LoadWindowResources();
        sim_set_dir_path(nullptr);
        ASSERT_EQ(loaded, 1);
        ASSERT_EQ(ReloadLanguageResources(), 1);
        playback_aux_load_bitmaps();
        aux_.emplace();
        ASSERT_TRUE(aux_->Ready());
    }
    // An auxiliary configuration of the output's size holding the main
    // one's stock bitmaps and its playback and side-bar sections.
    static void WriteAuxLayout(const std::string& path,
                               const std::pair<std::string, std::string>& swapped) {
        std::ifstream in(OV_RES_ROOT "/conf/1024x768.cfg");
        std::stringstream all;
        all << in.rdbuf();
        std::string text = all.str();
        if (!swapped.first.empty()) {
            // Each control's block runs from its name line to its height line.
            const size_t a = text.find("\n" + swapped.first + "=");
            const size_t b = text.find("\n" + swapped.second + "=");
            ASSERT_TRUE(a != std::string::npos && b != std::string::npos && a < b);
            const size_t end = text.find('\n', text.find("\n" + swapped.second + "_h=", b) + 1);
            ASSERT_NE(end, std::string::npos);
            text = text.substr(0, a) + text.substr(b, end - b) + text.substr(a, b - a) +
                   text.substr(end);
        }
        std::ofstream out(path);
        const auto copy = [&](const char* section) {
            const size_t from = text.find(section);
            ASSERT_NE(from, std::string::npos) << section;
            const size_t to = text.find("\n[", from + 1);
            out << text.substr(from + 1, to == std::string::npos ? std::string::npos : to - from);
        };
        out << "[menuinfo]\nwin_width=704\nwin_height=576\n";
        copy("\n[bitmapinfo]\n");
        out << "[global_defines]\n";
        copy("\n[playback]\n");
        copy("\n[sidebar]\n");
    }
    // Opens the auxiliary screen as the live view's shortcut does.
    HWND Open() {
        const int d = AuxDisplayIndex;
        set_display_login(d, 0, 1); // the administrator on that output
        set_preview_mode(d, PREVIEW_MODE_PLAYBACK);
        playback_init_state(d, -1);
        playback_set_mode(d, kModeGeneral);
        playback_set_entry_source(d, kPlaybackFromPopUpMenu);
        const HWND w = playback_aux_open(AuxHost());
        Pump();
        return w;
    }
    // The auxiliary output's live view stands in as the host.
    HWND AuxHost() {
        if (auxHost_ != HWND_INVALID) return auxHost_;
        MainWindowCreateInfo info{};
        info.dwStyle = WSTYLE_VISIBLE;
        info.spCaption = "";
        info.MainWindowProc = DefaultWindowProc;
        info.rx = ov_test::AuxSurface::kWidth;
        info.by = ov_test::AuxSurface::kHeight;
        auxHost_ = CreateMainWindow(&info);
        return auxHost_;
    }
    static HWND Aux() { return get_playback_window_of(AuxDisplayIndex); }
    static bool Has(intptr_t id) { return IsWindow(GetDlgItem(Aux(), id)) != 0; }

    std::optional<ov_test::TwoOutputProfile> profile_;
    std::optional<ov_test::AuxSurface> aux_;
    std::string dir_;
    std::string savedAuxPath_;
    HWND auxHost_ = HWND_INVALID;
};

TEST_F(AuxWindowTest, OpensWithTheGeneralTabTheTimeBarAndTheTransport) {
    UseTwoOutputs();
    const HWND w = Open();
    ASSERT_NE(w, HWND_INVALID);
    EXPECT_EQ(Aux(), w);
    EXPECT_EQ(get_preview_mode(AuxDisplayIndex), PREVIEW_MODE_PLAYBACK);
    EXPECT_TRUE(IsWindowVisible(w));
    struct Case {
        intptr_t id;
        bool present;
    } const cases[] = {
        {kIdTabFirst, true},     {kIdTabFirst + 1, false}, {kIdExit, true},
        {kIdHide, true},         {kIdTimeBar, true},       {kIdPlay, true},
        {kIdStop, true},         {kIdNext, true},          {kIdVolume, false},
        {kIdClipStart, false},   {kIdSnapshot, false},     {kIdSmartPlay, false},
        {kIdDevPlay, false},     {kIdPicFirst, false},     {kIdThumbnail, false},
        {kIdSidebarSheet, true}, {kIdPictureSheet, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Has(c.id), c.present) << c.id;
    RECT rc{};
    GetWindowRect(w, &rc);
    EXPECT_EQ(rc.right - rc.left, ov_test::AuxSurface::kWidth); // the whole output
    EXPECT_EQ(rc.bottom - rc.top, ov_test::AuxSurface::kHeight);
    InvalidateRect(w, nullptr, TRUE);
    Pump();
    SaveScreenshot("playback_aux_general", aux_->Image(RECT{0, 0, ov_test::AuxSurface::kWidth,
                                                            ov_test::AuxSurface::kHeight}));

    SendMessage(w, WMSG_KEY_DOWN, SCANCODE_ESCAPE, 0);
    Pump();
    EXPECT_EQ(Aux(), HWND_INVALID);
    EXPECT_EQ(get_preview_mode(AuxDisplayIndex), PREVIEW_MODE_LIVE);
    EXPECT_EQ(get_idle_close_flag(AuxDisplayIndex), 1);
}

// The speed buttons' plain captions on the auxiliary output are its own
// layout's, stopped and while playing (here a layout whose two speed
// records stand in each other's place).
TEST_F(AuxWindowTest, TheSpeedCaptionsComeFromTheAuxiliaryLayout) {
    UseTwoOutputs({"playback_speeddown", "playback_speedup"});
    const HWND w = Open();
    ASSERT_NE(w, HWND_INVALID);
    const int d = AuxDisplayIndex;
    struct Case {
        int state;
        const char* down;
        const char* up;
    } const cases[] = {{kPaneStopped, "Faster", "Slower"},
                       {kPanePlaying, "Faster(X1)", "Slower(X1)"}};
    for (const Case& c : cases) {
        playback_set_pane_state(d, 1, c.state);
        playback_show_speed(d, w, kSpeedNormal);
        EXPECT_STREQ(GetWindowCaption(GetDlgItem(w, kIdSpeedDown)), c.down) << c.state;
        EXPECT_STREQ(GetWindowCaption(GetDlgItem(w, kIdSpeedUp)), c.up) << c.state;
    }
    playback_set_pane_state(d, 1, kPaneStopped);
    SendMessage(w, WMSG_KEY_DOWN, SCANCODE_ESCAPE, 0);
    Pump();
}

// The side bar on the auxiliary surface: one page, the channel list over
// the month calendar, at the window's right edge, acting on the auxiliary
// display; the main display's side bar is left alone.
TEST_F(AuxWindowTest, ItsSideBarHoldsTheChannelsAndTheCalendar) {
    UseTwoOutputs();
    const HWND w = Open();
    ASSERT_NE(w, HWND_INVALID);
    const HWND sheet = GetDlgItem(w, kIdSidebarSheet);
    ASSERT_TRUE(IsWindowVisible(sheet));
    EXPECT_EQ(SendMessage(sheet, SHEET_GET_PAGE_COUNT, 0, 0), 1);
    const auto page = static_cast<HWND>(SendMessage(sheet, SHEET_GET_PAGE, 0, 0));
    EXPECT_EQ(sidebar_page_of(AuxDisplayIndex), page);
    EXPECT_EQ(sidebar_page_of(MainDisplayIndex), HWND_INVALID);
    RECT window{}, bar{};
    GetWindowRect(w, &window);
    GetWindowRect(sheet, &bar);
    {
        const playback_layout_scope aux(true);
        EXPECT_GT(sidebar_width(), 0);
        EXPECT_EQ(bar.right - bar.left, sidebar_width());
    }
    EXPECT_GT(bar.left, window.left + (window.right - window.left) / 2) << "at the right";
    for (const intptr_t id : {kIdMaxSync, kIdMinSync, kIdSidebarList, kIdSidebarCalendar})
        EXPECT_TRUE(IsWindowVisible(GetDlgItem(page, id))) << id;
    const HWND list = GetDlgItem(page, kIdSidebarList);
    const int channels = search_channel_slots();
    ASSERT_GT(channels, 0);
    EXPECT_EQ(SendMessage(list, LISTVIEW_GET_ITEM_COUNT, 0, 0), channels);
    // The calendar shows the auxiliary display's search day.
    const HWND cal = GetDlgItem(page, kIdSidebarCalendar);
    EXPECT_EQ(SendMessage(cal, CALENDAR_GET_YEAR, 0, 0), 2026);
    EXPECT_EQ(SendMessage(cal, CALENDAR_GET_MONTH, 0, 0), 12);
    EXPECT_EQ(SendMessage(cal, CALENDAR_GET_DAY, 0, 0), 15);

    // Checked channels become the auxiliary display's search channels; the
    // clear button takes them off again.
    SendMessage(list, LISTVIEW_CHECK_ITEM, 1, 0);
    sidebar_list_notify(list, kIdSidebarList, LISTVIEW_NOTE_CHECKED, 1);
    EXPECT_EQ(search_state_of(AuxDisplayIndex).channel_count, 1);
    EXPECT_EQ(search_state_of(AuxDisplayIndex).channels[0], 2);
    const int mainCount = search_state_of(MainDisplayIndex).channel_count;
    SendMessage(page, WMSG_COMMAND, static_cast<WPARAM>(kIdMinSync), 0);
    EXPECT_EQ(SendMessage(list, LISTVIEW_GET_CHECK, 1, 0), 0);
    EXPECT_EQ(search_state_of(AuxDisplayIndex).channel_count, 0);
    EXPECT_EQ(search_state_of(MainDisplayIndex).channel_count, mainCount);
}

// A capability record with more channels than the search tables hold lists
// only what they hold, and clearing them all stays inside them.
TEST_F(AuxWindowTest, AnOversizedRecordListsWhatTheTablesHold) {
    UseTwoOutputs();
    custom_.gui_on = 2;
    UseChannels(255, 300);
    const HWND w = Open();
    ASSERT_NE(w, HWND_INVALID);
    const HWND page = sidebar_page_of(AuxDisplayIndex);
    const HWND list = GetDlgItem(page, kIdSidebarList);
    EXPECT_EQ(SendMessage(list, LISTVIEW_GET_ITEM_COUNT, 0, 0), kSearchChannelMax);
    for (int r = 0; r < kSearchChannelMax; ++r)
        SendMessage(list, LISTVIEW_CHECK_ITEM, static_cast<WPARAM>(r), 0);
    sidebar_apply_channels(AuxDisplayIndex, page, kIdSidebarList);
    EXPECT_EQ(search_state_of(AuxDisplayIndex).channel_count, kSearchChannelMax);
    SendMessage(page, WMSG_COMMAND, static_cast<WPARAM>(kIdMaxSync), 0);
    EXPECT_EQ(search_state_of(AuxDisplayIndex).channel_count, 0);
}

// The auxiliary screen with its side bar, in both languages.
TEST_F(AuxWindowTest, LooksLikeARecorderScreenOnTheAuxiliaryOutput) {
    struct Case {
        int language;
        const char* name;
    } const cases[] = {{1, "playback_aux_sidebar_en"}, {2, "playback_aux_sidebar_zh"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RestartIn(c.language);
        set_display_login(MainDisplayIndex, 0, 1);
        UseTwoOutputs();
        const HWND w = Open();
        ASSERT_NE(w, HWND_INVALID);
        InvalidateRect(w, nullptr, TRUE);
        Pump();
        const auto image =
            aux_->Image(RECT{0, 0, ov_test::AuxSurface::kWidth, ov_test::AuxSurface::kHeight});
        SaveScreenshot(c.name, image);
        ov_test::ExpectMatchesGolden(c.name, image);
        LeaveTwoOutputs();
    }
}

// Play on the auxiliary screen starts with the auxiliary display's state and
// reports the recorder's refusal over that screen.
TEST_F(AuxWindowTest, PlayReportsTheFailure) {
    UseTwoOutputs();
    const HWND w = Open();
    ASSERT_NE(w, HWND_INVALID);
    Box box;
    Steps().clear();
    Steps().push_back([&box] { box = CloseBox(); });
    PostNextStep(host_); // the box runs its own loop over the screen
    SendMessage(w, WMSG_COMMAND, static_cast<WPARAM>(kIdPlay), 0);
    Pump();
    Steps().clear();
    EXPECT_TRUE(box.shown);
    EXPECT_EQ(box.text, Caption("playback", "playback_err_fail"));
    EXPECT_EQ(Aux(), w);
    EXPECT_EQ(playback_pane1(AuxDisplayIndex), kPaneStopped);
}

// A click on the video picks the pane under it and a double click with one
// pane switches to full screen, in every mode; the buttons the auxiliary
// screen leaves out (pause, clip stop, snapshot, lock) do nothing, while
// the day steps play as on the main screen.
TEST_F(AuxWindowTest, ClicksPickPanesAndTheLeftOutButtonsDoNothing) {
    UseTwoOutputs();
    const HWND w = Open();
    ASSERT_NE(w, HWND_INVALID);
    const int d = AuxDisplayIndex;
    playback_state& s = playback_state_of(d);
    const auto clientPoint = [w](int x, int y) {
        ScreenToClient(w, &x, &y);
        return static_cast<LPARAM>((y << 16) | (x & 0xFFFF));
    };
    const RECT video = playback_slot_read(d).video;
    const int midY = (video.top + video.bottom) / 2;
    struct Click {
        int mode, panes;
        int x;
        int selected;
    } const clicks[] = {{kModeGeneral, 2, video.right - 10, 2},
                        {kModeGeneral, 2, video.left + 10, 1},
                        {kModeDevice, 2, video.right - 10, 1}};
    for (const Click& c : clicks) {
        s.mode = c.mode;
        s.playing_count = c.panes;
        playback_set_pane_state(d, 1, kPanePlaying);
        playback_store_split(d, 1);
        SendMessage(w, WMSG_LBUTTON_DOWN, 0, clientPoint(c.x, midY));
        EXPECT_EQ(playback_get_split(d), c.selected) << c.mode << " at " << c.x;
    }
    s.mode = kModeGeneral;
    s.playing_count = 1;
    SendMessage(w, WMSG_LBUTTON_DBLCLK, 0, clientPoint(video.left + 10, midY));
    EXPECT_EQ(s.full_screen, 1);
    playback_restore_view(d);
    EXPECT_EQ(s.full_screen, 0);

    struct Command {
        intptr_t id;
        bool box;
    } const commands[] = {{kIdPause, false},    {kIdPauseBackward, false}, {kIdClipStop, false},
                          {kIdSnapshot, false}, {kIdLock, false},          {kIdNext, true}};
    custom_.features1 |= SIM_FEATURE_PICTURES; // the main screen's snapshot would answer
    g_dev_ability = &custom_;
    for (const Command& c : commands) {
        playback_set_pane_state(d, 1, kPanePlaying);
        bool box = false;
        Steps().clear();
        Steps().push_back([&box, w] {
            // A box over the screen is the active window; the screen itself
            // stays open.
            const HWND active = GetActiveWindow();
            box = IsMainWindow(active) && active != w;
            if (box) SendMessage(active, WMSG_KEY_DOWN, SCANCODE_ESCAPE, 0);
        });
        PostNextStep(host_);
        SendMessage(w, WMSG_COMMAND, static_cast<WPARAM>(c.id), 0);
        Pump();
        Steps().clear();
        EXPECT_EQ(box, c.box) << c.id;
        ASSERT_EQ(Aux(), w) << c.id;
    }
}

// With one output there is no auxiliary layout: the window opens empty.
TEST_F(AuxWindowTest, WithOneOutputItOpensWithoutControls) {
    const HWND w = Open();
    ASSERT_NE(w, HWND_INVALID);
    const HWND child = GetNextChild(w, 0);
    EXPECT_TRUE(!child || child == HWND_INVALID);
    SendMessage(w, WMSG_KEY_DOWN, SCANCODE_ESCAPE, 0);
    Pump();
    EXPECT_EQ(Aux(), HWND_INVALID);
    EXPECT_EQ(get_preview_mode(AuxDisplayIndex), PREVIEW_MODE_LIVE);
}

} // namespace
} // namespace playback_test
