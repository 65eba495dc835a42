#include "app/search/face_filter.h"

#include <utility>

#include "app/common/dialog_background.h"
#include "app/common/labelled_controls.h"
#include "app/common/modal_dialog.h"
#include "app/common/selection_state.h"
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
const option_entry age_options[kAgeRows] = {
    {"ages_all", 0}, {"ages_child", 1}, {"ages_youth", 2}, {"ages_midlife", 4}, {"ages_old", 8}};
const option_entry glasses_options[kGlassesRows] = {
    {"glasses_all", 0}, {"glasses_yes", 1}, {"glasses_no", 2}};

namespace {

constexpr char kSection[] = "filter";
constexpr char kCaptions[] = "typecfg";
constexpr DWORD kDialogStyle =
    WSTYLE_CAPTION | WSTYLE_EXTRA_CAPTION | WSTYLE_VISIBLE | WSTYLE_BORDER;
constexpr DWORD kDialogExStyle = WEXSTYLE_NO_CLOSE_BOX;
constexpr DWORD kVisibleChild = WSTYLE_CHILD | WSTYLE_VISIBLE;
constexpr DWORD kCheckStyle = kVisibleChild | BUTTON_TYPE_AUTO_CHECKBOX | BUTTON_STYLE_NOTIFY;
constexpr DWORD kComboStyle = kVisibleChild | COMBO_STYLE_NOTIFY | COMBO_MODE_DROPDOWN;
constexpr int kNoGlassesRow = -1;

face_filter g_filter{};

const ControlResource* Layout(const char* key) {
    ControlResource* r = nullptr;
    return GetControlResource(kSection, key, &r) == 1 ? r : nullptr;
}

struct ComboRow {
    const char* key;
    intptr_t id;
    const option_entry* table;
    int rows;
};
constexpr ComboRow kRows[] = {
    {"attr_gender", kFilterGenderId, gender_options, kGenderRows},
    {"attr_age", kFilterAgeId, age_options, kAgeRows},
    {"attr_glass", kFilterGlassesId, glasses_options, kGlassesRows},
};

void CreateControls(HWND dialog) {
    if (const ControlResource* r = Layout("enable_face"))
        CreateWindowEx(BUTTON_CLASS_NAME, r->caption, kCheckStyle, 0, kFilterEnableId, r->x, r->y,
                       r->w, r->h, dialog, 0);
    for (const ComboRow& row : kRows)
        if (const ControlResource* r = Layout(row.key))
            create_labelled_control(COMBOBOX_CLASS_NAME, r->caption, kComboStyle, 0, row.id, r->x,
                                    r->y, r->w, r->h, dialog, 0);
    create_foot_button(dialog, Layout("ok"), kFilterOkId);
    const HWND close = create_foot_button(dialog, Layout("close"), kFilterCloseId);
    if (IsWindow(close)) SetFocusChild(close);
}

void EnableCombos(HWND dialog, bool enable) {
    for (const ComboRow& row : kRows)
        enable_labelled_control(dialog, row.id, enable ? 1 : 0);
}

bool Checked(HWND dialog) {
    return SendDlgItemMessage(dialog, kFilterEnableId, BUTTON_GET_CHECK, 0, 0) == BUTTON_CHECKED;
}

void Load(HWND dialog) {
    SendDlgItemMessage(dialog, kFilterEnableId, BUTTON_SET_CHECK,
                       g_filter.enable ? BUTTON_CHECKED : 0, 0);
    const int32_t values[] = {g_filter.gender, g_filter.age, g_filter.glasses};
    for (size_t i = 0; i < std::size(kRows); ++i) {
        fill_option_combo(dialog, kRows[i].id, kRows[i].table, kRows[i].rows, kCaptions);
        SendDlgItemMessage(dialog, kRows[i].id, COMBO_SET_CUR_INDEX, static_cast<WPARAM>(values[i]),
                           0);
    }
    EnableCombos(dialog, g_filter.enable != 0);
}

int32_t ValueOf(HWND dialog, intptr_t id) {
    return static_cast<int32_t>(SendDlgItemMessage(dialog, id, COMBO_GET_CUR_INDEX, 0, 0));
}

// The choice is kept even with the filter off, so that switching it on
// later brings it back.
void Save(HWND dialog) {
    g_filter.enable = Checked(dialog) ? 1 : 0;
    g_filter.age = ValueOf(dialog, kFilterAgeId);
    g_filter.gender = ValueOf(dialog, kFilterGenderId);
    g_filter.glasses = IsWindow(GetDlgItem(dialog, kFilterGlassesId))
                           ? ValueOf(dialog, kFilterGlassesId)
                           : kNoGlassesRow;
}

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

int filter_create(HWND owner) {
    const DialogTemplate t = centred_dialog_template(Layout("win_filter"), MainDisplayIndex,
                                                     kDialogStyle, kDialogExStyle);
    DialogBoxIndirectParam(&t, owner, filter_proc, 0);
    return 0;
}

LRESULT filter_proc(HWND dialog, int message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WMSG_INIT_DIALOG:
            CreateControls(dialog);
            Load(dialog);
            break;
        case WMSG_COMMAND:
            switch (LOWORD(wParam)) {
                case kFilterCloseId:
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
    return titled_dialog_default_proc(dialog, message, wParam, lParam);
}
}
