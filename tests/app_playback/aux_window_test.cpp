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

#include "app/playback/aux_window.h"
#include "app/playback/playback_controls.h"
#include "gui/kernel/window_resource.h"
#include "base/config.h"
#include "ov/etcfile.h"
#include "sim/device.h"
#include "playback_fixture.h"
#include "support/two_outputs.h"

namespace playback_test {
namespace {

class AuxWindowTest : public PlaybackTest {
  protected:
    void TearDown() override {
        if (IsWindow(Aux())) SendMessage(Aux(), WMSG_CLOSE, 0, 0);
        if (auxHost_ != HWND_INVALID && DestroyMainWindow(auxHost_))
            MainWindowThreadCleanup(auxHost_);
        aux_.reset();
        if (profile_) {
            profile_.reset();
            LoadWindowResources(); // the one output's tables again
        }
        if (!dir_.empty()) std::filesystem::remove_all(dir_);
        playback_aux_load_bitmaps();
        set_preview_mode(AuxDisplayIndex, PREVIEW_MODE_LIVE);
        PlaybackTest::TearDown();
    }
    // The recorder with two outputs, the auxiliary one current, its layout
    // a copy of the main one (the simulator delivers none of its own).
    void UseTwoOutputs() {
        char pattern[] = "/tmp/playback_aux_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
        WriteAuxLayout(dir_ + "/720x576.cfg");
        const std::string savedAux = AUXSETCFILEPATH;
        snprintf(AUXSETCFILEPATH, kEtcPathMax, "%s", (dir_ + "/720x576.cfg").c_str());
        ASSERT_EQ(sim_set_dir_path((dir_ + "/").c_str()), 0);
        profile_.emplace();
        const int loaded = LoadWindowResources();
        sim_set_dir_path(nullptr);
        snprintf(AUXSETCFILEPATH, kEtcPathMax, "%s", savedAux.c_str());
        ASSERT_EQ(loaded, 1);
        playback_aux_load_bitmaps();
        aux_.emplace();
        ASSERT_TRUE(aux_->Ready());
    }
    // An auxiliary layout of the output's size holding the main layout's
    // playback section.
    static void WriteAuxLayout(const std::string& path) {
        std::ifstream in(OV_RES_ROOT "/conf/1024x768.cfg");
        std::stringstream all;
        all << in.rdbuf();
        const std::string text = all.str();
        const size_t from = text.find("\n[playback]\n");
        ASSERT_NE(from, std::string::npos);
        const size_t to = text.find("\n[", from + 1);
        std::ofstream out(path);
        out << "[menuinfo]\nwin_width=704\nwin_height=576\n[global_defines]\n"
            << text.substr(from + 1, to == std::string::npos ? std::string::npos : to - from);
    }
    // Opens the auxiliary screen as the live view's shortcut does.
    HWND Open() {
        const int d = AuxDisplayIndex;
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
        {kIdTabFirst, true}, {kIdTabFirst + 1, false}, {kIdExit, true},       {kIdHide, true},
        {kIdTimeBar, true},  {kIdPlay, true},          {kIdStop, true},       {kIdNext, true},
        {kIdVolume, false},  {kIdClipStart, false},    {kIdSnapshot, false},  {kIdSmartPlay, false},
        {kIdDevPlay, false}, {kIdPicFirst, false},     {kIdThumbnail, false},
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
