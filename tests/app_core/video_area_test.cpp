// The shared video area: a page's hole centred in its laid-out place,
// published in screen coordinates and filled with the transparent pixel, and
// the reset the live view's own record is spared.
#include "app/core/video_area.h"

#include "ov/sysres.h"
#include "ov/video.h"
#include "support/dialogs_fixture.h"

namespace dialogs_test {
namespace {

// Runs the shared video area against a device ability whose own-area feature bit the test
// controls. SetUp copies the current ability record, LiveViewOwnsArea points the global at the
// edited copy, and TearDown puts the original pointer back. The area record is global too, so it
// is cleared before and after each test.
class VideoAreaTest : public DialogsTest {
  protected:
    void SetUp() override {
        DialogsTest::SetUp();
        ASSERT_EQ(zaduv_get_dev_ability(), 0);
        saved_ = g_dev_ability;
        custom_ = *saved_;
        video_area() = video_area_record{};
    }
    void TearDown() override {
        // The global may still point at custom_, which dies with this object, so the pointer goes
        // back before the base teardown runs.
        g_dev_ability = saved_;
        video_area() = video_area_record{};
        DialogsTest::TearDown();
    }
    void LiveViewOwnsArea(bool owns) {
        // Both branches start from the saved features, so only this one bit differs and repeated
        // calls do not build on each other.
        custom_.features3 = owns ? saved_->features3 | kFeatureOwnVideoArea
                                 : saved_->features3 & ~kFeatureOwnVideoArea;
        g_dev_ability = &custom_;
    }
    const dev_ability* saved_ = nullptr;
    dev_ability custom_{};
};

TEST_F(VideoAreaTest, AResetSparesTheLiveViewsOwnRecord) {
    for (const bool owns : {false, true}) {
        SCOPED_TRACE(owns);
        LiveViewOwnsArea(owns);
        video_area().owner = 7;
        video_area().shown = 1;
        reset_video_area();
        // A cleared record has owner -1, not 0.
        EXPECT_EQ(video_area().owner, owns ? 7 : -1);
        EXPECT_EQ(video_area().shown, owns ? 1 : 0);
    }
}

TEST_F(VideoAreaTest, AHoleIsPublishedOnTheScreenAndShowsTheVideo) {
    struct Case {
        bool owns;
        int shown;
        bool filled;
    } const cases[] = {{false, 0, true}, {true, 1, true}, {true, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.owns << " " << c.shown);
        LiveViewOwnsArea(c.owns);
        video_area().shown = c.shown;
        const HDC dc = GetClientDC(host_);
        SetDCAttr(dc, DC_ATTR_BRUSH_COLOR, SysPixelIndex[SYSPIXEL_WHITE]);
        // White covers the whole hole, so a pixel still white afterwards was not filled.
        FillBox(dc, 0, 0, 400, 300);
        publish_video_area(host_, dc, RECT{100, 50, 332, 242});
        ReleaseDC(dc);
        int x = 100, y = 50;
        ClientToScreen(host_, &x, &y);
        EXPECT_EQ(video_area().x, x);
        EXPECT_EQ(video_area().y, y);
        EXPECT_EQ(video_area().width, 232);
        EXPECT_EQ(video_area().height, 192);
        // Right and bottom are exclusive: 332 - 100 = 232 columns, so offset 231 is the last
        // inside and 232 the first outside.
        const uint32_t inside = GetPixel(HDC_SCREEN, x + 231, y + 191);
        EXPECT_EQ(inside,
                  c.filled ? SysPixelIndex[SYSPIXEL_TRANSPARENT] : SysPixelIndex[SYSPIXEL_WHITE]);
        EXPECT_EQ(GetPixel(HDC_SCREEN, x + 232, y), SysPixelIndex[SYSPIXEL_WHITE]);
    }
}

// The hole is the display's page video size centred in the laid-out place.
TEST_F(VideoAreaTest, APagesHoleIsCentredInItsPlace) {
    struct Case {
        const char* key;
        int display;
        RECT view;
    } const cases[] = {
        {"viewpos", 2, RECT{452, 20, 716, 220}}, // 264 x 200 in 268 x 208
        // 232 x 192 on an auxiliary output of 704 x 576, whose height stretches.
        {"viewpos", 1, RECT{468, 45, 700, 237}},
        {"nosuchkey", 2, RECT{0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.key << " " << c.display);
        const RECT v = page_video_view("colorset", c.key, c.display);
        EXPECT_EQ(v.left, c.view.left);
        EXPECT_EQ(v.top, c.view.top);
        EXPECT_EQ(v.right, c.view.right);
        EXPECT_EQ(v.bottom, c.view.bottom);
    }
}

} // namespace
} // namespace dialogs_test
