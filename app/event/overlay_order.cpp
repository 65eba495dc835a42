/*
 * Lets the user reorder a small array of item codes in a modal list. overlayorder_create puts the
 * state on its stack and runs the dialog, whose init step copies the caller's array into work and
 * fills the list from it. Clicks on the move cells swap bytes in work and redraw the two rows
 * concerned, and only OK copies work back. A row's value is its position in the array, which links
 * the list to work throughout.
 */
#include "app/event/overlay_order.h"

#include <cstring>
#include <utility>

#include "app/common/control_rows.h"
#include "app/common/foot_buttons.h"
#include "app/common/layout.h"
#include "app/common/list_columns.h"
#include "app/common/modal_dialog.h"
#include "app/common/option_tables.h"
#include "app/common/page_background.h"
#include "app/common/window_state.h"
#include "app/common/window_tail.h"
#include "app/core/display_state.h"
#include "base/display_model.h"
#include "ov/control.h"
#include "ov/ctrl/listview.h"
#include "ov/dialog.h"
#include "app/core/popup_parts.h"
#include "ov/ime.h"
#include "ov/message.h"
#include "ov/sysres.h"
#include "ov/video.h"
#include "ov/window.h"

namespace {

// Framed, and scrolled when the items outgrow it.
constexpr DWORD kListStyle = WSTYLE_CHILD | WSTYLE_VISIBLE | WSTYLE_BORDER | WSTYLE_VSCROLL |
                             WSTYLE_HSCROLL | LISTVIEW_STYLE_TIPS;
constexpr int kColumns = 3;
constexpr int kUpColumn = 1;
constexpr int kDownColumn = 2;
constexpr int kCaptionSize = 128;

const list_column_desc kOrderColumns[kColumns] = {
    {"listv_type", 0, nullptr},
    {"listv_up", 0, nullptr},
    {"listv_down", 0, nullptr},
};

// order points at the caller's array, which must outlive the dialog. The pictures live here too,
// because the list cells are given their addresses.
struct order_state {
    uint8_t (*order)[kVlprOrderBytes] = nullptr;
    // The pictures of the move cells.
    Bitmap up{}, down{};
    // The dialog's working copy, written back on OK only.
    uint8_t work[kVlprOrderBytes]{};
};

constexpr control_row kRows[] = {
    control_row{"orderlist",
                LISTVIEW_CLASS_NAME,
                kOverlayOrderListId,
                kListStyle,
                0,
                false,
                {},
                {},
                row_place::layout,
                "List View"},
    foot_button("ok", DIALOG_ID_OK),
    foot_button("cancel", DIALOG_ID_CANCEL),
};
const row_table kTable = row_table_of(kOverlayOrderSection, kRows);

// A font height of 20 gives rows of 40 on the main output and of 30 on another one.
int RowHeight() {
    const int font = get_display_font_height(CurrentDisplayIndex);
    return is_main_output(CurrentDisplayIndex) ? font * 2 : font * 3 / 2;
}

void SetCell(HWND list, HLVROW row, int column, const char* text, Bitmap* image) {
    ListViewSubItemRecord cell{};
    cell.flags = image ? LISTVIEW_CELL_BITMAP : 0;
    cell.column = column;
    cell.text = const_cast<char*>(text);
    cell.textColor = SysPixelIndex[SYSPIXEL_WHITE];
    cell.image = image;
    SendMessage(list, LISTVIEW_SET_SUBITEM, reinterpret_cast<WPARAM>(row),
                reinterpret_cast<LPARAM>(&cell));
}

// A row's cells from the code at its position.
void overlayorder_refresh_row(HWND list, HLVROW row, uint8_t code, order_state& s) {
    char caption[kCaptionSize] = {};
    lookup_option_caption(kVlprSection, vlpr_overlay_items, kVlprOverlayItems, code, caption,
                          sizeof caption);
    SetCell(list, row, 0, caption, nullptr);
    SetCell(list, row, kUpColumn, "", &s.up);
    SetCell(list, row, kDownColumn, "", &s.down);
}

void overlayorder_fill_list(HWND list, order_state& s) {
    SendMessage(list, LISTVIEW_DELETE_ALL, 0, 0);
    for (int i = 0; i < kVlprOrderBytes; ++i) {
        // A zero byte is an unused position and gets no row. Rows and positions can therefore
        // differ: work starting 3, 0, 5 gives two rows, with the values 0 and 2.
        if (s.work[i] == 0) continue;
        ListViewItemRecord item{};
        item.value = i;
        item.height = RowHeight();
        const auto row = reinterpret_cast<HLVROW>(
            SendMessage(list, LISTVIEW_ADD_ITEM, 0, reinterpret_cast<LPARAM>(&item)));
        // Both 0 and -1 count as a failed insert; that item is left out of the list but stays in
        // work.
        if (!row || reinterpret_cast<LRESULT>(row) == -1) continue;
        overlayorder_refresh_row(list, row, s.work[i], s);
    }
}

// The nearest used position above (step -1) or below (+1) at; -1: none.
int Neighbour(const order_state& s, int at, int step) {
    for (int i = at + step; i >= 0 && i < kVlprOrderBytes; i += step)
        if (s.work[i] != 0) return i;
    return -1;
}

// A click in a move cell swaps the selected row's item with its neighbour;
// the selection stays on the row, which now shows the item moved in.
int overlayorder_on_list_notify(HWND list, intptr_t, int code, uintptr_t) {
    if (code != LISTVIEW_NOTE_CELL_BASE + kUpColumn &&
        code != LISTVIEW_NOTE_CELL_BASE + kDownColumn)
        return 0;
    order_state* s = window_state<order_state>(GetParent(list));
    if (!s) return 0;
    int at = -1;
    // The call answers with the row's handle and fills at with the row's value, its position in
    // work. at starts at -1, so a value that was not filled in is turned away below.
    const LRESULT r =
        SendMessage(list, LISTVIEW_GET_SELECTED_ITEM, 0, reinterpret_cast<LPARAM>(&at));
    if (r == 0 || r == -1 || at < 0 || at >= kVlprOrderBytes) return 0;
    const int other = Neighbour(*s, at, code == LISTVIEW_NOTE_CELL_BASE + kUpColumn ? -1 : 1);
    if (other < 0) return 0;
    // The codes change places while both rows keep their values, so each row still names its own
    // position and only its cells need redrawing.
    std::swap(s->work[at], s->work[other]);
    overlayorder_refresh_row(list, reinterpret_cast<HLVROW>(r), s->work[at], *s);
    const auto row = reinterpret_cast<HLVROW>(SendMessage(list, LISTVIEW_FIND_BY_VALUE, other, 0));
    if (row && reinterpret_cast<LRESULT>(row) != -1)
        overlayorder_refresh_row(list, row, s->work[other], *s);
    return 0;
}

void overlayorder_create_controls(HWND dialog, order_state& s) {
    create_rows(dialog, kTable);
    layout_bitmap(kOverlayOrderSection, "up_bmp", &s.up);
    layout_bitmap(kOverlayOrderSection, "down_bmp", &s.down);
    const HWND list = GetDlgItem(dialog, kOverlayOrderListId);
    if (!IsWindow(list)) return;
    SetNotificationCallback(list, overlayorder_on_list_notify);
    add_list_columns(dialog, kOverlayOrderListId, kOverlayOrderSection, kOrderColumns, kColumns, 0);
}

// The controls come first, as the list must exist with its columns before rows go in, and work
// must be copied before the filling reads it.
void overlayorder_init(HWND dialog, order_state& s) {
    overlayorder_create_controls(dialog, s);
    std::memcpy(s.work, *s.order, sizeof s.work);
    const HWND list = GetDlgItem(dialog, kOverlayOrderListId);
    if (IsWindow(list)) overlayorder_fill_list(list, s);
    SetFocusChild(GetDlgItem(dialog, DIALOG_ID_CANCEL));
}

void overlayorder_ok(HWND dialog, const order_state& s) {
    std::memcpy(*s.order, s.work, sizeof s.work);
    SendMessage(dialog, WMSG_CLOSE, 0, 0);
}

constexpr window_tail kTail{window_kind::modal_dialog, paint_page_background};

// Until the state is attached to the window, messages go straight to the common tail. Cancel
// closes without touching the caller's array, while the init message and other commands go on to
// the tail as well.
LRESULT overlayorder_proc(HWND dialog, int message, WPARAM wParam, LPARAM lParam) {
    order_state* s = window_state<order_state>(dialog);
    if (s) switch (message) {
            case WMSG_INIT_DIALOG:
                overlayorder_init(dialog, *s);
                break;
            case WMSG_COMMAND:
                if (LOWORD(wParam) == DIALOG_ID_OK) {
                    overlayorder_ok(dialog, *s);
                    return 0;
                }
                if (LOWORD(wParam) == DIALOG_ID_CANCEL) {
                    SendMessage(dialog, WMSG_CLOSE, 0, 0);
                    return 0;
                }
                break;
            default:
                break;
        }
    return window_tail_proc(kTail, dialog, message, wParam, lParam);
}

constexpr modal_dialog kDialog{kOverlayOrderSection, "win_overlayorder", overlayorder_proc};

} // namespace

// The answer does not tell OK from Cancel; a caller that needs to know has to compare the array.
// The state on the stack relies on run_modal_dialog returning only once the dialog is done.
int overlayorder_create(HWND host, uint8_t (&order)[kVlprOrderBytes]) {
    order_state state;
    state.order = &order;
    run_modal_dialog(kDialog, host, state);
    return 0;
}
