/*
 * Builds, fills and reads back a modal dialog from a single row table, so each control and the
 * g_filter field it edits are described together. Opening creates the rows, loads the stored
 * values and enables or disables the combos to match the stored switch. Changes stay in the
 * controls until OK copies them to g_filter and starts the search. Messages that filter_proc does
 * not finish itself go on to the shared window tail.
 */
#include "app/search/face_filter.h"

#include <utility>

#include "app/common/control_rows.h"
#include "app/common/dialog_background.h"
#include "app/common/foot_buttons.h"
#include "app/common/labelled_controls.h"
#include "app/common/modal_dialog.h"
#include "app/common/selection_state.h"
#include "app/common/window_tail.h"
#include "app/search/searching_window.h"
#include "base/display_model.h"
#include "ov/control.h"
#include "ov/ctrl/button.h"
#include "ov/ctrl/combobox.h"
#include "ov/dialog.h"
#include "ov/message.h"
#include "ov/resource.h"
#include "ov/window.h"

const option_entry gender_options[kGenderRows] = {
    {"gender_all", 0}, {"gender_male", 1}, {"gender_female", 2}};
// The values are separate bits, not row numbers: ages_old is row 4 but has the value 8.
const option_entry age_options[kAgeRows] = {
    {"ages_all", 0}, {"ages_child", 1}, {"ages_youth", 2}, {"ages_midlife", 4}, {"ages_old", 8}};
const option_entry glasses_options[kGlassesRows] = {
    {"glasses_all", 0}, {"glasses_yes", 1}, {"glasses_no", 2}};

namespace {

constexpr char kSection[] = "filter";
constexpr char kCaptions[] = "typecfg";
constexpr DWORD kDialogStyle =
    WSTYLE_CAPTION | WSTYLE_EXTRA_CAPTION | WSTYLE_VISIBLE | WSTYLE_BORDER;
constexpr DWORD kVisibleChild = WSTYLE_CHILD | WSTYLE_VISIBLE;
constexpr DWORD kCheckStyle = kVisibleChild | BUTTON_TYPE_AUTO_CHECKBOX | BUTTON_STYLE_NOTIFY;
constexpr DWORD kComboStyle = kVisibleChild | COMBO_STYLE_NOTIFY | COMBO_MODE_DROPDOWN;
// Lies outside the values of glasses_options, so a missing row stays distinct from glasses_all,
// which is 0.
constexpr int kNoGlassesRow = -1;

// The combo rows, in their order on the dialog.
constexpr int kFirstCombo = 1;
constexpr int kComboRows = 3;
// EnableCombos reaches the combos by position, rows 1 to 3 here. A row added before or among them
// needs kFirstCombo or kComboRows changed too.
constexpr control_row kRows[] = {
    {"enable_face",
     BUTTON_CLASS_NAME,
     kFilterEnableId,
     kCheckStyle,
     0,
     false,
     {},
     ROW_FIELD(face_filter, enable, row_value::check)},
    {"attr_gender",
     COMBOBOX_CLASS_NAME,
     kFilterGenderId,
     kComboStyle,
     0,
     true,
     {gender_options, kGenderRows, kCaptions},
     ROW_FIELD(face_filter, gender, row_value::choice)},
    {"attr_age",
     COMBOBOX_CLASS_NAME,
     kFilterAgeId,
     kComboStyle,
     0,
     true,
     {age_options, kAgeRows, kCaptions},
     ROW_FIELD(face_filter, age, row_value::choice)},
    {"attr_glass",
     COMBOBOX_CLASS_NAME,
     kFilterGlassesId,
     kComboStyle,
     0,
     true,
     {glasses_options, kGlassesRows, kCaptions},
     ROW_FIELD(face_filter, glasses, row_value::choice)},
    foot_button("ok", kFilterOkId),
    foot_button("close", kFilterCloseId),
};
constexpr row_table kTable = row_table_of(kSection, kRows);

face_filter g_filter{};

constexpr window_tail kTail{window_kind::modal_dialog, paint_dialog_background};
constexpr modal_dialog kDialog{kSection, "win_filter", filter_proc, kDialogStyle};

void CreateControls(HWND dialog) {
    create_rows(dialog, kTable, {.display = MainDisplayIndex});
    if (const HWND close = GetDlgItem(dialog, kFilterCloseId); IsWindow(close))
        SetFocusChild(close);
}

void EnableCombos(HWND dialog, bool enable) {
    for (int i = kFirstCombo; i < kFirstCombo + kComboRows; ++i)
        enable_labelled_control(dialog, kRows[i].id, enable ? 1 : 0);
}

// Asks the box itself, because g_filter keeps the last saved switch until OK.
bool Checked(HWND dialog) {
    return SendDlgItemMessage(dialog, kFilterEnableId, BUTTON_GET_CHECK, 0, 0) == BUTTON_CHECKED;
}

// The choice is kept even with the filter off, so that switching it on
// later brings it back.
void Save(HWND dialog) {
    collect_rows(dialog, kTable, &g_filter);
    // Set after collect_rows, so that -1 is what remains in the field when the control does not
    // exist.
    if (!IsWindow(GetDlgItem(dialog, kFilterGlassesId))) g_filter.glasses = kNoGlassesRow;
}

// The search kind and the saved values are set before searching_create, so the search works with
// the new choice and not the previous one.
void OnOk(int display, HWND dialog) {
    search_kind_of(display) = kSearchKindFaceFilter;
    Save(dialog);
    searching_create(dialog);
    // Found or nothing found closes this dialog; an error leaves it open.
    searching_finish(display, dialog);
}

} // namespace

face_filter& face_filter_values() {
    return g_filter;
}

extern "C" {

// The result is 0 whether the user chose OK or close, so a caller cannot tell the two apart by it.
int filter_create(HWND owner) {
    run_modal_dialog(kDialog, owner, nullptr, MainDisplayIndex);
    return 0;
}

LRESULT filter_proc(HWND dialog, int message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WMSG_INIT_DIALOG:
            CreateControls(dialog);
            // The controls must exist before values can be shown in them. With g_filter still all
            // zero the box is unchecked and the three combos start disabled.
            show_rows(dialog, kTable, &g_filter);
            EnableCombos(dialog, g_filter.enable != 0);
            break;
        case WMSG_COMMAND:
            switch (LOWORD(wParam)) {
                case kFilterCloseId:
                    // Closing is left to the window tail, which gets this message next; nothing is
                    // saved on this path.
                    SendMessage(dialog, WMSG_CLOSE, 0, 0);
                    return 0;
                case kFilterOkId:
                    OnOk(MainDisplayIndex, dialog);
                    return 0;
                case kFilterEnableId:
                    EnableCombos(dialog, Checked(dialog));
                    return 0;
                default:
                    break;
            }
            break;
        default:
            break;
    }
    return window_tail_proc(kTail, dialog, message, wParam, lParam);
}

} // extern "C"
