// Painting of the live view: each pane of the video layer's screen layout
// with the background picture (the live video's place), its channel name and
// its "no video" notice, framed when there are several, and the frames that
// mark the pane the quick menu or the pane buttons belong to.
#include <cstdio>
#include <cstring>

#include "app/common/captions.h"
#include "app/common/theme_colors.h"
#include "app/core/display_state.h"
#include "app/core/live_view.h"
#include "app/core/live_view_panes.h"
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

constexpr int kLabelInset = 12;
// The notice's distance below a whole-screen pane's centre, under the
// camera-off picture; a smaller pane keeps the proportion.
constexpr int kNoticeBelowCentre = 48;
constexpr int kNoticeHeight = 40;

const char* Caption(const char* key, const char* fallback) {
    const char* caption = find_caption("preview", key);
    return caption && caption[0] ? caption : fallback;
}

void PaintPaneLabels(HDC dc, const RECT& pane, int channel, int screenHeight) {
    const int analog = g_dev_ability ? g_dev_ability->analog_channels : 0;
    const bool isAnalog = channel <= analog;
    char name[128];
    snprintf(name, sizeof name, "%s %d",
             isAnalog ? Caption("chan_analog", "Camera") : Caption("chan_ipc", "IPCamera"),
             isAnalog ? channel : channel - analog);
    const uint32_t oldMode = SetDCAttr(dc, DC_ATTR_BK_MODE, BM_TRANSPARENT);
    const uint32_t oldText = SetDCAttr(dc, DC_ATTR_TEXT_COLOR, theme_pixel(dc, theme_color::text));
    TextOut(dc, pane.left + kLabelInset, pane.top + kLabelInset, name);
    SetDCAttr(dc, DC_ATTR_TEXT_COLOR, theme_pixel(dc, theme_color::text_hint));
    RECT notice = pane;
    // Below the camera-off picture drawn in the pane's centre.
    const int below = screenHeight > 0
                          ? kNoticeBelowCentre * (pane.bottom - pane.top) / screenHeight
                          : kNoticeBelowCentre;
    notice.top = (pane.top + pane.bottom) / 2 + below;
    notice.bottom = notice.top + kNoticeHeight;
    DrawText(dc, Caption("novideo", "No video"), -1, &notice, DTF_CENTER | DTF_SINGLELINE);
    SetDCAttr(dc, DC_ATTR_TEXT_COLOR, oldText);
    SetDCAttr(dc, DC_ATTR_BK_MODE, oldMode);
}

void FramePane(HDC dc, const RECT& pane, uint32_t pixel) {
    const uint32_t oldPen = SetDCAttr(dc, DC_ATTR_PEN_COLOR, pixel);
    Rectangle2(dc, pane.left, pane.top, pane.right - 1, pane.bottom - 1);
    SetDCAttr(dc, DC_ATTR_PEN_COLOR, oldPen);
}

// A pane as a recorder without cameras shows it: the "no video" picture with
// the channel's name and notice, or the bare ground of an empty pane; framed
// among others.
void PaintPane(HDC dc, const RECT& pane, int channel, bool framed, int screenHeight) {
    const Bitmap& picture = live_view_values().background_bitmap;
    const int w = pane.right - pane.left, h = pane.bottom - pane.top;
    if (picture.bits && channel > 0) {
        FillBoxWithBitmapEx(dc, pane.left, pane.top, w, h, &picture, 0);
    } else if (picture.bits) {
        const uint32_t oldBrush =
            SetDCAttr(dc, DC_ATTR_BRUSH_COLOR, GetPixelInBitmap(&picture, 1, 1));
        FillBox(dc, pane.left, pane.top, w, h);
        SetDCAttr(dc, DC_ATTR_BRUSH_COLOR, oldBrush);
    }
    if (channel > 0) PaintPaneLabels(dc, pane, channel, screenHeight);
    if (framed && picture.bits) FramePane(dc, pane, GetPixelInBitmap(&picture, 0, 0));
}

bool AddIpcButtonVisible(HWND window) {
    const HWND button = GetDlgItem(window, kIdAddIpcButton);
    return button && IsWindowVisible(button);
}

} // namespace

extern "C" {

// The pane the video layer has focused.
RECT focused_pane_rect(int display) {
    preview_layout layout{1, 1, 1};
    sim_get_preview_layout(display, &layout);
    RECT rc{0, 0, 0, 0};
    if (!preview_pane_rect(display, layout.focus_pane, &rc)) preview_pane_rect(display, 1, &rc);
    return rc;
}

void preview_erase_background(HWND window, HDC dc, const RECT* rc) {
    const bool own = dc == 0;
    if (own) dc = GetClientDC(window);
    if (rc) {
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
    int screenWidth = 0, screenHeight = 0;
    GetScreenExtentEx(display, &screenWidth, &screenHeight);
    const int panes = preview_pane_count(display);
    for (int p = 1; p <= panes; ++p) {
        RECT rc{};
        if (!preview_pane_rect(display, p, &rc)) continue;
        PaintPane(dc, rc, preview_pane_channel(display, p), panes > 1, screenHeight);
    }
    const RECT pane = focused_pane_rect(display);

    const int mode = get_preview_mode(display);
    if (mode != PREVIEW_MODE_LIVE && mode != PREVIEW_MODE_COLOR_PANEL) return;
    const bool ipChannels = g_dev_ability && g_dev_ability->ip_channels > 0;
    if (live_view_state_of(display).quick_menu_shown)
        FramePane(dc, pane, SysPixelIndex[14]);
    else if (ipChannels && AddIpcButtonVisible(window))
        FramePane(dc, pane, theme_pixel(dc, theme_color::pane_frame));
}

} // extern "C"
