// The general search page: a sheet with one page holding the channel boxes,
// the span text, the record fields, the time range and the bottom buttons.
#include "app/search/search_gen.h"

#include <cstdio>
#include <cstring>

#include "app/common/app_ids.h"
#include "app/common/channel_checks.h"
#include "app/common/control_rows.h"
#include "app/common/dates.h"
#include "app/common/foot_buttons.h"
#include "app/common/labelled_controls.h"
#include "app/common/layout.h"
#include "app/common/message_box.h"
#include "app/common/page_background.h"
#include "app/common/property_sheet.h"
#include "app/common/selection_state.h"
#include "app/common/time_range.h"
#include "app/common/window_tail.h"
#include "app/core/display_state.h"
#include "app/core/menu_frame.h"
#include "app/search/search.h"
#include "app/search/search_condition.h"
#include "app/search/searching_window.h"
#include "base/display_model.h"
#include "ov/control.h"
#include "ov/ctrl/button.h"
#include "ov/ctrl/combobox.h"
#include "ov/ctrl/propsheet.h"
#include "ov/ctrl/static.h"
#include "ov/cursor.h"
#include "ov/message.h"
#include "ov/msgbox.h"
#include "ov/paint.h"
#include "ov/resource.h"
#include "ov/window.h"
#include "sim/device.h"

namespace {

constexpr const char* kSection = "search_gen";
constexpr char kCaptions[] = "typecfg";
constexpr DWORD kVisibleChild = WSTYLE_CHILD | WSTYLE_VISIBLE;
constexpr DWORD kButtonStyle = kVisibleChild | BUTTON_STYLE_AUTOSIZE;
constexpr DWORD kScaleXW = WEXSTYLE_SCALE_X | WEXSTYLE_SCALE_W;
constexpr DWORD kLabelStyle = kVisibleChild | STATIC_STYLE_NOTIFY | STATIC_TYPE_FRAMED_TEXT;
constexpr DWORD kSpanStyle = kVisibleChild | STATIC_STYLE_NOTIFY | STATIC_TYPE_EDIT_FRAMED_TEXT;
constexpr DWORD kComboStyle = kVisibleChild | COMBO_STYLE_NOTIFY | COMBO_MODE_DROPDOWN;
constexpr DWORD kLeftCorners = WEXSTYLE_CORNER_TOP_LEFT | WEXSTYLE_CORNER_BOTTOM_LEFT;
constexpr DWORD kRightCorners = WEXSTYLE_CORNER_TOP_RIGHT | WEXSTYLE_CORNER_BOTTOM_RIGHT;
constexpr DWORD kCheckStyle = kVisibleChild | BUTTON_TYPE_AUTO_CHECKBOX;
constexpr DWORD kSheetStyle = WSTYLE_VISIBLE | SHEET_STYLE_COMPACT_TABS;
// The local backup channels of the user.
constexpr int kBackupRightKind = 256;
constexpr size_t kSpanTextSize = 128;
constexpr size_t kTimeTextSize = 32;

// Indexed by channel slot, the same numbering as the bits of a channel set. An entry counts only
// once its has_data is set, so a zeroed one means that no recording is known.
channel_time_span g_spans[kSearchChannelMax]{};

const char* CaptionOf(const ControlResource* r) {
    return r && r->caption ? r->caption : "";
}

// These displays get 8 check boxes in a row instead of 6, and a gap of 8 instead of 4 below the
// list.
bool TwoAuxRows(int display) {
    return display == 2 || display == 3;
}

constexpr control_row kFootRows[] = {
    foot_button("search", kSearchGenSearchId, kButtonStyle, kScaleXW),
    foot_button("close", kSearchGenCloseId, kButtonStyle, kScaleXW),
    foot_button("export", kSearchGenExportId, kButtonStyle, kScaleXW),
};
constexpr row_table kFootTable = row_table_of(kSection, kFootRows);

void CreateBottomButtons(int display, HWND page) {
    create_rows(page, kFootTable, {.display = display});
}

// A label and a control of one row; the label's share from the layout scale.
void CreateRow(HWND page, const ControlResource& r, int y, const char* cls, DWORD style,
               DWORD labelEx, DWORD controlEx, intptr_t id) {
    // The scale is in tenths: a row 500 wide with a scale of 3 gives the label 150 and the control
    // the other 350. Taking the control's width as the remainder keeps the row's right edge in
    // place when the division rounds.
    const int labelWidth = r.w * load_ctrl_scale() / 10;
    CreateWindowEx(STATIC_CLASS_NAME, CaptionOf(&r), kLabelStyle, labelEx, id + kLabelIdOffset, r.x,
                   y, labelWidth, r.h, page, 0);
    CreateWindowEx(cls, "", style, controlEx, id, r.x + labelWidth, y, r.w - labelWidth, r.h, page,
                   0);
}

// Lays the page out from top to bottom with y as the running position. A row whose layout record
// is missing is left out and does not advance y, so the rows after it close the gap.
void CreateControls(int display, HWND page) {
    CreateBottomButtons(display, page);
    // User slot 0 sees the unfiltered channel list; for other users the list is built with the
    // rights filter and the backup right.
    const bool admin = display_state_of(display).user_slot == 0;
    const int bottom = create_channel_check_list(
        page, kSection, "search_gen_chkbox_rect", "search_gen_all_analog", "search_gen_all_ipc",
        "search_gen_camera", kCheckStyle, kScaleXW, kBackupRightKind, TwoAuxRows(display) ? 8 : 6,
        admin ? kCheckFilterAll : kCheckFilterRightsAllIp, 0);
    int y = bottom + (TwoAuxRows(display) ? 8 : 4);
    if (const ControlResource* r = layout_record(kSection, "rectime_time")) {
        // The span row stands 2 below y and y then grows by its height plus 6, which leaves 4 free
        // beneath it. A row 30 high at y 100 covers 102 to 132, and the next one starts at 136.
        CreateRow(page, *r, y + 2, STATIC_CLASS_NAME, kSpanStyle, kScaleXW | kLeftCorners,
                  kScaleXW | kRightCorners, kSearchGenSpanId);
        y += r->h + 6;
    }
    // Decides two things: whether the record-mode row exists, and whether that row or the
    // record-type row is the top of the block.
    const bool recordMode = search_has_record_mode();
    if (recordMode)
        if (const ControlResource* r = layout_record(kSection, "recmode")) {
            CreateRow(page, *r, y, COMBOBOX_CLASS_NAME, kComboStyle,
                      kScaleXW | WEXSTYLE_CORNER_TOP_LEFT, kScaleXW | WEXSTYLE_CORNER_TOP_RIGHT,
                      kSearchGenRecordModeId);
            y += r->h;
        }
    if (const ControlResource* r = layout_record(kSection, "rectype")) {
        // The first row of the block carries the top corners.
        const DWORD labelEx = recordMode ? kScaleXW : kScaleXW | WEXSTYLE_CORNER_TOP_LEFT;
        const DWORD comboEx = recordMode ? kScaleXW : kScaleXW | WEXSTYLE_CORNER_TOP_RIGHT;
        CreateRow(page, *r, y, COMBOBOX_CLASS_NAME, kComboStyle, labelEx, comboEx,
                  kSearchGenRecordTypeId);
        y += r->h;
    }
    if (const ControlResource* r = layout_record(kSection, "filetype")) {
        CreateRow(page, *r, y, COMBOBOX_CLASS_NAME, kComboStyle, kScaleXW, kScaleXW,
                  kSearchGenFileStatusId);
        y += r->h;
    }
    // The start row returns where the end row begins; the end row closes the block, so it gets the
    // bottom corners.
    y = create_time_range_row(page, kSection, "starttime_title", "starttime_date", "starttime_time",
                              y, kScaleXW, kScaleXW, kScaleXW, 1);
    create_time_range_row(page, kSection, "endtime_title", "endtime_date", "endtime_time", y,
                          kScaleXW | WEXSTYLE_CORNER_BOTTOM_LEFT, kScaleXW,
                          kScaleXW | kRightCorners, 0);
}

// A type is offered only if the query itself succeeds and also reports support; a failed query
// therefore hides the type.
bool RecordTypeSupported(int32_t type) {
    int supported = 0;
    return sim_is_record_type_supported(&supported, type) == 0 && supported;
}

void InitControls(HWND page) {
    // The combo boxes are filled before their defaults are selected, and the channel boxes are
    // read last for the span text.
    search_gen_fill_record_mode(page);
    SendDlgItemMessage(page, kSearchGenRecordModeId, COMBO_SET_CUR_INDEX, kRecordModeNormal, 0);
    fill_offered_option_combo(page, kSearchGenRecordTypeId, kCaptions, record_type_options,
                              kRecordTypeRows, RecordTypeSupported);
    SendDlgItemMessage(page, kSearchGenRecordTypeId, COMBO_SET_CUR_INDEX, kRecordTypeAll, 0);
    // The invalid status has a row in the option table but is left out of this page's choice.
    fill_offered_option_combo(page, kSearchGenFileStatusId, kCaptions, file_status_options,
                              kFileStatusRows, [](int32_t v) { return v != kFileStatusInvalid; });
    // The selection is given as an option's value and not as its row: this is 255 in a list of at
    // most three rows.
    SendDlgItemMessage(page, kSearchGenFileStatusId, COMBO_SET_CUR_INDEX, kFileStatusAll, 0);
    init_time_range_fields(page, kTimeRangeStartTimeId);
    init_time_range_fields(page, kTimeRangeEndTimeId);
    big_bit set{};
    get_channel_check_set(page, 0, &set);
    // The request holds for one opening, so it is cleared as soon as it is taken. The spans have
    // to be reset before the text below is made from them, or the old times would show.
    if (search_gen_reset_spans) {
        search_gen_reset_spans = 0;
        search_gen_reset_time_spans(set);
    }
    search_gen_show_time_span(page, kSearchGenSpanId, set);
}

// Gives -1 when the combo box was not created, as happens to the record type or file status
// without a layout record. When the condition is built, that -1 becomes 255 and matches
// everything.
int32_t ComboValue(HWND page, intptr_t id) {
    const HWND combo = GetDlgItem(page, id);
    if (!IsWindow(combo)) return -1;
    return static_cast<int32_t>(SendMessage(combo, COMBO_GET_CUR_INDEX, 0, 0));
}

void ShowExportResult(HWND owner) {
    // The page has no exporter of its own: the export always fails.
    show_msg_box(owner, "typecfg", "export_err_fail", MSGBOX_ICON_ERROR);
}

HWND FrameOf() {
    return exportmenu_state.frame;
}

constexpr window_tail kTabTail{
    .kind = window_kind::page, .background = paint_page_background, .may_leave = true};

// Messages handled in the switch still go on to the common window procedure at the end, since its
// cases break and do not return.
LRESULT BasePageProc(HWND page, int message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WMSG_INIT_PAGE:
            CreateControls(MainDisplayIndex, page);
            InitControls(page);
            break;
        case WMSG_CONTAINER_CMD: {
            const intptr_t id = LOWORD(wParam);
            if (HIWORD(wParam) != 0) break;
            // An all box goes to the group handler and a single channel box to its own. Other ids
            // leave the inner switch of cases without touching the span text.
            if (id == kCheckGroupAllAnalogId || id == kCheckGroupAllIpId)
                on_channel_all_check(page, wParam, lParam, 0);
            else if ((id >= kCheckGroupFirstAnalogId &&
                      id < kCheckGroupFirstAnalogId + kCheckGroupMaxAnalog) ||
                     (id >= kCheckGroupFirstIpId && id < kCheckGroupFirstIpId + kCheckGroupMaxIp))
                on_channel_check(page, wParam, lParam, 0);
            else
                break;
            // The set is read after the handlers above have run, so the span text follows the
            // boxes as they stand after the click.
            big_bit set{};
            get_channel_check_set(page, 0, &set);
            search_gen_show_time_span(page, kSearchGenSpanId, set);
            break;
        }
        case WMSG_COMMAND:
            switch (LOWORD(wParam)) {
                case kSearchGenCloseId:
                    // Closing is asked of the frame around the page, not of the page itself, and
                    // is left out when no frame exists.
                    if (IsWindow(FrameOf())) SendNotifyMessage(FrameOf(), WMSG_CLOSE, 0, 0);
                    break;
                case kSearchGenSearchId:
                    search_gen_on_search(MainDisplayIndex, page);
                    break;
                case kSearchGenExportId:
                    SetCursorEx(GetSystemCursor(IDC_WAIT), FALSE);
                    // The export button builds the condition too, so the current condition and the
                    // display's search state follow the fields just as they do for a search.
                    search_gen_build_condition(MainDisplayIndex, page);
                    ShowExportResult(page);
                    break;
                default:
                    break;
            }
            break;
        default:
            break;
    }
    return window_tail_proc(kTabTail, page, message, wParam, lParam);
}

constexpr sheet_tab kTabs[] = {{"tab_search_gen_base", BasePageProc}};
constexpr property_sheet kSheet{kSection, "tab_search_gen", kSheetStyle};

void CreatePage(HWND window) {
    build_property_sheet(window, kSheet, kTabs);
}

// Right clicks are the live view's while it plays back under the page.
bool OnMessage(HWND, int message, WPARAM, LPARAM, LRESULT* result) {
    if (message == WMSG_RBUTTON_UP && get_preview_mode(MainDisplayIndex) != PREVIEW_MODE_LIVE) {
        *result = 0;
        return true;
    }
    return false;
}

} // namespace

const page_descriptor search_gen_page{
    .section = kSection,
    .window_key = "win_search_gen",
    .create = CreatePage,
    .on_message = OnMessage,
};

HWND search_gen_sheet_page(HWND page) {
    // The controls are on the sheet's first page and not on the outer window, so code that looks
    // them up by id needs this handle. A missing sheet and a missing page both give HWND_INVALID.
    const HWND sheet = GetDlgItem(page, kPageSheetId);
    if (!IsWindow(sheet)) return HWND_INVALID;
    const LRESULT p = SendMessage(sheet, SHEET_GET_PAGE, 0, 0);
    return p ? static_cast<HWND>(p) : HWND_INVALID;
}

channel_time_span* channel_time_spans() {
    // Hands out the array itself: what a caller writes shows the next time the span text is made.
    return g_spans;
}

extern "C" {

void search_gen_build_condition(int display, HWND page) {
    search_choice choice{};
    get_channel_check_set(page, 0, &choice.channels);
    // Without the record-mode ability there is no combo box to read, so a plain 0 is passed; the
    // builder puts in the normal mode in that case.
    choice.record_mode = search_has_record_mode() ? ComboValue(page, kSearchGenRecordModeId) : 0;
    choice.record_type = ComboValue(page, kSearchGenRecordTypeId);
    choice.file_status = ComboValue(page, kSearchGenFileStatusId);
    // The flag 1 reads the start row and 0 the end row.
    get_time_range_value(page, 1, &choice.start);
    get_time_range_value(page, 0, &choice.end);
    // No copy is asked for: the result goes into the current condition and the display's search
    // state.
    build_search_condition(display, choice, nullptr);
}

void search_gen_on_search(int display, HWND page) {
    search_kind_of(display) = kSearchKindRecordFiles;
    SetCursorEx(GetSystemCursor(IDC_WAIT), FALSE);
    // The condition must be complete before the searching window is created, because its worker
    // reads the shared current condition.
    search_gen_build_condition(display, page);
    const HWND frame = FrameOf();
    // The frame takes no input while the search runs and its outcome is handled, so the user
    // cannot start another search or close the page meanwhile.
    if (IsWindow(frame)) EnableWindow(frame, FALSE);
    searching_create(page);
    searching_finish(display, page);
    // The handle is tested again because the frame may have gone while the searching window was
    // up.
    if (IsWindow(frame)) EnableWindow(frame, TRUE);
}

void search_gen_fill_record_mode(HWND page) {
    // The draw-frame mode is offered only with the ability for it; other modes pass
    // unconditionally.
    fill_offered_option_combo(
        page, kSearchGenRecordModeId, kCaptions, record_mode_options, kRecordModeRows,
        [](int32_t mode) { return mode != kRecordModeDrawFrame || search_has_record_mode(); });
}

// The set given is not consulted: the spans of all channels are cleared, checked or not.
void search_gen_reset_time_spans(big_bit) {
    for (channel_time_span& s : g_spans)
        s = {};
}

// Shows the range that covers the spans of the checked channels. Spans of 100 to 200 and 50 to 150
// give 50 to 200, and gaps between channels are not shown.
void search_gen_show_time_span(HWND window, intptr_t id, big_bit set) {
    int64_t earliest = 0, latest = 0;
    const int slots = search_channel_slots();
    for (int n = 0; n < slots; ++n) {
        const channel_time_span& s = g_spans[n];
        if (!s.has_data || !big_bit_check(&set, static_cast<uint32_t>(n))) continue;
        // A value of 0 stands for nothing found yet, so the first matching channel sets both ends.
        if (earliest == 0 || s.start < earliest) earliest = s.start;
        if (latest == 0 || s.end > latest) latest = s.end;
    }
    // Stays empty when no checked channel has data, and setting it below then clears what the
    // field showed before.
    char text[kSpanTextSize] = "";
    if (earliest != 0 && latest != 0) {
        char from[kTimeTextSize], to[kTimeTextSize];
        format_date_time(earliest, from, sizeof from);
        format_date_time(latest, to, sizeof to);
        snprintf(text, sizeof text, "%s -- %s", from, to);
    }
    const HWND child = GetDlgItem(window, id);
    if (IsWindow(child)) SetWindowText(child, text);
}

} // extern "C"
