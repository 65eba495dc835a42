// The quick menu of a pane: which buttons a display and a recorder get and
// where, the boxes its buttons lead to on the simulated recorder (the bar
// hidden and the live view disabled while a box is up, both back after),
// its grip drag and the stream information line.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/common/channel_names.h"
#include "app/core/display_state.h"
#include "app/core/face_view.h"
#include "app/core/live_view.h"
#include "app/core/live_view_panes.h"
#include "app/core/login.h"
#include "app/core/preview_strategy.h"
#include "app/core/quick_menu.h"
#include "app/core/stand_in.h"
#include "app/core/stream_info.h"
#include "app/core/window_drag.h"
#include "base/display_model.h"
#include "base/seam.h"
#include "ov/bitmap.h"
#include "ov/ctrl/button.h"
#include "ov/cursor.h"
#include "ov/keyboard.h"
#include "ov/paint.h"
#include "ov/preview.h"
#include "ov/resource.h"
#include "sim/device.h"
#include "support/box_script.h"
#include "support/golden.h"
#include "support/wiring.h"

namespace {

using dialogs_test::BoxScriptTest;
using dialogs_test::Seen;

constexpr uint32_t kSnapshotBit = 0x80;

int BitmapWidth(const char* name) {
    Bitmap b{};
    return GetBitmapResource(kQuickMenuSection, name, &b) ? static_cast<int>(b.width) : 0;
}

class QuickMenuTest : public BoxScriptTest {
  protected:
    void SetUp() override {
        BoxScriptTest::SetUp();
        reset_display_states();
        reset_live_view_state();
        reset_quick_menu_state();
        custom_.features1 |= kSnapshotBit;
        UseChannels(4, 4);
        set_display_login(MainDisplayIndex, 0, 1); // the administrator
        UsePreviewHost();
        ResetSeamCalls();
    }
    // A window over the preview goes only as the live view goes.
    void DropPreviewHost() {
        if (IsMainWindow(host_) && (GetWindowExStyle(host_) & WEXSTYLE_OVER_PREVIEW)) {
            DestroyPreviewWindow(host_);
            MainWindowThreadCleanup(host_);
            host_ = HWND_NULL;
        }
    }
    // The host stands in for the live view: the bar's boxes disable it and
    // its pop-up menu is what a right click reaches.
    void UsePreviewHost() {
        DropPreviewHost();
        if (IsMainWindow(host_) && DestroyMainWindow(host_)) MainWindowThreadCleanup(host_);
        host_ = MakeHost(RECT{0, 0, 1024, 768}, 0, WEXSTYLE_OVER_PREVIEW);
        ASSERT_EQ(GetPreviewWindow(MainDisplayIndex), host_);
        Pump();
    }
    void TearDown() override {
        for (int display : {MainDisplayIndex, AuxDisplayIndex}) {
            const HWND quick = get_left_menu_window(display);
            if (IsMainWindow(quick)) DestroyMainWindowIndirect(quick);
        }
        DropPreviewHost();
        ov_test::WireAllServices();
        set_face_settings_source(nullptr);
        reset_quick_menu_state();
        reset_display_states();
        reset_live_view_state();
        BoxScriptTest::TearDown();
    }
    HWND Open(int display = -1) {
        if (display < 0) display = MainDisplayIndex;
        if (IsMainWindow(get_left_menu_window(display))) return get_left_menu_window(display);
        const int saved = CurrentDisplayIndex;
        CurrentDisplayIndex = display;
        const HWND quick = leftmenu_open(host_, display);
        CurrentDisplayIndex = saved;
        Pump();
        EXPECT_EQ(get_left_menu_window(display), quick);
        return quick;
    }
    // The bar over channel's pane, as a click on the pane leaves it.
    HWND Shown(int channel) {
        const HWND quick = Open();
        set_selected_channel(channel, MainDisplayIndex);
        show_quick_menu(host_, 1);
        Pump();
        return quick;
    }
    static void Click(HWND quick, int id) {
        SendMessage(quick, WMSG_COMMAND, MAKEWPARAM(id, BUTTON_NOTE_CLICKED), 0);
    }
    // Clicks id with the next box read (and closed); the bar's and the live
    // view's state while it was up.
    struct Outcome {
        Seen seen;
        bool barHiddenDuringBox = false;
    };
    Outcome ClickAnswered(HWND quick, int id) {
        Outcome o;
        Seen* seen = ExpectOver(quick);
        dialogs_test::Steps().push_front(
            [&o, quick] { o.barHiddenDuringBox = !IsWindowVisible(quick); });
        Click(quick, id);
        Drain();
        o.seen = *seen;
        return o;
    }
    // The bar's boxes are hosted by the bar: the next one is read and closed
    // with Esc.
    Seen* ExpectOver(HWND quick) {
        seen_ = Seen{};
        dialogs_test::Steps().clear();
        dialogs_test::Steps().push_back([this, quick] {
            const HWND box = dialogs_test::LastBox(quick);
            seen_.shown = IsMainWindow(box);
            if (!seen_.shown) return;
            HWND text = 0;
            for (HWND h = GetNextChild(box, 0); h && h != HWND_INVALID; h = GetNextChild(box, h))
                text = h;
            const char* caption = GetWindowCaption(text);
            seen_.text = caption ? caption : "";
            SendMessage(box, WMSG_KEY_DOWN, SCANCODE_ESCAPE, 0);
        });
        dialogs_test::PostNextStep(host_);
        return &seen_;
    }
};

// ---- Which buttons, where.

TEST_F(QuickMenuTest, ButtonsFollowOneAnotherFromTheGripCountingOnlyThoseCreated) {
    struct Case {
        const char* name;
        bool aux, snapshot;
        int ip;
        std::vector<int> ids; // in row order
    } const cases[] = {
        {"main display, everything",
         false,
         true,
         4,
         {12289, 12290, 12291, 12292, 12293, 12294, 12295, 12296, 12297, 12298, 12299}},
        {"main display, no IP channels",
         false,
         true,
         0,
         {12289, 12290, 12291, 12292, 12293, 12294, 12295, 12296, 12299}},
        {"main display, no snapshot",
         false,
         false,
         4,
         {12289, 12290, 12291, 12293, 12294, 12295, 12296, 12297, 12298, 12299}},
        {"auxiliary display", true, true, 4, {12289, 12292, 12293, 12295, 12297, 12298, 12299}},
        {"auxiliary display, nothing optional", true, false, 0, {12289, 12293, 12295, 12299}},
    };
    const int grip = BitmapWidth("leftclick_bg_bmp") / 3;
    const int button = BitmapWidth("leftclick_record_bmp");
    ControlResource* rect = nullptr;
    ASSERT_EQ(GetControlResource(kQuickMenuSection, "leftmenu_rect", &rect), 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.snapshot)
            custom_.features1 |= kSnapshotBit;
        else
            custom_.features1 &= ~kSnapshotBit;
        UseChannels(4, c.ip);
        const int display = c.aux ? AuxDisplayIndex : MainDisplayIndex;
        const HWND quick = Open(display);
        ASSERT_TRUE(IsMainWindow(quick));
        for (size_t k = 0; k < c.ids.size(); ++k) {
            const HWND h = GetDlgItem(quick, c.ids[k]);
            ASSERT_TRUE(IsWindow(h)) << c.ids[k];
            RECT r{}; // in the bar's client coordinates
            GetWindowRect(h, &r);
            EXPECT_EQ(r.left, grip + static_cast<int>(k) * button) << c.ids[k];
        }
        int created = 0;
        for (int id = kQuickSlotFirst; id < kQuickSlotFirst + kQuickSlotCount; ++id)
            created += IsWindow(GetDlgItem(quick, id)) ? 1 : 0;
        EXPECT_EQ(created, static_cast<int>(c.ids.size()));
        EXPECT_FALSE(IsWindow(GetDlgItem(quick, kQuickFullScreen))); // slot 0 never
        EXPECT_FALSE(IsWindow(GetDlgItem(quick, kQuickComeBack)));
        // Narrower by exactly the buttons left out.
        RECT w{};
        GetWindowRect(quick, &w);
        EXPECT_EQ(w.right - w.left, rect->w - (11 - static_cast<int>(c.ids.size())) * button);
        // The alternates share their slot's place and start hidden.
        const HWND stop = GetDlgItem(quick, kQuickStopRec);
        ASSERT_TRUE(IsWindow(stop));
        EXPECT_FALSE(IsWindowVisible(stop));
        RECT a{}, b{};
        GetWindowRect(stop, &a);
        GetWindowRect(GetDlgItem(quick, kQuickStartRec), &b);
        EXPECT_EQ(a.left, b.left);
        EXPECT_EQ(IsWindow(GetDlgItem(quick, kQuickCloseSound)), !c.aux);
        EXPECT_FALSE(IsWindowVisible(GetDlgItem(quick, kQuickVolume)));
        EXPECT_FALSE(IsWindowVisible(GetDlgItem(quick, kQuickInfoLine)));
        DestroyMainWindowIndirect(quick);
        if (display_state* s = exact_display_state(display)) s->quick_menu_window = HWND_INVALID;
    }
}

// ---- What the buttons lead to.

TEST_F(QuickMenuTest, ButtonsReportTheBoxesTheRecorderLeadsTo) {
    char channel[16] = {};
    format_channel_short_name(1, channel);
    std::string record = Caption("manualrecord", "manualrecord_err_chan");
    // The record box names the channel set as a sentence does: "A1", no blank after it.
    record.replace(record.find("%s"), 2, channel);
    std::string snapshot = Caption("manualsnapshot", "manualsnapshot_err_chan");
    snapshot.replace(snapshot.find("%s"), 2, channel);
    struct Case {
        const char* name;
        int id;
        std::string text;
        bool barHidden; // while the box is up
        int mode;       // afterwards
    } const cases[] = {
        {"record", kQuickStartRec, record, true, PREVIEW_MODE_LIVE},
        {"snapshot", kQuickSnapshot, snapshot, true, PREVIEW_MODE_LIVE},
        {"sound", kQuickOpenSound, Caption("leftmenu", "op_voice_err"), true, PREVIEW_MODE_LIVE},
        {"digital zoom", kQuickDigitZoom, Caption("leftmenu", "zoomin_err"), true,
         PREVIEW_MODE_LIVE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const HWND quick = Shown(1);
        const Outcome o = ClickAnswered(quick, c.id);
        EXPECT_TRUE(o.seen.shown);
        EXPECT_EQ(o.seen.text, c.text);
        EXPECT_EQ(o.barHiddenDuringBox, c.barHidden);
        EXPECT_EQ(get_preview_mode(MainDisplayIndex), c.mode);
        EXPECT_TRUE(IsWindowVisible(quick)); // shown again
        EXPECT_EQ(live_view_state_of(MainDisplayIndex).quick_menu_shown, 1);
    }
}

TEST_F(QuickMenuTest, InstantPlaybackEndsWithThePlaybacksAnswerAndTheBarBack) {
    const HWND quick = Shown(1);
    const Outcome o = ClickAnswered(quick, kQuickPlayback5m);
    // The recorder finds no record of the last five minutes: no bar opens.
    EXPECT_TRUE(o.seen.shown);
    EXPECT_EQ(o.seen.text, Caption("search", "search_err_nofile_play_instant"));
    EXPECT_TRUE(IsWindowVisible(quick));
    EXPECT_TRUE(IsWindowEnabled(quick));
    EXPECT_EQ(get_preview_mode(MainDisplayIndex), PREVIEW_MODE_LIVE);
}

TEST_F(QuickMenuTest, WithoutAChannelRecordAndSoundDoNothing) {
    const HWND quick = Shown(-2);
    for (int id : {static_cast<int>(kQuickStartRec), static_cast<int>(kQuickOpenSound)}) {
        Seen* seen = ExpectOver(quick);
        Click(quick, id);
        Drain();
        EXPECT_FALSE(seen->shown) << id;
    }
}

TEST_F(QuickMenuTest, StopRecordingSwapsBackWithoutABox) {
    const HWND quick = Shown(1);
    ShowWindow(GetDlgItem(quick, kQuickStopRec), SW_SHOWNORMAL);
    ShowWindow(GetDlgItem(quick, kQuickStartRec), SW_HIDE);
    Seen* seen = ExpectOver(quick);
    Click(quick, kQuickStopRec);
    Drain();
    EXPECT_FALSE(seen->shown);
    EXPECT_TRUE(IsWindowVisible(GetDlgItem(quick, kQuickStartRec)));
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(quick, kQuickStopRec)));
}

TEST_F(QuickMenuTest, ARestrictedUserIsToldSoAndTheBarComesBack) {
    user_record user{};
    snprintf(user.name, sizeof user.name, "%s", "guest");
    ASSERT_EQ(sim_set_user_record(1, &user), 0);
    set_display_login(MainDisplayIndex, 1, 2);
    for (int id : {static_cast<int>(kQuickStartRec), static_cast<int>(kQuickPtz),
                   static_cast<int>(kQuickColor), static_cast<int>(kQuickPlayback5m)}) {
        SCOPED_TRACE(id);
        const HWND quick = Shown(1);
        const Outcome o = ClickAnswered(quick, id);
        EXPECT_EQ(o.seen.text, Caption("commons", "permission"));
        EXPECT_TRUE(o.barHiddenDuringBox);
        EXPECT_TRUE(IsWindowVisible(quick));
        EXPECT_EQ(get_preview_mode(MainDisplayIndex), PREVIEW_MODE_LIVE);
    }
    sim_set_user_record(1, nullptr);
}

// ---- Face detection and the strategy pop-up.

uint8_t g_faceFlag = 0;
int g_faceReads = 0;
int FakeFaceSettings(int, void* record) {
    ++g_faceReads;
    static_cast<uint8_t*>(record)[0] = g_faceFlag;
    return 0;
}

// Face settings exist for channels 1..16: where detection is off there, the
// button asks to turn it on (which the recorder refuses) and the bar comes
// back; elsewhere it opens the face view.
TEST_F(QuickMenuTest, TheFaceButtonOffersDetectionWhereTheChannelHasItOff) {
    set_face_settings_source(FakeFaceSettings);
    UseChannels(16, 4);
    user_record guest{};
    snprintf(guest.name, sizeof guest.name, "%s", "guest");
    ASSERT_EQ(sim_set_user_record(1, &guest), 0);
    const std::string ask = Caption("preview", "facedetecthint");
    const std::string refused = Caption("commons", "savefailed");
    const std::string noRight = Caption("commons", "permission");
    ASSERT_FALSE(refused.empty());
    struct Case {
        const char* name;
        int channel;
        uint8_t flag;
        bool guest;
        int answer; // to the question
        std::vector<std::string> boxes;
        bool view;
    } const cases[] = {
        {"off, No", 1, 0, false, 'n', {ask}, false},
        {"off, Yes: the recorder refuses", 1, 0, false, 'y', {ask, refused}, false},
        {"the last channel with settings", 16, 0, false, 'y', {ask, refused}, false},
        {"off, Yes, without the parameter right", 1, 0, true, 'y', {ask, noRight}, false},
        {"on: the view", 3, 1, false, 0, {}, true},
        {"beyond the settings: the view", 17, 0, false, 0, {}, true},
        {"an empty pane: the view", -2, 0, false, 0, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        set_display_login(MainDisplayIndex, c.guest ? 1 : 0, c.guest ? 2 : 1);
        g_faceFlag = c.flag;
        g_faceReads = 0;
        const HWND quick = Shown(c.channel);
        std::vector<std::string> boxes;
        bool view = false, barHidden = true, liveDisabled = true;
        dialogs_test::Steps().clear();
        for (int i = 0; i < 3; ++i)
            dialogs_test::Steps().push_back([&, i, quick] {
                if (IsWindow(facedetect_window())) {
                    view = true;
                    PostMessage(facedetect_window(), WMSG_COMMAND, kFaceViewExitId, 0);
                    return;
                }
                const HWND box = dialogs_test::LastBox(quick);
                if (!IsMainWindow(box)) return;
                barHidden = barHidden && !IsWindowVisible(quick);
                liveDisabled = liveDisabled && !IsWindowEnabled(host_);
                HWND text = 0;
                for (HWND h = GetNextChild(box, 0); h && h != HWND_INVALID;
                     h = GetNextChild(box, h))
                    text = h;
                const char* caption = GetWindowCaption(text);
                boxes.push_back(caption ? caption : "");
                if (i == 0 && c.answer)
                    SendMessage(box, WMSG_CHAR, static_cast<WPARAM>(c.answer), 0);
                else
                    SendMessage(box, WMSG_KEY_DOWN, SCANCODE_ESCAPE, 0);
            });
        dialogs_test::PostNextStep(host_);
        Click(quick, kQuickFaceDetect);
        Drain();
        EXPECT_EQ(g_faceReads, c.channel >= 1 && c.channel <= 16 ? 1 : 0);
        EXPECT_EQ(boxes, c.boxes);
        EXPECT_EQ(view, c.view);
        if (!c.boxes.empty()) {
            EXPECT_TRUE(barHidden);
            EXPECT_TRUE(liveDisabled);
        }
        // Back after the boxes; the view leaves it hidden.
        EXPECT_EQ(IsWindowVisible(quick) != 0, !c.view);
        EXPECT_TRUE(IsWindowEnabled(host_));
    }
    sim_set_user_record(1, nullptr);
}

// While the strategy pop-up is open a second press of its button opens no
// second one.
TEST_F(QuickMenuTest, TheStrategyButtonOpensOnePopUpAtATime) {
    const HWND quick = Shown(5);
    HWND first = HWND_INVALID, during = HWND_INVALID;
    int mode = 0;
    dialogs_test::Steps().clear();
    dialogs_test::Steps().push_back([&] {
        first = previewstrategy_window();
        Click(quick, kQuickStrategy);
        during = previewstrategy_window();
        mode = get_preview_mode(MainDisplayIndex);
        if (IsWindow(first)) PostMessage(first, WMSG_COMMAND, kStrategyCancelId, 0);
    });
    // A second pop-up, were one to open, is closed too.
    for (int i = 0; i < 2; ++i)
        dialogs_test::Steps().push_back([] {
            if (IsWindow(previewstrategy_window()))
                PostMessage(previewstrategy_window(), WMSG_COMMAND, kStrategyCancelId, 0);
        });
    dialogs_test::PostNextStep(host_);
    Click(quick, kQuickStrategy);
    Drain();
    EXPECT_NE(first, HWND_INVALID);
    EXPECT_EQ(during, first);
    EXPECT_EQ(mode, PREVIEW_MODE_STRATEGY);
    EXPECT_EQ(previewstrategy_window(), HWND_INVALID);
}

TEST_F(QuickMenuTest, HideAndEscLeaveTheBarOnlyInLiveView) {
    struct Case {
        const char* name;
        int mode;
        bool hidden;
    } const cases[] = {{"live view", PREVIEW_MODE_LIVE, true},
                       {"colour panel open", PREVIEW_MODE_COLOR_PANEL, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int how = 0; how < 2; ++how) {
            const HWND quick = Shown(1);
            set_preview_mode(MainDisplayIndex, c.mode);
            if (how == 0)
                Click(quick, kQuickHide);
            else
                SendMessage(quick, WMSG_KEY_DOWN, SCANCODE_ESCAPE, 0);
            EXPECT_EQ(!IsWindowVisible(quick), c.hidden) << (how ? "Esc" : "Hide");
            set_preview_mode(MainDisplayIndex, PREVIEW_MODE_LIVE);
        }
    }
}

TEST_F(QuickMenuTest, ThePointerOnAButtonShowsTheExtrasItBelongsTo) {
    const HWND quick = Shown(1);
    struct Case {
        int id;
        bool volume, line;
    } const cases[] = {
        {kQuickOpenSound, true, false},
        {kQuickIpcInfo, false, true},
        {kQuickPtz, false, false},
    };
    for (const Case& c : cases) {
        SendMessage(quick, WMSG_COMMAND, MAKEWPARAM(c.id, BUTTON_NOTE_SETFOCUS), 0);
        EXPECT_EQ(IsWindowVisible(GetDlgItem(quick, kQuickVolume)) != 0, c.volume) << c.id;
        EXPECT_EQ(IsWindowVisible(GetDlgItem(quick, kQuickInfoLine)) != 0, c.line) << c.id;
    }
    // The stream line of an IP channel whose stream call fails.
    SendMessage(quick, WMSG_COMMAND, MAKEWPARAM(kQuickIpcInfo, BUTTON_NOTE_SETFOCUS), 0);
    EXPECT_STREQ(GetWindowCaption(GetDlgItem(quick, kQuickInfoLine)), "[N/A]  [N/A]  [N/A]  [N/A]");
    hide_quick_menu(host_);
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(quick, kQuickInfoLine)));
}

// ---- The drag by the grip.

TEST_F(QuickMenuTest, TheGripDragMovesTheBarPastItsSnapAndKeepsItOnScreen) {
    const HWND quick = Shown(1);
    RECT start{};
    GetWindowRect(quick, &start);
    const int w = start.right - start.left, h = start.bottom - start.top;
    int screenW = 0, screenH = 0;
    GetScreenExtentEx(MainDisplayIndex, &screenW, &screenH);
    const int gx = 4, gy = 10; // inside the grip
    const int px = start.left + gx, py = start.top + gy;
    struct Case {
        const char* name;
        int dx, dy;
        int left, top; // afterwards
    } const cases[] = {
        {"no move", 0, 0, start.left, start.top},
        {"within the snap", 30, -20, start.left, start.top},
        {"past the snap", 100, 200, start.left + 100, start.top + 200},
        {"past the right and bottom edges", 2000, 2000, screenW - w, screenH - h},
        {"past the left and top edges", -2000, -2000, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MoveWindow(quick, start.left, start.top, w, h, TRUE);
        SendMessage(quick, WMSG_LBUTTON_DOWN, 0, MAKELONG(gx, gy));
        EXPECT_EQ(drag_button_held(), 1);
        // An idle step on the way moves the bar; the release still compares
        // with where the drag began.
        // The pointer on the way, as the host moves it (kept on the screen).
        ov_test::InjectMove(std::clamp(px + c.dx / 2, 0, screenW - 1),
                            std::clamp(py + c.dy / 2, 0, screenH - 1));
        Pump();
        SendMessage(quick, WMSG_IDLE, 0, 0);
        SendMessage(quick, WMSG_LBUTTON_UP, 0, MAKELONG(px + c.dx, py + c.dy));
        EXPECT_EQ(drag_button_held(), 0);
        EXPECT_EQ(quick_menu_drag().armed, 0);
        RECT now{};
        GetWindowRect(quick, &now);
        EXPECT_EQ(now.left, c.left & ~1);
        EXPECT_EQ(now.top, c.top & ~1);
        EXPECT_EQ(now.right - now.left, w);
        EXPECT_EQ(now.bottom - now.top, h);
    }
}

// A quick click: the desktop routes the release to the bar before the
// button under it has taken the capture with the press. The bar's release,
// which ends a drag it never started, leaves the button's capture alone, so
// the button's own release still clicks it.
TEST_F(QuickMenuTest, TheBarsReleaseLeavesAButtonItsClick) {
    const HWND quick = Shown(1);
    const HWND button = GetDlgItem(quick, kQuickSnapshot);
    RECT rc{};
    GetWindowRect(button, &rc); // in the bar's client area
    const int x = (rc.left + rc.right) / 2, y = (rc.top + rc.bottom) / 2;
    SendMessage(button, WMSG_LBUTTON_DOWN, 0, MAKELONG(x - rc.left, y - rc.top));
    ASSERT_EQ(GetCapture(), button);
    // The bar hands the release on to the button under it.
    SendMessage(quick, WMSG_LBUTTON_UP, 0, MAKELONG(x, y));
    EXPECT_EQ(GetCapture(), button);
    Seen* seen = ExpectOver(quick); // read inside the box the button's release opens
    Drain();
    EXPECT_TRUE(seen->shown) << "the snapshot was not asked for";
}

// The desktop clears the held flag when it routes the release; a move the
// bar handles before that release finishes the drag where the pointer is.
TEST_F(QuickMenuTest, AMoveAfterTheRoutedReleaseFinishesTheDrag) {
    const HWND quick = Shown(1);
    RECT start{};
    GetWindowRect(quick, &start);
    const int px = start.left + 4, py = start.top + 10; // inside the grip
    PressButton(true, px, py);
    ASSERT_EQ(quick_menu_drag().armed, 1);
    ASSERT_EQ(drag_button_held(), 1);
    ov_test::InjectButton(false, px + 100, py + 100);
    ASSERT_TRUE(ov_test::SettleOthers());
    EXPECT_EQ(drag_button_held(), 0);
    EXPECT_EQ(quick_menu_drag().armed, 1); // the bar has not seen the release yet
    SendMessage(quick, WMSG_MOUSE_MOVE, 0, MAKELONG(px + 100, py + 100));
    EXPECT_EQ(quick_menu_drag().armed, 0);
    RECT now{};
    GetWindowRect(quick, &now);
    EXPECT_EQ(now.left, (start.left + 100) & ~1);
    EXPECT_EQ(now.top, (start.top + 100) & ~1);
    Pump(); // the release itself moves nothing more
    RECT after{};
    GetWindowRect(quick, &after);
    EXPECT_EQ(after.left, now.left);
    EXPECT_EQ(after.top, now.top);
}

// ---- The stream line.

stream_info_record g_record{};
int g_answer = 0;
int FakeStream(void* out) {
    *static_cast<stream_info_record*>(out) = g_record;
    return g_answer;
}

TEST_F(QuickMenuTest, TheStreamLineShowsRatesResolutionAndCodec) {
    const HWND quick = Shown(5);
    set_stream_info_source(FakeStream);
    struct Case {
        const char* name;
        bool aux;
        int channel, answer;
        uint32_t rate;
        uint64_t total;
        int codec;
        int reset;
        const char* want;
    } const cases[] = {
        {"analog channel", false, 2, 0, 25, 0, 2, 1, "[N/A]  [N/A]  [N/A]  [N/A]"},
        {"analog, auxiliary", true, 2, 0, 25, 0, 2, 1, "[N/A][N/A][N/A]"},
        {"the call fails", false, 5, -1, 25, 0, 2, 1, "[N/A]  [N/A]  [N/A]  [N/A]"},
        {"first call after a reset", false, 5, 0, 25, 4096, 2, 1,
         "[25fps]  [0Kbps]  [1920x1080]  [S264]"},
        {"one second later", false, 5, 0, 25, 4096 + 128 * 1024, 10, 0,
         "[25fps]  [1024Kbps]  [1920x1080]  [S265]"},
        {"the same total", false, 5, 0, 25, 4096 + 128 * 1024, 99, 0,
         "[25fps]  [0Kbps]  [1920x1080]  [N/A]"},
        {"two rates", false, 5, 0, (12u << 16) | 25u, 8192, 3, 1,
         "[25/12fps]  [0Kbps]  [1920x1080]  [MPEG4]"},
        {"auxiliary, no codec", true, 5, 0, 25, 8192, 3, 1, "[25fps][0Kbps][1920x1080]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_answer = c.answer;
        g_record = stream_info_record{};
        g_record.frame_rate = c.rate;
        g_record.width = 1920;
        g_record.height = 1080;
        g_record.codec = c.codec;
        g_record.total_bytes = c.total;
        stream_info_text(c.aux ? AuxDisplayIndex : MainDisplayIndex, quick, c.channel, c.reset);
        EXPECT_STREQ(GetWindowCaption(GetDlgItem(quick, kQuickInfoLine)), c.want);
    }
    custom_.features1 &= ~kSnapshotBit;
    g_answer = 0;
    stream_info_text(MainDisplayIndex, quick, 5, 1);
    EXPECT_STREQ(GetWindowCaption(GetDlgItem(quick, kQuickInfoLine)),
                 "[25fps][0Kbps][1920x1080][MPEG4]");
    stream_info_text(MainDisplayIndex, HWND_INVALID, 5, 1); // no window: nothing
    set_stream_info_source(nullptr);
    reset_stream_info_total();
}

// ---- As a person sees it.

TEST_F(QuickMenuTest, LooksLikeARecorderQuickMenuInBothLanguages) {
    struct Case {
        int language;
        const char* name;
    } const cases[] = {{1, "quickmenu_en"}, {2, "quickmenu_zh"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DropPreviewHost();
        RestartIn(c.language);
        UsePreviewHost();
        g_dev_ability = &custom_;
        set_display_login(MainDisplayIndex, 0, 1);
        const HWND quick = Shown(1);
        // The pointer on the PTZ button: its highlight.
        SendMessage(GetDlgItem(quick, kQuickPtz), WMSG_MOUSE_HOVER, 1, 0);
        UpdateWindow(quick, TRUE);
        for (HWND h = GetNextChild(quick, 0); h && h != HWND_INVALID; h = GetNextChild(quick, h))
            UpdateWindow(h, TRUE);
        RECT rc{};
        GetWindowRect(quick, &rc);
        const ov_test::RgbImage image = CaptureScreen(rc);
        SaveScreenshot(c.name, image);
        ov_test::ExpectMatchesGolden(c.name, image);
        DestroyMainWindowIndirect(quick);
        display_state_of(MainDisplayIndex).quick_menu_window = HWND_INVALID;
    }
}

} // namespace
