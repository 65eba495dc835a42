#include "app/playback/window_paint.h"

#include <algorithm>
#include <vector>

#include "app/common/page_background.h"
#include "app/common/theme_colors.h"
#include "app/playback/pane_select.h"
#include "app/playback/playback_controls.h"
#include "app/playback/playback_ids.h"
#include "app/playback/playback_state.h"
#include "app/playback/playback_window.h"
#include "app/playback/record_band.h"
#include "app/playback/smart_area.h"
#include "base/display_model.h"
#include "ov/bitmap.h"
#include "ov/ctrl/trackbar.h"
#include "ov/dc.h"
#include "ov/message.h"
#include "ov/paint.h"
#include "ov/rect.h"
#include "ov/resource.h"
#include "ov/sysres.h"
#include "ov/video.h"
#include "ov/window.h"

namespace {

// The part of a box inside the area asked for, empty when they miss.
RECT Within(const RECT& area, const RECT& box) {
    const RECT r{std::max(box.left, area.left), std::max(box.top, area.top),
                 std::min(box.right, area.right), std::min(box.bottom, area.bottom)};
    return r.right <= r.left || r.bottom <= r.top ? RECT{} : r;
}

// Fills the part of a box inside the area asked for: an erase paints only
// what was uncovered, never over the controls around it.
void FillPixel(HDC dc, const RECT& area, const RECT& box, uint32_t pixel) {
    const RECT r = Within(area, box);
    if (IsRectEmpty(&r)) return;
    SetDCAttr(dc, DC_ATTR_BRUSH_COLOR, pixel);
    FillBox(dc, r.left, r.top, r.right - r.left, r.bottom - r.top);
}

void Fill(HDC dc, const RECT& area, const RECT& box, theme_color color) {
    FillPixel(dc, area, box, theme_pixel(dc, color));
}

// The summary panel stands on the menu's background below the top bar; its
// two players are video areas.
void EraseSummary(int display, HDC dc, const RECT& area, const RECT& below) {
    FillPixel(dc, area, below, static_cast<uint32_t>(SystemInfo.menu_bkcolor));
    const playback_geometry& g = playback_geometry_of(display);
    Fill(dc, area, g.summary_big, theme_color::playback_video);
    Fill(dc, area, g.summary_small, theme_color::playback_video);
}

void FramePlayers(int display, HDC dc) {
    const playback_geometry& g = playback_geometry_of(display);
    SetDCAttr(dc, DC_ATTR_PEN_COLOR, SysPixelIndex[SYSPIXEL_WHITE]);
    for (const RECT& r : {g.summary_big, g.summary_small})
        if (r.right > r.left && r.bottom > r.top)
            Rectangle(dc, r.left, r.top, r.right - 1, r.bottom - 1);
}

// The progress bar of the modes without a time bar keeps this far inside
// its margins.
constexpr int kProgressInset = 8;

int Width(const char* key) {
    const ControlResource* r = layout_record(kPlaybackSection, key, playback_layout_from());
    return r ? r->w : 0;
}

int Height(const char* key) {
    const ControlResource* r = layout_record(kPlaybackSection, key, playback_layout_from());
    return r ? r->h : 0;
}

// Edges count: a band touching the area is repainted with it.
bool Meets(const RECT& a, const RECT& b) {
    return a.left < a.right && a.left <= b.right && b.left <= a.right && a.top <= b.bottom &&
           b.top <= a.bottom;
}

// The picture of the bottom band, drawn at the client's foot across its width.
const Bitmap* BottomBand(int mode) {
    const bool pictures = mode == kModePicture || mode == kModePictureResult || mode == kModeDevice;
    return playback_bitmap(pictures ? "playback_interval_bmp" : "playback_bt_bg_bmp");
}

// The rows at the client's foot the band's picture hides whole: none when it
// is missing or lets what lies beneath show through.
int BottomBandHeight(int mode) {
    const Bitmap* band = BottomBand(mode);
    constexpr unsigned kSeeThrough = BITMAP_ALPHA_CHANNEL | BITMAP_ALPHA | BITMAP_COLOR_KEY;
    if (!band || !band->bits || band->width == 0 || (band->type & kSeeThrough) ||
        band->alpha_format)
        return 0;
    return static_cast<int>(band->height);
}

bool NoTimeBar(int mode) {
    return mode == kModePicture || mode == kModePictureResult || mode == kModeDevice ||
           mode == kModeSummary;
}

// A band row of the layout: its top lies the key's y above the client
// bottom; a missing key leaves the band empty at the bottom edge.
RECT BandRow(const RECT& client, int left, int right, const char* key) {
    const ControlResource* r = layout_record(kPlaybackSection, key, playback_layout_from());
    if (!r) return {left, client.bottom, right, client.bottom};
    const int top = client.bottom - r->y;
    return {left, top, right, top + r->h};
}

} // namespace

extern "C" {

void playback_get_progress_span(int display, int* left, int* right) {
    const HWND window = get_playback_window_of(display);
    RECT client{};
    GetClientRect(window, &client);
    const int mode = playback_state_of(display).mode;
    if (playback_seeks_by_time(mode)) {
        // The time bar's axis, from its first to its last mark.
        const bool known = display == MainDisplayIndex || display == AuxDisplayIndex;
        const int x = client.left + (known ? Width("playback_time_margin_left") : 0);
        const HWND bar = GetDlgItem(window, kIdTimeBar);
        const bool made = IsWindow(bar);
        if (left)
            *left = x + (made ? static_cast<int>(SendMessage(bar, TRACKBAR_GET_MIN, 0, 0)) : -1);
        if (right)
            *right = x + (made ? static_cast<int>(SendMessage(bar, TRACKBAR_GET_MAX, 0, 0)) : -1);
        return;
    }
    if (left) *left = client.left + Width("playback_prog_margin_left") + kProgressInset;
    if (right) *right = client.right - Width("playback_prog_margin_right") - kProgressInset;
}

void playback_compute_bands(int display, HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    int left = 0, right = 0;
    playback_get_progress_span(display, &left, &right);
    playback_set_record_band(display, BandRow(client, left, right, "playback_record_type"));
    playback_set_dynamic_band(display, BandRow(client, left, right, "playback_dynamic_result"));
}

void playback_on_erase_background(int display, HWND window, HDC dc, const RECT* rc) {
    const HDC use = dc ? dc : GetClientDC(window);
    if (use == HDC_INVALID) return;
    RECT client{};
    GetClientRect(window, &client);
    RECT area = client;
    if (rc) {
        area = *rc;
        ScreenToClient(window, &area.left, &area.top);
        ScreenToClient(window, &area.right, &area.bottom);
    }
    // The bars' pictures are drawn whole: the DC keeps them to the area.
    if (!dc) IncludeClipRect(use, &area);
    const int w = client.right - client.left, h = client.bottom - client.top;
    const int top = Height("playback_top_area");
    const int bottom = Height("playback_bottom_area");
    const int mode = playback_state_of(display).mode;
    if (mode == kModeSummary) {
        EraseSummary(display, use, area, {0, top, w, h});
    } else {
        // The side bar's shown page fills its own box right after this
        // erase, and the smart tools stand on the bar's colour left of the
        // video: the video's colour goes around both.
        std::vector<RECT> covered = shown_sheet_pages(window);
        if (mode == kModeSmart) {
            const RECT& left = playback_slot_read(display).left_area;
            Fill(use, area, left, theme_color::playback_bar);
            covered.push_back(left);
        }
        const RECT video = Within(area, {0, top, w, h - bottom});
        if (!IsRectEmpty(&video)) {
            SetDCAttr(use, DC_ATTR_BRUSH_COLOR, theme_pixel(use, theme_color::playback_video));
            fill_around(use, video, covered.data(), static_cast<int>(covered.size()));
        }
        // Under the bottom band's picture, which is opaque: only what it
        // leaves uncovered (all but its foot in the picture and device
        // modes) takes the bar's colour.
        const int band = std::min(BottomBandHeight(mode), bottom);
        Fill(use, area, {0, h - bottom, w, h - band}, theme_color::playback_bar);
    }
    FillBoxWithBitampCombineEx(use, area.left, client.top, area.right - area.left, 0,
                               playback_bitmap("playback_top_bg_bmp"), 1, 1, 0, 0);
    if (mode != kModeSummary)
        playback_paint_bottom_band(display, use, area.left, client.top, area.right, client.bottom);
    if (!NoTimeBar(mode)) {
        // The bands are tracks of the video's colour; the spans go over them.
        const RECT* record = playback_record_band_of(display);
        const RECT* dynamic = playback_dynamic_band_of(display);
        if (record && Meets(*record, area)) {
            Fill(use, area, *record, theme_color::playback_video);
            playback_paint_record_bar(display, use);
        }
        if (dynamic && Meets(*dynamic, area)) {
            Fill(use, area, *dynamic, theme_color::playback_video);
            playback_draw_smart_spans(display, use);
            playback_paint_multi_bar(display, use);
        }
    }
    playback_paint_smart_area(display, window, use);
    if (!dc) ReleaseDC(use);
}

void playback_paint_bottom_band(int display, HDC dc, int left, int top, int right, int bottom) {
    const Bitmap* band = BottomBand(playback_state_of(display).mode);
    FillBoxWithBitampCombineEx(dc, left, bottom - static_cast<int>(band->height) - top,
                               right - left, 0, band, 1, 1, 0, 0);
}

void playback_on_paint(int display, HWND window) {
    const HDC dc = BeginPaint(window);
    playback_paint_progress_mark(display, window, dc);
    if (playback_state_of(display).mode == kModeSummary) FramePlayers(display, dc);
    if (!NoTimeBar(playback_state_of(display).mode)) {
        RECT client{};
        GetClientRect(window, &client);
        const playback_geometry& g = playback_geometry_of(display);
        for (int i = 0; i < 2; ++i) {
            const ControlResource* r =
                layout_record(kPlaybackSection, kPlaybackLegendKeys[i], playback_layout_from());
            if (!r) continue;
            SetDCAttr(dc, DC_ATTR_BRUSH_COLOR, playback_record_type_colour(i));
            FillBox(dc, g.legend_x[i], client.bottom - r->y, kPlaybackLegendSquare,
                    kPlaybackLegendSquare);
        }
    }
    EndPaint(window, dc);
}
}
