// The arming schedule tab of the linkage dialog: when the event source is
// armed, as up to eight time segments per day. The day combo picks the day
// the eight time fields show; Copy carries it to other days through the
// copy-to-days dialog; OK and Apply store the whole schedule into the
// source's record. Only the day being left is checked, at each day change,
// copy and store. The holiday row is never shown and goes back as it came.
#include <cstdio>
#include <cstring>

#include "app/common/copy_week.h"
#include "app/common/foot_buttons.h"
#include "app/common/labelled_controls.h"
#include "app/common/layout.h"
#include "app/common/message_box.h"
#include "app/common/schedule_times.h"
#include "app/common/time_segments.h"
#include "app/event/linkage_dialog.h"
#include "ov/control.h"
#include "ov/ctrl/button.h"
#include "ov/ctrl/combobox.h"
#include "ov/ctrl/static.h"
#include "ov/dialog.h"
#include "ov/message.h"
#include "ov/msgbox.h"
#include "ov/window.h"
#include "sim/device.h"

namespace {

constexpr intptr_t kDayComboId = 21536;
// With eight segments the time fields take 21537 to 21544, right up to the note's 21545, and the
// scene lists take 21552 to 21559. More segments would need these ids moved.
constexpr intptr_t kTimeId = 21537; // segment i: kTimeId + i
constexpr intptr_t kTimeNoteId = 21545;
constexpr intptr_t kSceneId = 21552; // segment i: kSceneId + i
constexpr int kSegments = SIM_ARMING_DAY_SEGMENTS;
constexpr int kWeekDays = SIM_ARMING_WEEK_DAYS;

constexpr DWORD kShown = WSTYLE_CHILD | WSTYLE_VISIBLE;
constexpr DWORD kComboStyle = kShown | COMBO_STYLE_NOTIFY | COMBO_MODE_DROPDOWN;
constexpr DWORD kTimeStyle = kShown | COMBO_STYLE_NOTIFY | COMBO_MODE_TIME;
constexpr DWORD kRowEnds = WEXSTYLE_CORNER_TOP_RIGHT | WEXSTYLE_CORNER_BOTTOM_RIGHT;
constexpr DWORD kNoteStyle = kShown;

constexpr control_row kOkCancel[] = {
    foot_button("sch_ok", DIALOG_ID_OK),
    foot_button("sch_cancel", DIALOG_ID_CANCEL),
};
constexpr control_row kCopyApply[] = {
    foot_button("sch_copy", kPageCopyId),
    foot_button("sch_apply", kPageApplyId, kFootButtonStyle | WSTYLE_DISABLED),
};

// The day names of the combo, Monday first.
constexpr const char* kDayKeys[kWeekDays] = {"mon", "tue", "wed", "thu", "fri", "sat", "sun"};

// The kinds that keep their schedule in parts.week and parts.holiday. VCA keeps it in
// parts.scene_rows; a kind in neither group loads zeros and stores nothing.
bool UsesWeekParts(int kind) {
    return kind == kLinkageTamper || kind == kLinkageMotion || kind == kLinkageVideoLoss ||
           kind == kLinkageAlarmIn || kind == kLinkageAlarmOut || kind == kLinkageDiagnosis;
}

// Decides whether the scene lists are created, filled, read and stored. Building, showing and
// collecting each ask again, so the kind and parts must not change while the dialog is open.
bool SceneMode(const linkage_dialog_state& s) {
    return s.kind == kLinkageVca && s.parts.scene_mode && s.parts.scene_rows;
}

// Turns a missing control into HWND_INVALID, the one value callers test for before sending
// messages.
HWND Item(HWND tab, intptr_t id) {
    const HWND h = GetDlgItem(tab, id);
    return IsWindow(h) ? h : HWND_INVALID;
}

// The source's schedule into the working copy.
void handleset_load_schedule(linkage_dialog_state& s) {
    // Days the source does not provide then show as zeros, and the scene bytes of the week kinds
    // stay 0.
    std::memset(s.schedule, 0, sizeof s.schedule);
    s.schedule_day = 0;
    if (UsesWeekParts(s.kind)) {
        // The pointer test sits in the loop condition, so a missing week skips the loop and leaves
        // the zeros. The holiday loop below works the same way.
        for (int d = 0; d < kWeekDays && s.parts.week; ++d)
            for (int i = 0; i < kSegments; ++i)
                s.schedule[d][i].time = s.parts.week[d][i];
        for (int i = 0; i < kSegments && s.parts.holiday; ++i)
            s.schedule[kArmingHolidayRow][i].time = s.parts.holiday->segments[i];
    } else if (s.kind == kLinkageVca && s.parts.scene_rows) {
        // Copies all rows with their scene bytes in one go, which relies on scene_rows having the
        // same element type and row layout as the working schedule.
        std::memcpy(s.schedule, s.parts.scene_rows, sizeof s.schedule);
    }
}

// The working copy back into the source; in plain mode a VCA kind's scene
// bytes stay as they were.
void handleset_store_schedule(linkage_dialog_state& s) {
    if (UsesWeekParts(s.kind)) {
        // A missing part is skipped just as it was on loading, so week and holiday can each be
        // absent on their own.
        for (int d = 0; d < kWeekDays && s.parts.week; ++d)
            for (int i = 0; i < kSegments; ++i)
                s.parts.week[d][i] = s.schedule[d][i].time;
        for (int i = 0; i < kSegments && s.parts.holiday; ++i)
            s.parts.holiday->segments[i] = s.schedule[kArmingHolidayRow][i].time;
    } else if (s.kind == kLinkageVca && s.parts.scene_rows) {
        for (int d = 0; d < kArmingRows; ++d)
            for (int i = 0; i < kSegments; ++i) {
                // Written field by field rather than as a block, so the time can go back without
                // touching the scene byte beside it.
                s.parts.scene_rows[d][i].time = s.schedule[d][i].time;
                if (SceneMode(s)) s.parts.scene_rows[d][i].scene = s.schedule[d][i].scene;
            }
    }
}

// Each control is placed by its layout record; where a record is missing the control is simply not
// created, which is why later steps look controls up through Item.
void handleset_build_schedule_tab(HWND tab, const linkage_dialog_state& s) {
    create_rows(tab, row_table_of(kLinkageSection, kOkCancel));
    const bool scenes = SceneMode(s);
    if (const ControlResource* r = layout_record(kLinkageSection, "week")) {
        create_labelled_control(COMBOBOX_CLASS_NAME, r->caption, kComboStyle, kRowEnds, kDayComboId,
                                r->x, r->y, r->w, r->h, tab, 0);
    }
    const ControlResource* scene1 = layout_record(kLinkageSection, "scene1");
    // The scene list shares the row with its time field, which gives up that width: a field 300
    // wide beside an 80 wide scene list becomes 220. Without scenes the field keeps its full
    // width.
    const int sceneWidth = scenes && scene1 ? scene1->w : 0;
    const DWORD arrows = g_dev_ability && g_dev_ability->ui_variant ? COMBO_STYLE_ARROWS_SIDES : 0;
    for (int i = 0; i < kSegments; ++i) {
        char key[16];
        std::snprintf(key, sizeof key, "time%d", i + 1);
        DWORD ex = 0;
        // The outer corners go to whatever ends the row. Without scenes the time fields are
        // rightmost and round the right corners; with scenes they round the left ones and the
        // scene lists take the right.
        if (i == 0) ex = scenes ? WEXSTYLE_CORNER_TOP_LEFT : WEXSTYLE_CORNER_TOP_RIGHT;
        if (i == kSegments - 1)
            ex = scenes ? WEXSTYLE_CORNER_BOTTOM_LEFT : WEXSTYLE_CORNER_BOTTOM_RIGHT;
        if (const ControlResource* r = layout_record(kLinkageSection, key))
            create_labelled_control(COMBOBOX_CLASS_NAME, r->caption, kTimeStyle | arrows, ex,
                                    kTimeId + i, r->x, r->y, r->w - sceneWidth, r->h, tab, 0);
        if (!scenes) continue;
        std::snprintf(key, sizeof key, "scene%d", i + 1);
        DWORD sceneEx = 0;
        if (i == 0) sceneEx = WEXSTYLE_CORNER_TOP_RIGHT;
        if (i == kSegments - 1) sceneEx = WEXSTYLE_CORNER_BOTTOM_RIGHT;
        // Created without a caption, as the label of the time field already names the row.
        if (const ControlResource* r = layout_record(kLinkageSection, key))
            CreateWindowEx(COMBOBOX_CLASS_NAME, "", kComboStyle, sceneEx, kSceneId + i, r->x, r->y,
                           r->w, r->h, tab, 0);
    }
    if (s.kind == kLinkageDiagnosis)
        if (const ControlResource* r = layout_record(kLinkageSection, "time_note"))
            CreateWindowEx(STATIC_CLASS_NAME, r->caption, kNoteStyle, WEXSTYLE_TRANSPARENT,
                           kTimeNoteId, r->x, r->y, r->w, r->h, tab, 0);
    create_rows(tab, row_table_of(kLinkageSection, kCopyApply));
}

// Overwrites the fields without reading them, so edits are lost unless handleset_collect_day ran
// before. The day must be a valid row of the schedule.
void ShowDay(HWND tab, const linkage_dialog_state& s, int day) {
    for (int i = 0; i < kSegments; ++i) {
        const arming_segment& t = s.schedule[day][i].time;
        show_segment_times(tab, kTimeId + i,
                           {t.start_hour, t.start_minute, t.end_hour, t.end_minute});
        if (SceneMode(s))
            SendDlgItemMessage(tab, kSceneId + i, COMBO_SET_CUR_INDEX, s.schedule[day][i].scene, 0);
    }
}

void handleset_init_schedule_tab(HWND tab, linkage_dialog_state& s) {
    const HWND days = Item(tab, kDayComboId);
    if (days != HWND_INVALID) {
        SendMessage(days, COMBO_RESET_ITEMS, 0, 0);
        // The days are added in row order, Monday at 0, so the combo's index serves directly as
        // the row number.
        for (int d = 0; d < kWeekDays; ++d)
            if (const ControlResource* r = layout_record("commons", kDayKeys[d]))
                SendMessage(days, COMBO_ADD_STRING, static_cast<WPARAM>(d),
                            reinterpret_cast<LPARAM>(r->caption));
        SendMessage(days, COMBO_SET_CUR_INDEX, 0, 0);
    }
    s.schedule_day = 0;
    const ControlResource* scene1 = layout_record(kLinkageSection, "scene1");
    for (int i = 0; i < kSegments; ++i) {
        init_segment_time_fields(tab, kTimeId + i);
        if (!SceneMode(s)) continue;
        const HWND scenes = Item(tab, kSceneId + i);
        if (scenes == HWND_INVALID) continue;
        // The item's index is the stored scene value and its text is one higher: with a
        // scene_count of 4 the items end in 1 to 4 at indexes 0 to 3, and a scene byte of 2 shows
        // the item ending in 3.
        for (int n = 1; n <= s.parts.scene_count; ++n) {
            char text[96];
            std::snprintf(text, sizeof text, "%s %d", scene1 ? scene1->caption : "", n);
            SendMessage(scenes, COMBO_ADD_STRING, static_cast<WPARAM>(n - 1),
                        reinterpret_cast<LPARAM>(text));
        }
    }
    // Comes last because ShowDay selects scenes by index, which needs the lists filled above.
    ShowDay(tab, s, 0);
}

// Keeps the low eight bits; hours and minutes fit, while -1 would become 255.
uint8_t Byte(int value) {
    return static_cast<uint8_t>(value);
}

// The fields of the day shown into its row (even when they fail the check),
// then the check of that day.
int handleset_collect_day(HWND tab, linkage_dialog_state& s) {
    int starts[kSegments], ends[kSegments];
    for (int i = 0; i < kSegments; ++i) {
        const segment_times t = read_segment_times(tab, kTimeId + i);
        // The row is schedule_day, not the combo's choice: during a day change the combo already
        // shows the new day while the fields still hold the old one.
        arming_scene_segment& seg = s.schedule[s.schedule_day][i];
        seg.time = {Byte(t.start_hour), Byte(t.start_minute), Byte(t.end_hour), Byte(t.end_minute)};
        if (SceneMode(s)) {
            // A scene the list cannot show (nothing chosen) stays as read.
            const HWND scenes = Item(tab, kSceneId + i);
            const int scene =
                scenes == HWND_INVALID
                    ? -1
                    : static_cast<int>(SendMessage(scenes, COMBO_GET_CUR_INDEX, 0, 0));
            if (scene >= 0) seg.scene = Byte(scene);
        }
        // The check takes all starts and ends of the day together, since an overlap can only be
        // seen between segments.
        starts[i] = t.start();
        ends[i] = t.end();
    }
    return check_time_segments(kSegments, starts, ends);
}

// The box of a failed check; true when the day passed.
bool Passed(HWND tab, int result) {
    // Reversed and overlapping times have a message each. Callers stop on false, so the source is
    // not written, although the working row already holds the rejected times.
    if (result == kSegmentsReversed)
        show_msg_box(tab, kLinkageSection, "settimefailed", MSGBOX_ICON_INFO);
    else if (result == kSegmentsOverlap)
        show_msg_box(tab, kLinkageSection, "settimeerr", MSGBOX_ICON_INFO);
    return result == kSegmentsValid;
}

void EnableApply(HWND tab) {
    SendDlgItemMessage(tab, kPageApplyId, WMSG_ENABLE, 1, 0);
}

void handleset_on_day_change(HWND tab, linkage_dialog_state& s) {
    const int day =
        static_cast<int>(SendDlgItemMessage(tab, kDayComboId, COMBO_GET_CUR_INDEX, 0, 0));
    // Picking the day already shown skips the check and the reload and only enables Apply.
    if (day >= 0 && day < kWeekDays && day != s.schedule_day) {
        // Going from Monday to Wednesday, the fields are saved to row 0 and checked; only when
        // they pass does schedule_day become 2 and row 2 get shown.
        if (!Passed(tab, handleset_collect_day(tab, s))) {
            // Puts the combo back on the old day, so it matches the fields, which still show the
            // rejected times.
            SendDlgItemMessage(tab, kDayComboId, COMBO_SET_CUR_INDEX,
                               static_cast<WPARAM>(s.schedule_day), 0);
            return;
        }
        s.schedule_day = day;
        ShowDay(tab, s, day);
    }
    EnableApply(tab);
}

void handleset_copy_day(HWND tab, linkage_dialog_state& s) {
    copyweek_create(tab, s.schedule_day);
    // With both result words 0 nothing is copied, and the fields are neither read nor checked.
    if (copyweek_result[0] == 0 && copyweek_result[1] == 0) {
        EnableApply(tab);
        return;
    }
    // The fields must reach the working row before the copy, or the other days would get the
    // values from before the latest edits.
    if (!Passed(tab, handleset_collect_day(tab, s))) return;
    // Whole rows are copied, scene bytes included. The day shown is left out because memcpy does
    // not allow its source and target to overlap.
    for (int d = 0; d < kArmingRows; ++d)
        if (copyweek_chosen(d) && d != s.schedule_day)
            std::memcpy(s.schedule[d], s.schedule[s.schedule_day], sizeof s.schedule[d]);
    EnableApply(tab);
}

// Apply: the day shown checked, then the whole schedule stored and Apply
// disabled.
void handleset_apply_schedule(HWND tab, linkage_dialog_state& s) {
    if (!Passed(tab, handleset_collect_day(tab, s))) return;
    handleset_store_schedule(s);
    // The result can be ignored: linkage_tab_stored returns true only for OK, so the tab still
    // exists.
    linkage_tab_stored(tab, kPageApplyId);
}

// OK: the same, then the dialog closes (true: the tab is gone).
bool handleset_ok_schedule(HWND tab, linkage_dialog_state& s) {
    // False here means the dialog stays open with the entered times still in the fields, so they
    // can be corrected.
    if (!Passed(tab, handleset_collect_day(tab, s))) return false;
    handleset_store_schedule(s);
    return linkage_tab_stored(tab, DIALOG_ID_OK);
}

} // namespace

extern "C" LRESULT handleset_schedule_proc(HWND tab, int message, WPARAM wParam, LPARAM lParam) {
    linkage_dialog_state* s = linkage_state_of(tab);
    if (!s) return linkage_tab_tail(tab, message, wParam, lParam);
    switch (message) {
        case WMSG_INIT_PAGE:
            // The order matters: the schedule is loaded first, then the controls are created, and
            // the last step fills them and shows Monday from the loaded rows.
            handleset_load_schedule(*s);
            handleset_build_schedule_tab(tab, *s);
            handleset_init_schedule_tab(tab, *s);
            break;
        case WMSG_COMMAND: {
            const intptr_t id = LOWORD(wParam);
            const int code = HIWORD(wParam);
            if (id == DIALOG_ID_OK) {
                // True means the dialog has closed, so the procedure returns without passing the
                // message on for a tab that is gone.
                if (handleset_ok_schedule(tab, *s)) return 0;
            } else if (id == kPageApplyId) {
                handleset_apply_schedule(tab, *s);
            } else if (id == kPageCopyId) {
                handleset_copy_day(tab, *s);
            } else if (id == kDayComboId && code == COMBO_NOTE_CHANGED) {
                handleset_on_day_change(tab, *s);
            } else if (id >= kTimeId && id < kTimeId + kSegments && code == COMBO_NOTE_CHANGED) {
                // Only the field that changed is adjusted. The edit stays in the control until
                // handleset_collect_day reads it at the next day change, copy or store.
                limit_time_range_minutes(tab, id);
                EnableApply(tab);
            }
            break;
        }
        default:
            break;
    }
    return linkage_tab_tail(tab, message, wParam, lParam);
}
