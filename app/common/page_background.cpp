/*
 * Fills window backgrounds while leaving out the places that get painted over straight afterwards.
 * The painting routines all end in Paint and differ in band colour, band height and the
 * coordinates of the erase rectangle. Paint joins the caller's covered boxes with those of opaque
 * child controls, then has fill_around cut them out of the body and of the band. The covered boxes
 * must be in the window's client coordinates, which is what the box helpers produce by going
 * through the screen.
 */
#include "app/common/page_background.h"

#include <strings.h>

#include <climits>
#include <vector>

#include "app/common/foot_buttons.h"
#include "base/display_model.h"
#include "ov/bitmap.h"
#include "ov/control.h"
#include "ov/ctrl/listview.h"
#include "ov/ctrl/propsheet.h"
#include "ov/dc.h"
#include "ov/message.h"
#include "ov/paint.h"
#include "ov/rect.h"
#include "ov/resource.h"
#include "ov/window.h"

namespace {

RECT ToClient(HWND window, const RECT& rc, erase_rect coordinates) {
    // by_window is settled here: only a window that is not a control has its rectangle taken as
    // screen coordinates.
    const bool screen = coordinates == erase_rect::screen ||
                        (coordinates == erase_rect::by_window && !IsControl(window));
    if (!screen) return rc;
    RECT local = rc;
    ScreenToClient(window, &local.left, &local.top);
    ScreenToClient(window, &local.right, &local.bottom);
    return local;
}

// Takes hole out of the parts.
void CutOut(std::vector<RECT>* parts, const RECT& hole) {
    std::vector<RECT> left;
    for (const RECT& part : *parts) {
        // What is left of a rectangle around a hole is at most four rectangles, the case of a hole
        // in its middle. A part wholly covered leaves none and drops out of the list.
        RECT pieces[4];
        const int n = SubtractRect(pieces, &part, &hole);
        left.insert(left.end(), pieces, pieces + n);
    }
    parts->swap(left);
}

// The boxes (window's client coordinates) of its shown controls that are
// covered again right after this erase: a list view fills all of its client
// area with its own erase, which follows every erase beneath it; the paint
// work drawn now names the others (a label or a drop-down whose own erase
// follows, a sheet's tab row its paint fills).
void AddOpaqueControls(HWND window, std::vector<RECT>* boxes) {
    for (HWND h = GetNextChild(window, 0); h && h != HWND_INVALID; h = GetNextChild(window, h)) {
        const char* cls = GetClassName(h);
        // A transparent list view does not qualify here, since the background has to show through
        // it; like other controls it is left to the test below.
        if (cls && strcasecmp(cls, LISTVIEW_CLASS_NAME) == 0 && IsWindowVisible(h) &&
            !(GetWindowExStyle(h) & WEXSTYLE_TRANSPARENT)) {
            // Only the client area is left out, so whatever lies around it in the list's window is
            // still filled.
            boxes->push_back(client_box_within(h, window));
            continue;
        }
        RECT box;
        if (GetDueOpaqueBox(h, &box)) boxes->push_back(box_within(h, box, window));
    }
}

// The body down to the band in the menu background colour, the band (bar
// pixels high) in its own; around the covered boxes (client coordinates) and
// the list views on the window, which draw their own background.
void Paint(HWND window, HDC dc, const RECT* rc, std::optional<theme_color> band, int bar,
           erase_rect coordinates, const RECT* covered = nullptr, int count = 0) {
    // A copy, because the children's boxes are appended and the caller's array must stay as it is.
    // The defaults, null and 0, give an empty list.
    std::vector<RECT> around(covered, covered + count);
    AddOpaqueControls(window, &around);
    covered = around.data();
    count = int(around.size());
    const HDC use = dc ? dc : GetClientDC(window);
    if (use == HDC_INVALID) return;
    RECT client{};
    GetClientRect(window, &client);
    const int w = client.right - client.left, h = client.bottom - client.top;
    if (rc) {
        // The conversion works on a copy, so the caller's rectangle keeps its coordinates.
        RECT local = ToClient(window, *rc, coordinates);
        IncludeClipRect(use, &local);
    }
    // A band taller than the window is cut to its height. The body then has height 0, which
    // fill_around skips, and h - bar cannot go negative.
    if (bar >= h) bar = h;
    SetDCAttr(use, DC_ATTR_BRUSH_COLOR, static_cast<uint32_t>(SystemInfo.menu_bkcolor));
    fill_around(use, RECT{0, 0, w, h - bar}, covered, count);
    if (band) {
        SetDCAttr(use, DC_ATTR_BRUSH_COLOR, theme_pixel(HDC_SCREEN, *band));
        fill_around(use, RECT{0, h - bar, w, h}, covered, count);
    }
    // Only a DC taken here is given back; one passed in stays the caller's.
    if (!dc) ReleaseDC(use);
}

} // namespace

int page_background_band() {
    const int display = CurrentDisplayIndex;
    const int base = foot_inset(display);
    return display == 2 || display == 3 ? base * 10 / 9 : base * 5 / 4;
}

void paint_background(HWND window, HDC dc, const RECT* rc, std::optional<theme_color> band,
                      erase_rect coordinates) {
    // Without a band colour the height must be 0, otherwise the body would stop short and leave an
    // unfilled strip at the foot.
    Paint(window, dc, rc, band, band ? page_background_band() : 0, coordinates);
}

void paint_background_around(HWND window, HDC dc, const RECT* rc, std::optional<theme_color> band,
                             erase_rect coordinates, const RECT* covered, int count) {
    Paint(window, dc, rc, band, band ? page_background_band() : 0, coordinates, covered, count);
}

void paint_page_background_around(HWND window, HDC dc, const RECT* rc, const RECT* covered,
                                  int count) {
    paint_background_around(window, dc, rc, theme_color::page_band, erase_rect::by_window, covered,
                            count);
}

void paint_page_background_around_sheets(HWND window, HDC dc, const RECT* rc) {
    const std::vector<RECT> pages = shown_sheet_pages(window);
    paint_page_background_around(window, dc, rc, pages.data(), int(pages.size()));
}

std::vector<RECT> shown_sheet_pages(HWND window) {
    std::vector<RECT> pages;
    for (HWND h = GetNextChild(window, 0); h && h != HWND_INVALID; h = GetNextChild(window, h)) {
        const char* cls = GetClassName(h);
        if (!cls || strcasecmp(cls, PROPSHEET_CLASS_NAME) != 0 || !IsWindowVisible(h)) continue;
        const HWND page = static_cast<HWND>(SendMessage(h, SHEET_GET_ACTIVE_PAGE, 0, 0));
        // The sheet may have no valid or shown page; such a sheet adds no box, so the window's own
        // fill covers its place.
        if (page != HWND_INVALID && IsWindow(page) && IsWindowVisible(page))
            pages.push_back(client_box_within(page, window));
    }
    return pages;
}

void fill_around(HDC dc, const RECT& box, const RECT* covered, int count) {
    // Each covered box is cut from what the earlier ones left, so overlapping boxes do no harm. A
    // 100 x 100 box with one 20 x 20 hole inside is filled over 9600 pixels.
    std::vector<RECT> parts{box};
    for (int i = 0; i < count; ++i)
        CutOut(&parts, covered[i]);
    for (const RECT& part : parts)
        if (part.right > part.left && part.bottom > part.top)
            FillBox(dc, part.left, part.top, part.right - part.left, part.bottom - part.top);
}

RECT client_box_within(HWND inner, HWND outer) {
    RECT box{};
    GetClientRect(inner, &box);
    return box_within(inner, box, outer);
}

// The two windows need not be parent and child, as the screen serves as the common system. The box
// is passed by value, so the caller's copy stays in inner's coordinates.
RECT box_within(HWND inner, RECT box, HWND outer) {
    ClientToScreen(inner, &box.left, &box.top);
    ClientToScreen(inner, &box.right, &box.bottom);
    ScreenToClient(outer, &box.left, &box.top);
    ScreenToClient(outer, &box.right, &box.bottom);
    return box;
}

std::vector<RECT> box_less_controls(HWND window, const RECT& box) {
    std::vector<RECT> parts{box};
    for (HWND h = GetNextChild(window, 0); h && h != HWND_INVALID; h = GetNextChild(window, h)) {
        if (!IsWindowVisible(h)) continue;
        RECT control{};
        GetWindowRect(h, &control);
        // The control's rectangle is cut out unconverted, so box must be in the coordinates
        // GetWindowRect gives for a child, those of the parent's client area.
        CutOut(&parts, control);
    }
    return parts;
}

extern "C" {

void paint_page_background(HWND window, HDC dc, const RECT* rc) {
    paint_background(window, dc, rc, theme_color::page_band, erase_rect::by_window);
}

void ipcmanage_erase_background(HWND window, HDC dc, const RECT* rc) {
    paint_background(window, dc, rc, std::nullopt, erase_rect::client);
}

void ipcadding_paint_background(HWND window, HDC dc, const RECT* rc) {
    paint_background(window, dc, rc, theme_color::tip_band, erase_rect::screen);
}

void ipcadvset_paint_background(HWND window, HDC dc, const RECT* rc) {
    paint_background(window, dc, rc, theme_color::page_band, erase_rect::client);
}

void searchresult_paint_background(HWND window, HDC dc, const RECT* rc) {
    // The oversized height is cut to the client height in Paint, so the band colour takes the
    // whole window.
    Paint(window, dc, rc, theme_color::page_band, INT_MAX, erase_rect::screen);
}

} // extern "C"
