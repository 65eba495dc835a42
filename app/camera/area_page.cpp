/*
 * Connects a settings page's mouse messages, buttons and repainting to its area editor. Creating
 * the page gives the editor its view; showing a channel then reads the area ability, hands it to
 * the editor and sets buttons and captions to match the mode. Mouse messages run through Press,
 * Move and Release, and a finished drag repaints the view and marks the page edited. A grid drag
 * is written into the page's record on release, while dragged rectangles stay in the editor until
 * area_page_collect stores them.
 */
#include "app/camera/area_page.h"

#include <cstdio>
#include <string>

#include "app/camera/camera_device.h"
#include "app/camera/caption_format.h"
#include "app/common/captions.h"
#include "app/common/labelled_controls.h"
#include "app/core/display_state.h"
#include "base/display_model.h"
#include "ov/ctrl/combobox.h"
#include "ov/cursor.h"
#include "ov/font.h"
#include "ov/input.h"
#include "ov/message.h"
#include "ov/paint.h"
#include "ov/preview.h"
#include "ov/window.h"

namespace {

constexpr int kNtscStandard = 1;
// The system fonts whose size sets the handles' tolerance.
constexpr int kMainFont = 1;
constexpr int kAuxFont = 6;
// The tolerance is this share of the font size on a press and hovering.
constexpr int kPressShare = 2;
constexpr int kHoverShare = 3;
constexpr size_t kCaptionSize = 64;
// The labels of the rows up to the switch on a small main output.
constexpr int kSmallOutputShare = 3;

// Integer division of the font size: size 24 gives 12 on a press and 8 while hovering. Without a
// font the tolerance is 0.
int Tolerance(bool press) {
    const LogFont* font =
        g_SysLogFont[CurrentDisplayIndex == MainDisplayIndex ? kMainFont : kAuxFont];
    const int size = font ? font->size : 0;
    return size / (press ? kPressShare : kHoverShare);
}

void Repaint(area_page_state& s, bool erase = false) {
    const RECT view = s.editor.view();
    InvalidateRect(s.page, &view, erase ? TRUE : FALSE);
}

// A button the page lacks is passed over. A number of 0 formats the caption with no number at all.
void SetText(area_page_state& s, intptr_t id, const std::string& key, int number) {
    const HWND h = s.item(id);
    if (h == HWND_INVALID) return;
    char text[kCaptionSize];
    format_caption_numbers(text, sizeof text, find_caption(s.params.section, key.c_str()), &number,
                           number > 0 ? 1 : 0);
    SetWindowText(h, text);
}

// An empty rectangle's button adds it on a snapping grid and clears it
// otherwise; a drawn one's clears it.
void UpdateCaptions(area_page_state& s) {
    const area_editor& e = s.editor;
    if (s.params.zone_first_id) {
        // k counts from 1 for captions and keys, while shown rectangles and button ids count from
        // 0: an empty second rectangle on a snapping grid puts "addzone2" on button zone_first_id
        // + 1.
        for (int k = 1; k <= e.rectangles(); ++k) {
            const bool add = !e.shown(k - 1).drawn && e.snapping();
            SetText(s, s.params.zone_first_id + k - 1,
                    (add ? "addzone" : "clearzone") + std::to_string(k), k);
        }
        return;
    }
    if (e.rectangles() < 1) return;
    const bool add = !e.shown(0).drawn && e.snapping();
    SetText(s, s.params.area_id, add ? "addallarea" : "clearallarea", 0);
}

void Show(area_page_state& s, intptr_t id, bool shown) {
    const HWND h = s.item(id);
    if (h != HWND_INVALID) ShowWindow(h, shown ? SW_SHOW : SW_HIDE);
}

// Grid buttons and rectangle buttons exclude each other; outside grid mode an area count of 0
// hides both sets.
void ShowButtons(area_page_state& s) {
    const area_editor& e = s.editor;
    const bool grid = e.grid_mode();
    const bool rects = !grid && e.ability().area_count != 0;
    Show(s, s.params.fill_id, grid);
    Show(s, s.params.clear_id, grid);
    Show(s, s.params.area_id, rects);
    // Runs over all four buttons, not just those in use, so that going from a channel with four
    // rectangles to one with two hides the last two again.
    if (s.params.zone_first_id)
        for (int k = 0; k < kAreaMaxRectangles; ++k)
            Show(s, s.params.zone_first_id + k, rects && k < e.rectangles());
}

POINT PointOf(const area_page_state& s, WPARAM wParam, LPARAM lParam) {
    // The casts keep the sign: during a drag the pointer may lie left of or above the origin, and
    // 0xFFFB must read as -5, not 65531.
    int x = static_cast<int16_t>(LOWORD(lParam)), y = static_cast<int16_t>(HIWORD(lParam));
    // Under capture the coordinates are taken as screen ones, so they are converted to the page's
    // before the editor sees them.
    if (wParam & KS_CAPTURED) ScreenToClient(s.page, &x, &y);
    return POINT{x, y};
}

bool ComboDropped(const area_page_state& s) {
    const HWND combo = s.item(s.params.combo_id);
    return combo != HWND_INVALID && SendMessage(combo, COMBO_IS_CURSOR_INSIDE, 0, 0) == 1;
}

bool RectMode(const area_page_state& s) {
    return !s.editor.grid_mode() && s.editor.ability().area_count != 0;
}

void Press(area_page_state& s, POINT p) {
    if (ComboDropped(s)) return;
    bool started = false;
    if (s.editor.grid_mode())
        started = s.editor.grid_press(p);
    else if (RectMode(s))
        started = s.editor.rect_press(p, Tolerance(true));
    // Capture is taken only for a drag that started, so that its moves and release still arrive
    // when the pointer leaves the page.
    if (started) SetCapture(s.page);
}

void Move(area_page_state& s, POINT p) {
    bool now = false;
    if (s.editor.grid_mode()) {
        now = s.editor.grid_move(p);
    } else if (RectMode(s)) {
        // Stays -1 unless the editor chooses a cursor, and then the current one is kept.
        int cursor = -1;
        now = s.editor.rect_move(p, Tolerance(false), &cursor);
        if (cursor >= 0) SetCursorEx(GetSystemCursor(cursor), FALSE);
    }
    // A move that asks for no repaint here can leave one pending, which the idle message collects
    // through take_pending.
    if (now) Repaint(s);
}

void Release(area_page_state& s) {
    // Comes before the drag test, so the capture is given back even if the drag has already been
    // stopped. Without a drag nothing is repainted or marked edited.
    if (GetCapture() == s.page) ReleaseCapture();
    if (!s.editor.dragging()) return;
    if (s.editor.grid_mode())
        s.editor.grid_release(area_union_of(s, s.record.data()));
    else if (RectMode(s))
        s.editor.rect_release();
    else
        return;
    Repaint(s);
    settings_page_edited(s);
}

} // namespace

// The cast is unchecked: the page must have been built as an area_page_state.
area_page_state& area_state(settings_page& page) {
    return static_cast<area_page_state&>(page);
}

// config must point to the start of the channel record, because the page's offset is added to it
// in bytes.
uint8_t* area_union_of(settings_page& page, void* config) {
    return static_cast<uint8_t*>(config) + area_state(page).params.union_offset;
}

// A page that needs no feature is active regardless of the recorder; for the others a missing
// ability record counts as a missing bit.
bool area_page_active(const area_editor_page& params) {
    return !params.needs_feature ||
           (g_dev_ability && (g_dev_ability->features3 & SIM_FEATURE3_TAMPER_AREA));
}

void area_page_create(settings_page& page) {
    area_page_state& s = area_state(page);
    s.editor.init_view(s.view, is_video_standard(kNtscStandard) != 0);
    ShowButtons(s);
}

void area_page_show(settings_page& page, uint8_t* area_union) {
    area_page_state& s = area_state(page);
    // Zeroed because the result of the read is not examined: a request that fills in nothing hands
    // the editor zeros.
    area_ability ability{};
    get_display_context(CurrentDisplayIndex);
    camera_pages_device().read_area_ability(s.channel, &ability);
    // Must precede project, which converts the stored rectangles using the sizes this call sets.
    s.editor.set_channel(ability, area_union);
    if (!s.editor.grid_mode()) {
        s.editor.project(area_union, 0);
        UpdateCaptions(s);
    }
    ShowButtons(s);
    Repaint(s);
}

void area_page_collect(settings_page& page, uint8_t* area_union) {
    area_page_state& s = area_state(page);
    // An inactive editor leaves the record's area as it was loaded.
    if (area_page_active(s.params)) s.editor.collect(area_union, s.channel);
}

void area_page_message(settings_page& page, int message, WPARAM wParam, LPARAM lParam) {
    area_page_state& s = area_state(page);
    if (!area_page_active(s.params)) return;
    switch (message) {
        case WMSG_LBUTTON_DOWN:
            Press(s, PointOf(s, wParam, lParam));
            break;
        case WMSG_MOUSE_MOVE:
            Move(s, PointOf(s, wParam, lParam));
            break;
        case WMSG_LBUTTON_UP:
        case WMSG_NC_LBUTTON_UP:
            Release(s);
            break;
        case WMSG_IDLE:
            if (wParam < 2 && s.editor.take_pending()) Repaint(s);
            break;
        case WMSG_COMMAND:
            // The channel list closing over the view leaves a hole in it.
            if (LOWORD(wParam) == s.params.combo_id && HIWORD(wParam) == COMBO_NOTE_CLOSEUP)
                Repaint(s);
            break;
        default:
            break;
    }
}

int area_page_label_share(HWND tab, const control_row& row) {
    settings_page* page = settings_page_of(tab);
    if (!page || !IsAuxOutput(MainDisplayIndex)) return 0;
    const area_editor_page& p = area_state(*page).params;
    // Only the channel combo's row and the switch's row get the share of 3; other rows take the
    // common small-output share.
    return row.id == p.combo_id || row.id == p.enable_id ? kSmallOutputShare
                                                         : small_output_label_share();
}

bool area_page_window_message(HWND window, int message, WPARAM, LPARAM, LRESULT*) {
    if (message != WMSG_NC_LBUTTON_UP) return false;
    settings_page* page = settings_page_of(window);
    if (!page) return false;
    area_page_state& s = area_state(*page);
    if (area_page_active(s.params)) Release(s);
    return false;
}

bool area_page_command(settings_page& page, intptr_t id, uint8_t* area_union) {
    area_page_state& s = area_state(page);
    area_editor& e = s.editor;
    const area_editor_page& p = s.params;
    bool erase = false;
    if (id == p.fill_id) {
        e.grid_fill(area_union);
    } else if (id == p.clear_id) {
        e.grid_clear(area_union);
        erase = true;
    } else if (id == p.area_id) {
        // With per-rectangle buttons on the page this button clears all rectangles; without them
        // it adds or clears the single one.
        if (p.zone_first_id)
            e.clear_rects(area_union);
        else
            e.toggle_rect(area_union, 1);
        UpdateCaptions(s);
    } else if (p.zone_first_id && id >= p.zone_first_id &&
               id < p.zone_first_id + kAreaMaxRectangles) {
        // Button ids become 1-based rectangle numbers: zone_first_id + 2 toggles rectangle 3.
        e.toggle_rect(area_union, static_cast<int>(id - p.zone_first_id) + 1);
        UpdateCaptions(s);
    } else {
        // Leaves before the repaint and the edit mark, so a foreign id has no effect here.
        return false;
    }
    Repaint(s, erase);
    settings_page_edited(s);
    return true;
}

void area_page_paint(settings_page& page, HDC dc) {
    area_state(page).editor.paint(dc);
}

// Unlike Release, this does not mark the page edited or write a grid drag into the record; the
// repaint removes what the drag had drawn.
void area_page_stop(settings_page& page) {
    area_page_state& s = area_state(page);
    s.editor.stop_drag();
    if (GetCapture() == s.page) ReleaseCapture();
    Repaint(s);
}
