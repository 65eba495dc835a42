// Painting of the live view: the background picture (the live video's place),
// the pane's channel name and its "no video" notice, and the frames that mark
// the pane the quick menu or the pane buttons belong to.
#include <cstdio>
#include <cstring>

#include "app/common/captions.h"
#include "app/common/theme_colors.h"
#include "app/core/display_state.h"
#include "app/core/live_view.h"
#include "base/display_model.h"
#include "ov/preview.h"
#include "ov/bitmap.h"
#include "ov/dc.h"
#include "ov/paint.h"
#include "ov/resource.h"
#include "ov/text.h"
#include "ov/video.h"
#include "sim/device.h"

namespace {

// Paints from back to front: the background picture, then the channel name and notice, then at
// most one frame round the pane. Erasing and painting share the bitmap in live_view_values() and
// skip it while its bits are null. The preview mode decides first whether a frame is drawn at all;
// after that the quick menu's frame wins over the add-camera button's. The label and frame helpers
// put back the DC colours and mode they change, so their order does not leak into later drawing.
constexpr int kLabelInset = 12;

// Counted from 1, as the comparison with the analog count in PaintPaneLabels expects.
constexpr int kFocusedPaneChannel = 1;

// A missing caption and an empty one both give the fallback, so the "%s" in PaintPaneLabels gets a
// real string.
const char* Caption(const char* key, const char* fallback) {
    const char* caption = find_caption("preview", key);
    return caption && caption[0] ? caption : fallback;
}

void PaintPaneLabels(HWND window, HDC dc, const RECT& pane) {
    const int analog = g_dev_ability ? g_dev_ability->analog_channels : 0;
    const int channel = kFocusedPaneChannel;
    // Analog channels are numbered first and IP channels follow. With 4 analog channels, channel 1
    // reads "Camera 1"; with none, or no ability record, it reads "IPCamera 1" (1 - 0).
    const bool isAnalog = channel <= analog;
    char name[128];
    snprintf(name, sizeof name, "%s %d",
             isAnalog ? Caption("chan_analog", "Camera") : Caption("chan_ipc", "IPCamera"),
             isAnalog ? channel : channel - analog);
    // Transparent mode keeps the picture visible between the letters instead of a filled text box.
    const uint32_t oldMode = SetDCAttr(dc, DC_ATTR_BK_MODE, BM_TRANSPARENT);
    const uint32_t oldText = SetDCAttr(dc, DC_ATTR_TEXT_COLOR, theme_pixel(dc, theme_color::text));
    TextOut(dc, pane.left + kLabelInset, pane.top + kLabelInset, name);
    SetDCAttr(dc, DC_ATTR_TEXT_COLOR, theme_pixel(dc, theme_color::text_hint));
    RECT notice = pane;
    // Below the camera-off picture drawn in the pane's centre.
    notice.top = (pane.top + pane.bottom) / 2 + 48;
    // The pane's left and right are kept, so the text centres across it. On a pane from 0 to 1080
    // the notice takes rows 588 to 628.
    notice.bottom = notice.top + 40;
    DrawText(dc, Caption("novideo", "No video"), -1, &notice, DTF_CENTER | DTF_SINGLELINE);
    SetDCAttr(dc, DC_ATTR_TEXT_COLOR, oldText);
    SetDCAttr(dc, DC_ATTR_BK_MODE, oldMode);
}

void FramePane(HDC dc, const RECT& pane, uint32_t pixel) {
    const uint32_t oldPen = SetDCAttr(dc, DC_ATTR_PEN_COLOR, pixel);
    // The pane's right and bottom lie one past its last pixel. On 1920 x 1080 the corner is (1919,
    // 1079); without the -1 those two edges would fall off the screen.
    Rectangle2(dc, pane.left, pane.top, pane.right - 1, pane.bottom - 1);
    SetDCAttr(dc, DC_ATTR_PEN_COLOR, oldPen);
}

bool AddIpcButtonVisible(HWND window) {
    const HWND button = GetDlgItem(window, kIdAddIpcButton);
    return button && IsWindowVisible(button);
}

} // namespace

extern "C" {

// The simulated middleware shows channel 1 in one pane over the whole display.
RECT focused_pane_rect(int display) {
    int width = 0, height = 0;
    GetScreenExtentEx(display, &width, &height);
    return RECT{0, 0, width, height};
}

void preview_erase_background(HWND window, HDC dc, const RECT* rc) {
    // A zero dc means the function borrows the client DC itself, and only then may it release it.
    const bool own = dc == 0;
    if (own) dc = GetClientDC(window);
    if (rc) {
        // The rectangle arrives in screen coordinates. It is copied because ScreenToClient
        // converts in place and the caller's is const.
        RECT clip = *rc;
        ScreenToClient(window, &clip.left, &clip.top);
        ScreenToClient(window, &clip.right, &clip.bottom);
        ClipRectIntersect(dc, &clip);
    }
    const Bitmap& picture = live_view_values().background_bitmap;
    if (picture.bits)
        FillBoxWithBitmapEx(dc, 0, 0, static_cast<int>(picture.width),
                            static_cast<int>(picture.height), &picture, 0);
    if (own) ReleaseDC(dc);
}

void preview_on_paint(HWND window, HDC dc) {
    const int display = CurrentDisplayIndex;
    RECT client{0, 0, 0, 0};
    GetClientRect(window, &client);
    const Bitmap& picture = live_view_values().background_bitmap;
    if (picture.bits)
        FillBoxWithBitmapEx(dc, 0, 0, client.right - client.left, client.bottom - client.top,
                            &picture, 0);
    const RECT pane = focused_pane_rect(display);
    PaintPaneLabels(window, dc, pane);

    const int mode = get_preview_mode(display);
    if (mode != PREVIEW_MODE_LIVE && mode != PREVIEW_MODE_COLOR_PANEL) return;
    const bool ipChannels = g_dev_ability && g_dev_ability->ip_channels > 0;
    if (live_view_state_of(display).quick_menu_shown)
        FramePane(dc, pane, SysPixelIndex[14]);
    else if (ipChannels && AddIpcButtonVisible(window))
        FramePane(dc, pane, theme_pixel(dc, theme_color::pane_frame));
}

} // extern "C"
