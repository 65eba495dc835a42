// The sub-menu frames over a full-screen owner where the live view stands:
// a recorder whose capability record a test changes, a user logged in on the
// main display with exactly the rights a case names (or the administrator),
// and a frame run modally whose steps run inside its loop.
#pragma once

#include <cstring>
#include <functional>
#include <string>

#include "app/common/captions.h"
#include "app/core/display_state.h"
#include "app/core/login.h"
#include "app/core/menu_frame.h"
#include "base/seam.h"
#include "sim/device.h"
#include "support/dialogs_fixture.h"
#include "support/page_check.h"

namespace frames_test {

using dialogs_test::PostNextStep;
using dialogs_test::Steps;

constexpr uint32_t kAdmin = 0xFFFFFFFFu;
constexpr int kSlotUser = 1;

// The recorder of a case: channel counts and the capability bits the
// frames' buttons follow.
struct Recorder {
    int analog = 4;
    int ip = 8;
    uint32_t features = 0;     // word 168
    uint32_t net_features = 0; // word 248
    uint16_t serial_ports = 0; // u16 at 1108
    uint32_t power = 0;        // byte 1172
    uint8_t alarm_inputs = 0;
    uint8_t alarm_outputs = 0;
};

inline HWND LastHosted(HWND host) {
    HWND last = 0;
    for (HWND h = GetFirstHosted(host); h && h != HWND_INVALID; h = GetNextHosted(host, h))
        last = h;
    return last;
}

inline bool Exists(HWND w) {
    return w && w != HWND_INVALID && IsWindow(w);
}

inline RECT ChildRect(HWND w) {
    RECT rc{};
    GetWindowRect(w, &rc);
    return rc;
}

class FrameTest : public dialogs_test::DialogsTest {
  protected:
    void SetUp() override {
        DialogsTest::SetUp();
        ASSERT_EQ(zaduv_get_dev_ability(), 0);
        saved_ = g_dev_ability;
        reset_display_states();
        // The owner stands where the live view does, full screen.
        live_ = MakeHost(RECT{0, 0, 1024, 768});
        ASSERT_NE(live_, HWND_INVALID);
        Pump();
        ResetSeamCalls();
    }
    void TearDown() override {
        g_dev_ability = saved_;
        sim_set_user_record(kSlotUser, nullptr);
        reset_display_states();
        Pump();
        DropLiveView();
        DialogsTest::TearDown();
    }
    void DropLiveView() {
        if (IsMainWindow(live_) && DestroyMainWindow(live_)) MainWindowThreadCleanup(live_);
    }
    void Use(const Recorder& r) {
        custom_ = *saved_;
        custom_.analog_channels = static_cast<uint8_t>(r.analog);
        custom_.ip_channels = static_cast<uint16_t>(r.ip);
        custom_.features1 = r.features;
        custom_.net_features = r.net_features;
        custom_.setup1108[0] = r.serial_ports;
        custom_.power_flags = r.power;
        custom_.alarm_inputs = r.alarm_inputs;
        custom_.alarm_outputs = r.alarm_outputs;
        g_dev_ability = &custom_;
    }
    // The administrator, or a user in slot 1 holding exactly rights.
    static void LogIn(uint32_t rights) {
        if (rights == kAdmin) {
            set_display_login(MainDisplayIndex, 0, 1);
            return;
        }
        user_record user{};
        std::strcpy(user.name, "operator");
        user.rights = rights;
        ASSERT_EQ(sim_set_user_record(kSlotUser, &user), 0);
        set_display_login(MainDisplayIndex, kSlotUser, 1);
    }
    // Runs fn; a box it opens over the owner is closed at once. True when a
    // box opened.
    bool AnswerBoxes(const std::function<void()>& fn) {
        bool boxOpened = false;
        Steps().push_back([&] {
            const HWND box = LastHosted(live_);
            if (box && IsDialog(box)) {
                boxOpened = true;
                SendMessage(box, WMSG_KEY_DOWN, SCANCODE_ESCAPE, 0);
            }
        });
        PostNextStep(live_);
        fn();
        Pump(); // the step, when no box ran it
        return boxOpened;
    }
    // Runs action and reads the text of the message box it opens ("" when
    // none opened), closing it with Esc.
    std::string BoxOf(const std::function<void()>& action) {
        std::string text;
        Steps().clear();
        Steps().push_back([&] {
            const HWND box = GetActiveWindow();
            const char* attention = find_caption("commons", "attention");
            const char* title = GetWindowCaption(box);
            if (!IsDialog(box) || !title || !attention || std::strcmp(title, attention) != 0)
                return;
            HWND last = 0;
            for (HWND h = GetNextChild(box, 0); h && h != HWND_INVALID; h = GetNextChild(box, h))
                if (GetDlgCtrlID(h) <= 0) last = h;
            text = last && GetWindowCaption(last) ? GetWindowCaption(last) : "?";
            SendMessage(box, WMSG_KEY_DOWN, SCANCODE_ESCAPE, 0);
        });
        PostNextStep(live_);
        action();
        Pump();
        Steps().clear();
        return text;
    }
    // Runs the area's frame on entry start; the steps run inside it. The
    // frame's close code.
    int OpenFrame(const menu_area& area, int start) {
        PostNextStep(live_);
        return menu_area_open(area, live_, start);
    }
    static HWND Button(const menu_area& area, int entry) {
        return GetDlgItem(area.state->frame, area.id_base + entry);
    }
    // Paints what waits behind the posted steps: the frame, its column and
    // its page; then the frame as a picture.
    static void PaintFrame(const menu_area& area) {
        UpdateWindow(area.state->frame, TRUE);
        for (HWND h = GetNextChild(area.state->frame, 0); h && h != HWND_INVALID;
             h = GetNextChild(area.state->frame, h))
            UpdateWindow(h, TRUE);
        if (Exists(area.state->page)) ov_test::PaintPage(area.state->page);
    }
    // The same, leaving hidden windows alone as the screen does (a combo
    // box's list waiting to drop is not painted over the page).
    static void PaintShownFrame(const menu_area& area) {
        UpdateWindow(area.state->frame, TRUE);
        for (HWND h = GetNextChild(area.state->frame, 0); h && h != HWND_INVALID;
             h = GetNextChild(area.state->frame, h))
            UpdateWindow(h, TRUE);
        if (Exists(area.state->page)) PaintVisibleTree(area.state->page);
    }
    static void PaintVisibleTree(HWND w) {
        if (!IsWindowVisible(w)) return;
        UpdateWindow(w, TRUE);
        for (HWND h = GetNextChild(w, 0); h && h != HWND_INVALID; h = GetNextChild(w, h))
            PaintVisibleTree(h);
    }
    static ov_test::RgbImage CaptureFrame(const menu_area& area) {
        RECT rc{};
        GetWindowRect(area.state->frame, &rc);
        return CaptureScreen(rc);
    }
    // The frame in both languages against its golden pictures <name>_en and
    // <name>_zh, opened on entry start of a recorder with every button,
    // painted by paint. A painter other than PaintFrame paints once more
    // right before the picture is taken: what the queue repainted in
    // between (an erase whose paint waits behind the step) is then whole.
    void ExpectLooksRight(const menu_area& area, const char* name, const Recorder& recorder,
                          int start, void (*paint)(const menu_area&) = PaintFrame) {
        struct Case {
            int language;
            const char* suffix;
        } const cases[] = {{1, "_en"}, {2, "_zh"}};
        for (const Case& c : cases) {
            const std::string shot = std::string(name) + c.suffix;
            SCOPED_TRACE(shot);
            DropLiveView();
            RestartIn(c.language);
            live_ = MakeHost(RECT{0, 0, 1024, 768});
            Use(recorder);
            LogIn(kAdmin);
            ov_test::RgbImage image;
            Steps().push_back([] {}); // the first page opens from the posted request
            Steps().push_back([&] { paint(area); });
            // A page with a sheet queues more of its paint (the tab row, its
            // combo boxes' texts) behind the first round; the frame is not
            // painted twice (its rounded corners blend over what is below).
            Steps().push_back([&] {
                if (Exists(area.state->page)) ov_test::PaintPage(area.state->page);
            });
            Steps().push_back([&] {
                if (paint != PaintFrame) paint(area);
                image = CaptureFrame(area);
                SaveScreenshot(shot, image);
                SendMessage(area.state->frame, WMSG_CLOSE, 0, 0);
            });
            EXPECT_EQ(OpenFrame(area, start), 0);
            ov_test::ExpectMatchesGolden(shot, image);
        }
    }

    const dev_ability* saved_ = nullptr;
    dev_ability custom_{};
    HWND live_ = HWND_INVALID;
};

} // namespace frames_test
