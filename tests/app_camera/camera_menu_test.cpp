// The camera menu: which item a user may open on recorders with and without
// IP channels, the frame's column, the PTZ entry's mark, clicks on the
// column, and the menu as it looks.
#include <cstring>
#include <string>

#include "app/camera/camera_menu.h"
#include "app/common/rights.h"
#include "app/core/display_state.h"
#include "app/core/settings_page.h"
#include "app/core/login.h"
#include "base/seam.h"
#include "ov/input.h"
#include "sim/device.h"
#include "support/menu_frame_fixture.h"

namespace dialogs_test {
namespace {

using frames_test::Exists;

constexpr uint32_t kAll = frames_test::kAdmin;

RECT ScreenRectOf(HWND w) {
    RECT rc{};
    GetWindowRect(w, &rc);
    if (!IsMainWindow(w)) {
        const HWND parent = GetParent(w);
        ClientToScreen(parent, &rc.left, &rc.top);
        ClientToScreen(parent, &rc.right, &rc.bottom);
    }
    return rc;
}

class CameraMenuTest : public frames_test::FrameTest {
  protected:
    void UseChannels(int analog, int ip) {
        custom_ = *saved_;
        custom_.analog_channels = static_cast<uint8_t>(analog);
        custom_.ip_channels = static_cast<uint16_t>(ip);
        g_dev_ability = &custom_;
    }
    // A step that waits (running again on the next round, once the toolkit's
    // threads have handed this thread what they made) until pred holds.
    static std::function<void()> WaitStep(std::function<bool()> pred, std::function<void()> then,
                                          int tries) {
        return [pred, then, tries] {
            EXPECT_TRUE(ov_test::SettleOthers());
            if (pred() || tries <= 0) {
                EXPECT_TRUE(pred()) << "waited in vain";
                then();
                return;
            }
            Steps().push_front(WaitStep(pred, then, tries - 1));
        };
    }
    static void StepWhen(std::function<bool()> pred, std::function<void()> then) {
        Steps().push_back(WaitStep(std::move(pred), std::move(then), 400));
    }
    // Opens the menu on item start; steps run inside it. The dialog's end value.
    int OpenMenu(int start) { return OpenFrame(kCameraArea, start); }
    static HWND Button(int item) { return GetDlgItem(cameramenu_frame, kCameraItemBase + item); }
};

TEST_F(CameraMenuTest, PermissionOnRecordersWithAndWithoutIpChannels) {
    struct Case {
        int analog, ip;
        uint32_t rights;
        int item;
        int expected;
        bool box;
    } const cases[] = {
        // First permitted item.
        {4, 8, kAll, -1, 0, false},              // camera management first on an IP recorder
        {4, 0, kAll, -1, 1, false},              // never 0 without IP channels
        {4, 8, kRightLocalCamera, -1, 0, false}, // the camera right alone
        {4, 8, kRightLocalParameters, -1, 1,
         false},                 // parameters alone: the first page with a channel
        {4, 8, 0, -1, -1, true}, // neither right
        {0, 8, kRightLocalParameters, -1, -1, true}, // no IP channel connected, no camera right
        {0, 8, kRightLocalCamera | kRightLocalParameters, -1, 0,
         false},                                     // ... the camera right still opens management
        {4, 0, kRightLocalCamera, -1, -1, true},     // analog only: parameters needed
        {0, 0, kRightLocalParameters, -1, -1, true}, // no channel at all
        {0, 8, kAll, -1, 0, false},
        // One item.
        {4, 8, kRightLocalParameters, 0, -1, true},
        {4, 8, kRightLocalCamera, 0, 0, false},
        {4, 8, kRightLocalCamera, 3, -1, true},
        {4, 8, kRightLocalParameters, 3, 3, false},
        {0, 8, kRightLocalParameters, 3, -1, true}, // no channel for PTZ
        {0, 8, kAll, 7, -1, true},
        {4, 0, kAll, 9, 9, false}, // diagnosis: no button, still a page
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.analog << " " << c.ip << " " << std::hex << c.rights
                                        << std::dec << " item " << c.item);
        UseChannels(c.analog, c.ip);
        LogIn(c.rights);
        int result = -2;
        EXPECT_EQ(AnswerBoxes([&] { result = cameramenu_permission(live_, c.item); }), c.box);
        EXPECT_EQ(result, c.expected);
    }
}

TEST_F(CameraMenuTest, TheColumnFollowsTheIpChannels) {
    struct Case {
        int ip;
        bool management;
        int osdTop;                                   // client y of the OSD button
    } const cases[] = {{8, true, 59}, {0, false, 7}}; // up into the first button's place
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ip);
        UseChannels(4, c.ip);
        LogIn(kAll);
        Steps().push_back([&] {
            EXPECT_EQ(Exists(Button(0)), c.management);
            ASSERT_TRUE(Exists(Button(1)));
            RECT rc{};
            GetWindowRect(Button(1), &rc);
            EXPECT_EQ(rc.top, c.osdTop);
            EXPECT_FALSE(Exists(Button(9))); // diagnosis has no button
            EXPECT_TRUE(Exists(GetDlgItem(cameramenu_frame, kCameraExitId)));
            EXPECT_EQ(GetFocusChild(cameramenu_frame), GetDlgItem(cameramenu_frame, kCameraExitId));
            SendMessage(cameramenu_frame, WMSG_CLOSE, 0, 0);
        });
        EXPECT_EQ(OpenMenu(1), 0);
    }
}

// The frame runner's own behaviour (first page, refusals, keys, exit) is
// tested once for every frame (tests/app_core/menu_frame_test.cpp); these
// are the camera frame's own.
TEST_F(CameraMenuTest, ThePtzEntryMarksTheDisplayItWasEnteredOn) {
    UseChannels(4, 8);
    LogIn(kAll);
    Steps().push_back([] {}); // the first page opens from the posted open request
    Steps().push_back([&] {
        // The first page (the camera settings) and the image page are
        // pages of their own, no stand-ins.
        SendMessage(cameramenu_frame, WMSG_COMMAND, kCameraItemBase + 2, 0);
        EXPECT_NE(settings_page_of(cameramenu_page), nullptr);
        EXPECT_EQ(SeamCalls("stand_in_page_create"), 0);
        // PTZ marks the display it was entered on.
        ptz_entry_flag[2] = 0;
        SendMessage(cameramenu_frame, WMSG_COMMAND, kCameraItemBase + 3, 0);
        EXPECT_EQ(cameramenu_current_item, kCameraItemBase + 3);
        EXPECT_EQ(ptz_entry_flag[2], 1);
        SendMessage(cameramenu_frame, WMSG_CLOSE, 0, 0);
    });
    EXPECT_EQ(OpenMenu(0), 0);
}

// A click on the column's button reaches it through the input queue; the
// disabled button of the open page takes none.
TEST_F(CameraMenuTest, ClicksOnTheColumn) {
    UseChannels(4, 8);
    LogIn(kAll);
    RECT target{};
    Steps().push_back([] {});
    Steps().push_back([&] {
        // A click on the motion button opens the motion page.
        target = ScreenRectOf(Button(4));
        PushClick((target.left + target.right) / 2, (target.top + target.bottom) / 2);
    });
    // The first page (the camera settings) and the motion page (the event
    // area's) are pages of their own.
    StepWhen([] { return cameramenu_current_item == kCameraItemBase + 4; },
             [] {
                 EXPECT_EQ(SeamCalls("stand_in_page_create"), 0);
                 EXPECT_FALSE(IsWindowEnabled(Button(4)));
                 // A click on the disabled button of the open page does nothing.
                 const RECT rc = ScreenRectOf(Button(4));
                 PushClick((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
             });
    // The click reaches this thread, and is handled before the next step.
    StepWhen([] { return true; }, [] {});
    StepWhen([] { return true; },
             [] {
                 EXPECT_EQ(SeamCalls("stand_in_page_create"), 0);
                 SendMessage(cameramenu_frame, WMSG_CLOSE, 0, 0);
             });
    EXPECT_EQ(OpenMenu(0), 0);
}

// The menu as a person sees it, in both languages: kept among the build's
// artifacts and checked against its golden picture.
TEST_F(CameraMenuTest, LooksLikeARecorderMenuInBothLanguages) {
    ExpectLooksRight(kCameraArea, "cameramenu", frames_test::Recorder{.analog = 4, .ip = 8}, 1);
}

} // namespace
} // namespace dialogs_test
