// What the two statistics pages share on screen: the camera, report-kind and
// date rows with Calculate, Export and Close, the choices they keep, the
// export through the export dialog and the outcome boxes.
#include "app/common/channel_names.h"
#include "app/common/foot_buttons.h"
#include "app/common/labelled_controls.h"
#include "app/common/layout.h"
#include "app/common/message_box.h"
#include "app/common/option_tables.h"
#include "app/search/export_dialog.h"
#include "app/search/search.h"
#include "app/search/search_pages.h"
#include "app/search/statistics.h"
#include "ov/ctrl/button.h"
#include "ov/ctrl/combobox.h"
#include "ov/ctrl/static.h"
#include "ov/message.h"
#include "ov/paint.h"
#include "ov/window.h"
#include "sim/device.h"

namespace {

constexpr DWORD kVisible = WSTYLE_CHILD | WSTYLE_VISIBLE;
// The control styles build on kVisible, so a change there reaches the buttons, combo boxes, date
// box and labels together.
constexpr DWORD kButtonStyle = kVisible | BUTTON_STYLE_AUTOSIZE;
constexpr DWORD kComboStyle = kVisible | COMBO_STYLE_NOTIFY | COMBO_MODE_DROPDOWN;
constexpr DWORD kDateStyle = kVisible | COMBO_STYLE_NOTIFY | COMBO_MODE_DATE;
constexpr DWORD kLabelStyle = kVisible | STATIC_STYLE_NOTIFY | STATIC_TYPE_FRAMED_TEXT;
constexpr DWORD kTL = WEXSTYLE_CORNER_TOP_LEFT, kBL = WEXSTYLE_CORNER_BOTTOM_LEFT;
constexpr DWORD kTR = WEXSTYLE_CORNER_TOP_RIGHT, kBR = WEXSTYLE_CORNER_BOTTOM_RIGHT;
// Export outcomes with a box of their own.
constexpr int kOutcomeError = 1, kOutcomeNoSpace = 2, kOutcomePicture = 3, kOutcomeBusy = 4;

// A handle can be null, HWND_INVALID or that of a window already destroyed, and this turns down
// all three.
bool Exists(HWND w) {
    return w && w != HWND_INVALID && IsWindow(w);
}

void Button(HWND tab, const char* section, const char* key, intptr_t id) {
    // A section without this key simply gets no button. A record without a caption gives an empty
    // text, since the caption pointer may be null.
    if (const ControlResource* r = layout_record(section, key))
        CreateWindowEx(BUTTON_CLASS_NAME, r->caption ? r->caption : "", kButtonStyle,
                       kSearchScaleXW, id, r->x, r->y, r->w, r->h, tab, 0);
}

// A label of the row's share (id + 256) and the combo box right of it.
void Row(HWND tab, const char* section, const char* key, DWORD style, DWORD labelEx, DWORD ex,
         intptr_t id) {
    const ControlResource* r = layout_record(section, key);
    if (!r) return;
    // The label takes the control scale in tenths of the row's width and the box the rest: at a
    // scale of 4, a row 300 wide splits into 120 and 180. Taking the box's width as r->w - lw
    // leaves no gap when the division rounds down.
    const int lw = r->w * load_ctrl_scale() / 10;
    CreateWindowEx(STATIC_CLASS_NAME, r->caption ? r->caption : "", kLabelStyle, labelEx,
                   id + kLabelIdOffset, r->x, r->y, lw, r->h, tab, 0);
    CreateWindowEx(COMBOBOX_CLASS_NAME, "", style, ex, id, r->x + lw, r->y, r->w - lw, r->h, tab,
                   0);
}

} // namespace

// Makes the controls in a fixed order, each placed by its record in the page's own layout section.
// The choices are not filled here: statistics_fill_rows needs these controls to exist and so comes
// after.
void statistics_create_rows(HWND tab, const char* section, const statistics_ids& ids) {
    Button(tab, section, "export", ids.export_id);
    const control_row foot[] = {foot_button("cancel", ids.cancel, kButtonStyle, kSearchScaleXW)};
    create_rows(tab, row_table{section, foot, 1}); // in the current display's foot band
    if (const ControlResource* r = layout_record(section, "camsel")) {
        // Without ability data, or with neither analog nor IP channels, the camera box takes the
        // grid style and drops the keep-soft-keyboard flag.
        const bool none = !g_dev_ability ||
                          (g_dev_ability->analog_channels == 0 && g_dev_ability->ip_channels == 0);
        create_labelled_control(COMBOBOX_CLASS_NAME, r->caption ? r->caption : "",
                                none ? kComboStyle | COMBO_STYLE_GRID : kComboStyle,
                                none ? kSearchScaleXW | kTR | kBR
                                     : WEXSTYLE_KEEP_SOFT_KEYBOARD | kSearchScaleXW | kTR | kBR,
                                ids.channel, r->x, r->y, r->w, r->h, tab, 0);
    }
    // The corner flags make the kind and date rows one block: the kind row has the top corners and
    // the date row the bottom ones, left on the label and right on the box.
    Row(tab, section, "type", kComboStyle, kSearchScaleXW | kTL, kSearchScaleXW | kTR, ids.kind);
    Row(tab, section, "time", kDateStyle, kSearchScaleXW | kBL, kSearchScaleXW | kBR, ids.date);
    Button(tab, section, "calculate", ids.calculate);
}

void statistics_fill_rows(HWND tab, const char* section, const statistics_ids& ids,
                          statistics_choice* choice) {
    // The combo box is filled before an entry is selected, and the channel that filling returns is
    // both stored and shown, so the choice and the screen start out equal.
    choice->channel = fill_channel_combo(tab, ids.channel, kChannelKindAllChannels);
    SendDlgItemMessage(tab, ids.channel, COMBO_SET_CUR_INDEX, static_cast<WPARAM>(choice->channel),
                       0);
    fill_option_combo(tab, ids.kind, report_kind_table, kReportKindRows, section);
    // The day kind is sent to the box and also stored directly, so the choice does not depend on a
    // change notification coming back.
    SendDlgItemMessage(tab, ids.kind, COMBO_SET_CUR_INDEX, kReportDay, 0);
    choice->kind = kReportDay;
    // The criteria start from the day the date box shows, not from zeros.
    statistics_read_date(tab, ids.date, choice);
}

void statistics_read_date(HWND tab, intptr_t id, statistics_choice* choice) {
    const HWND date = GetDlgItem(tab, id);
    // All three parts come from the box or all three are -1, so a choice never mixes an old date
    // with a new one.
    const bool ok = Exists(date);
    choice->year = ok ? static_cast<int>(SendMessage(date, COMBO_GET_YEAR, 0, 0)) : -1;
    choice->month = ok ? static_cast<int>(SendMessage(date, COMBO_GET_MONTH, 0, 0)) : -1;
    choice->day = ok ? static_cast<int>(SendMessage(date, COMBO_GET_DAY, 0, 0)) : -1;
}

// Keeps the choice in step with the rows. Nothing is read from the store here; a new kind or date
// only changes what the next read asks for. Calculate, Export and the camera answer false and are
// left to the page.
bool statistics_on_row_command(HWND tab, const statistics_ids& ids, intptr_t id, int code,
                               statistics_choice* choice) {
    if (id == ids.cancel) {
        search_page_close_frame(kVcaSearchArea);
        return true;
    }
    if (id == ids.kind) {
        // Other notifications of the kind box change nothing but still count as handled, so the
        // page does not look at them again. The date box below works the same way.
        if (code == COMBO_NOTE_CHANGED) choice->kind = search_page_combo(tab, ids.kind);
        return true;
    }
    if (id == ids.date) {
        if (code == COMBO_NOTE_CHANGED) statistics_read_date(tab, ids.date, choice);
        return true;
    }
    return false;
}

void statistics_open_export(HWND tab, int kind) {
    // Which report to export is passed through this shared variable, so it has to be set before
    // the dialog is created.
    export_kind = kind;
    const HWND frame = kVcaSearchArea.state->frame;
    if (Exists(frame)) EnableWindow(frame, FALSE);
    export_create(tab);
    // The frame is tested again because it may have been destroyed while the export dialog was up.
    if (Exists(frame)) EnableWindow(frame, TRUE);
}

void statistics_read_error(HWND tab, const char* section, const char* none_key,
                           const char* fail_key, int code) {
    if (code == kStatisticsNoData)
        show_msg_box(tab, section, none_key, kMsgBoxInfo);
    else
        show_code_msg_box(tab, section, fail_key, code);
}

// Codes with a text of their own get a plain box, and the rest a box that shows the number. Code 0
// would also end there, so call this only for an outcome that needs a message.
int statistics_export_error(HWND owner, const char* section, int code, bool picture) {
    const char* key = nullptr;
    switch (code) {
        case kOutcomeError:
            key = "exporterror";
            break;
        case kOutcomeNoSpace:
            key = "nospace";
            break;
        case kOutcomePicture:
            // For a page without a picture the key stays null, so code 3 falls through to the box
            // with the number.
            key = picture ? "exportpicerror" : nullptr;
            break;
        case kOutcomeBusy:
            key = "processing";
            break;
        default:
            break;
    }
    if (key)
        show_msg_box(owner, section, key, kMsgBoxError);
    else
        show_code_msg_box(owner, section, "exporterr_code", code);
    return code;
}
