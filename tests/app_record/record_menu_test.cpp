// The record frame: inside the frame only the schedule and encoding entries
// are checked again, so whoever reached it opens the advanced and holiday
// pages; and the frame as it looks in both languages.
#include "app/common/rights.h"
#include "app/record/record.h"
#include "support/menu_frame_fixture.h"

namespace frames_test {
namespace {

TEST_F(FrameTest, RecordFrameChecksOnlyItsChannelPagesAgain) {
    Use(Recorder{.analog = 4, .ip = 0});
    LogIn(kRightLocalRecord); // no parameters right: the frame opened directly on a free page
    bool boxOverPage = false;
    HWND page = HWND_INVALID;
    Steps().push_back([] {});
    Steps().push_back([] {
        EXPECT_EQ(recordmenu_state.current_id, kRecordMenuIdBase + 2);
        SendMessage(recordmenu_state.frame, WMSG_COMMAND, kRecordMenuIdBase + 3, 0);
        EXPECT_EQ(recordmenu_state.current_id, kRecordMenuIdBase + 3);
    });
    Steps().push_back([&] {
        page = recordmenu_state.page;
        PostNextStep(live_); // the box's loop runs the next step
        SendMessage(recordmenu_state.frame, WMSG_COMMAND, kRecordMenuIdBase + 0, 0);
    });
    Steps().push_back([&] { // inside the no-permission box, over the open page
        const HWND box = LastHosted(page);
        boxOverPage = box && IsDialog(box);
        if (boxOverPage) SendMessage(box, WMSG_KEY_DOWN, SCANCODE_ESCAPE, 0);
    });
    Steps().push_back([&] {
        EXPECT_TRUE(boxOverPage);
        EXPECT_EQ(recordmenu_state.page, page);
        EXPECT_EQ(recordmenu_state.current_id, kRecordMenuIdBase + 3);
        SendMessage(recordmenu_state.frame, WMSG_CLOSE, 0, 0);
    });
    EXPECT_EQ(OpenFrame(kRecordArea, 2), 0);
}

TEST_F(FrameTest, RecordFrameLooksLikeARecorderMenuInBothLanguages) {
    ExpectLooksRight(kRecordArea, "recordmenu", Recorder{}, 0);
}

} // namespace
} // namespace frames_test
