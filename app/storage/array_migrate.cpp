// The twin dialogs over the RAID page's chosen array: migrate it to another
// level with the ticked disks, or rebuild it onto the one ticked disk. Each
// shows the array, warns, sends its request and closes once the adapter has
// taken it; a refusal is shown and the dialog stays for another try.
#include <cstdio>
#include <cstring>

#include "app/common/control_rows.h"
#include "app/common/foot_buttons.h"
#include "app/common/message_box.h"
#include "app/common/modal_dialog.h"
#include "app/common/raid_errors.h"
#include "app/common/window_state.h"
#include "app/common/window_tail.h"
#include "app/storage/raid.h"
#include "app/storage/raid_device.h"
#include "app/storage/raid_disk_boxes.h"
#include "base/display_model.h"
#include "ov/ctrl/combobox.h"
#include "ov/ctrl/static.h"
#include "ov/dialog.h"
#include "ov/message.h"
#include "ov/msgbox.h"
#include "ov/window.h"

namespace {

// One dialog procedure serves both dialogs, and a constant description picked by the entry
// function tells it which one it is. Run keeps the state on its stack, and the procedure and the
// painter reach it through window_state. Init reads the adapter's limits, builds the controls and
// disk boxes, then loads the chosen array. OK reads the ticks back from the boxes, so the boxes
// themselves hold the selection and nothing mirrors it.
constexpr DWORD kVisibleChild = WSTYLE_CHILD | WSTYLE_VISIBLE;
constexpr DWORD kValueStyle = kVisibleChild | STATIC_TYPE_EDIT_FRAMED_TEXT;
constexpr DWORD kComboStyle = kVisibleChild | COMBO_STYLE_NOTIFY | COMBO_MODE_DROPDOWN;
// A request takes this many disks; later ticked ones are left out.
constexpr int kMembersMax = 8;

// What tells the two dialogs apart.
struct array_dialog_kind {
    // Names the layout section for the rows and the dialog, and is also passed to the warning box.
    const char* section;
    const char* window_key;
    raid_disk_area area;
    intptr_t name_id;
    intptr_t type_id;
    intptr_t disks_id;
    const char* warning;
    // Decides three things: whether the level is a combo or plain text, which request OK sends,
    // and whether ticking one box clears the others.
    bool migrate;
};

// The values are matched to the fields by position, so a field added or moved in array_dialog_kind
// must be added or moved here and in kRebuild too.
constexpr array_dialog_kind kMigrate{
    "array_migrate",
    "win_array_migrate",
    {"array_migrate", "array_migrate_title_hdd", "array_migrate_hdd", "array_migrate_chkbox_rect"},
    19968,
    19969,
    19970,
    "array_migrate_warning",
    true};
constexpr array_dialog_kind kRebuild{
    "array_rebuild",
    "win_array_rebuild",
    {"array_rebuild", "array_rebuild_title_hdd", "array_rebuild_hdd", "array_rebuild_chkbox_rect"},
    19952,
    19953,
    19954,
    "array_rebuild_warning",
    false};

struct array_dialog_state {
    // Has to be set before the dialog runs: the procedure skips its set-up and its commands while
    // this is null.
    const array_dialog_kind* kind = nullptr;
    raid_ability ability{};
    // Stays -1 until Init has created the disk area. Paint passes the same -1 when there is no
    // state to read.
    int area_height = -1;
};

void CreateControls(HWND dialog, const array_dialog_kind& k) {
    const control_row rows[] = {
        {"name", STATIC_CLASS_NAME, k.name_id, kValueStyle, 0, true},
        k.migrate ? control_row{"type", COMBOBOX_CLASS_NAME, k.type_id, kComboStyle, 0, true}
                  : control_row{"type", STATIC_CLASS_NAME, k.type_id, kValueStyle, 0, true},
        {"arrayhdd", STATIC_CLASS_NAME, k.disks_id, kValueStyle, 0, true},
        foot_button("ok", DIALOG_ID_OK),
        foot_button("cancel", DIALOG_ID_CANCEL),
    };
    // The rows must exist before Load, which fills them by their ids.
    create_rows(dialog, row_table_of(k.section, rows), {.display = MainDisplayIndex});
}

// The chosen array as the adapter tells it: its name, level and disks; a
// migration starts from its level and its own disks.
void Load(HWND dialog, const array_dialog_state& s) {
    const array_dialog_kind& k = *s.kind;
    // Filled before the early return below, so the levels can be chosen from even if the array
    // can't be read.
    if (k.migrate) fill_raid_level_combo(dialog, k.type_id);
    raid_array_record a{};
    // A negative row means no array is chosen. Then, or when the adapter reports an error, the
    // name and disks stay unfilled.
    if (raid_selected_row < 0 || raid_calls().array(raid_selected_row, &a) != 0) return;
    char cells[kRaidArrayColumns][kListCellTextSize];
    raid_array_cells(a, cells);
    SetDlgItemText(dialog, k.name_id, cells[1]);
    SetDlgItemText(dialog, k.disks_id, cells[3]);
    if (k.migrate) {
        // The level number serves directly as the combo index, and Ok sends the index back as the
        // level. The order of the combo's items must therefore match the level numbers.
        SendDlgItemMessage(dialog, k.type_id, COMBO_SET_CUR_INDEX, a.level, 0);
        // The count comes from the adapter's record, so it is capped at SIM_RAID_MEMBER_MAX before
        // it is used to index members. Disks numbered max_disks or higher are skipped, as the area
        // was made for max_disks boxes only.
        const int members =
            a.member_count < SIM_RAID_MEMBER_MAX ? a.member_count : SIM_RAID_MEMBER_MAX;
        for (int i = 0; i < members; ++i)
            if (a.members[i] < s.ability.max_disks) tick_raid_disk(dialog, a.members[i], true);
    } else {
        SetDlgItemText(dialog, k.type_id, cells[6]);
    }
}

void Init(HWND dialog, array_dialog_state* s) {
    // Read first, because max_disks sets how many boxes are created here and bounds the later
    // loops over them.
    s->ability = read_raid_ability();
    CreateControls(dialog, *s->kind);
    s->area_height = create_raid_disk_area(dialog, s->kind->area, s->ability.max_disks);
    SetFocusChild(GetDlgItem(dialog, DIALOG_ID_CANCEL));
    Load(dialog, *s);
}

void Ok(HWND dialog, const array_dialog_state& s) {
    const array_dialog_kind& k = *s.kind;
    // The result of the box isn't used: it informs, and the request follows once the call returns.
    show_msg_box(dialog, k.section, k.warning, MSGBOX_ICON_INFO);
    raid_member_block members{};
    collect_raid_members(dialog, s.ability.max_disks, kMembersMax, &members);
    const int code = k.migrate
                         ? raid_calls().migrate(raid_selected_row,
                                                static_cast<int>(SendDlgItemMessage(
                                                    dialog, k.type_id, COMBO_GET_CUR_INDEX, 0, 0)),
                                                &members)
                         : raid_calls().rebuild(raid_selected_row, &members);
    // Any non-zero code is a refusal. Returning before EndDialog keeps the ticks and the chosen
    // level as they were.
    if (code != 0) {
        show_raid_error_box(dialog, code);
        return;
    }
    EndDialog(dialog, 0);
}

// The rebuild takes one disk: a tick leaves only that box ticked.
void TickOnly(HWND dialog, const array_dialog_state& s, int index) {
    // Clearing every box first also covers a click on the box that was already ticked: it ends up
    // ticked again, so a click can't leave the rebuild without a disk.
    for (int i = 0; i < s.ability.max_disks; ++i)
        tick_raid_disk(dialog, i, false);
    tick_raid_disk(dialog, index, true);
}

void Paint(HWND dialog, HDC dc, const RECT* rc) {
    const array_dialog_state* s = window_state<array_dialog_state>(dialog);
    // A paint without usable state falls back to the migration's area, with -1 for the height.
    if (!s || !s->kind) {
        paint_raid_dialog(dialog, dc, rc, kMigrate.area, -1);
        return;
    }
    paint_raid_dialog(dialog, dc, rc, s->kind->area, s->area_height);
}

constexpr window_tail kTail{window_kind::modal_dialog, Paint};

LRESULT array_dialog_proc(HWND dialog, int message, WPARAM wParam, LPARAM lParam) {
    array_dialog_state* s = window_state<array_dialog_state>(dialog);
    switch (message) {
        case WMSG_INIT_DIALOG:
            if (s && s->kind) Init(dialog, s);
            return 0;
        case WMSG_COMMAND: {
            if (!s || !s->kind) break;
            // Box ids run from kRaidDiskBoxBase upwards, one per disk. With max_disks 8, the ids
            // base to base + 7 are boxes, and base + 3 gives index 3.
            const intptr_t id = LOWORD(wParam);
            if (id == DIALOG_ID_OK)
                Ok(dialog, *s);
            else if (id == DIALOG_ID_CANCEL)
                SendMessage(dialog, WMSG_CLOSE, 0, 0);
            else if (!s->kind->migrate && id >= kRaidDiskBoxBase &&
                     id < kRaidDiskBoxBase + s->ability.max_disks)
                TickOnly(dialog, *s, static_cast<int>(id - kRaidDiskBoxBase));
            return 0;
        }
        default:
            break;
    }
    return window_tail_proc(kTail, dialog, message, wParam, lParam);
}

int Run(const array_dialog_kind& kind, HWND parent) {
    // The state can live on this frame because the modal run ends before the function returns.
    array_dialog_state state;
    state.kind = &kind;
    const modal_dialog dialog{kind.section, kind.window_key, array_dialog_proc};
    return run_modal_dialog(dialog, parent, state, MainDisplayIndex);
}

} // namespace

extern "C" {

int array_migrate_create(HWND parent) {
    return Run(kMigrate, parent);
}

int array_rebuild_create(HWND parent) {
    return Run(kRebuild, parent);
}

} // extern "C"
