/*
 * Supplies the channel OSD settings to the shared settings page, which calls in through the
 * function table kPart. ShowChannel reads the channel's ability and from it decides which controls
 * are enabled and whether each position is dragged over the view, picked from a list or not
 * offered. Mouse messages move the boxes in osdset_state only; osdset_collect later brings boxes
 * and controls into the channel_config record, and Save writes that record. The ability, the
 * reference sizes and the boxes all belong to the channel shown last, so ShowChannel has to run
 * before any of the drag, collect or paint code has something to work on.
 */
#include "app/camera/osdset_page.h"

#include <cstring>

#include "app/camera/channel_records.h"
#include "app/camera/osd_boxes.h"
#include "app/common/captions.h"
#include "app/common/channel_names.h"
#include "app/common/control_rows.h"
#include "app/common/foot_buttons.h"
#include "app/common/labelled_controls.h"
#include "app/common/layout.h"
#include "app/common/result_rows.h"
#include "app/core/display_state.h"
#include "app/core/login.h"
#include "app/core/settings_page.h"
#include "base/display_model.h"
#include "ov/control.h"
#include "ov/ctrl/button.h"
#include "ov/ctrl/combobox.h"
#include "ov/ctrl/edit.h"
#include "ov/cursor.h"
#include "ov/dc.h"
#include "ov/input.h"
#include "ov/message.h"
#include "ov/paint.h"
#include "ov/rect.h"
#include "ov/sysres.h"
#include "ov/video.h"
#include "ov/window.h"
#include "sim/device.h"

namespace {

constexpr DWORD kShown = WSTYLE_CHILD | WSTYLE_VISIBLE;
constexpr DWORD kScaled = WEXSTYLE_SCALE_X | WEXSTYLE_SCALE_W;
constexpr DWORD kTopLeft = WEXSTYLE_CORNER_TOP_LEFT;
constexpr DWORD kBottomLeft = WEXSTYLE_CORNER_BOTTOM_LEFT;
constexpr DWORD kTopRight = WEXSTYLE_CORNER_TOP_RIGHT;
constexpr DWORD kBottomRight = WEXSTYLE_CORNER_BOTTOM_RIGHT;
// A row standing by itself takes all four corners. In a group the first row takes the top pair and
// the last row the bottom pair, as the rows from "enname" to "osdattrib" do.
constexpr DWORD kAlone = kScaled | kTopLeft | kBottomLeft | kTopRight | kBottomRight;
constexpr DWORD kComboStyle = kShown | COMBO_STYLE_NOTIFY | COMBO_MODE_DROPDOWN;
constexpr DWORD kCheckStyle = kShown | BUTTON_STYLE_EDIT_FRAME | BUTTON_TYPE_AUTO_CHECKBOX;
// The position rows show only in the list mode.
constexpr DWORD kHiddenComboStyle = WSTYLE_CHILD | COMBO_STYLE_NOTIFY | COMBO_MODE_DROPDOWN;
constexpr int kCursorArrow = 0;
constexpr int kCursorMove = 4;
// The video standards' reference pictures.
constexpr osd_reference kNtsc{704, 480};
constexpr osd_reference kPal{704, 576};
constexpr int kNtscStandard = 1;
// The texts the camera writes: a date of ten characters, a space and the
// time of eight, " AM" in the 12-hour format and a weekday of four.
constexpr int kDateTimeChars = 19;
constexpr int kMeridiemChars = 3;
constexpr int kWeekChars = 4;
constexpr int kTwelveHour = 1;

constexpr control_row Labelled(const char* key, const char* cls, intptr_t id, DWORD style, DWORD ex,
                               row_binding bind = {}) {
    control_row r{key, cls, id, style, ex, true};
    r.bind = bind;
    return r;
}

// In the order the arrow keys walk: Apply, Exit, the rows, Copy.
const control_row kRows[] = {
    settings_apply_button("base_apply"),
    settings_exit_button("base_close"),
    Labelled("camsel", COMBOBOX_CLASS_NAME, kOsdsetChannelId, kComboStyle,
             COMBO_EX_FILTER | kAlone),
    Labelled("camname", EDIT_CLASS_NAME, kOsdsetNameId, kShown, kAlone,
             ROW_FIELD(channel_config, camera_name, row_value::text)),
    Labelled("enname", BUTTON_CLASS_NAME, kOsdsetShowNameId, kCheckStyle,
             kScaled | kTopLeft | kTopRight,
             row_codes(ROW_FIELD(channel_config, show_name, row_value::check), kEveryRowCode)),
    Labelled("endate", BUTTON_CLASS_NAME, kOsdsetShowDateId, kCheckStyle, kScaled),
    Labelled("enweek", BUTTON_CLASS_NAME, kOsdsetShowWeekId, kCheckStyle, kScaled),
    Labelled("datetype", COMBOBOX_CLASS_NAME, kOsdsetDateFormatId, kComboStyle, kScaled),
    Labelled("timetype", COMBOBOX_CLASS_NAME, kOsdsetHourFormatId, kComboStyle, kScaled),
    Labelled("osdattrib", COMBOBOX_CLASS_NAME, kOsdsetAttributeId, kComboStyle,
             kScaled | kBottomLeft | kBottomRight),
    Labelled("osd_pos_time", COMBOBOX_CLASS_NAME, kOsdsetTimePositionId, kHiddenComboStyle, kAlone),
    Labelled("osd_pos_name", COMBOBOX_CLASS_NAME, kOsdsetNamePositionId, kHiddenComboStyle, kAlone),
    foot_button("base_copy", kPageCopyId, kFootButtonStyle, kFootScaleExStyle),
};

// Options offered when their bit is in the ability's mask.
struct masked_option {
    const char* key;
    uint32_t bit;
    // The number kept in the record, which also goes to the combo box with the item. It is
    // independent of the row's place, since rows without their bit are left out.
    int value;
};
constexpr masked_option kDateFormats[] = {
    {"osdype0", 0x1, 0},  {"osdype1", 0x2, 1},  {"osdype2", 0x4, 2},
    {"osdype3", 0x8, 3},  {"osdype4", 0x10, 4}, {"osdype5", 0x20, 5},
    {"osdype6", 0x40, 6}, {"osdype7", 0x80, 7}, {"osdype8", 0x100, 8},
};
constexpr masked_option kHourFormats[] = {{"hour_type0", 0x1, 0}, {"hour_type1", 0x2, 1}};
// The attributes take their bits in the reverse order of their values.
constexpr masked_option kAttributes[] = {
    {"osdattrib1", 0x8, 1}, {"osdattrib2", 0x4, 2}, {"osdattrib3", 0x2, 3}, {"osdattrib4", 0x1, 4}};
constexpr masked_option kPositions[] = {{"osd_pos_lefttop", 0x1, 1},
                                        {"osd_pos_leftbottom", 0x4, 4},
                                        {"osd_pos_righttop", 0x2, 2},
                                        {"osd_pos_rightbottom", 0x8, 8}};

// Copy carries the display fields: attribute, what is shown, the formats
// and the positions; never the camera name.
constexpr record_bytes kDisplayFields[] = {{offsetof(channel_config, osd_attribute), 24}};

// A camera name the recorder refuses is reported with the name hint.
const save_result_row kResults[] = {
    {SIM_RESULT_BAD_CAMERA_NAME, kOsdsetSection, "camname", save_box::name_hint, kOsdsetNameId}};

// The page's state beyond the shared part. The references and boxes are used for dragging, and a
// box has meaning only while its position is in drag mode.
struct osdset_state : settings_page {
    // Zeroed and read again by each ShowChannel, so nothing carries over from the channel before.
    osd_ability ability{};
    osd_reference time_ref = kPal;
    osd_reference name_ref = kPal;
    osd_box time;
    osd_box name;
    // Set by a drag step and cleared by the idle pass, which repaints only when it finds this set.
    bool moved = false;
};

// The cast holds because kPart.make_state creates an osdset_state for this page; the two have to
// change together.
osdset_state& State(settings_page& page) {
    return static_cast<osdset_state&>(page);
}

channel_config& Record(settings_page& page) {
    return page.record_as<channel_config>();
}

// Any standard other than NTSC is treated as PAL.
osd_reference Standard() {
    return is_video_standard(kNtscStandard) ? kNtsc : kPal;
}

bool TimeSupported(const osdset_state& s) {
    return s.ability.time_supported != 0;
}
bool NameSupported(const osdset_state& s) {
    return s.ability.name_supported != 0;
}
// A position's mode; an unsupported OSD counts as mode 0.
int TimeMode(const osdset_state& s) {
    return TimeSupported(s) ? s.ability.time_position_mode : 0;
}
int NameMode(const osdset_state& s) {
    return NameSupported(s) ? s.ability.name_position_mode : 0;
}
// An unsupported OSD has mode 0 through TimeMode, so the drag test relies on OSD_POSITION_DRAG
// being a different number.
bool TimeDrag(const osdset_state& s) {
    return TimeMode(s) == OSD_POSITION_DRAG;
}
bool NameDrag(const osdset_state& s) {
    return NameMode(s) == OSD_POSITION_DRAG;
}
bool DragMode(const osdset_state& s) {
    return TimeDrag(s) || NameDrag(s);
}

// The name box covers the stored camera name, one character at least.
int osdset_stored_name_length(settings_page& page) {
    // The bounded length copes with a name that fills its field without a terminator. It is the
    // record's name that counts, not the text being typed.
    const int n = static_cast<int>(strnlen(Record(page).camera_name, SIM_CAMERA_NAME_SIZE));
    return n > 0 ? n : 1;
}
// With the 12-hour format and the weekday this gives 19 + 3 + 4 = 26 characters, or 416 reference
// units. The format and the weekday come from the record, so a change in the controls counts only
// once it has been collected.
int TimeChars(settings_page& page) {
    const channel_config& r = Record(page);
    return kDateTimeChars + (r.hour_format == kTwelveHour ? kMeridiemChars : 0) +
           (r.show_week ? kWeekChars : 0);
}

RECT TimeArea(const osdset_state& s) {
    return osd_box_area(s.view, s.ability.time_reference, s.ability.time_area_top_left,
                        s.ability.time_area_bottom_right);
}
RECT NameArea(const osdset_state& s) {
    return osd_box_area(s.view, s.ability.name_reference, s.ability.name_area_top_left,
                        s.ability.name_area_bottom_right);
}

// FALSE leaves the background of the view unerased.
void RepaintView(const osdset_state& s) {
    InvalidateRect(s.page, &s.view, FALSE);
}

void Cursor(int index) {
    SetCursorEx(GetSystemCursor(index), FALSE);
}

bool Checked(const osdset_state& s, intptr_t id) {
    return SendMessage(GetDlgItem(s.page, id), BUTTON_GET_CHECK, 0, 0) == 1;
}
void Check(const osdset_state& s, intptr_t id, bool on) {
    SendMessage(GetDlgItem(s.page, id), BUTTON_SET_CHECK, on ? 1 : 0, 0);
}
void Enable(const osdset_state& s, intptr_t id, bool on) {
    enable_labelled_control(s.page, id, on ? 1 : 0);
}

// Empties the combo box, then adds the rows whose bit is set. A date mask of 0x5 offers "osdype0"
// and "osdype2" with the values 0 and 2; a mask of 0 leaves the list empty. A missing caption
// shows the key itself.
void FillMasked(const osdset_state& s, intptr_t id, const masked_option* rows, size_t count,
                int32_t mask) {
    SendDlgItemMessage(s.page, id, COMBO_RESET_ITEMS, 0, 0);
    for (size_t i = 0; i < count; ++i) {
        if (!(static_cast<uint32_t>(mask) & rows[i].bit)) continue;
        const char* caption = find_caption(kOsdsetSection, rows[i].key);
        SendDlgItemMessage(s.page, id, COMBO_ADD_STRING, static_cast<WPARAM>(rows[i].value),
                           reinterpret_cast<LPARAM>(caption ? caption : rows[i].key));
    }
}
template <size_t N>
void FillMasked(const osdset_state& s, intptr_t id, const masked_option (&rows)[N], int32_t mask) {
    FillMasked(s, id, rows, N, mask);
}

// Takes the value the record stores, such as 8 for the bottom right position, and not the place of
// the item in the list.
void Select(const osdset_state& s, intptr_t id, int value) {
    SendDlgItemMessage(s.page, id, COMBO_SET_CUR_INDEX, static_cast<WPARAM>(value), 0);
}
// The current item's value; 255 for a missing combo box.
uint8_t Current(const osdset_state& s, intptr_t id) {
    const HWND h = GetDlgItem(s.page, id);
    if (!IsWindow(h)) return 255;
    return static_cast<uint8_t>(SendMessage(h, COMBO_GET_CUR_INDEX, 0, 0));
}

// The weekday and the formats follow the date box: the weekday from the
// record, not from the box's last state.
void osdset_show_date_rows(osdset_state& s, bool dateShown) {
    const channel_config& r = Record(s);
    if (dateShown && s.ability.week_supported) {
        Enable(s, kOsdsetShowWeekId, true);
        Check(s, kOsdsetShowWeekId, r.show_week != 0);
    } else {
        Enable(s, kOsdsetShowWeekId, false);
    }
    Enable(s, kOsdsetDateFormatId, dateShown && s.ability.date_format_supported);
    Enable(s, kOsdsetHourFormatId, dateShown && s.ability.hour_format_supported);
}

// Needs the record loaded and time_ref set. It takes a new copy for change detection, so calling
// it during a drag would drop the move and end the drag.
void osdset_place_time_box(osdset_state& s) {
    place_osd_box(s.time, s.view, s.time_ref, Record(s).time_x, Record(s).time_y, TimeChars(s));
    RepaintView(s);
}
void osdset_place_name_box(osdset_state& s) {
    place_osd_box(s.name, s.view, s.name_ref, Record(s).name_x, Record(s).name_y,
                  osdset_stored_name_length(s));
    RepaintView(s);
}

// A position row: filled, shown and set in the list mode, hidden otherwise.
void ShowPositions(osdset_state& s, intptr_t id, int mode, int32_t mask, int position) {
    const bool list = mode == OSD_POSITION_LIST;
    if (list) {
        FillMasked(s, id, kPositions, mask);
        Enable(s, id, true);
        Select(s, id, position);
    }
    show_labelled_control(s.page, id, list ? SW_SHOW : SW_HIDE);
}

// ---- The settings part.

int Load(settings_page&, int channel, void* record) {
    get_display_context(CurrentDisplayIndex);
    return channel_records().read_config(channel, static_cast<channel_config*>(record));
}

// After a load: the channel's ability decides what is offered and how the
// positions are chosen.
void ShowChannel(settings_page& page) {
    osdset_state& s = State(page);
    const channel_config& r = Record(s);
    // The result of the ability read is not looked at. Starting from zeros means that a read which
    // fills in nothing leaves the options unsupported.
    s.ability = osd_ability{};
    get_display_context(CurrentDisplayIndex);
    channel_records().read_osd_ability(s.channel, &s.ability);
    Enable(s, kOsdsetShowNameId, NameSupported(s));
    if (TimeSupported(s)) {
        Enable(s, kOsdsetShowDateId, true);
        Check(s, kOsdsetShowDateId, r.show_date != 0);
        osdset_show_date_rows(s, r.show_date != 0);
    } else {
        Enable(s, kOsdsetShowDateId, false);
        Enable(s, kOsdsetShowWeekId, false);
    }
    // The formats follow the stored show-date flag and what the camera
    // offers, whatever its time OSD.
    FillMasked(s, kOsdsetDateFormatId, kDateFormats, s.ability.date_format_mask);
    Select(s, kOsdsetDateFormatId, r.date_format);
    Enable(s, kOsdsetDateFormatId, r.show_date != 0 && s.ability.date_format_supported);
    FillMasked(s, kOsdsetHourFormatId, kHourFormats, s.ability.hour_format_mask);
    Select(s, kOsdsetHourFormatId, r.hour_format);
    Enable(s, kOsdsetHourFormatId, r.show_date != 0 && s.ability.hour_format_supported);
    FillMasked(s, kOsdsetAttributeId, kAttributes, s.ability.attribute_mask);
    Select(s, kOsdsetAttributeId, r.osd_attribute);
    Enable(s, kOsdsetAttributeId, s.ability.attribute_supported != 0);
    // A drag begun on the previous channel must not go on with the new channel's box.
    s.time.dragging = s.name.dragging = false;
    // In drag mode the ability's reference field is a packed picture size, so 0x024002C0 stands
    // for 704 by 576. A size with a zero half, or a mode other than dragging, falls back to the
    // video standard.
    s.time_ref = TimeDrag(s) ? osd_reference_of(s.ability.time_reference, Standard()) : Standard();
    s.name_ref = NameDrag(s) ? osd_reference_of(s.ability.name_reference, Standard()) : Standard();
    if (TimeDrag(s)) osdset_place_time_box(s);
    if (NameDrag(s)) osdset_place_name_box(s);
    // The same reference field is handed over as the mask of offered positions: in list mode it
    // holds option bits instead of a picture size. That is why ShowPositions looks at it only in
    // that mode.
    ShowPositions(s, kOsdsetTimePositionId, TimeMode(s), s.ability.time_reference, r.time_position);
    ShowPositions(s, kOsdsetNamePositionId, NameMode(s), s.ability.name_reference, r.name_position);
    RepaintView(s);
}

// What no binding takes: the date and weekday, the formats where offered,
// and the positions of the mode the channel uses.
void osdset_collect(settings_page& page) {
    osdset_state& s = State(page);
    channel_config& r = Record(s);
    get_display_context(CurrentDisplayIndex);
    if (Checked(s, kOsdsetShowDateId)) {
        r.show_date = 1;
        r.show_week = s.ability.week_supported && Checked(s, kOsdsetShowWeekId) ? 1 : 0;
    } else {
        // show_week is left as it was, so the weekday tick returns from the record when the date
        // is switched on again.
        r.show_date = 0;
    }
    // The test on the ability also keeps the selection of a combo box that may have no items out
    // of the record.
    if (s.ability.date_format_supported) r.date_format = Current(s, kOsdsetDateFormatId);
    if (s.ability.hour_format_supported) r.hour_format = Current(s, kOsdsetHourFormatId);
    if (s.ability.attribute_supported) r.osd_attribute = Current(s, kOsdsetAttributeId);
    if (TimeSupported(s)) {
        // Only the coordinates or only the list value is taken, depending on the mode; the other
        // one keeps what was stored.
        if (TimeDrag(s))
            collect_osd_position(s.time, s.view, s.time_ref, &r.time_x, &r.time_y);
        else if (TimeMode(s) == OSD_POSITION_LIST)
            r.time_position = Current(s, kOsdsetTimePositionId);
    }
    if (NameSupported(s)) {
        if (NameDrag(s))
            collect_osd_position(s.name, s.view, s.name_ref, &r.name_x, &r.name_y);
        else if (NameMode(s) == OSD_POSITION_LIST)
            r.name_position = Current(s, kOsdsetNamePositionId);
    }
}

// The name goes with the display fields. A channel whose read failed shows
// an empty name: a name typed there goes too, an empty one would wipe the
// stored name and stays out.
int Save(settings_page&, int channel, const void* record, bool read) {
    const auto* r = static_cast<const channel_config*>(record);
    get_display_context(CurrentDisplayIndex);
    const bool name = read || r->camera_name[0] != '\0';
    const int parts = SIM_OSD_PART_DISPLAY | (name ? SIM_OSD_PART_NAME : 0);
    return channel_records().write_osd(channel, parts, r);
}

// The camera combo lists the names anew.
void Saved(settings_page& page) {
    // Filling the combo box again replaces its items, so the current channel has to be selected
    // afterwards.
    fill_channel_combo(page.page, kOsdsetChannelId, kChannelOsd);
    Select(State(page), kOsdsetChannelId, page.channel);
    RepaintView(State(page));
}

// A refused write: its box, then the view drawn again over it.
void Report(settings_page& page, int code) {
    report_result(page.page, kResults, code);
    RepaintView(State(page));
}

// Lets go of a box being dragged without placing it again, so it stays where the last step put it
// and the edits made so far remain.
void KeptChannel(settings_page& page) {
    osdset_state& s = State(page);
    s.time.dragging = s.name.dragging = false;
    RepaintView(s);
}

void osdset_on_date_check(osdset_state& s) {
    osdset_show_date_rows(s, Checked(s, kOsdsetShowDateId));
    settings_page_edited(s);
}

// Whatever the three check boxes report is an edit: the date's box also
// sets the rows that follow it.
void OnCommand(settings_page& page, intptr_t id, int code) {
    osdset_state& s = State(page);
    switch (id) {
        case kOsdsetNameId:
            if (code == EDIT_NOTE_TYPED) RepaintView(s);
            break;
        case kOsdsetShowWeekId:
            settings_page_edited(s);
            break;
        case kOsdsetShowDateId:
            osdset_on_date_check(s);
            break;
        case kOsdsetDateFormatId:
        case kOsdsetHourFormatId:
        case kOsdsetAttributeId:
            if (code != COMBO_NOTE_CHANGED) break;
            settings_page_edited(s);
            RepaintView(s);
            break;
        case kOsdsetTimePositionId:
        case kOsdsetNamePositionId:
            if (code == COMBO_NOTE_CHANGED) settings_page_edited(s);
            break;
        default:
            break;
    }
}

// ---- Dragging the boxes (client coordinates of the tab; a captured
// release comes as a screen point).

POINT PointOf(const osdset_state& s, WPARAM wParam, LPARAM lParam) {
    // The halves are read as signed numbers because a captured pointer can be left of or above the
    // origin: 0xFFFB has to become -5 and not 65531.
    int x = static_cast<int16_t>(LOWORD(lParam)), y = static_cast<int16_t>(HIWORD(lParam));
    if (wParam & KS_CAPTURED) ScreenToClient(s.page, &x, &y);
    return POINT{x, y};
}

// Takes hold of a box under the pointer inside its area.
bool Grab(osdset_state& s, osd_box& b, const RECT& area, POINT p) {
    if (!osd_point_in(area, p) || !osd_point_in(b.box, p)) return false;
    b.grab = POINT{p.x - b.box.left, p.y - b.box.top};
    b.dragging = true;
    Cursor(kCursorMove);
    // The capture keeps moves and the release coming to the page when the pointer leaves it during
    // the drag.
    SetCapture(s.page);
    return true;
}

void osdset_begin_drag(osdset_state& s, POINT p) {
    if (!osd_point_in(s.view, p)) {
        Cursor(kCursorArrow);
        return;
    }
    // The time box is tried first, so it wins where the two boxes overlap. One press takes hold of
    // one box at most.
    if (TimeDrag(s) && Grab(s, s.time, TimeArea(s), p)) return;
    if (NameDrag(s) && Grab(s, s.name, NameArea(s), p)) return;
    Cursor(kCursorArrow);
}

// Also runs for plain moves without a drag, where it just sets the arrow. The move cursor returns
// only when a held box can follow the pointer. Outside the view or the area the box stands still
// but remains held, and it follows again once the pointer is back.
void osdset_drag_step(osdset_state& s, POINT p) {
    if (!DragMode(s)) return;
    Cursor(kCursorArrow);
    if (!osd_point_in(s.view, p)) return;
    osd_box* b = nullptr;
    RECT area{};
    // A zero reference would make drag_osd_box do nothing; the branches below replace it together
    // with the box, so the box, area and reference always belong to the same OSD.
    osd_reference reference{};
    int chars = 0;
    if (TimeSupported(s) && s.time.dragging) {
        b = &s.time;
        area = TimeArea(s);
        reference = s.time_ref;
        chars = TimeChars(s);
    } else if (NameSupported(s) && s.name.dragging) {
        b = &s.name;
        area = NameArea(s);
        reference = s.name_ref;
        chars = osdset_stored_name_length(s);
    }
    if (!b || !osd_point_in(area, p)) return;
    Cursor(kCursorMove);
    drag_osd_box(*b, p, area, reference, chars);
    // Set before the repaint test, so that a step at odd coordinates, such as (31, 40), is still
    // drawn by osdset_on_idle.
    s.moved = true;
    // Every other step: the idle pass catches up with the rest.
    if (p.x % 2 == 0 && p.y % 2 == 0) RepaintView(s);
}

// Ends the drag wherever the pointer is released, without a look at the area. A press and release
// without a move is marked as an edit too, but collect_osd_position then finds no moved coordinate
// and leaves the stored position alone.
void osdset_end_drag(osdset_state& s) {
    if (!DragMode(s)) return;
    osd_box* b = TimeSupported(s) && s.time.dragging   ? &s.time
                 : NameSupported(s) && s.name.dragging ? &s.name
                                                       : nullptr;
    if (!b) return;
    RepaintView(s);
    b->dragging = false;
    // The capture is released only when this page is the one holding it.
    if (GetCapture() == s.page) ReleaseCapture();
    Cursor(kCursorArrow);
    settings_page_edited(s);
}

// Serves idle messages with a wParam of 0 or 1 and ignores later ones. The flag is cleared even
// when no box is held any more, so one move causes one catch-up repaint at most.
void osdset_on_idle(osdset_state& s, WPARAM wParam) {
    if (!DragMode(s) || wParam >= 2 || !s.moved) return;
    if (s.time.dragging || s.name.dragging) RepaintView(s);
    s.moved = false;
}

// Returns false for every message and leaves the result untouched; the handlers act on the side
// and claim no message for themselves.
bool OnMessage(settings_page& page, int message, WPARAM wParam, LPARAM lParam, LRESULT*) {
    osdset_state& s = State(page);
    switch (message) {
        case WMSG_LBUTTON_DOWN:
            osdset_begin_drag(s, PointOf(s, wParam, lParam));
            break;
        case WMSG_MOUSE_MOVE:
            osdset_drag_step(s, PointOf(s, wParam, lParam));
            break;
        case WMSG_LBUTTON_UP:
            osdset_end_drag(s);
            break;
        case WMSG_IDLE:
            osdset_on_idle(s, wParam);
            break;
        default:
            break;
    }
    return false;
}

// The boxes over the live view: the date in yellow, the name in red.
void Paint(settings_page& page, HDC dc) {
    osdset_state& s = State(page);
    const auto frame = [&](const osd_box& b, int colour) {
        RECT shown{};
        // The frame is cut to the view, and a box entirely outside it is not drawn. This affects
        // the drawing alone, as the box keeps its full size for dragging and collecting.
        if (!IntersectRect(&shown, &b.box, &s.view)) return;
        SetDCAttr(dc, DC_ATTR_PEN_COLOR, SysPixelIndex[colour]);
        Rectangle2(dc, shown.left, shown.top, shown.right, shown.bottom);
    };
    // In list mode there is no frame, since the box is placed and updated only for dragging.
    if (TimeSupported(s) && TimeDrag(s)) frame(s.time, SYSPIXEL_YELLOW);
    if (NameSupported(s) && NameDrag(s)) frame(s.name, SYSPIXEL_RED);
}

// The name takes 31 characters: its field keeps the terminator.
void Create(settings_page& page) {
    // Without this limit a typed name could be as long as the whole field and leave no room for
    // its end.
    SendDlgItemMessage(page.page, kOsdsetNameId, EDIT_LIMIT_TEXT, SIM_CAMERA_NAME_SIZE - 1, 0);
}

// The order of use is load, show, then collect and save after edits. record_size has to match the
// type that Record and Load cast to. The initialisers must follow the order in which settings_part
// declares its members, or the code does not compile.
const settings_part kPart{
    .record_size = sizeof(channel_config),
    .sheet_key = "tab_osdset",
    .tab_key = "tab_osdset_base",
    .rows = row_table_of(kOsdsetSection, kRows),
    .view_key = "viewpos",
    .view_frame_key = "viewbg",
    .channel_combo = kOsdsetChannelId,
    .channel_kind = kChannelOsd,
    .cache_slots = kChannelCacheSlots,
    .copy_mode = 1,
    .copy_fields = kDisplayFields,
    .copy_field_count = std::size(kDisplayFields),
    .make_state = make_settings_state<osdset_state>,
    .create = Create,
    .load = Load,
    .show = ShowChannel,
    .collect = osdset_collect,
    .save = Save,
    .results = kResults,
    .result_count = std::size(kResults),
    .report = Report,
    .on_command = OnCommand,
    .on_message = OnMessage,
    .paint = Paint,
    .channel_kept = KeptChannel,
    .saved = Saved,
};

} // namespace

// The page has no creation code of its own: settings_page_create is the entry, and everything
// particular to this page reaches it through kPart.
const page_descriptor osdset_page{
    .section = kOsdsetSection,
    .window_key = "win_osdset",
    .create = settings_page_create,
    .settings = &kPart,
};
