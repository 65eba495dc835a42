/*
 * Runs a menu area, described by a menu_area table, as a modal frame with a column of entry
 * buttons beside one page. menu_area_open stores the area's address in the dialog and blocks until
 * the frame ends; FrameProc reads that address back to find the table and its state.
 * Initialisation builds the column and queues the opening of the first page, and later clicks go
 * through Dispatch, which checks the entry, closes the old page and makes the new one. The area's
 * state carries the page window, the disabled button's id and the pictures between these steps.
 * The permission functions at the end pick or refuse an entry.
 */
#include "app/core/menu_frame.h"

#include <cstdio>
#include <vector>

#include "app/common/foot_buttons.h"
#include "app/common/layout.h"
#include "app/common/message_box.h"
#include "app/common/theme_colors.h"
#include "app/common/window_tail.h"
#include "app/core/display_state.h"
#include "app/core/login.h"
#include "app/core/settings_page.h"
#include "base/display_model.h"
#include "ov/control.h"
#include "ov/ctrl/button.h"
#include "ov/dc.h"
#include "ov/dialog.h"
#include "ov/keyboard.h"
#include "ov/message.h"
#include "ov/msgbox.h"
#include "ov/paint.h"
#include "ov/region.h"
#include "ov/window.h"

namespace {

// Frames open, and the states of pages closed while one was: freed once
// the last frame has closed.
int g_frames_open = 0;
// The state's type is erased, so its own free function travels with it.
struct retired_state {
    void* state;
    void (*free_state)(void*);
};
std::vector<retired_state> g_retired_states;

// The list is swapped into a local one before any free function runs, so one that reaches
// g_retired_states again cannot change the vector being walked.
void FreeRetired() {
    std::vector<retired_state> retired;
    retired.swap(g_retired_states);
    for (const retired_state& r : retired)
        r.free_state(r.state);
}

// The frame: a captioned, bordered dialog, scaled by the toolkit from design
// coordinates, without a close box.
constexpr DWORD kFrameStyle = WSTYLE_VISIBLE | WSTYLE_CAPTION | WSTYLE_BORDER;
constexpr DWORD kFrameExStyle = WEXSTYLE_NO_CLOSE_BOX | WEXSTYLE_MENU_FRAME | WEXSTYLE_SCALE_X |
                                WEXSTYLE_SCALE_Y | WEXSTYLE_SCALE_W | WEXSTYLE_SCALE_H;
// The column's picture buttons and the exit button, scaled horizontally only.
constexpr DWORD kEntryStyle =
    WSTYLE_CHILD | WSTYLE_VISIBLE | BUTTON_STYLE_AUTOSIZE | BUTTON_TYPE_FRAME;
constexpr DWORD kExitStyle =
    WSTYLE_CHILD | WSTYLE_VISIBLE | BUTTON_STYLE_AUTOSIZE | BUTTON_TYPE_BITMAP_PUSH;
// Y and height stay unscaled: ExitButton works out its y in real client pixels, and scaling that
// again would misplace the button.
constexpr DWORD kButtonExStyle = WEXSTYLE_SCALE_X | WEXSTYLE_SCALE_W;
// Every frame's exit button shows the home pictures of the system frame.
constexpr const char* kHomeSection = "systemmenu";

bool Valid(HWND w) {
    return w && w != HWND_INVALID && IsWindow(w);
}

// The pointer comes from dwAddData in menu_area_open and is not a copy, so the area must outlive
// its frame.
const menu_area* AreaOf(HWND frame) {
    return reinterpret_cast<const menu_area*>(GetWindowAdditionalData(frame));
}

int DesignWidth() {
    return IsAuxOutput(CurrentDisplayIndex) ? 704 : 1024;
}
int DesignHeight() {
    return IsAuxOutput(CurrentDisplayIndex) ? 480 : 768;
}
int ScreenWidth() {
    // These sizes stand if the extent query leaves the variables untouched.
    int w = 1024, h = 768;
    GetScreenExtentEx(CurrentDisplayIndex, &w, &h);
    return w;
}
int ScreenHeight() {
    int w = 1024, h = 768;
    GetScreenExtentEx(CurrentDisplayIndex, &w, &h);
    return h;
}
int ScaledX(int x) {
    return static_cast<int>(static_cast<double>(x) * ScreenWidth() / DesignWidth() + 0.5);
}

bool HoldsAnyRight(uint32_t rights) {
    // Tries the bits from the lowest up: rights 5 tests 1 and 4, skips 2 and stops at 8. The test
    // for a zero bit matters when bit 31 is set, since the shift then wraps to 0, which would stay
    // below rights for ever. Rights of 0 give false, so callers treat 0 as "no right needed"
    // before calling.
    for (uint32_t bit = 1; bit && bit <= rights; bit <<= 1)
        if ((rights & bit) && check_user_right(static_cast<int>(bit), -1)) return true;
    return false;
}

// Loading: the exit button's pictures, then the entries' own copies.
void LoadBitmaps(const menu_area& area, HWND frame) {
    menu_frame_state& s = *area.state;
    // The state outlives a frame, so an id left by the previous opening must go before Dispatch
    // could re-enable a button by it.
    s.current_id = 0;
    s.frame = frame;
    layout_bitmap(kHomeSection, "home_bmp", &s.home[0]);
    layout_bitmap(kHomeSection, "home_sel_bmp", &s.home[1]);
    for (int i = 0; i < area.entry_count; ++i)
        layout_bitmap(area.section, area.entries[i].normal, &s.normal[i]);
    for (int i = 0; i < area.entry_count; ++i)
        layout_bitmap(area.section, area.entries[i].selected, &s.selected[i]);
}

// An entry that may hide needs a shown function that says yes; without one its button stays
// hidden.
bool ButtonShown(const menu_entry_row& row) {
    return row.hide == menu_hide::never || (row.shown && row.shown());
}

void EntryButton(HWND frame, const ControlResource* key, intptr_t id, int y, Bitmap* normal,
                 Bitmap* selected) {
    const HWND button =
        CreateWindowEx(BUTTON_CLASS_NAME, key->caption, kEntryStyle, kButtonExStyle, id, key->x, y,
                       key->w, key->h, frame, reinterpret_cast<uintptr_t>(normal));
    if (button == HWND_INVALID) return;
    SetWindowStateBitmaps(button, normal, nullptr, 1);
    SetWindowStateBitmaps(button, selected, nullptr, 2);
    // The button of the open page is disabled: it shows the selected picture,
    // so the column marks where the user is.
    SetWindowStateBitmaps(button, selected, nullptr, 3);
}

void ExitButton(const menu_area& area, HWND frame) {
    const ControlResource* key = layout_record(area.section, "exit");
    if (!key) return;
    RECT client{};
    GetClientRect(frame, &client);
    // Measured up from the bottom edge, not taken from the layout record: a client height of 700
    // with an inset of 50 puts the button at 650.
    const int y = client.bottom - client.top - foot_inset(MainDisplayIndex);
    Bitmap* home = area.state->home;
    const HWND button = CreateWindowEx(BUTTON_CLASS_NAME, key->caption, kExitStyle, kButtonExStyle,
                                       menu_area_exit_id(area), key->x, y, key->w, key->h, frame,
                                       reinterpret_cast<uintptr_t>(&home[0]));
    if (button == HWND_INVALID) return;
    SetWindowStateBitmaps(button, &home[0], nullptr, 1);
    SetWindowStateBitmaps(button, &home[1], nullptr, 2);
}

// One button per entry in column order; a button hidden with shift moves the
// later ones up by its height, one hidden with gap leaves its place empty.
void CreateButtons(const menu_area& area, HWND frame) {
    int shift = 0;
    for (int i = 0; i < area.entry_count; ++i) {
        const menu_entry_row& row = area.entries[i];
        const ControlResource* key = layout_record(area.section, row.key);
        if (!ButtonShown(row)) {
            // With records 50 high at y 100, 150 and 200, hiding the second with shift puts the
            // third at 150; hidden with gap, the third stays at 200.
            if (row.hide == menu_hide::with_shift && key) shift += key->h;
            continue;
        }
        if (!key) continue;
        // The id uses the table index, not the count of visible buttons, so Dispatch finds the
        // right entry even when earlier ones are hidden.
        EntryButton(frame, key, area.id_base + i, key->y - shift, &area.state->normal[i],
                    &area.state->selected[i]);
    }
    ExitButton(area, frame);
}

void InitFocus(const menu_area& area, HWND frame) {
    SetFocusChild(GetDlgItem(frame, menu_area_exit_id(area)));
    // Queued rather than called, so the page is made after WMSG_INIT_DIALOG has been handled and
    // the column exists.
    SendNotifyMessage(frame, kMsgMenuOpenPage, static_cast<WPARAM>(area.state->start_entry), 0);
}

// The close is sent, not posted: the page has handled it by the time this returns, so a new page
// can follow at once.
void ClosePage(const menu_area& area) {
    if (Valid(area.state->page)) SendMessage(area.state->page, WMSG_CLOSE, 0, 0);
}

// A new page would take the keys from the column; the column keeps them
// until Right hands them over, so Left, Up, Down and Esc still work there.
void MakePage(const menu_area& area, int display, HWND frame, int entry) {
    if (area.before_page) area.before_page(display, entry);
    menu_area_open_entry_page(area, frame, entry);
    SetActiveWindow(frame);
}

// The first page: no check, no page to close; a hidden entry still opens.
void OpenFirstPage(const menu_area& area, int display, HWND frame, int entry) {
    // A start entry out of range, such as -1, leaves the frame open with its column and no page.
    if (entry < 0 || entry >= area.entry_count) return;
    // Recorded so that the first Dispatch can enable this button again.
    area.state->current_id = area.id_base + entry;
    SendDlgItemMessage(frame, area.state->current_id, WMSG_ENABLE, 0, 0);
    MakePage(area, display, frame, entry);
}

void Dispatch(const menu_area& area, int display, HWND frame, intptr_t id) {
    menu_frame_state& s = *area.state;
    if (id == menu_area_exit_id(area)) {
        if (area.close_page_before_exit) ClosePage(area);
        // The exit button does not end this frame directly; it asks the desktop to close
        // everything. Areas that set close_page_before_exit have their page closed ahead of that.
        SendMessage(__ov_hwnd_desktop, WMSG_CLOSE_ALL, 0, 0);
        return;
    }
    const intptr_t entry = id - area.id_base;
    if (entry < 0 || entry >= area.entry_count) return;
    // A refusal's box is hosted by the open page when there is one.
    const HWND parent = Valid(s.page) ? s.page : frame;
    // Checked before anything is closed, so a refused entry leaves the old page, its disabled
    // button and current_id as they were.
    if (area.in_frame_check &&
        area.in_frame_check(area, display, parent, static_cast<int>(entry)) == -1)
        return;
    ClosePage(area);
    MakePage(area, display, frame, static_cast<int>(entry));
    // Enable the old button first, then disable the new one. If both are the same button it ends
    // up disabled, as the open page's button must be; the reverse order would leave it enabled.
    if (s.current_id) SendDlgItemMessage(frame, s.current_id, WMSG_ENABLE, 1, 0);
    SendDlgItemMessage(frame, id, WMSG_ENABLE, 0, 0);
    s.current_id = id;
}

// The frame's background: the body around the page area (left to the page)
// and the divider. Without a page area the body is painted round the first
// page's own rectangle.
void PaintBackground(const menu_area& area, HWND frame, HDC given, const RECT* clip) {
    HDC dc = given ? given : GetClientDC(frame);
    if (dc == HDC_INVALID) return;
    if (clip) {
        // The rectangle arrives in screen coordinates and the conversion writes in place, so a
        // copy is converted and the caller's stays as it was.
        RECT rc = *clip;
        ScreenToClient(frame, &rc.left, &rc.top);
        ScreenToClient(frame, &rc.right, &rc.bottom);
        IncludeClipRect(dc, &rc);
    }
    RECT client{};
    GetClientRect(frame, &client);
    SetDCAttr(dc, DC_ATTR_BRUSH_COLOR, theme_pixel(dc, theme_color::frame_body));
    RECT page{};
    if (menu_area_page_rect(area, frame, &page) == 0) {
        ScreenToClient(frame, &page.left, &page.top);
        ScreenToClient(frame, &page.right, &page.bottom);
        // Cut out of the clip region before the fill, so painting the body does not wipe the page.
        ExcludeClipRect(dc, &page);
        FillBox(dc, client.left, client.top, client.right - client.left,
                client.bottom - client.top);
    } else if (const ControlResource* p = layout_record(area.fallback_section, area.fallback_key)) {
        // Reached when menu_area_page_rect fails, for instance without a divider record. The
        // fallback rectangle is scaled to screen coordinates, then moved to the frame's client
        // area.
        int x = p->x, y = p->y, w = p->w, h = p->h;
        ScaleDesignX(&x, &w, CurrentDisplayIndex);
        ScaleDesignY(&y, &h, CurrentDisplayIndex);
        ScreenToClient(frame, &x, &y);
        const int r = client.right, b = client.bottom;
        // Four strips surround the page: above, below, left and right. In a 1000 by 700 client
        // with a page at 200,50 sized 700 by 600, they are 50 high, 50 high from y 650, 200 wide,
        // and 100 wide from x 900.
        FillBox(dc, 0, 0, r, y);
        FillBox(dc, 0, y + h, r, b - (y + h));
        FillBox(dc, 0, y, x, h);
        FillBox(dc, x + w, y, r - (x + w), h);
    }
    if (const ControlResource* div = layout_record(area.section, "divline")) {
        // The same rounding as in menu_area_page_rect, and the same unscaled width, keep the
        // divider clear of the page's left edge.
        const int x = ScaledX(div->x);
        const int h =
            static_cast<int>(static_cast<double>(div->h) * ScreenHeight() / DesignHeight());
        SetDCAttr(dc, DC_ATTR_BRUSH_COLOR, theme_pixel(dc, theme_color::divider));
        FillBox(dc, x, 0, div->w, h);
        SetDCAttr(dc, DC_ATTR_PEN_COLOR, theme_pixel(dc, theme_color::divider_edge));
        MoveTo(dc, x + div->w, 0);
        LineTo(dc, x + div->w, h);
    }
    // A device context passed in belongs to the caller; the one fetched here must be released.
    if (!given) ReleaseDC(dc);
}

constexpr window_tail kTail{window_kind::modal_dialog};

LRESULT FrameProc(HWND frame, int message, WPARAM wParam, LPARAM lParam) {
    const menu_area* area = AreaOf(frame);
    // Without an area there is no table or state to work from, so the toolkit's default handling
    // takes the message.
    if (!area) return DialogDefaultProc(frame, message, wParam, lParam);
    switch (message) {
        case WMSG_INIT_DIALOG:
            LoadBitmaps(*area, frame);
            CreateButtons(*area, frame);
            InitFocus(*area, frame);
            break;
        case kMsgMenuOpenPage:
            OpenFirstPage(*area, MainDisplayIndex, frame, static_cast<int>(wParam));
            break;
        case WMSG_COMMAND: {
            const intptr_t id = LOWORD(wParam);
            const bool entry = id >= area->id_base && id < area->id_base + area->entry_count;
            if (entry || id == menu_area_exit_id(*area))
                Dispatch(*area, MainDisplayIndex, frame, id);
            break;
        }
        case WMSG_KEY_DOWN:
            // Left stays in the column; Right hands the keys to the open page.
            if (wParam == SCANCODE_CURSORBLOCKLEFT) return 0;
            if (wParam == SCANCODE_CURSORBLOCKRIGHT) {
                if (Valid(area->state->page)) SetActiveWindow(area->state->page);
                return 0;
            }
            break;
        case WMSG_ERASE_BACKGROUND:
            PaintBackground(*area, frame, reinterpret_cast<HDC>(wParam),
                            reinterpret_cast<const RECT*>(lParam));
            return 0;
        case WMSG_CLOSE:
            // The page closes while the frame still exists. EndDialog then ends the modal loop,
            // and lParam becomes the code menu_area_open returns.
            ClosePage(*area);
            area->state->frame = HWND_INVALID;
            EndDialog(frame, static_cast<int>(lParam));
            return 0;
        default:
            break;
    }
    return window_tail_proc(kTail, frame, message, wParam, lParam);
}

} // namespace

// The state's arrays have a fixed size, so callers must stop on false before indexing them by
// entry.
bool menu_area_checked(const menu_area& area) {
    if (menu_area_fits(area)) return true;
    fprintf(stderr, "Error: menu area \"%s\" has %d entries, at most %d fit\n",
            area.section ? area.section : "", area.entry_count, kMenuMaxEntries);
    return false;
}

int menu_frames_open() {
    return g_frames_open;
}

// Takes over the state: it may be freed at once, so the caller must not touch it afterwards. If
// either pointer is null nothing happens and the state stays with the caller.
void retire_page_state(void* state, void (*free_state)(void*)) {
    if (!state || !free_state) return;
    if (g_frames_open == 0)
        free_state(state);
    else
        g_retired_states.push_back({state, free_state});
}

// Blocks until the frame closes and returns its closing code, or 0 at once when the area has too
// many entries.
int menu_area_open(const menu_area& area, HWND owner, int start_entry) {
    if (!menu_area_checked(area)) return 0;
    area.state->start_entry = start_entry;
    DialogTemplate t{};
    t.dwStyle = kFrameStyle;
    t.dwExStyle = kFrameExStyle;
    t.caption = "";
    t.dwAddData = reinterpret_cast<uintptr_t>(&area);
    if (const ControlResource* r = layout_record(area.section, area.rect_key)) {
        t.caption = r->caption ? r->caption : "";
        t.x = r->x;
        t.y = r->y;
        t.w = r->w;
        t.h = r->h;
    }
    // Counts nested frames: a frame opened from another's loop makes it 2, so closing the inner
    // one brings it to 1 and frees nothing yet.
    ++g_frames_open;
    const int code = DialogBoxIndirectParam(&t, owner, FrameProc, 0);
    --g_frames_open;
    if (g_frames_open == 0) FreeRetired();
    settings_frame_closed();
    return code;
}

// Tests rights, administrator, channels and availability in that order; the first failure decides
// which box appears. A parent of 0 runs the same tests silently.
bool menu_rule_holds(const menu_rule& rule, int display, HWND parent) {
    const bool boxes = parent != 0;
    if (rule.any_right && !HoldsAnyRight(rule.any_right)) {
        if (boxes) show_no_permission_box(parent);
        return false;
    }
    // User slot 0 is the one that passes an admin_only rule.
    if (rule.admin_only && display_state_of(display).user_slot != 0) {
        if (boxes) show_no_permission_box(parent);
        return false;
    }
    // The channel test applies when the rule names a kind and channel_applies is either unset or
    // says yes for this display.
    if (rule.channel_kind != kMenuNoChannelTest &&
        (!rule.channel_applies || rule.channel_applies(display)) &&
        !has_available_channel(rule.channel_kind)) {
        if (boxes) show_no_channel_box(parent);
        return false;
    }
    if (rule.available && !rule.available()) {
        if (boxes)
            show_msg_box(parent, rule.refusal_section, rule.refusal_key,
                         static_cast<int>(MSGBOX_ICON_INFO));
        return false;
    }
    return true;
}

int menu_area_permission(const menu_area& area, int display, HWND parent, int item) {
    // An area's own permission function replaces all the rules below, including the choice of the
    // first page.
    if (area.permission) return area.permission(area, display, parent, item);
    // Item -1 asks which page to open first. The gate may show a box, but the choices are tried
    // silently in table order: if the first one's rule fails and the second's holds, the second's
    // entry is returned.
    if (item == -1) {
        if (!menu_rule_holds(area.gate, display, parent)) return -1;
        for (int i = 0; i < area.first_choice_count; ++i)
            if (menu_rule_holds(area.first_choices[i].rule, display, 0))
                return area.first_choices[i].entry;
        // Reached when no choice holds; returned without testing that entry's own rule.
        return area.first_fallback;
    }
    if (item < 0 || item >= area.entry_count) return -1;
    return menu_rule_holds(area.entries[item].rule, display, parent) ? item : -1;
}

// Fills state->entries, a set of records and pictures apart from the normal and selected arrays
// that the frame's own buttons use.
void menu_area_load_entries(const menu_area& area) {
    if (!menu_area_checked(area)) return;
    for (int i = 0; i < area.entry_count; ++i) {
        menu_entry& e = area.state->entries[i];
        e.resource = layout_record(area.section, area.entries[i].key);
        layout_bitmap(area.section, area.entries[i].normal, &e.normal);
        layout_bitmap(area.section, area.entries[i].selected, &e.selected);
    }
}

// Gives the page area in screen coordinates and 0, or -1 with out untouched. With a divider at x
// 200, 2 wide, on a 1280-pixel screen of design width 1024, the left edge is 250 + 2 + 4 = 256
// pixels into the client area.
int menu_area_page_rect(const menu_area& area, HWND frame, RECT* out) {
    if (!IsMainWindow(frame) || !out) return -1;
    const ControlResource* div = layout_record(area.section, "divline");
    if (!div) return -1;
    RECT client{};
    GetClientRect(frame, &client);
    // The divider's width is not scaled.
    int left = ScaledX(div->x) + div->w + 4, top = client.top + 4;
    // The margin of 4 applies at the left and top; the page runs right up to the other two edges.
    int right = client.right, bottom = client.bottom;
    ClientToScreen(frame, &left, &top);
    ClientToScreen(frame, &right, &bottom);
    *out = RECT{left, top, right, bottom};
    return 0;
}
