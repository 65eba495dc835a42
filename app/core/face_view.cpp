/*
 * Runs a modal view over the main display: the live picture on the left, a column of picture cells
 * with captions on the right. facedetect_create places the window and owns its state;
 * facedetect_proc then measures and creates the controls on init, paints the cells, and undoes
 * everything on close. The helpers reach the state through g_view, so that handle must be set
 * before they run. Output switching and idle closing stay off from init until close.
 */
#include "app/core/face_view.h"

#include <algorithm>

#include "app/common/dialog_background.h"
#include "app/common/layout.h"
#include "app/common/modal_dialog.h"
#include "app/common/theme_colors.h"
#include "app/common/window_state.h"
#include "app/common/window_tail.h"
#include "app/core/display_state.h"
#include "app/core/live_view.h"
#include "base/display_model.h"
#include "ov/control.h"
#include "ov/ctrl/button.h"
#include "ov/ctrl/static.h"
#include "ov/dc.h"
#include "ov/dialog.h"
#include "ov/keyboard.h"
#include "ov/message.h"
#include "ov/paint.h"
#include "ov/preview.h"
#include "ov/resource.h"
#include "ov/sysres.h"
#include "ov/video.h"
#include "ov/window.h"

namespace {

constexpr DWORD kViewStyle = WSTYLE_VISIBLE | WSTYLE_BORDER;
constexpr DWORD kExitStyle =
    WSTYLE_CHILD | WSTYLE_VISIBLE | BUTTON_LAYOUT_IMAGE_ONLY | BUTTON_TYPE_IMAGE;
constexpr DWORD kCaptionStyle = WSTYLE_CHILD | WSTYLE_VISIBLE | STATIC_TYPE_LEFT;
// A cell's step is the font height and this; its caption sits this far below
// the cell's top; the first cell this far below the column's top.
constexpr int kCellStepExtra = 102;
// Counted from the column's top, as kFirstCellTop is: 144 - 50 - 90 leaves 4 lines between a
// picture and its caption.
constexpr int kCaptionOffset = 144;
constexpr int kFirstCellTop = 50;
// The lines of the display the cells may not use.
constexpr int kScreenReserve = 60;
// The view's dark grey.
constexpr uint8_t kViewGrey = 34;

HWND g_view = HWND_INVALID;

// The open view's own.
struct face_state {
    face_view_layout layout{};
    Bitmap exit{};
};

// The open view's state; without a view, the calls share one record that
// no view touches.
face_state& State() {
    static face_state closed;
    if (face_state* s = window_state<face_state>(g_view)) return *s;
    return closed;
}

int Display() {
    return MainDisplayIndex;
}

// The flag and the toolkit's switch change together, so the two cannot disagree about whether the
// output may move.
void SetSwitching(int allowed) {
    OutputSwitchAllowed = allowed;
    EnableSwitchDispDev(allowed);
}

RECT ToClient(HWND view, RECT r) {
    ScreenToClient(view, &r.left, &r.top);
    ScreenToClient(view, &r.right, &r.bottom);
    return r;
}

// Runs before CreateControls, which needs the exit picture's size and the column worked out here.
void OnLayout(HWND view) {
    const int d = Display();
    set_idle_close_allowed(d, 0);
    SetSwitching(0);
    layout_bitmap(kFaceViewSection, "exit_bmp", &State().exit);
    RECT client{};
    GetClientRect(view, &client);
    // ClientToScreen converts in place: x and y go in as the client corner and come out as its
    // screen position, which the video rectangle is based on.
    int x = client.left, y = client.top;
    ClientToScreen(view, &x, &y);
    const ControlResource* face = layout_record(kFaceViewSection, "face_rect");
    int sw = 0, sh = 0;
    GetScreenExtentEx(d, &sw, &sh);
    State().layout = compute_face_view_layout(client, POINT{x, y}, face ? face->w : -1,
                                              get_display_font_height(d), sh);
}

void CreateControls(HWND view) {
    const RECT& c = State().layout.column;
    // The button is handed the address of the record's bitmap, not a copy, so the record has to
    // outlive the button. Its width also sets the left edge, which keeps the button flush with the
    // column's right side.
    const HWND exit = CreateWindowEx(
        BUTTON_CLASS_NAME, "", kExitStyle, 0, kFaceViewExitId,
        c.right - static_cast<int>(State().exit.width), c.top, static_cast<int>(State().exit.width),
        static_cast<int>(State().exit.height), view, reinterpret_cast<uintptr_t>(&State().exit));
    if (State().exit.width > 0)
        SetWindowStateBitmaps(exit, &State().exit, nullptr, BUTTON_IMAGES_NORMAL);
    const int font = get_display_font_height(Display());
    // Every cell gets a caption window, even those beyond the visible count; OnPaint gives text
    // only to the visible ones.
    for (int i = 0; i < kFaceCells; ++i)
        CreateWindowEx(STATIC_CLASS_NAME, "", kCaptionStyle, WEXSTYLE_TRANSPARENT,
                       kFaceViewCaptionFirstId + i, State().layout.cells[i].rect.left,
                       c.top + kCaptionOffset + i * State().layout.step, kFaceCellSize, font, view,
                       0);
    SetFocusChild(exit);
}

// An empty cell in the view's grey, outlined so that the free places show.
void PaintEmptyCell(HDC dc, const RECT& r) {
    const int w = r.right - r.left, h = r.bottom - r.top;
    // The whole box is filled in the frame colour, then all but a one-pixel rim in grey: a 90 x 90
    // cell keeps an 88 x 88 inside.
    SetDCAttr(dc, DC_ATTR_BRUSH_COLOR, theme_pixel(dc, theme_color::pane_frame));
    FillBox(dc, r.left, r.top, w, h);
    SetDCAttr(dc, DC_ATTR_BRUSH_COLOR, RGB2Pixel(dc, kViewGrey, kViewGrey, kViewGrey));
    FillBox(dc, r.left + 1, r.top + 1, w - 2, h - 2);
}

void OnPaint(HWND view) {
    const HDC dc = BeginPaint(view);
    const int shown = State().layout.visible;
    SetDCAttr(dc, DC_ATTR_BRUSH_COLOR, RGB2Pixel(dc, kViewGrey, kViewGrey, kViewGrey));
    for (int i = 0; i < shown; ++i) {
        const face_cell& cell = State().layout.cells[i];
        const RECT& r = cell.rect;
        if (cell.bitmap)
            FillBoxWithBitmapEx(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, cell.bitmap,
                                0);
        else
            PaintEmptyCell(dc, r);
    }
    EndPaint(view, dc);
    // Captions are child windows, not part of the view's own drawing, so their text is set after
    // EndPaint. A cell names its capture by index; the check keeps -1 and stray values out of the
    // array, and such a cell's caption stays as it was.
    for (int i = 0; i < shown; ++i)
        if (const int k = State().layout.cells[i].capture; k >= 0 && k < kFaceCells)
            SetDlgItemText(view, kFaceViewCaptionFirstId + i, State().layout.captures[k].caption);
}

void OnErase(HWND view, HDC given, const RECT* rc) {
    const dialog_paint_dc paint(view, given, rc);
    if (!paint.ok()) return;
    const HDC dc = paint.dc();
    const RECT& client = paint.client();
    SetDCAttr(dc, DC_ATTR_BRUSH_COLOR, RGB2Pixel(dc, kViewGrey, kViewGrey, kViewGrey));
    FillBox(dc, client.left, client.top, client.right - client.left, client.bottom - client.top);
    // The live video would show through the key colour on a video plane;
    // this screen has none, so the live view's own picture shows there, as
    // it would without the view.
    RECT video = ToClient(view, State().layout.video);
    const Bitmap& live = live_view_values().background_bitmap;
    // Without a face_rect record the video area has no width, and the grey fill is all there is to
    // draw.
    if (video.right <= video.left || video.bottom <= video.top) return;
    if (!live.bits) {
        SetDCAttr(dc, DC_ATTR_BRUSH_COLOR, SysPixelIndex[SYSPIXEL_BLACK]);
        FillBox(dc, video.left, video.top, video.right - video.left, video.bottom - video.top);
        return;
    }
    // Screen point 0,0 in client coordinates is where the live picture must start to line up with
    // the live view behind. A client area at 100,50 gives -100,-50, and the clip keeps the picture
    // inside the video area.
    int x = 0, y = 0;
    ScreenToClient(view, &x, &y);
    ClipRectIntersect(dc, &video);
    FillBoxWithBitmapEx(dc, x, y, static_cast<int>(live.width), static_cast<int>(live.height),
                        &live, 0);
}

void OnClose(HWND view) {
    const int d = Display();
    // Taken before g_view is cleared, since State() would afterwards answer the shared closed
    // record and the captures below would not be freed. The record itself belongs to
    // facedetect_create, which is still waiting for the dialog.
    face_state& s = State();
    set_preview_mode(d, PREVIEW_MODE_LIVE);
    g_view = HWND_INVALID;
    EndDialog(view, 0);
    for (int i = 0; i < s.layout.visible; ++i)
        UnloadBitmap(&s.layout.captures[i].bitmap);
    live_view_state_of(d).quick_menu_shown = 0;
    PrevInvalidateRect(GetPreviewWindow(CurrentDisplayIndex), nullptr, TRUE);
    SetSwitching(1);
    set_idle_close_allowed(d, 1);
}

// Erasing has no case in facedetect_proc; OnErase is reached through window_tail_proc with this
// record.
constexpr window_tail kTail{window_kind::modal_dialog, OnErase};

} // namespace

face_view_layout compute_face_view_layout(const RECT& client, POINT origin, int face_width,
                                          int font_height, int screen_height) {
    face_view_layout l{};
    // A negative face width makes the video area empty and lets the column span the whole client
    // area, because g then equals client.left.
    const int width = face_width < 0 ? 0 : client.right - face_width - client.left;
    const int height = face_width < 0 ? 0 : client.bottom - client.top;
    // On the screen, clamped to its top-left corner.
    l.video = RECT{std::max(origin.x, 0), std::max(origin.y, 0), std::max(origin.x + width, 0),
                   std::max(origin.y + height, 0)};
    const int g = client.left + width;
    l.column = RECT{g, client.top, client.right, client.bottom};
    // Font height 20 gives a step of 122; a screen of 768 lines then shows (768 - 60) / 122 = 5
    // cells.
    l.step = font_height + kCellStepExtra;
    // Centres the cells: in a column from 800 to 1000 they start at 800 + (200 - 90) / 2 = 855.
    const int x = g + (client.right - g - kFaceCellSize) / 2;
    for (int i = 0; i < kFaceCells; ++i) {
        const int top = client.top + kFirstCellTop + i * l.step;
        l.cells[i].rect = RECT{x, top, x + kFaceCellSize, top + kFaceCellSize};
    }
    // A tall display fits more cells than the view has.
    l.visible =
        l.step > 0 ? std::clamp((screen_height - kScreenReserve) / l.step, 0, kFaceCells) : 0;
    return l;
}

HWND facedetect_window() {
    return g_view;
}

// The reference points into the open view's record, so it must not be kept past the close.
const face_view_layout& facedetect_layout() {
    return State().layout;
}

extern "C" {

int facedetect_create(HWND live) {
    DialogTemplate t{};
    t.dwStyle = kViewStyle;
    t.caption = "";
    // The record's width and height are the margins the view leaves at the
    // right and the bottom of the display.
    if (const ControlResource* r = layout_record(kFaceViewSection, "win_facedetect_rect")) {
        int sw = 0, sh = 0;
        GetScreenExtentEx(MainDisplayIndex, &sw, &sh);
        t.caption = r->caption ? r->caption : "";
        t.x = r->x;
        t.y = r->y;
        // On a display 1024 wide, a record with x 10 and w 20 gives 994, which ends the view 20
        // short of the right edge.
        t.w = sw - r->w - r->x;
        t.h = sh - r->h - r->y;
    }
    // Lives on this stack frame, which is enough because the modal run returns only after the view
    // has closed.
    face_state state;
    return run_modal_template(t, live, facedetect_proc, &state);
}

LRESULT facedetect_proc(HWND view, int message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WMSG_NC_LBUTTON_DBLCLK:
            return 0;
        case WMSG_KEY_DOWN:
            // Esc leaves the view whatever the display's mode.
            if (wParam == SCANCODE_ESCAPE) SendMessage(view, WMSG_CLOSE, 0, 0);
            return 0;
        case WMSG_CLOSE:
            OnClose(view);
            return 0;
        case WMSG_PAINT:
            OnPaint(view);
            return 0;
        case WMSG_COMMAND:
            if (LOWORD(wParam) == kFaceViewExitId) SendMessage(view, WMSG_CLOSE, 0, 0);
            break;
        case WMSG_INIT_DIALOG:
            // Must come first: without it OnLayout and CreateControls would fill the shared closed
            // record instead of this view's.
            g_view = view;
            OnLayout(view);
            CreateControls(view);
            break;
        case kMsgFaceViewInvalidate:
            // wParam carries the address of a client rectangle, which must stay valid until the
            // message is handled; null repaints nothing.
            if (wParam) InvalidateRect(view, reinterpret_cast<const RECT*>(wParam), TRUE);
            break;
        default:
            break;
    }
    return window_tail_proc(kTail, view, message, wParam, lParam);
}

} // extern "C"
