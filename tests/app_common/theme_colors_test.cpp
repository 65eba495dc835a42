// The theme colours come from section "appcolors" of the loaded configuration:
// each colour keeps the shade its surfaces have always been painted with.
#include "app/common/theme_colors.h"
#include "ov/dc.h"
#include "support/dialogs_fixture.h"

namespace dialogs_test {
namespace {

class ThemeColorsTest : public DialogsTest {};

TEST_F(ThemeColorsTest, EachColourIsItsConfiguredShade) {
    struct Case {
        theme_color color;
        uint8_t r, g, b;
    } const cases[] = {
        {theme_color::frame_body, 34, 34, 34},        {theme_color::divider, 14, 14, 14},
        {theme_color::divider_edge, 56, 56, 56},      {theme_color::page_band, 34, 34, 34},
        {theme_color::tip_band, 28, 26, 27},          {theme_color::ptz_panel, 34, 34, 34},
        {theme_color::text, 220, 223, 227},           {theme_color::text_hint, 154, 160, 168},
        {theme_color::pane_frame, 37, 122, 208},      {theme_color::playback_bar, 38, 43, 49},
        {theme_color::playback_bar_edge, 58, 64, 72}, {theme_color::playback_video, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.color));
        EXPECT_EQ(theme_bgr(c.color), uint32_t(c.b) << 16 | uint32_t(c.g) << 8 | c.r);
        // As a pixel of the screen, the same shade.
        uint8_t r = 0, g = 0, b = 0;
        Pixel2RGB(HDC_SCREEN, theme_pixel(HDC_SCREEN, c.color), &r, &g, &b);
        EXPECT_EQ(r, c.r);
        EXPECT_EQ(g, c.g);
        EXPECT_EQ(b, c.b);
    }
    // Past the table: black, not a neighbour's colour.
    EXPECT_EQ(theme_bgr(theme_color::count), 0u);
}

} // namespace
} // namespace dialogs_test
