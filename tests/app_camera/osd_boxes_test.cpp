// The OSD page's boxes: placed from the record, dragged inside their area on
// even pixels, and stored back in multiples of 16 reference units only where
// they moved.
#include "app/camera/osd_boxes.h"

#include <gtest/gtest.h>

namespace {

// The main output's view (264 x 200) of a PAL picture.
constexpr RECT kView{450, 20, 714, 220};
constexpr osd_reference kPal{704, 576};
constexpr int kChars = 4; // 24 x 11 pixels

void ExpectRect(const RECT& got, const RECT& want) {
    EXPECT_EQ(got.left, want.left);
    EXPECT_EQ(got.top, want.top);
    EXPECT_EQ(got.right, want.right);
    EXPECT_EQ(got.bottom, want.bottom);
}

TEST(OsdBoxes, AReferenceSizeNeedsBothHalves) {
    EXPECT_EQ(osd_reference_of(0, kPal).height, 576);
    EXPECT_EQ(osd_reference_of(MAKELONG(704, 0), kPal).height, 576);
    const osd_reference own = osd_reference_of(MAKELONG(1920, 1080), kPal);
    EXPECT_EQ(own.width, 1920);
    EXPECT_EQ(own.height, 1080);
}

TEST(OsdBoxes, ABoxIsPlacedFromTheRecordsReferenceUnits) {
    osd_box b;
    b.dragging = true;
    place_osd_box(b, kView, kPal, 352, 288, kChars);
    ExpectRect(b.box, RECT{582, 120, 606, 131});
    ExpectRect(b.placed, b.box);
    EXPECT_FALSE(b.dragging);
}

TEST(OsdBoxes, ADragKeepsTheBoxInItsAreaOnEvenPixels) {
    struct Case {
        const char* name;
        POINT to;
        RECT box;
    } const cases[] = {
        {"inside", {600, 100}, {596, 96, 620, 106}},
        {"past the right edge", {800, 100}, {690, 96, 714, 106}},
        {"past the top-left corner", {452, 22}, {450, 20, 474, 32}},
        {"past the bottom", {600, 400}, {596, 210, 620, 220}},
        {"a negative position keeps the old one", {3, 3}, {582, 120, 606, 132}},
    };
    const RECT area = osd_box_area(kView, 0, 0, 0); // the whole view
    ExpectRect(area, kView);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        osd_box b;
        place_osd_box(b, kView, kPal, 352, 288, kChars);
        b.grab = POINT{5, 5};
        b.dragging = true;
        drag_osd_box(b, c.to, area, kPal, kChars);
        ExpectRect(b.box, c.box);
    }
}

TEST(OsdBoxes, AnAreaOfTheChannelNarrowsTheDrag) {
    // The channel allows the left half of the picture only.
    const RECT area = osd_box_area(kView, MAKELONG(704, 576), MAKELONG(0, 0), MAKELONG(352, 576));
    ExpectRect(area, RECT{450, 20, 582, 220});
    osd_box b;
    place_osd_box(b, kView, kPal, 0, 0, kChars);
    drag_osd_box(b, POINT{700, 50}, area, kPal, kChars);
    EXPECT_EQ(b.box.right, 582);
    EXPECT_TRUE(osd_point_in(area, POINT{582, 220})); // bounds inclusive
    EXPECT_FALSE(osd_point_in(area, POINT{583, 220}));
}

TEST(OsdBoxes, OnlyWhatMovedIsStoredAgain) {
    struct Case {
        const char* name;
        POINT to; // none when x is -1
        uint16_t x, y;
    } const cases[] = {
        // 16, 16 shows at 456, 25, which would read back as 16, 0.
        {"not moved", {-1, -1}, 16, 16},
        {"moved", {600, 100}, 400, 224},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        osd_box b;
        place_osd_box(b, kView, kPal, 16, 16, kChars);
        if (c.to.x >= 0) drag_osd_box(b, c.to, kView, kPal, kChars);
        uint16_t x = 16, y = 16;
        collect_osd_position(b, kView, kPal, &x, &y);
        EXPECT_EQ(x, c.x);
        EXPECT_EQ(y, c.y);
        EXPECT_EQ(x % 16, 0);
    }
}

} // namespace
