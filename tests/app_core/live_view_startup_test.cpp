// What the live view's start-up takes from the recorder: the time zone of
// its clock, the date format and the mouse speed of its settings.
#include "app/common/dates.h"
#include "gui/kernel/mouse_settings.h"
#include "live_view_fixture.h"

namespace live_view_test {
namespace {

class StartUpTest : public LiveViewTest {
  protected:
    void TearDown() override {
        LiveViewTest::TearDown();
        DateFormat = kDateYearMonthDay;
        time_zone_index = kUtcZoneIndex;
    }
};

TEST_F(StartUpTest, TakesTheRecordersZoneDateFormatAndMouseSpeed) {
    // What an earlier start left behind gives way to what the recorder keeps:
    // a clock at 0:00 from UTC and the first date format (the simulated
    // settings are zero but for the language).
    DateFormat = kDateDayMonthYear;
    time_zone_index = 8;
    int scale = 0, threshold = 0;
    GetMouseSpeed(&scale, &threshold);
    ClearMouseSpeedChanged();
    Create();
    EXPECT_EQ(DateFormat, kDateYearMonthDay);
    EXPECT_EQ(time_zone_index, kUtcZoneIndex);
    // The settings' mouse pair (0, 0) is none the input layer accepts: the
    // configured speed stays, and the input layer is told of no change.
    int scaleAfter = -1, thresholdAfter = -1;
    GetMouseSpeed(&scaleAfter, &thresholdAfter);
    EXPECT_EQ(scaleAfter, scale);
    EXPECT_EQ(thresholdAfter, threshold);
    EXPECT_FALSE(IsMouseSpeedChanged());
}

} // namespace
} // namespace live_view_test
