/*
 * Runs the modal dialog that edits the smart-play settings and holds their single copy for the
 * rest of the program. Opening it creates the controls from layout records and then shows the
 * current values in them. OK checks both second fields before it stores anything and closes the
 * dialog; Cancel closes it without storing. Other code reads the values through
 * smart_play_values(), so a saved change is seen at the next read.
 */
#include "app/playback/smart_play.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "app/common/control_rows.h"
#include "app/common/dialog_background.h"
#include "app/common/foot_buttons.h"
#include "app/common/layout.h"
#include "app/common/message_box.h"
#include "app/common/modal_dialog.h"
#include "app/common/window_tail.h"
#include "base/display_model.h"
#include "ov/control.h"
#include "ov/ctrl/button.h"
#include "ov/ctrl/combobox.h"
#include "ov/ctrl/edit.h"
#include "ov/ctrl/static.h"
#include "ov/dialog.h"
#include "ov/message.h"
#include "ov/paint.h"
#include "ov/resource.h"
#include "ov/window.h"
#include "sim/device.h"

namespace {

constexpr const char* kSection = "smartset";
constexpr intptr_t kIdJump = 17536;
constexpr intptr_t kIdSpeedNoAttention = 17537;
constexpr intptr_t kIdSpeed = 17538;
constexpr intptr_t kIdPrev = 17539;
constexpr intptr_t kIdDelay = 17540;
constexpr intptr_t kIdOk = DIALOG_ID_OK;
constexpr intptr_t kIdCancel = DIALOG_ID_CANCEL;
constexpr intptr_t kIdLabelFirst = 17792;
constexpr DWORD kDialogStyle =
    WSTYLE_CAPTION | WSTYLE_EXTRA_CAPTION | WSTYLE_VISIBLE | WSTYLE_BORDER;
constexpr DWORD kLabelStyle = WSTYLE_CHILD | WSTYLE_VISIBLE | STATIC_TYPE_LEFT;
constexpr DWORD kButtonStyle = WSTYLE_CHILD | WSTYLE_VISIBLE | BUTTON_STYLE_AUTOSIZE;
// The label's and the control's shares of a row, in tenths, as laid out.
constexpr int kLabelShare = 4;
constexpr int kTenths = 10;
constexpr int kTextMax = 64;

// The settings' rows: each a text label and its control, the label taking
// kLabelShare tenths of the row and the label id kIdLabelFirst + row.
constexpr DWORD kShown = WSTYLE_CHILD | WSTYLE_VISIBLE;
// The order matters: a row's position gives its label id, so the five labels get 17792 to 17796.
constexpr control_row kRows[] = {
    {"jump",
     BUTTON_CLASS_NAME,
     kIdJump,
     kShown | BUTTON_STYLE_NOTIFY | BUTTON_TYPE_AUTO_CHECKBOX,
     0,
     false,
     {},
     ROW_FIELD(smart_play_settings, jump, row_value::check)},
    {"speed_noattention",
     COMBOBOX_CLASS_NAME,
     kIdSpeedNoAttention,
     kShown | COMBO_MODE_DROPDOWN,
     0,
     false,
     {},
     ROW_FIELD(smart_play_settings, speed_no_attention, row_value::choice)},
    {"speed",
     COMBOBOX_CLASS_NAME,
     kIdSpeed,
     kShown | COMBO_MODE_DROPDOWN,
     0,
     false,
     {},
     ROW_FIELD(smart_play_settings, speed, row_value::choice)},
    {"prev",
     EDIT_CLASS_NAME,
     kIdPrev,
     kShown,
     0,
     false,
     {},
     ROW_FIELD(smart_play_settings, prev, row_value::number)},
    {"delay",
     EDIT_CLASS_NAME,
     kIdDelay,
     kShown,
     0,
     false,
     {},
     ROW_FIELD(smart_play_settings, delay, row_value::number)},
};
// Loading and saving go through this one table, so each control is read back into the field it was
// shown from.
constexpr row_table kTable = row_table_of(kSection, kRows);
constexpr control_row kFootRows[] = {
    foot_button("ok", kIdOk, kButtonStyle),
    foot_button("cancel", kIdCancel, kButtonStyle),
};

// The speeds offered, fastest first.
struct Speed {
    const char* key;
    int value;
};
// Apart from 0 for the maximum, a larger value is a slower speed, which is what lets FillSpeeds
// cut off the fast end with one comparison.
constexpr Speed kSpeeds[] = {{"speed_max", 0}, {"speed_16", 5}, {"speed_8", 6},
                             {"speed_4", 7},   {"speed_2", 8},  {"speed_1", 9}};

smart_play_settings g_settings{};

// Empties the box first, so filling it again does not list a speed twice.
void FillSpeeds(HWND dialog, intptr_t id) {
    SendDlgItemMessage(dialog, id, COMBO_RESET_ITEMS, 0, 0);
    const int lowest = g_dev_ability ? static_cast<int>(g_dev_ability->setup844[1]) : 0;
    for (const Speed& s : kSpeeds) {
        // The maximum is offered only when the device's value is exactly 1; the others need a
        // value of at least lowest. With 7 the list is speed_4, speed_2 and speed_1, with 1 it has
        // all six, and with 0, as without ability data, it has all but the maximum.
        if (s.value == 0 ? lowest != 1 : s.value < lowest) continue;
        const ControlResource* r = layout_record(kSection, s.key);
        if (!r) continue;
        SendDlgItemMessage(dialog, id, COMBO_ADD_STRING, static_cast<WPARAM>(s.value),
                           reinterpret_cast<LPARAM>(r->caption));
    }
}

void CreateControls(HWND dialog) {
    for (const control_row& row : kRows) {
        const ControlResource* r = layout_record(kSection, row.key);
        // A row without a layout record gets neither label nor control.
        if (!r) continue;
        // For a record 200 wide the label takes 200 * 4 / 10 = 80 and the control the remaining
        // 120. Taking the rest by subtraction leaves no gap when the division rounds down.
        const int lw = r->w * kLabelShare / kTenths;
        CreateWindowEx(STATIC_CLASS_NAME, r->caption, kLabelStyle, WEXSTYLE_TRANSPARENT,
                       kIdLabelFirst + (&row - kRows), r->x, r->y, lw, r->h, dialog, 0);
        CreateWindowEx(row.class_name, "", row.style, row.ex_style, row.id, r->x + lw, r->y,
                       r->w - lw, r->h, dialog, 0);
    }
    create_rows(dialog, row_table_of(kSection, kFootRows));
    if (const HWND cancel = GetDlgItem(dialog, kIdCancel)) SetFocusChild(cancel);
}

// The speed lists have to be filled before show_rows, which needs their entries to show the stored
// choice.
void Load(HWND dialog) {
    FillSpeeds(dialog, kIdSpeedNoAttention);
    FillSpeeds(dialog, kIdSpeed);
    // Three characters still admit 601 to 999, so the upper limit has to be checked again on
    // saving.
    for (intptr_t id : {kIdPrev, kIdDelay})
        SendDlgItemMessage(dialog, id, EDIT_LIMIT_TEXT, 3, 0);
    show_rows(dialog, kTable, &g_settings);
}

// The seconds of an edit, or -1 with the range box when they are outside
// 0..600 (a text that does not start with a number reads as 0).
int ReadSeconds(HWND dialog, intptr_t id, const char* key) {
    char text[kTextMax + 1] = {};
    GetDlgItemText(dialog, id, text, sizeof text);
    // Reading stops at the first character that is not a digit, so "12x" counts as 12, while "-5"
    // gives a negative number and brings up the range box.
    const long value = strtol(text, nullptr, 10);
    if (value >= 0 && value <= kSmartPlaySecondsMax) return static_cast<int>(value);
    show_range_error_box(dialog, kSection, key, 0, kSmartPlaySecondsMax);
    // Puts the focus back on the refused field, so the user can correct it at once.
    if (const HWND edit = GetDlgItem(dialog, id)) SetFocusChild(edit);
    return -1;
}

// Both fields are checked before the first write, so a refused value leaves every setting as it
// was and the dialog open.
void Save(HWND dialog) {
    const int prev = ReadSeconds(dialog, kIdPrev, "prev");
    if (prev < 0) return;
    const int delay = ReadSeconds(dialog, kIdDelay, "delay");
    if (delay < 0) return;
    collect_rows(dialog, kTable, &g_settings);
    // The table has rows for these two fields as well, so the checked numbers are written after
    // collect_rows to have the last word.
    g_settings.prev = prev;
    g_settings.delay = delay;
    SendMessage(dialog, WMSG_CLOSE, 0, 0);
}

constexpr window_tail kTail{window_kind::modal_dialog, paint_main_dialog_background};

LRESULT Proc(HWND dialog, int message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WMSG_COMMAND:
            if (LOWORD(wParam) == kIdCancel) {
                SendMessage(dialog, WMSG_CLOSE, 0, 0);
                return 0;
            }
            if (LOWORD(wParam) == kIdOk) Save(dialog);
            break;
        case WMSG_INIT_DIALOG:
            // The controls must exist before Load, which addresses them by id.
            CreateControls(dialog);
            Load(dialog);
            break;
        default:
            break;
    }
    return window_tail_proc(kTail, dialog, message, wParam, lParam);
}

} // namespace

// Hands out the settings themselves and not a copy, so a caller that writes through the reference
// changes them for everyone.
smart_play_settings& smart_play_values() {
    return g_settings;
}

extern "C" {

void playback_reset_smart_play(void) {
    // The values go by position in the order smart_play_settings declares its members; moving a
    // member there changes which one gets which default.
    g_settings = {0, 0, 9, 5, 5};
}

int smartset_open(HWND owner) {
    const modal_dialog dialog{kSection, "win_smart_set", Proc, kDialogStyle};
    run_modal_dialog(dialog, owner, nullptr);
    // The result is 0 after OK and after Cancel alike, so a caller cannot tell from it whether
    // anything was saved.
    return 0;
}
}
