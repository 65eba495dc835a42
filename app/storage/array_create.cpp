// The RAID page's two ways to make an array: the create dialog (name, level,
// initialisation type and the member disks, with the capacity they would
// give) and the one-touch dialog (a name; the adapter chooses the rest while
// the progress window runs the set-up).
#include <cstdio>
#include <cstring>

#include "app/common/captions.h"
#include "app/common/control_rows.h"
#include "app/common/dialog_background.h"
#include "app/common/disks.h"
#include "app/common/foot_buttons.h"
#include "app/common/message_box.h"
#include "app/common/modal_dialog.h"
#include "app/common/option_tables.h"
#include "app/common/raid_errors.h"
#include "app/common/window_state.h"
#include "app/common/window_tail.h"
#include "app/storage/raid.h"
#include "app/storage/raid_device.h"
#include "app/storage/raid_disk_boxes.h"
#include "base/display_model.h"
#include "ov/control.h"
#include "ov/ctrl/combobox.h"
#include "ov/ctrl/edit.h"
#include "ov/ctrl/static.h"
#include "ov/dialog.h"
#include "ov/message.h"
#include "ov/msgbox.h"
#include "ov/window.h"

// The name typed in the one-touch dialog. It is a global because array_onetouching_create receives
// only the dialog; OneTouch fills it before making that call.
char raid_onetouch_name[kOneTouchNameSize] = {};

namespace {

constexpr const char* kCreateSection = "array_create";
constexpr const char* kOneTouchSection = "array_onetouch";

constexpr intptr_t kNameId = 19920;
constexpr intptr_t kLevelId = 19921;
constexpr intptr_t kInitTypeId = 19922;
constexpr intptr_t kCapacityId = 19923;
constexpr intptr_t kOneTouchNameId = 19888;

constexpr DWORD kVisibleChild = WSTYLE_CHILD | WSTYLE_VISIBLE;
constexpr DWORD kComboStyle = kVisibleChild | COMBO_STYLE_NOTIFY | COMBO_MODE_DROPDOWN;
constexpr DWORD kEditExStyle = WEXSTYLE_CORNER_TOP_RIGHT | WEXSTYLE_CORNER_BOTTOM_RIGHT;

// The create dialog's first level, and the initialisation type it offers first.
constexpr int kFirstLevel = 5;
constexpr int kFirstInitType = 2;
// The RAID engine's code for a member count it cannot take.
constexpr int kCodeDiskCount = 108;
constexpr int kNameEditMax = 15;
constexpr int kOneTouchEditMax = 11;
constexpr int kCapacityTextSize = 128;
constexpr int kMbPerGbShift = 10;

constexpr control_row kCreateRows[] = {
    {"arrayname", EDIT_CLASS_NAME, kNameId, kVisibleChild, 0, true},
    {"raidtype", COMBOBOX_CLASS_NAME, kLevelId, kComboStyle, 0, true},
    {"capacity", STATIC_CLASS_NAME, kCapacityId, kVisibleChild, WEXSTYLE_TRANSPARENT},
    foot_button("ok", DIALOG_ID_OK),
    foot_button("cancel", DIALOG_ID_CANCEL),
};
constexpr row_table kCreateTable = row_table_of(kCreateSection, kCreateRows);
// Kept out of kCreateRows because it is only created when the adapter offers initialisation types.
constexpr control_row kInitTypeRow{
    "array_inittype", COMBOBOX_CLASS_NAME, kInitTypeId, kComboStyle, 0, true};

constexpr raid_disk_area kArea{kCreateSection, "array_create_title_hdd", "array_create_hdd",
                               "array_create_chkbox_rect"};

// The adapter's abilities are read once, in InitCreate, and used until the dialog closes. An
// area_height of -1 means the disk area has not been laid out yet; PaintCreate passes the same
// value when it finds no state.
struct create_state {
    raid_ability ability{};
    int area_height = -1;
};

// Decides whether the type combo is created, filled and read. The three places must use the same
// test, or Collect would read a control that does not exist.
bool Typed(const raid_ability& a) {
    return a.array_inits != 0;
}

// The request as the dialog stands: name, level, type and the ticked disks
// (at most the block's room); how many disks are ticked.
int Collect(HWND dialog, const create_state& s, raid_array_request* r) {
    *r = raid_array_request{};
    // One byte less than the field holds: the request was just zeroed, so the last byte remains as
    // terminator.
    GetDlgItemText(dialog, kNameId, r->name, sizeof r->name - 1);
    r->level =
        static_cast<int32_t>(SendDlgItemMessage(dialog, kLevelId, COMBO_GET_CUR_INDEX, 0, 0));
    // -1 tells the adapter that no type was chosen, as the dialog has no such combo then.
    r->init_type = Typed(s.ability) ? static_cast<int32_t>(SendDlgItemMessage(
                                          dialog, kInitTypeId, COMBO_GET_CUR_INDEX, 0, 0))
                                    : -1;
    // The count may exceed what the block holds: with 18 disks ticked, 16 are stored and 18 is
    // returned. CreateArray relies on this to notice the surplus.
    return collect_raid_members(dialog, s.ability.max_disks, SIM_RAID_MEMBER_MAX, &r->members);
}

// Asks the adapter what the current choice would give, without creating anything. A choice it
// refuses, such as too few disks for the level, shows as 0GB and raises no message.
void ShowCapacity(HWND dialog, const create_state& s) {
    raid_array_request r;
    Collect(dialog, s, &r);
    raid_capacity_answer answer{};
    // The shift divides by 1024 and drops the remainder: 1907729 MB becomes 1863 GB.
    const uint32_t gb =
        raid_calls().capacity(&r, &answer) == 0 ? answer.capacity_mb >> kMbPerGbShift : 0;
    SetDlgItemText(dialog, kCapacityId, "");
    const char* caption = find_caption(kCreateSection, "capacity");
    char text[kCapacityTextSize];
    // A missing caption is replaced by an empty string, since printing a null pointer with %s is
    // undefined.
    snprintf(text, sizeof text, "%s: %uGB", caption ? caption : "", gb);
    SetDlgItemText(dialog, kCapacityId, text);
}

// The disks the page handed over (none, as it clears the list first).
void TickHandedDisks(HWND dialog, const create_state& s) {
    // The index is held below both the adapter's disk count and the list's size. The disk number
    // found there is a separate value, so it gets its own range test before a box is ticked.
    for (int i = 0; i < s.ability.max_disks && i < kDiskMax; ++i) {
        const int disk = disk_op_list.number[i];
        if (disk_op_list.state[i] && disk >= 0 && disk < s.ability.max_disks)
            tick_raid_disk(dialog, disk, true);
    }
}

// The order carries dependencies. The abilities come first, as they decide on the type row and the
// number of disk boxes; the boxes must exist before any is ticked; the capacity comes last because
// it reads the level, the type and the ticks.
void InitCreate(HWND dialog, create_state* s) {
    s->ability = read_raid_ability();
    create_rows(dialog, kCreateTable, {.display = MainDisplayIndex});
    if (Typed(s->ability)) create_row(dialog, kCreateTable, kInitTypeRow);
    SendDlgItemMessage(dialog, kNameId, EDIT_LIMIT_TEXT, kNameEditMax, 0);
    s->area_height = create_raid_disk_area(dialog, kArea, s->ability.max_disks);
    SetFocusChild(GetDlgItem(dialog, DIALOG_ID_CANCEL));
    fill_raid_level_combo(dialog, kLevelId);
    // The combo is addressed by level, not by position: the 5 set here is what Collect later reads
    // back as the request's level.
    SendDlgItemMessage(dialog, kLevelId, COMBO_SET_CUR_INDEX, kFirstLevel, 0);
    if (Typed(s->ability)) {
        fill_init_mode_combo(dialog, kInitTypeId, s->ability.array_inits);
        SendDlgItemMessage(dialog, kInitTypeId, COMBO_SET_CUR_INDEX, kFirstInitType, 0);
    }
    TickHandedDisks(dialog, *s);
    ShowCapacity(dialog, *s);
}

// OK asks the adapter for the array; it closes only once the adapter has
// made it. The member block holds 16 disks: more are refused.
void CreateArray(HWND dialog, const create_state& s) {
    raid_array_request r;
    // Refused before the adapter is asked, since the request then lacks some of the ticked disks
    // and the array would be made from fewer than the user chose.
    if (Collect(dialog, s, &r) > SIM_RAID_MEMBER_MAX) {
        show_raid_error_box(dialog, kCodeDiskCount);
        return;
    }
    // On a refusal the dialog stays open with its entries, so the user can change them and try
    // again.
    if (const int code = raid_calls().create_array(&r); code != 0) {
        show_raid_error_box(dialog, code);
        return;
    }
    EndDialog(dialog, 0);
}

void PaintCreate(HWND dialog, HDC dc, const RECT* rc) {
    const create_state* s = window_state<create_state>(dialog);
    paint_raid_dialog(dialog, dc, rc, kArea, s ? s->area_height : -1);
}

constexpr window_tail kCreateTail{window_kind::modal_dialog, PaintCreate};

// The state may be null, so it is tested before use; commands that arrive without it go on to the
// tail.
LRESULT array_create_proc(HWND dialog, int message, WPARAM wParam, LPARAM lParam) {
    create_state* s = window_state<create_state>(dialog);
    switch (message) {
        case WMSG_INIT_DIALOG:
            if (s) InitCreate(dialog, s);
            return 0;
        case WMSG_COMMAND: {
            const intptr_t id = LOWORD(wParam);
            if (!s) break;
            if (id == DIALOG_ID_OK) {
                CreateArray(dialog, *s);
            } else if (id == DIALOG_ID_CANCEL) {
                SendMessage(dialog, WMSG_CLOSE, 0, 0);
            } else if ((id == kLevelId && HIWORD(wParam) == COMBO_NOTE_CHANGED) ||
                       (id >= kRaidDiskBoxBase && id < kRaidDiskBoxBase + s->ability.max_disks)) {
                // Reached by a new level or by a click on a disk box, whose ids run on from
                // kRaidDiskBoxBase, one per disk. With max_disks at 8, the last is the base plus
                // 7. Typing a name or changing the initialisation type does not ask for the
                // capacity again.
                ShowCapacity(dialog, *s);
            }
            return 0;
        }
        default:
            break;
    }
    return window_tail_proc(kCreateTail, dialog, message, wParam, lParam);
}

constexpr modal_dialog kCreateDialog{kCreateSection, "win_array_create", array_create_proc};

// ---- One-touch.

constexpr control_row kOneTouchRows[] = {
    {"arrayname", EDIT_CLASS_NAME, kOneTouchNameId, kVisibleChild, kEditExStyle, true},
    foot_button("ok", DIALOG_ID_OK),
    foot_button("cancel", DIALOG_ID_CANCEL),
};
constexpr row_table kOneTouchTable = row_table_of(kOneTouchSection, kOneTouchRows);

// Empty, but run_modal_dialog takes a state. The name and the result travel in globals instead.
struct onetouch_state {};

void OneTouch(HWND dialog) {
    // The whole buffer is cleared, so a shorter name leaves nothing of an earlier attempt behind
    // and the text stays terminated.
    std::memset(raid_onetouch_name, 0, sizeof raid_onetouch_name);
    GetDlgItemText(dialog, kOneTouchNameId, raid_onetouch_name, kOneTouchNameMax);
    // The result is read as soon as this returns, so the progress window must have finished the
    // set-up by then.
    array_onetouching_create(dialog);
    if (const int code = raid_onetouch_result; code != 0) {
        show_raid_error_box(dialog, code);
        return;
    }
    show_msg_box(dialog, kOneTouchSection, "onetouchcfg_ok", MSGBOX_ICON_INFO);
    EndDialog(dialog, 0);
}

constexpr window_tail kOneTouchTail{window_kind::modal_dialog, paint_dialog_background};

LRESULT array_onetouch_proc(HWND dialog, int message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WMSG_INIT_DIALOG:
            // Starts as a failure: if the progress window ends without storing a result, OneTouch
            // does not report success.
            raid_onetouch_result = -1;
            create_rows(dialog, kOneTouchTable, {.display = MainDisplayIndex});
            SendDlgItemMessage(dialog, kOneTouchNameId, EDIT_LIMIT_TEXT, kOneTouchEditMax, 0);
            SetFocusChild(GetDlgItem(dialog, DIALOG_ID_CANCEL));
            return 0;
        case WMSG_COMMAND:
            if (LOWORD(wParam) == DIALOG_ID_OK) OneTouch(dialog);
            if (LOWORD(wParam) == DIALOG_ID_CANCEL) SendMessage(dialog, WMSG_CLOSE, 0, 0);
            return 0;
        default:
            break;
    }
    return window_tail_proc(kOneTouchTail, dialog, message, wParam, lParam);
}

constexpr modal_dialog kOneTouchDialog{kOneTouchSection, "win_array_onetouch", array_onetouch_proc};

} // namespace

extern "C" {

// As with the one-touch dialog below, the state is a local that only has to last until the modal
// run returns.
int array_create_create(HWND parent) {
    create_state state;
    return run_modal_dialog(kCreateDialog, parent, state, MainDisplayIndex);
}

int array_onetouch_create(HWND parent) {
    onetouch_state state;
    return run_modal_dialog(kOneTouchDialog, parent, state, MainDisplayIndex);
}

} // extern "C"
