// The page body painter: the menu background over a grey band at the bottom.
#include "app/common/page_background.h"
#include "ov/resource.h"
#include "support/dialogs_fixture.h"

namespace dialogs_test {
namespace {

uint32_t ScreenRgb(int x, int y) {
    uint8_t r = 0, g = 0, b = 0;
    GetPixelRGB(HDC_SCREEN, x, y, &r, &g, &b);
    return uint32_t(r) << 16 | uint32_t(g) << 8 | b;
}

class PageBackgroundTest : public DialogsTest {};

TEST_F(PageBackgroundTest, BodyOverABandOfFiftyRows) {
    const HWND page = MakeHost(RECT{100, 100, 500, 500}, host_);
    ASSERT_NE(page, HWND_INVALID);
    Pump();
    RECT client{};
    GetClientRect(page, &client);
    const int h = client.bottom - client.top;
    int x = 10, y = 0;
    ClientToScreen(page, &x, &y);
    paint_page_background(page, 0, nullptr);
    uint8_t r = 0, g = 0, b = 0;
    Pixel2RGB(HDC_SCREEN, static_cast<uint32_t>(SystemInfo.menu_bkcolor), &r, &g, &b);
    const uint32_t body = uint32_t(r) << 16 | uint32_t(g) << 8 | b;
    EXPECT_EQ(page_background_band(), 50);
    EXPECT_EQ(ScreenRgb(x, y), body);
    EXPECT_EQ(ScreenRgb(x, y + h - 51), body);
    EXPECT_EQ(ScreenRgb(x, y + h - 50), 0x222222u);
    EXPECT_EQ(ScreenRgb(x, y + h - 1), 0x222222u);
    CurrentDisplayIndex = AuxDisplayIndex;
    EXPECT_EQ(page_background_band(), 50); // 40 x 5 / 4 on the auxiliary output
    CurrentDisplayIndex = MainDisplayIndex;
    if (DestroyMainWindow(page)) MainWindowThreadCleanup(page);
}

} // namespace
} // namespace dialogs_test
