// Overlays over video pictures: the colour tables, rule geometry and the
// thick line, band and marker drawing on the screen.
#include "app/common/overlay.h"

#include "ov/dc.h"
#include "support/dialogs_fixture.h"

namespace dialogs_test {
namespace {

// A colour may stand in the table twice: 0xEE1D24 is at 16 and at 64, and the search returns the
// lower index. Reading by index still reaches the later copy. Both directions answer -1 when
// nothing fits; the valid indexes run from 0 to 111.
TEST(Overlay, ColourTablesFindTheFirstMatch) {
    struct Case {
        uint32_t rgb;
        int index;
    } lookups[] = {{0xF00000, 0}, {0xEE1D24, 16}, {0x7A0026, 111}, {0x123456, -1}};
    for (const Case& c : lookups)
        EXPECT_EQ(find_palette_color_index(c.rgb), c.index) << std::hex << c.rgb;
    EXPECT_EQ(get_palette_color_rgb(64), 0xEE1D24); // the later copy of colour 16
    EXPECT_EQ(get_palette_color_rgb(111), 0x7A0026);
    EXPECT_EQ(get_palette_color_rgb(112), -1);
    EXPECT_EQ(get_palette_color_rgb(-1), -1);
}

// Each case holds two segments as x, y pairs, the first in v[0] to v[3] and the second in v[4] to
// v[7]. Touching counts as crossing, and segments on one line cross only where they share points.
TEST(Overlay, RuleGeometry) {
    struct Case {
        const char* what;
        double v[8];
        int crosses;
    } cases[] = {
        {"an X", {0, 0, 2, 2, 0, 2, 2, 0}, 1},
        {"apart on one line", {0, 0, 1, 0, 2, 0, 3, 0}, 0},
        {"an end on the other", {0, 0, 2, 0, 2, 0, 2, 5}, 1},
        {"overlapping on one line", {0, 0, 4, 0, 2, 0, 6, 0}, 1},
        {"parallel", {0, 0, 4, 0, 0, 1, 4, 1}, 0},
        {"a T short of the bar", {0, 0, 4, 0, 2, 1, 2, 5}, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(
            segments_intersect(c.v[0], c.v[1], c.v[2], c.v[3], c.v[4], c.v[5], c.v[6], c.v[7]),
            c.crosses)
            << c.what;

    RECT r{};
    // 40 x 10 scaled by 2 is 80 x 20, half of it on each side of 100, 50: 60 to 140 and 40 to 60.
    make_centered_rect(40, 10, &r, 2, 100, 50);
    EXPECT_EQ(r.left, 60);
    EXPECT_EQ(r.right, 140);
    EXPECT_EQ(r.top, 40);
    EXPECT_EQ(r.bottom, 60);
    // A height of 0 clears the whole rectangle. The OR of the four edges is 0 only if each of them
    // is 0, so the old values must be gone.
    make_centered_rect(40, 0, &r, 2, 100, 50);
    EXPECT_EQ(r.left | r.top | r.right | r.bottom, 0);

    struct Vca {
        float x, y, left, top;
    } vcas[] = {{0.5f, 0.5f, 0.5f, 0.5f}, {0.95f, 0.95f, 0.87f, 0.95f}, {0.5f, 0.92f, 0.5f, 0.88f}};
    // The size stays 0.08 by 0.06 for each point. At x = 0.95 the box starts one width earlier, at
    // 0.87.
    for (const Vca& v : vcas) {
        float out[4];
        make_default_vca_rect(out, v.x, v.y);
        EXPECT_NEAR(out[0], v.left, 1e-6);
        EXPECT_NEAR(out[1], v.top, 1e-6);
        EXPECT_NEAR(out[2] - out[0], 0.08f, 1e-6);
        EXPECT_NEAR(out[3] - out[1], 0.06f, 1e-6);
    }
}

class OverlayDrawTest : public DialogsTest {
  protected:
    // A black strip below the host window to draw on.
    static constexpr RECT kStrip{0, 730, 1024, 768};
    // Pending paints are handled first, so that they cannot land on the strip after it is
    // blackened. The white pen makes lines stand out against it.
    void SetUp() override {
        DialogsTest::SetUp();
        Pump();
        SetDCAttr(HDC_SCREEN, DC_ATTR_BRUSH_COLOR, RGB2Pixel(HDC_SCREEN, 0, 0, 0));
        FillBox(HDC_SCREEN, kStrip.left, kStrip.top, kStrip.right, kStrip.bottom - kStrip.top);
        SetDCAttr(HDC_SCREEN, DC_ATTR_PEN_COLOR, RGB2Pixel(HDC_SCREEN, 255, 255, 255));
    }
    // Any channel above zero counts, so the check holds for whatever colour a shape is drawn in.
    static bool Lit(int x, int y) {
        uint8_t r = 0, g = 0, b = 0;
        GetPixelRGB(HDC_SCREEN, x, y, &r, &g, &b);
        return r | g | b;
    }
};

TEST_F(OverlayDrawTest, ThickLinesTakeACompanionPath) {
    // The view ends at column 600 while the screen goes on, so the line at 610 lies outside the
    // view but can still be read back.
    const RECT view{0, 0, 600, 768};
    // Flat: the row below. Steep: the column to the right. Beyond the view's
    // last column a vertical line takes the column to its left.
    draw_thick_line(0, 100, 740, 160, 740, 0, view);
    EXPECT_TRUE(Lit(130, 740));
    EXPECT_TRUE(Lit(130, 741));
    EXPECT_FALSE(Lit(130, 742));
    EXPECT_FALSE(Lit(130, 739));
    // Halfway down, at row 747, the line from 300 to 302 has reached column 301. The check accepts
    // the companion on either side.
    draw_thick_line(0, 300, 735, 302, 760, 0, view);
    EXPECT_TRUE(Lit(301, 747));
    EXPECT_TRUE(Lit(302, 747) || Lit(300, 747));
    draw_thick_line(0, 610, 735, 610, 760, 0, view);
    EXPECT_TRUE(Lit(610, 747));
    EXPECT_TRUE(Lit(609, 747));
    EXPECT_FALSE(Lit(611, 747));
}

TEST_F(OverlayDrawTest, ShapesBandsAndMarkers) {
    // Points are packed as x, y pairs, and the count is in points, not in array elements.
    const int16_t open[] = {100, 740, 140, 740, 140, 760};
    // A single point makes no line, so an open shape of one point is refused.
    EXPECT_EQ(draw_shape(0, 1, open, 0, 0), -1);
    EXPECT_EQ(draw_shape(0, 3, open, 0, 1), 0);
    EXPECT_TRUE(Lit(120, 740));
    EXPECT_TRUE(Lit(140, 750));
    // 120, 750 is the middle of the edge from 140, 760 back to 100, 740, which is drawn only
    // because the last argument is 1.
    EXPECT_TRUE(Lit(120, 750)); // closed back to the first point

    const int16_t band[] = {200, 735, 260, 735};
    // With the fourth argument at 1 two points make a band, while one point, as further down,
    // makes a marker.
    EXPECT_EQ(draw_shape(0, 2, band, 1, 0), 0);
    EXPECT_TRUE(Lit(230, 735));
    EXPECT_TRUE(Lit(230, 745)); // the copy 10 pixels down
    EXPECT_TRUE(Lit(200, 740)); // joined at the ends

    const int16_t marker[] = {400, 750};
    EXPECT_EQ(draw_shape(0, 1, marker, 1, 0), 0);
    uint8_t r = 0, g = 0, b = 0;
    // The marker has its own colour rather than the white pen, and 5 pixels right of its point the
    // strip is still black.
    GetPixelRGB(HDC_SCREEN, 401, 751, &r, &g, &b);
    EXPECT_EQ((r << 16) | (g << 8) | b, (217 << 16) | (13 << 8) | 176);
    GetPixelRGB(HDC_SCREEN, 405, 750, &r, &g, &b);
    EXPECT_EQ(r | g | b, 0);

    // This call takes the x and y values in separate arrays and needs two points at least.
    const int xs[] = {500, 520}, ys[] = {740, 740};
    EXPECT_EQ(draw_polyline_locked(0, 2, xs, ys), 0);
    EXPECT_TRUE(Lit(510, 740));
    EXPECT_EQ(draw_polyline_locked(0, 1, xs, ys), -1);
}

TEST_F(OverlayDrawTest, RecordTypesAndTheZoomStart) {
    // Unknown types are not simply the high ones: 7 falls back to the colour of type 0 while 9 has
    // a colour of its own.
    EXPECT_EQ(get_record_type_color(7), get_record_type_color(0)); // unknown: time
    EXPECT_EQ(get_record_type_color(9), RGB2Pixel(HDC_SCREEN, 197, 241, 45));
    EXPECT_NE(get_record_type_color(1), get_record_type_color(2));
    SIZE s{};
    get_three_quarter_screen_size(MainDisplayIndex, &s);
    // Three quarters of 1024 x 768.
    EXPECT_EQ(s.cx, 768);
    EXPECT_EQ(s.cy, 576);
}

} // namespace
} // namespace dialogs_test
