/*
 * Runs a modal pop-up with four radio choices and writes the chosen picture mode to every output
 * slot of the recorder's record. outmodeset_proc offers each message to mode_popup_message first,
 * once the window has its state, and handles what is left. Init reads the record and marks the
 * current mode, a click on a choice only moves the mark, and OK stores it. OK and Cancel both go
 * through WMSG_CLOSE, where OnClose puts the display back into live mode.
 */
#include "app/core/outmode_window.h"

#include "app/common/control_rows.h"
#include "app/common/dialog_background.h"
#include "app/common/modal_dialog.h"
#include "app/common/window_state.h"
#include "app/core/display_state.h"
#include "app/core/live_view_popups.h"
#include "app/core/popup_parts.h"

#include <iterator>
#include "base/display_model.h"
#include "ov/control.h"
#include "ov/ctrl/button.h"
#include "ov/dialog.h"
#include "ov/keyboard.h"
#include "ov/message.h"
#include "ov/paint.h"
#include "ov/preview.h"
#include "ov/window.h"

namespace {

constexpr DWORD kDialogStyle =
    WSTYLE_VISIBLE | WSTYLE_CAPTION | WSTYLE_EXTRA_CAPTION | WSTYLE_BORDER;
constexpr DWORD kShown = WSTYLE_CHILD | WSTYLE_VISIBLE;
constexpr DWORD kChoice = kShown | BUTTON_STYLE_EDIT_FRAME | BUTTON_TYPE_AUTO_RADIO;
// The group's frame rounds its outer corners only.
constexpr DWORD kTopCorners = WEXSTYLE_CORNER_TOP_LEFT | WEXSTYLE_CORNER_TOP_RIGHT;
constexpr DWORD kBottomCorners = WEXSTYLE_CORNER_BOTTOM_LEFT | WEXSTYLE_CORNER_BOTTOM_RIGHT;
// Display indexes with an output slot in the record.
constexpr int kOutputSlots = 4;

// The choices need consecutive ids in mode order, since the code addresses them as a first id and
// a count: "glaring", the fourth, has 12576 + 3 = 12579.
constexpr control_row kControls[] = {
    {"standard", BUTTON_CLASS_NAME, kOutModeFirstId, kChoice, kTopCorners},
    {"bright", BUTTON_CLASS_NAME, kOutModeFirstId + 1, kChoice, 0},
    {"soft", BUTTON_CLASS_NAME, kOutModeFirstId + 2, kChoice, 0},
    {"glaring", BUTTON_CLASS_NAME, kOutModeFirstId + 3, kChoice, kBottomCorners},
    {"ok", BUTTON_CLASS_NAME, kOutModeOkId, kShown, 0},
    {"cancel", BUTTON_CLASS_NAME, kOutModeCancelId, kShown, 0},
};

HWND g_window = HWND_INVALID;
// The record as the last opening left it.
output_config g_record{};

// The open pop-up's own.
struct outmode_state {
    // Kept with the window because a drag spans several messages, each a separate call of
    // outmodeset_proc.
    window_drag_state drag{};
};

output_config ReadRecord() {
    // Zeroed first, so a field the call does not fill reads as 0.
    output_config record{};
    sim_get_output_config(0, &record);
    return record;
}

// The outputs' own work after a mode change (the hardware description of
// the recorder and of each output) is read here; nothing else acts on it.
void ReadHardwareOfOutputs() {
    hard_devinfo info{};
    zaduv_get_hard_devinfo(&info);
    // The bound is read again from the info that each pass refills; a steady output_count of 2
    // gives three calls in all.
    for (int i = 0; i < info.output_count; ++i)
        zaduv_get_hard_devinfo(&info);
}

void OnInit(HWND window) {
    g_window = window;
    set_preview_popup_window(PREVIEW_MODE_OUTPUT_MODE, window);
    const int display = CurrentDisplayIndex;
    set_preview_mode(display, PREVIEW_MODE_OUTPUT_MODE);
    refresh_display_context(display);
    g_record = ReadRecord();
    create_rows(window, row_table_of(kOutModeSection, kControls));
    SetFocusChild(GetDlgItem(window, kOutModeCancelId));
    // A display index outside 0..3 has no slot in the record, so no choice is marked for it.
    if (display >= 0 && display < kOutputSlots)
        show_choice(window, kOutModeFirstId, kOutModeCount,
                    g_record.outputs[display].video_output_mode);
}

void OnOk(HWND window) {
    // With nothing marked the result is negative and mode 0, the first choice, is stored.
    const int chosen = checked_choice(window, kOutModeFirstId, kOutModeCount);
    // The record is read again instead of reusing g_record, so settings changed since the opening
    // are kept and only the modes are replaced.
    output_config record = ReadRecord();
    // Every output takes the one mode.
    for (auto& slot : record.outputs)
        slot.video_output_mode = static_cast<uint8_t>(chosen < 0 ? 0 : chosen);
    refresh_display_context(CurrentDisplayIndex);
    sim_set_output_config(0, &record);
    g_record = record;
    SendMessage(window, WMSG_CLOSE, 0, 0);
}

// Undoes what OnInit registered. It hangs on WMSG_CLOSE and not on the buttons, so every way of
// closing by that message gives the live view back.
void OnClose(HWND window) {
    ReadHardwareOfOutputs();
    g_window = HWND_INVALID;
    set_preview_popup_window(PREVIEW_MODE_OUTPUT_MODE, HWND_INVALID);
    set_preview_mode(CurrentDisplayIndex, PREVIEW_MODE_LIVE);
    EndDialog(window, 0);
}

} // namespace

HWND outmodeset_window() {
    return g_window;
}

const output_config& outmodeset_record() {
    return g_record;
}

extern "C" {

int outmodeset_create(HWND owner) {
    constexpr modal_dialog kDialog{kOutModeSection, "outmodeset_win", outmodeset_proc, kDialogStyle,
                                   0};
    // The state can live on this stack frame because run_modal_dialog returns only after the
    // window has closed.
    outmode_state state;
    run_modal_dialog(kDialog, owner, state);
    return 0;
}

LRESULT outmodeset_proc(HWND window, int message, WPARAM wParam, LPARAM lParam) {
    // Null for messages that arrive before the state is attached; those skip the drag handling.
    outmode_state* s = window_state<outmode_state>(window);
    LRESULT result = 0;
    if (s && mode_popup_message(window, s->drag, PREVIEW_MODE_OUTPUT_MODE, message, wParam, lParam,
                                &result))
        return result;
    switch (message) {
        case WMSG_INIT_DIALOG:
            OnInit(window);
            break;
        case WMSG_COMMAND: {
            const intptr_t id = LOWORD(wParam);
            if (id == kOutModeCancelId) {
                SendMessage(window, WMSG_CLOSE, 0, 0);
                return 0;
            }
            // Marks the clicked choice and clears the others; the output record is not written
            // until OK.
            if (id >= kOutModeFirstId && id < kOutModeFirstId + kOutModeCount) {
                check_only_choice(window, kOutModeFirstId, kOutModeCount, id);
                ReadHardwareOfOutputs();
            } else if (id == kOutModeOkId) {
                OnOk(window);
            }
            break;
        }
        case WMSG_CLOSE:
            OnClose(window);
            return 0;
        default:
            break;
    }
    return DialogDefaultProc(window, message, wParam, lParam);
}

} // extern "C"
