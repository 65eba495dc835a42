/*
 * Runs the motion settings tab as a set of callbacks gathered in kPart. A load fills the page's
 * record, then motionset_show_ability turns the channel's ability into s.space, and that value
 * routes mouse, paint and button calls to the grid editor or the area editor. Grid edits go
 * straight into the record, while areas are kept in tab pixels and reach it only through
 * motionset_collect, so that has to run before motionset_save.
 */
#include "app/event/motion_page.h"

#include <cstring>

#include "app/common/channel_names.h"
#include "app/common/control_rows.h"
#include "app/common/foot_buttons.h"
#include "app/common/labelled_controls.h"
#include "app/common/layout.h"
#include "app/common/linkage_parts.h"
#include "app/core/event_hooks.h"
#include "app/core/display_state.h"
#include "app/core/login.h"
#include "app/event/event_sources.h"
#include "app/event/motion_state.h"
#include "base/display_model.h"
#include "ov/control.h"
#include "ov/ctrl/button.h"
#include "ov/ctrl/combobox.h"
#include "ov/ctrl/trackbar.h"
#include "ov/input.h"
#include "ov/message.h"
#include "ov/paint.h"
#include "ov/window.h"

namespace {

constexpr DWORD kShown = WSTYLE_CHILD | WSTYLE_VISIBLE;
constexpr DWORD kScaled = WEXSTYLE_SCALE_X | WEXSTYLE_SCALE_W;
constexpr DWORD kTop = WEXSTYLE_CORNER_TOP_LEFT | WEXSTYLE_CORNER_TOP_RIGHT;
constexpr DWORD kBottom = WEXSTYLE_CORNER_BOTTOM_LEFT | WEXSTYLE_CORNER_BOTTOM_RIGHT;
constexpr DWORD kComboStyle = kShown | COMBO_STYLE_NOTIFY | COMBO_MODE_DROPDOWN;
constexpr DWORD kCheckStyle = kShown | BUTTON_STYLE_EDIT_FRAME | BUTTON_TYPE_AUTO_CHECKBOX;
constexpr DWORD kPictureStyle =
    kShown | BUTTON_STYLE_EDIT_FRAME | BUTTON_SUB_IMAGE_LEFT | BUTTON_TYPE_IMAGE;
constexpr DWORD kTrackStyle =
    kShown | TRACKBAR_STYLE_FRAMED | TRACKBAR_STYLE_TICKS | TRACKBAR_STYLE_NOTIFY;
constexpr DWORD kButtonStyle = kShown | BUTTON_STYLE_AUTOSIZE;
// The area buttons show only in the area mode.
constexpr DWORD kAreaButtonStyle = WSTYLE_CHILD | BUTTON_STYLE_AUTOSIZE;
// A zone button shows its area's colour left of its caption.
constexpr DWORD kZoneStyle =
    WSTYLE_CHILD | BUTTON_STYLE_AUTOSIZE | BUTTON_LAYOUT_IMAGE_LEFT | BUTTON_TYPE_BITMAP_PUSH;
constexpr int kSensitivityMax = 5;
constexpr uint8_t kNoSensitivity = 255;
constexpr int kNtscStandard = 1;
// The channels the page offers: those of the motion settings.
constexpr int kMotionChannelKind = 4;

constexpr control_row Labelled(const char* key, const char* cls, intptr_t id, DWORD style, DWORD ex,
                               row_binding bind = {}) {
    control_row r{key, cls, id, style, ex, true};
    r.bind = bind;
    return r;
}

constexpr control_row Plain(const char* key, intptr_t id, DWORD style) {
    return control_row{key, BUTTON_CLASS_NAME, id, style, kScaled};
}

// The enable row is bound to its record field. The sensitivity row has no binding:
// motionset_show_ability and motionset_collect move its value by hand, and only when the mode is
// not 0. The zone ids must be consecutive, since a zone is found by its distance from
// kMotionZone1Id.
const control_row kRows[] = {
    settings_apply_button("base_apply"),
    settings_exit_button("base_close"),
    Labelled("camsel", COMBOBOX_CLASS_NAME, kMotionChannelId, kComboStyle,
             COMBO_EX_FILTER | kScaled | kTop | kBottom),
    Labelled("motionen", BUTTON_CLASS_NAME, kMotionEnableId, kCheckStyle, kScaled | kTop,
             ROW_FIELD(motion_page_record, config.enable, row_value::check)),
    Labelled("handle", BUTTON_CLASS_NAME, kMotionLinkageId, kPictureStyle, kScaled),
    Labelled("sens", TRACKBAR_CLASS_NAME, kMotionSensitivityId, kTrackStyle, kScaled | kBottom),
    Plain("fullscr", kMotionSelectAllId, kButtonStyle),
    Plain("clearall", kMotionClearId, kButtonStyle),
    Plain("clearzone1", kMotionZone1Id, kZoneStyle),
    Plain("clearzone2", kMotionZone1Id + 1, kZoneStyle),
    Plain("clearzone3", kMotionZone1Id + 2, kZoneStyle),
    Plain("clearzone4", kMotionZone1Id + 3, kZoneStyle),
    Plain("clearallarea", kMotionClearAreasId, kAreaButtonStyle),
    foot_button("base_copy", kPageCopyId, kFootButtonStyle, kFootScaleExStyle),
};

const char* const kZonePictures[kMotionAreas] = {"yellow_bmp", "green_bmp", "blue_bmp",
                                                 "magenta_bmp"};

// Copy carries the region, sensitivity, enable, linkage and schedule, and
// the holiday row; each target keeps its own trigger channels and the rest
// of its record.
constexpr record_bytes kDetectionFields[] = {
    {offsetof(motion_page_record, config.area),
     offsetof(motion_record, triggers) - offsetof(motion_record, area)},
    {offsetof(motion_page_record, holiday), sizeof(holiday_arming_day)},
};

// The cast holds only because MakeState, the part's make_state, creates a motion_state for the
// page; a page of another part must not be passed in.
motion_state& State(settings_page& page) {
    return static_cast<motion_state&>(page);
}

// Neither mode holds when grid is off and areas is 0; presses, moves and the area buttons then do
// nothing.
bool AreaMode(const motion_state& s) {
    return !s.space.grid && s.space.areas > 0;
}

void Show(motion_state& s, intptr_t id, bool shown) {
    ShowWindow(s.item(id), shown ? SW_SHOW : SW_HIDE);
}

// The buttons of the channel's mode; the others hidden.
void motionset_show_mode_controls(motion_state& s) {
    // Hiding first makes the result independent of the last channel's mode. The loop covers ids
    // 19252 to 19258, so the select-all, clear, clear-areas and zone ids have to stay one unbroken
    // block.
    for (intptr_t id = kMotionSelectAllId; id < kMotionZone1Id + kMotionAreas; ++id)
        Show(s, id, false);
    if (s.space.grid) {
        Show(s, kMotionSelectAllId, true);
        Show(s, kMotionClearId, true);
        return;
    }
    Show(s, kMotionClearAreasId, s.space.areas > 0);
    for (int i = 0; i < s.space.areas; ++i)
        Show(s, kMotionZone1Id + i, true);
}

// The group of the enable, linkage and sensitivity rows rounds its foot on
// its last shown row: the linkage row when the channel has no sensitivity.
void RoundGroupFoot(HWND page, bool sensitivity) {
    const HWND rows[] = {GetDlgItem(page, kMotionLinkageId + kLabelIdOffset),
                         GetDlgItem(page, kMotionLinkageId)};
    const DWORD corners[] = {WEXSTYLE_CORNER_BOTTOM_LEFT, WEXSTYLE_CORNER_BOTTOM_RIGHT};
    for (int i = 0; i < 2; ++i) {
        if (!IsWindow(rows[i])) continue;
        // The corners are taken off as well as put on, because the same windows serve the next
        // channel, which may have a sensitivity row again.
        if (sensitivity)
            ExcludeWindowExStyle(rows[i], corners[i]);
        else
            IncludeWindowExStyle(rows[i], corners[i]);
        InvalidateRect(rows[i], nullptr, TRUE);
    }
}

// What the channel offers: its mode, the sensitivity (mode 0: none) and
// the region's editor.
void motionset_show_ability(settings_page& page) {
    // Also serves as the part's first_load_failed, so it must not count on a successful load.
    // s.space is settled before anything else, since the rows, the buttons and the choice of
    // editor below depend on it.
    motion_state& s = State(page);
    motion_ability ability{};
    get_display_context(CurrentDisplayIndex);
    event_settings().read_motion_ability(s.channel, &ability);
    s.space = motion_space_of(ability, is_video_standard(kNtscStandard) != 0);
    const HWND sens = s.item(kMotionSensitivityId);
    SendMessage(sens, TRACKBAR_SET_RANGE, 0, kSensitivityMax);
    if (s.space.mode != 0)
        SendMessage(sens, TRACKBAR_SET_POS, motion_record_of(s).config.sensitivity, 0);
    show_labelled_control(s.page, kMotionSensitivityId, s.space.mode != 0 ? SW_SHOW : SW_HIDE);
    RoundGroupFoot(s.page, s.space.mode != 0);
    motionset_show_mode_controls(s);
    if (s.space.grid) {
        // A drag begun on the previous channel must not be applied to this channel's cells.
        motion_stop_drag(s);
        motion_repaint_view(s);
    } else {
        motionset_layout_areas(s, 0);
    }
}

// Reads into a reply of its own and copies it over only on success, so a refused read leaves the
// caller's record untouched and hands its code back. record must have room for a
// motion_page_record, which kPart.record_size provides.
int motionset_load(settings_page&, int channel, void* record) {
    auto& r = *static_cast<motion_page_record*>(record);
    motion_record_reply reply{};
    get_display_context(CurrentDisplayIndex);
    if (const int code = event_settings().read_motion(channel, &reply); code != 0) return code;
    r.config = reply.record;
    event_settings().read_motion_holiday(channel, &r.holiday);
    return 0;
}

// Brings into the record what the controls and the area editor still hold. With mode 0 the
// sensitivity stays as loaded. In the grid mode the region needs no gathering, because
// motion_grid_apply works on the record itself.
void motionset_collect(settings_page& page) {
    motion_state& s = State(page);
    motion_record& r = motion_record_of(s).config;
    if (s.space.mode != 0) {
        const HWND sens = s.item(kMotionSensitivityId);
        // Without the trackbar the record gets 255, a value outside the control's 0 to 5, instead
        // of the answer to a message sent to no window.
        r.sensitivity = sens == HWND_INVALID
                            ? kNoSensitivity
                            : static_cast<uint8_t>(SendMessage(sens, TRACKBAR_GET_POS, 0, 0));
    }
    if (AreaMode(s)) motion_collect_areas(s);
}

// A recorder with capture settings takes one more part of the record. Every
// write is made; the first refusal is the save's answer.
int motionset_save(settings_page&, int channel, const void* record, bool) {
    const auto& r = *static_cast<const motion_page_record*>(record);
    get_display_context(CurrentDisplayIndex);
    // The braces run the two writes in order, and codes[2] stays 0, which counts as success, when
    // there are no capture settings. For codes of 0, 7 and 9 the answer is 7.
    int codes[3] = {event_settings().write_motion(channel, &r.config),
                    event_settings().write_motion_holiday(channel, &r.holiday), 0};
    if (g_dev_ability && (g_dev_ability->features1 & SIM_FEATURE_PICTURES))
        codes[2] = event_settings().write_motion_capture(channel, &r.config);
    for (const int code : codes)
        if (code != 0) return code;
    return 0;
}

void Saved(settings_page& page) {
    motion_state& s = State(page);
    if (s.space.grid) {
        motion_stop_drag(s);
        motion_repaint_view(s);
    } else {
        motionset_layout_areas(s, 0);
    }
}

void Kept(settings_page& page) {
    motion_stop_drag(State(page));
    motion_repaint_view(State(page));
}

// Hands the dialog pointers into the page's own record, so whatever it writes through them is
// already in place on return. That record must stay where it is while the dialog is open.
void motionset_open_linkage(motion_state& s) {
    auto& r = motion_record_of(s);
    linkage_parts parts;
    parts.linkage = &r.config.linkage;
    parts.triggers = &r.config.triggers;
    parts.week = r.config.schedule;
    parts.holiday = &r.holiday;
    const HWND frame = s.frame();
    // The frame takes no input while the dialog runs. It is tested again afterwards, since it may
    // have gone in the meantime.
    if (IsWindow(frame)) EnableWindow(frame, FALSE);
    area_event().open_linkage(s.page, kLinkageMotion, parts);
    if (IsWindow(frame)) EnableWindow(frame, TRUE);
    settings_page_edited(s);
    motion_repaint_view(s);
}

// A dragged thumb counts once released; a key moves it at once.
void motionset_on_sens_change(motion_state& s, int code) {
    if (code != TRACKBAR_NOTE_RELEASED && code != TRACKBAR_NOTE_STEPPED) return;
    motion_record_of(s).config.sensitivity =
        static_cast<uint8_t>(SendMessage(s.item(kMotionSensitivityId), TRACKBAR_GET_POS, 0, 0));
    settings_page_edited(s);
}

void OnCommand(settings_page& page, intptr_t id, int code) {
    motion_state& s = State(page);
    // Handled ahead of the click test below, because the trackbar sends codes of its own, which
    // that test would throw away.
    if (id == kMotionSensitivityId) {
        motionset_on_sens_change(s, code);
        return;
    }
    if (code != BUTTON_NOTE_CLICKED) return;
    if (id == kMotionLinkageId) {
        motionset_open_linkage(s);
    } else if (id == kMotionSelectAllId) {
        if (s.space.grid) motionset_grid_select_all(s);
    } else if (id == kMotionClearId) {
        if (s.space.grid) motionset_grid_clear_all(s);
    } else if (id == kMotionClearAreasId) {
        if (AreaMode(s)) motionset_clear_all_areas(s);
    } else if (id >= kMotionZone1Id && id < kMotionZone1Id + kMotionAreas) {
        // The area editor numbers zones from 1: id 19257 gives 2 + 1, zone 3.
        if (AreaMode(s)) motionset_toggle_zone(s, static_cast<int>(id - kMotionZone1Id) + 1);
    }
}

// Client coordinates of the tab; a captured release comes as a screen point.
POINT PointOf(const motion_state& s, WPARAM wParam, LPARAM lParam) {
    // The halves are signed: a pointer five pixels left of the origin arrives as 0xFFFB and has to
    // become -5, not 65531.
    int x = static_cast<int16_t>(LOWORD(lParam)), y = static_cast<int16_t>(HIWORD(lParam));
    if (wParam & KS_CAPTURED) ScreenToClient(s.page, &x, &y);
    return POINT{x, y};
}

bool ComboDropped(const motion_state& s) {
    const HWND combo = s.item(kMotionChannelId);
    return combo != HWND_INVALID && SendMessage(combo, COMBO_IS_CURSOR_INSIDE, 0, 0) == 1;
}

bool OnMessage(settings_page& page, int message, WPARAM wParam, LPARAM lParam, LRESULT*) {
    motion_state& s = State(page);
    switch (message) {
        case WMSG_LBUTTON_DOWN:
            if (ComboDropped(s)) break;
            if (s.space.grid)
                motionset_grid_begin_drag(s, PointOf(s, wParam, lParam));
            else if (AreaMode(s))
                motionset_area_hit_test(s, PointOf(s, wParam, lParam));
            break;
        case WMSG_MOUSE_MOVE:
            if (s.space.grid)
                motionset_grid_drag(s, PointOf(s, wParam, lParam));
            else if (AreaMode(s))
                motionset_area_mouse_move(s, PointOf(s, wParam, lParam));
            break;
        case WMSG_LBUTTON_UP:
            // No position or combo test here: a drag has to end wherever the button comes up, and
            // motionset_grid_end_drag returns at once when none was begun.
            if (s.space.grid)
                motionset_grid_end_drag(s);
            else if (AreaMode(s))
                motionset_area_end_drag(s);
            break;
        case WMSG_IDLE:
            // Catches up on a repaint that motionset_grid_drag left out at an odd coordinate. Idle
            // messages with a wParam of 2 or more are passed over.
            if (wParam < 2) motionset_on_idle(s);
            break;
        default:
            break;
    }
    return false;
}

void Paint(settings_page& page, HDC dc) {
    motion_state& s = State(page);
    if (s.space.grid)
        motionset_paint_grid(s, dc);
    else
        motionset_paint_areas(s, dc);
}

// The pictures of the linkage button and the zone buttons.
uintptr_t RowData(HWND tab, const control_row& row) {
    // Gives out addresses inside the page's state, not copies, so the pictures must stay there as
    // long as the buttons use them. A tab without a page gets 0, as does a row without a picture.
    settings_page* page = settings_page_of(tab);
    if (!page) return 0;
    motion_state& s = State(*page);
    if (row.id == kMotionLinkageId) return reinterpret_cast<uintptr_t>(&s.pictures.picture);
    if (row.id >= kMotionZone1Id && row.id < kMotionZone1Id + kMotionAreas)
        return reinterpret_cast<uintptr_t>(&s.zone_pictures[row.id - kMotionZone1Id]);
    return 0;
}

void Create(settings_page& page) {
    motion_state& s = State(page);
    set_linkage_button_pictures(s.item(kMotionLinkageId), &s.pictures);
    SendMessage(s.item(kMotionSensitivityId), TRACKBAR_SET_RANGE, 0, kSensitivityMax);
    // Nothing of a mode until a channel says which.
    s.space = motion_space{};
    // Set outright so that, whatever a fresh motion_space holds, no press can start the grid
    // editor before an ability has been read.
    s.space.grid = false;
    motionset_show_mode_controls(s);
    show_labelled_control(s.page, kMotionSensitivityId, SW_HIDE);
}

settings_page* MakeState() {
    auto* s = new motion_state();
    load_linkage_button_pictures(kMotionSection, &s->pictures);
    for (int i = 0; i < kMotionAreas; ++i)
        layout_bitmap(kMotionSection, kZonePictures[i], &s->zone_pictures[i]);
    return s;
}

// A box over the page wiped its grid.
void AfterBox(HWND window) {
    settings_page* page = settings_page_of(window);
    if (page && State(*page).space.grid)
        motionset_reload_grid(page->page, &motion_record_of(*page).config);
}

const settings_part kPart{
    .record_size = sizeof(motion_page_record),
    .sheet_key = "tab_motionset",
    .tab_key = "tab_motionset_base",
    .rows = row_table_of(kMotionSection, kRows),
    .row_data = RowData,
    .view_key = "viewpos",
    .view_frame_key = "viewbg",
    .channel_combo = kMotionChannelId,
    .channel_kind = kMotionChannelKind,
    .cache_slots = kChannelCacheSlots,
    .copy_mode = 1,
    .copy_fields = kDetectionFields,
    .copy_field_count = std::size(kDetectionFields),
    .make_state = MakeState,
    .create = Create,
    .load = motionset_load,
    .show = motionset_show_ability,
    .collect = motionset_collect,
    .save = motionset_save,
    .on_command = OnCommand,
    .on_message = OnMessage,
    .paint = Paint,
    .channel_kept = Kept,
    .first_load_failed = motionset_show_ability,
    .saved = Saved,
};

} // namespace

motion_state& motion_state_of(settings_page& page) {
    return State(page);
}

motion_page_record& motion_record_of(settings_page& page) {
    return page.record_as<motion_page_record>();
}

void motion_repaint_view(motion_state& s) {
    InvalidateRect(s.page, &s.view, FALSE);
}

// With dragging cleared, a later move or release finds no drag to carry on. The capture is given
// up only when this tab holds it, so another window's capture is left alone.
void motion_stop_drag(motion_state& s) {
    s.dragging = false;
    s.drag = RECT{0, 0, 0, 0};
    if (GetCapture() == s.page) ReleaseCapture();
}

const page_descriptor motionset_page{
    .section = kMotionSection,
    .window_key = "win_motionset",
    .create = settings_page_create,
    .after_box = AfterBox,
    .settings = &kPart,
};

// Takes only the area from a foreign record, so the page's other unsaved edits stay, and does not
// mark the page as edited. A tab without a page or a null record changes nothing; the answer is 0
// in each case.
extern "C" int motionset_reload_grid(HWND tab, const motion_record* record) {
    settings_page* page = settings_page_of(tab);
    if (!page || !record) return 0;
    motion_state& s = State(*page);
    if (record != &motion_record_of(s).config) motion_record_of(s).config.area = record->area;
    motion_stop_drag(s);
    motion_repaint_view(s);
    return 0;
}
