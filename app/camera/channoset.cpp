/*
 * Shows a modal dialog with one box for each channel and returns the ticked channels as a bit
 * mask. The caller sets channoset_count and channoset_mask before channoset_create and reads
 * channoset_result after it returns 1. The count is copied into the dialog's state, while mask,
 * mode and result stay shared globals, so one chooser can run at a time. In both masks channel n
 * is bit (n - 1) % 32 of word (n - 1) / 32.
 */
#include "app/camera/channoset.h"

#include <algorithm>
#include <cstdio>

#include "app/camera/ipc_fields.h"

#include "app/common/control_rows.h"
#include "app/common/dialog_background.h"
#include "app/common/foot_buttons.h"
#include "app/common/layout.h"
#include "app/common/modal_dialog.h"
#include "app/common/window_state.h"
#include "app/common/window_tail.h"
#include "ov/ctrl/button.h"
#include "ov/ctrl/scrolled.h"
#include "ov/ctrl/scrollwnd.h"
#include "ov/dialog.h"
#include "ov/message.h"
#include "ov/window.h"

int channoset_count = 0;
uint32_t channoset_mask[2] = {0, 0};
int channoset_mode = kChannoModeNew;
uint32_t channoset_result[2] = {0, 0};

namespace {

constexpr const char* kSection = "channoset";
constexpr DWORD kAreaStyle = WSTYLE_CHILD | WSTYLE_VISIBLE | WSTYLE_BORDER | SCROLLWND_STYLE_FOCUS;
constexpr DWORD kAllStyle = WSTYLE_CHILD | WSTYLE_VISIBLE | BUTTON_STYLE_NOTIFY |
                            BUTTON_SUB_CAPTION | BUTTON_TYPE_AUTO_CHECKBOX;
constexpr DWORD kBoxStyle = WSTYLE_CHILD | WSTYLE_VISIBLE | BUTTON_TYPE_AUTO_CHECKBOX;
// Room below the last row, the margin round a short area and its least height.
constexpr int kContentSpace = 10;
constexpr int kAreaMargin = 12;
constexpr int kAreaMinContent = 60;
constexpr int kAreaMinHeight = 72;

HWND g_window = HWND_INVALID;

struct chooser_state {
    int count = 0;
};

constexpr control_row kRows[] = {
    foot_button("ok", DIALOG_ID_OK),
    foot_button("cancel", DIALOG_ID_CANCEL),
};
const row_table kTable = row_table_of(kSection, kRows);

void Forget(HWND dialog) {
    // Clears the handle only if it still names this dialog, so a late call for an old window
    // leaves a newer one registered.
    if (g_window == dialog) g_window = HWND_INVALID;
}

constexpr window_tail kTail{window_kind::modal_dialog, paint_small_dialog_background, Forget, true};

bool InMask(int i) {
    // Index 37, channel 38, is bit 5 of word 1. The range test comes first because it keeps the
    // index inside the two words.
    return i < kChannoMaxChannels && ((channoset_mask[i / 32] >> (i % 32)) & 1u) != 0;
}

HWND Box(HWND dialog, intptr_t id) {
    const HWND area = GetDlgItem(dialog, kChannoAreaId);
    if (!IsWindow(area)) return HWND_INVALID;
    // The boxes belong to the scroll area and not to the dialog, so the area is asked for them. If
    // it was never built, the result is HWND_INVALID.
    return static_cast<HWND>(SendMessage(area, SCROLLWND_GET_CONTROL, static_cast<WPARAM>(id), 0));
}

void AddControl(HWND area, const char* caption, DWORD style, intptr_t id, int x, int y, int w,
                int h) {
    // The template lives on the stack, which is enough because SendMessage returns only after the
    // area has processed it.
    const ControlTemplate t{BUTTON_CLASS_NAME, style, x, y, w, h, id, caption, 0, 0};
    SendMessage(area, SCROLLWND_ADD_CONTROLS, 1, reinterpret_cast<LPARAM>(&t));
}

void channoset_build_boxes(HWND dialog, int count) {
    const ControlResource* cell = layout_record(kSection, "channo_chan");
    const ControlResource* rect = layout_record(kSection, "channo_chkbox_rect");
    if (!cell || !rect || count <= 0) return;
    // Rounds up, so a last row that is partly filled still counts.
    const int rows = count / kChannoColumns + (count % kChannoColumns ? 1 : 0);
    const int needed = cell->y + cell->h * rows + kContentSpace;
    const bool fits = needed < rect->h;
    // A short area shrinks to its content: 40 needed gives the least height of 72, and 100 gives
    // 112 if the layout's area is taller than that. Content that doesn't fit takes the layout's
    // height and a scroll bar.
    const int height =
        fits ? (needed < kAreaMinContent ? kAreaMinHeight : needed + kAreaMargin) : rect->h;
    const HWND area =
        CreateWindowEx(SCROLLWND_CLASS_NAME, "", fits ? kAreaStyle : kAreaStyle | WSTYLE_VSCROLL, 0,
                       kChannoAreaId, rect->x, rect->y, rect->w, height, dialog, 0);
    if (!IsWindow(area)) return;
    SendMessage(area, SCROLLWND_SET_CONTAINER_PROC, 0,
                reinterpret_cast<LPARAM>(DefaultContainerProc));
    if (const ControlResource* all = layout_record(kSection, "channo_all"))
        AddControl(area, all->caption ? all->caption : "", kAllStyle, kChannoAllId, all->x, all->y,
                   all->w, all->h);
    int lastY = cell->y;
    for (int i = 0; i < count; ++i) {
        char caption[8];
        snprintf(caption, sizeof caption, "%d", i + 1);
        const int x = cell->x + (i % kChannoColumns) * cell->w;
        lastY = cell->y + (i / kChannoColumns) * cell->h;
        AddControl(area, caption, kBoxStyle, kChannoFirstBoxId + i, x, lastY, cell->w, cell->h);
    }
    // The content ends below the last row actually placed: its top, one cell height and the 10 of
    // space.
    SendMessage(area, SCROLLWND_SET_CONTENT_SIZE, static_cast<WPARAM>(rect->w),
                cell->h + lastY + kContentSpace);
    SendMessage(area, SCROLLWND_SET_CONTENT_POS, 0, 0);
}

void channoset_create_controls(HWND dialog, int count) {
    channoset_build_boxes(dialog, count);
    create_rows(dialog, kTable);
}

// In new mode every box starts ticked, and channels already in channoset_mask are disabled so that
// they can't be unticked one by one. In any other mode the boxes are left as created.
void channoset_init_boxes(HWND dialog, int count) {
    if (channoset_mode != kChannoModeNew) return;
    bool allAdded = true;
    for (int i = 0; i < count; ++i) {
        const HWND box = Box(dialog, kChannoFirstBoxId + i);
        SendMessage(box, BUTTON_SET_CHECK, BUTTON_CHECKED, 0);
        if (InMask(i))
            SendMessage(box, WMSG_ENABLE, 0, 0);
        else
            allAdded = false;
    }
    const HWND all = Box(dialog, kChannoAllId);
    SendMessage(all, BUTTON_SET_CHECK, BUTTON_CHECKED, 0);
    // The all box is disabled only when every channel shown was already added, as there is nothing
    // left to choose.
    if (allAdded) SendMessage(all, WMSG_ENABLE, 0, 0);
}

// Collects the ticked boxes, disabled ones included, so channels already added appear in the
// result as well. Box index 33 sets bit 1 of word 1.
void channoset_read_mask(HWND dialog, int count) {
    channoset_result[0] = channoset_result[1] = 0;
    for (int i = 0; i < count; ++i)
        if (SendMessage(Box(dialog, kChannoFirstBoxId + i), BUTTON_GET_CHECK, 0, 0) ==
            BUTTON_CHECKED)
            channoset_result[i / 32] |= 1u << (i % 32);
}

// The all box's state goes to every channel box, those of added channels too
// (a disabled box keeps its state: it is enabled for the change).
void channoset_on_all(HWND dialog, int count) {
    const LRESULT state = SendMessage(Box(dialog, kChannoAllId), BUTTON_GET_CHECK, 0, 0);
    for (int i = 0; i < count; ++i) {
        const HWND box = Box(dialog, kChannoFirstBoxId + i);
        const bool disabled = !IsWindowEnabled(box);
        if (disabled) SendMessage(box, WMSG_ENABLE, 1, 0);
        SendMessage(box, BUTTON_SET_CHECK, static_cast<WPARAM>(state), 0);
        if (disabled) SendMessage(box, WMSG_ENABLE, 0, 0);
    }
}

// A channel cleared clears the all box.
void OnChannel(HWND dialog, HWND box) {
    if (SendMessage(box, BUTTON_GET_CHECK, 0, 0) != BUTTON_CHECKED)
        SendMessage(Box(dialog, kChannoAllId), BUTTON_SET_CHECK, 0, 0);
}

LRESULT channoset_proc(HWND dialog, int message, WPARAM wParam, LPARAM lParam) {
    chooser_state* s = window_state<chooser_state>(dialog);
    // Messages that arrive before the state is attached, or after it is gone, have no channel
    // count to work with and take the default path.
    if (!s) return window_tail_proc(kTail, dialog, message, wParam, lParam);
    switch (message) {
        case WMSG_INIT_DIALOG: {
            g_window = dialog;
            channoset_create_controls(dialog, s->count);
            channoset_init_boxes(dialog, s->count);
            const HWND cancel = GetDlgItem(dialog, DIALOG_ID_CANCEL);
            if (IsWindow(cancel)) SetFocusChild(cancel);
            return 0;
        }
        case WMSG_COMMAND:
            if (LOWORD(wParam) == DIALOG_ID_CANCEL) {
                // Cancel empties the result and closes with 0, so a caller who ignores the return
                // value still finds no channel chosen.
                channoset_result[0] = channoset_result[1] = 0;
                SendMessage(dialog, WMSG_CLOSE, 0, 0);
                return 0;
            }
            if (LOWORD(wParam) == DIALOG_ID_OK) {
                // The boxes are read before the close message, while they still exist. The 1 sent
                // with it is what channoset_create tests for.
                channoset_read_mask(dialog, s->count);
                SendMessage(dialog, WMSG_CLOSE, 0, 1);
                return 0;
            }
            break;
        case WMSG_CONTAINER_CMD: {
            if (HIWORD(wParam) != BUTTON_NOTE_CLICKED) return 0;
            const intptr_t id = LOWORD(wParam);
            if (id == kChannoAllId)
                channoset_on_all(dialog, s->count);
            else if (id >= kChannoFirstBoxId && id < kChannoFirstBoxId + s->count)
                OnChannel(dialog, static_cast<HWND>(lParam));
            return 0;
        }
        default:
            break;
    }
    return window_tail_proc(kTail, dialog, message, wParam, lParam);
}

constexpr modal_dialog kDialog{kSection, "win_channo", channoset_proc, kIpcDialogStyle};

} // namespace

extern "C" {

int channoset_create(HWND parent, int mode) {
    // Mode and result are set before the dialog runs, since the boxes are initialised from the
    // mode while it is being created.
    channoset_mode = mode;
    channoset_result[0] = channoset_result[1] = 0;
    chooser_state state;
    // The clamp keeps a wrong count from making boxes whose index would lie beyond the mask words.
    state.count = std::clamp(channoset_count, 0, kChannoMaxChannels);
    return run_modal_dialog(kDialog, parent, state) == 1 ? 1 : 0;
}

HWND channoset_window(void) {
    return g_window;
}

} // extern "C"
