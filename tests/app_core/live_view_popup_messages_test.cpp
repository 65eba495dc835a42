// The live view's own messages that open the alarm window (for the event
// type in wParam) and the new-version tip, on the real live-view window.
#include "app/common/app_ids.h"
#include "app/core/alarm_window.h"
#include "app/core/newver_tip.h"
#include "live_view_fixture.h"
#include "popup_answer.h"

namespace live_view_test {
namespace {

using PopupMessagesTest = LiveViewTest;

TEST_F(PopupMessagesTest, TheLiveViewsMessagesOpenTheirWindows) {
    Create();
    {
        popup_test::PopupAnswer<alarmexception_window> alarm;
        SendMessage(live_, kMsgAlarmWindow, 7, 0);
        EXPECT_EQ(alarm.Opened(), 1);
    }
    {
        popup_test::PopupAnswer<newvertip_window> tip;
        SendMessage(live_, kMsgNewVersionTip, 0, 0);
        EXPECT_EQ(tip.Opened(), 1);
    }
    EXPECT_FALSE(IsWindow(alarmexception_window()));
    EXPECT_FALSE(IsWindow(newvertip_window()));
}

} // namespace
} // namespace live_view_test
