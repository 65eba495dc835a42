/*
 * Runs a modal dialog that edits the attribute and the group of one disk of disk_table and sends
 * the choice to the recorder. The init message stores the table index and whether redundancy is
 * offered, builds the controls from that and then loads the disk into them. Attribute and group
 * clicks change radios and enable Apply. OK and Apply collect the radios into a copy of the disk,
 * send that copy and read the table again, so disk_table itself is not edited here. Without the
 * redundancy row, the rows, group radios and painted frame below it move up by one shared shift.
 */
#include "app/storage/disk_localhdset.h"

#include <cstdio>

#include "app/common/captions.h"
#include "app/common/control_rows.h"
#include "app/common/dialog_background.h"
#include "app/common/disks.h"
#include "app/common/foot_buttons.h"
#include "app/common/formatting.h"
#include "app/common/layout.h"
#include "app/common/message_box.h"
#include "app/common/modal_dialog.h"
#include "app/common/option_tables.h"
#include "app/common/page_helpers.h"
#include "app/common/window_state.h"
#include "app/common/window_tail.h"
#include "app/storage/disk_base.h"
#include "app/storage/storage_device.h"
#include "base/display_model.h"
#include "ov/control.h"
#include "ov/ctrl/button.h"
#include "ov/ctrl/static.h"
#include "ov/dialog.h"
#include "ov/framedraw.h"
#include "ov/message.h"
#include "ov/msgbox.h"
#include "ov/paint.h"
#include "ov/window.h"

namespace {

constexpr const char* kSection = "disk_localhdset";
constexpr DWORD kVisibleChild = WSTYLE_CHILD | WSTYLE_VISIBLE;
constexpr DWORD kValueStyle = kVisibleChild | STATIC_TYPE_EDIT_FRAMED_TEXT;
constexpr DWORD kAttrRadioStyle = kVisibleChild | BUTTON_STYLE_EDIT_FRAME | BUTTON_TYPE_AUTO_RADIO;
constexpr DWORD kGroupRadioStyle = kVisibleChild | BUTTON_TYPE_AUTO_RADIO;
constexpr DWORD kLastRowCorners = WEXSTYLE_CORNER_BOTTOM_LEFT | WEXSTYLE_CORNER_BOTTOM_RIGHT;
constexpr DWORD kFrameCorners = WEXSTYLE_CORNER_TOP_LEFT | WEXSTYLE_CORNER_TOP_RIGHT |
                                WEXSTYLE_CORNER_BOTTOM_LEFT | WEXSTYLE_CORNER_BOTTOM_RIGHT;
// The 16 groups fill two lines of eight radios.
constexpr int kGroupsPerRow = 8;
constexpr const char* kUnitMb = "MB";
// Holds any int as text: the longest, -2147483648, takes 11 characters and the terminator.
constexpr int kNumberTextSize = 16;

// Row groups: above the redundancy row, the row itself, the rows below it
// (which move up without it) and the foot.
constexpr uint32_t kAbove = 0x1;
constexpr uint32_t kRedundancyRow = 0x2;
constexpr uint32_t kBelow = 0x4;

constexpr control_row Row(const char* key, const char* cls, intptr_t id, DWORD style, DWORD ex,
                          bool labelled, uint32_t groups) {
    control_row row{key, cls, id, style, ex, labelled};
    row.groups = groups;
    return row;
}

// The foot belongs to kAbove, so it is created in the first pass without a shift and stays in
// place when the lower rows move up.
constexpr control_row Foot(const char* key, intptr_t id, DWORD style = kFootButtonStyle) {
    control_row row = foot_button(key, id, style);
    row.groups = kAbove;
    return row;
}

// Read-only has no entry here because its corner style depends on whether the redundancy row
// follows it; CreateControls makes it by hand. Apply starts disabled, and an attribute or group
// click enables it.
const control_row kRows[] = {
    Row("diskno", STATIC_CLASS_NAME, kLocalDiskNumberId, kValueStyle, 0, true, kAbove),
    Row("diskattr", STATIC_CLASS_NAME, kLocalDiskAttrHeadingId, kValueStyle, 0, false, kAbove),
    Row("attr_rw", BUTTON_CLASS_NAME, kLocalDiskReadWriteId, kAttrRadioStyle, 0, false, kAbove),
    Row("attr_redundant", BUTTON_CLASS_NAME, kLocalDiskRedundantId, kAttrRadioStyle,
        kLastRowCorners, false, kRedundancyRow),
    Row("group", STATIC_CLASS_NAME, kLocalDiskGroupHeadingId, kVisibleChild, 0, false, kBelow),
    Row("capacity", STATIC_CLASS_NAME, kLocalDiskCapacityId, kValueStyle, 0, true, kBelow),
    Foot("apply", kPageApplyId, kFootButtonStyle | WSTYLE_DISABLED),
    Foot("ok", DIALOG_ID_OK),
    Foot("cancel", DIALOG_ID_CANCEL),
};
const row_table kTable = row_table_of(kSection, kRows);

struct localhdset_state {
    // Position in disk_table, not the disk's number. At -1 Disk() answers null and the load is
    // skipped.
    int index = -1;
    bool redundancy = false; // the redundancy row is offered
};

// Bounds-checked access to the shared table. The pointer refers to the live table, which Reload
// reads again, so do not keep it across a save.
const disk_record* Disk(int index) {
    return index >= 0 && index < disk_table.count ? &disk_table.disks[index] : nullptr;
}

bool Checked(HWND dialog, intptr_t id) {
    return SendDlgItemMessage(dialog, id, BUTTON_GET_CHECK, 0, 0) == BUTTON_STATE_CHECKED;
}

void Check(HWND dialog, intptr_t id, bool on) {
    SendDlgItemMessage(dialog, id, BUTTON_SET_CHECK, on ? BUTTON_STATE_CHECKED : 0, 0);
}

// What the redundancy row takes: its height, which the rows below give up
// when it is left out.
int RedundancyShift(const localhdset_state& s) {
    if (s.redundancy) return 0;
    const ControlResource* r = layout_record(kSection, "attr_redundant");
    return r ? -r->h : 0;
}

// Needs the recorder's support and a disk that exists and is not virtual. The answer is kept in
// the dialog's state, so the layout and the later painting agree.
bool RedundancyOffered(int index) {
    const disk_record* disk = Disk(index);
    return disk_localhdset_redundancy_supported() && disk && disk->type != kDiskVirtual;
}

void CreateGroupRadios(HWND dialog, int shift) {
    const ControlResource* r = layout_record(kSection, "disk_group_radio");
    if (!r) return;
    // The index is zero-based, the caption and id one-based. For i = 9 the caption is "10", the id
    // is kLocalDiskGroupBase + 10, and the radio stands in the second column of the second line (9
    // % 8 = 1, 9 / 8 = 1).
    for (int i = 0; i < kDiskGroups; ++i) {
        char caption[kNumberTextSize];
        snprintf(caption, sizeof caption, "%d", i + 1);
        CreateWindowEx(BUTTON_CLASS_NAME, caption, kGroupRadioStyle, 0, kLocalDiskGroupBase + 1 + i,
                       r->x + r->w * (i % kGroupsPerRow), r->y + shift + r->h * (i / kGroupsPerRow),
                       r->w, r->h, dialog, 0);
    }
}

// Creates the controls in passes, because the shift applies only to what stands below the
// redundancy row. The state's redundancy flag must be set before this runs.
void CreateControls(HWND dialog, const localhdset_state& s) {
    row_creation how;
    how.groups = kAbove;
    create_rows(dialog, kTable, how);
    // The read-only row closes the attribute block without redundancy.
    const ControlResource* readOnly = layout_record(kSection, "attr_readonly");
    if (readOnly)
        CreateWindowEx(BUTTON_CLASS_NAME, readOnly->caption ? readOnly->caption : "",
                       kAttrRadioStyle, s.redundancy ? 0 : kLastRowCorners, kLocalDiskReadOnlyId,
                       readOnly->x, readOnly->y, readOnly->w, readOnly->h, dialog, 0);
    if (s.redundancy) {
        how.groups = kRedundancyRow;
        create_rows(dialog, kTable, how);
    }
    how.groups = kBelow;
    how.shift = RedundancyShift(s);
    create_rows(dialog, kTable, how);
    CreateGroupRadios(dialog, how.shift);
}

// Checking read/write or read-only leaves no redundancy checked.
void ClearRedundancy(HWND dialog) {
    // The support check asks the recorder again rather than reading the dialog's state.
    if (disk_localhdset_redundancy_supported()) Check(dialog, kLocalDiskRedundantId, false);
}

// Fills the controls from the table entry and leaves them untouched when the index has no disk.
// The controls must already exist.
void disk_localhdset_load(HWND dialog, int index) {
    const disk_record* disk = Disk(index);
    if (!disk) return;
    char text[kNumberTextSize];
    snprintf(text, sizeof text, "%d", disk_id_of(*disk) + 1);
    SetDlgItemText(dialog, kLocalDiskNumberId, text);
    // Redundancy takes precedence: a record with both redundancy and read_only set shows only the
    // redundancy radio checked.
    if (disk->redundancy) {
        Check(dialog, kLocalDiskRedundantId, true);
        Check(dialog, kLocalDiskReadWriteId, false);
        Check(dialog, kLocalDiskReadOnlyId, false);
    } else {
        Check(dialog, kLocalDiskReadOnlyId, disk->read_only != 0);
        Check(dialog, kLocalDiskReadWriteId, disk->read_only == 0);
        ClearRedundancy(dialog);
    }
    // The radios are set one by one, so a stored group outside 1 to 16, such as 0, leaves them all
    // unchecked.
    for (int g = 1; g <= kDiskGroups; ++g)
        Check(dialog, kLocalDiskGroupBase + g, g == disk->group);
    char capacity[kCapacityTextSize];
    format_size(capacity, sizeof capacity, disk->capacity_mb, kUnitMb);
    SetDlgItemText(dialog, kLocalDiskCapacityId, capacity);
}

// Exactly one attribute stays checked: a click on a checked one leaves it.
void disk_localhdset_on_attr(HWND dialog, intptr_t id) {
    // Runs after the radio has handled the click. If the clicked radio is now unchecked it was the
    // chosen one, so it is checked again and the others need no change.
    if (!Checked(dialog, id)) {
        Check(dialog, id, true);
    } else if (id == kLocalDiskReadWriteId) {
        Check(dialog, kLocalDiskReadOnlyId, false);
        ClearRedundancy(dialog);
    } else if (id == kLocalDiskReadOnlyId) {
        Check(dialog, kLocalDiskReadWriteId, false);
        ClearRedundancy(dialog);
    } else {
        Check(dialog, kLocalDiskReadWriteId, false);
        Check(dialog, kLocalDiskReadOnlyId, false);
    }
    enable_apply_button(dialog);
}

void disk_localhdset_on_group(HWND dialog, intptr_t id) {
    // The loop clears the clicked radio along with the rest, which is why it is checked again
    // afterwards.
    if (Checked(dialog, id))
        for (int g = 1; g <= kDiskGroups; ++g)
            Check(dialog, kLocalDiskGroupBase + g, false);
    Check(dialog, id, true);
    enable_apply_button(dialog);
}

bool RecorderKeepsRedundancy() {
    redundancy_support_record support{};
    // A failed call counts as no support, whatever the record holds.
    return storage_calls().redundancy_support(&support) == 0 && support.supported != 0;
}

// Another disk of the table that is neither read-only nor redundant.
bool ReadWriteLeft(const disk_table_record& table, int index) {
    for (int i = 0; i < table.count; ++i)
        if (i != index && !table.disks[i].read_only && !table.disks[i].redundancy) return true;
    return false;
}

// The dialog's choice into a copy of the table's disk; the result (saved,
// no read/write disk left, group change declined) and the disk in *out.
int disk_localhdset_collect(HWND dialog, int index, disk_record* out) {
    // Works on a copy, so a refused or declined choice leaves disk_table as it was. *out is
    // written only when the result is kLocalDiskSaved.
    disk_table_record table = disk_table;
    if (index < 0 || index >= table.count) return kLocalDiskNoReadWriteLeft;
    disk_record& disk = table.disks[index];
    if (RecorderKeepsRedundancy() && table.count >= 0 && disk.type != kDiskVirtual) {
        disk.redundancy = Checked(dialog, kLocalDiskRedundantId) ? 1 : 0;
        // Example: disk 0 is read/write and disk 1 read-only. Making disk 0 redundant is refused,
        // because no other disk could still be written normally.
        if (disk.redundancy && !ReadWriteLeft(table, index)) return kLocalDiskNoReadWriteLeft;
    }
    disk.read_only = Checked(dialog, kLocalDiskReadOnlyId) ? 1 : 0;
    // Comes after the other two attributes because read/write clears both, including a redundancy
    // value carried over from the table when the block above was skipped.
    if (Checked(dialog, kLocalDiskReadWriteId)) disk.read_only = disk.redundancy = 0;
    uint16_t group = 0;
    // Stops at the first checked radio. With none checked the group stays 0, which equals a stored
    // group of 0 and so raises no question.
    for (int g = 1; g <= kDiskGroups && !group; ++g)
        if (Checked(dialog, kLocalDiskGroupBase + g)) group = static_cast<uint16_t>(g);
    // Compared with the stored group, so the question appears only on a real change: stored 3 and
    // radio 5 checked asks, stored 5 does not.
    if (group != disk_table.disks[index].group) {
        disk.group = group;
        if (ask_yes_no(dialog, kSection, "hdgroupset") != MSGBOX_RESULT_YES)
            return kLocalDiskGroupDeclined;
    }
    *out = disk;
    return kLocalDiskSaved;
}

// The recorder takes the disk's attribute and group; a refusal is shown.
bool Save(HWND dialog, const disk_record& disk) {
    const int answer = storage_calls().set_disk_attr(disk_id_of(disk), disk.read_only,
                                                     disk.redundancy, disk.group);
    if (answer != 0) show_code_msg_box(dialog, "commons", "savefailed_code", answer);
    return answer == 0;
}

// The disk management page under the dialog reads its list again.
void Reload() {
    const HWND tab = disk_base_tab();
    // With the page open, its own load refreshes the list; otherwise only the shared table is
    // read.
    if (IsWindow(tab))
        disk_base_load(tab);
    else
        read_disk_table(&disk_table);
}

void DisableApply(HWND dialog) {
    SendDlgItemMessage(dialog, kPageApplyId, WMSG_ENABLE, 0, 0);
}

void RefuseRedundancy(HWND dialog) {
    static constexpr option_entry kErrors[] = {{"redunderror", kLocalDiskNoReadWriteLeft}};
    show_option_msg_box(dialog, kSection, kErrors, 1, kLocalDiskNoReadWriteLeft);
}

// Closes the dialog only after a successful save. A declined group change, a refused attribute or
// a failed save leaves it open with the choices still on screen.
void disk_localhdset_ok(HWND dialog, const localhdset_state& s) {
    disk_record disk{};
    const int result = disk_localhdset_collect(dialog, s.index, &disk);
    if (result == kLocalDiskGroupDeclined) return;
    if (result != kLocalDiskSaved) {
        RefuseRedundancy(dialog);
        return;
    }
    const bool saved = Save(dialog, disk);
    // Reads the table again before looking at the result, so the list is refreshed after a failed
    // save too.
    Reload();
    if (!saved) return;
    DisableApply(dialog);
    SendMessage(dialog, WMSG_CLOSE, 0, 0);
}

void disk_localhdset_apply(HWND dialog, const localhdset_state& s) {
    disk_record disk{};
    const int result = disk_localhdset_collect(dialog, s.index, &disk);
    if (result == kLocalDiskSaved) {
        const bool saved = Save(dialog, disk);
        Reload();
        if (!saved) return;
    } else if (result != kLocalDiskGroupDeclined) {
        RefuseRedundancy(dialog);
        return;
    }
    DisableApply(dialog);
}

void disk_localhdset_erase(HWND dialog, HDC dc, const RECT* rc) {
    // The background is painted first and does not depend on the state or the layout record; only
    // the group frame needs both.
    paint_small_dialog_background(dialog, dc, rc);
    const localhdset_state* s = window_state<localhdset_state>(dialog);
    const ControlResource* r = layout_record(kSection, "disk_group_rect");
    if (!r || !s) return;
    dialog_paint_dc paint(dialog, dc, rc);
    if (!paint.ok()) return;
    // The shift is in layout units, so it is added before scaling to the current display.
    int x = r->x, y = r->y + RedundancyShift(*s), w = r->w, h = r->h;
    ScaleDesignX(&x, &w, CurrentDisplayIndex);
    ScaleDesignY(&y, &h, CurrentDisplayIndex);
    const RECT frame{x, y, x + w, y + h};
    DrawEditFrame(paint.dc(), 0, kFrameCorners, &frame, 0, TRUE,
                  static_cast<DWORD>(SystemInfo.menu_bkcolor));
}

constexpr window_tail kTail{window_kind::modal_dialog, disk_localhdset_erase};

LRESULT disk_localhdset_proc(HWND dialog, int message, WPARAM wParam, LPARAM lParam) {
    // The state can be null, so each use of it below is guarded; Cancel needs none and is handled
    // before the guard.
    localhdset_state* s = window_state<localhdset_state>(dialog);
    switch (message) {
        case WMSG_INIT_DIALOG:
            if (!s) break;
            // The index arrives as the init parameter. Index and redundancy must be set before
            // CreateControls, which reads the flag, and the load comes last because it writes into
            // the controls.
            s->index = static_cast<int>(lParam);
            s->redundancy = RedundancyOffered(s->index);
            CreateControls(dialog, *s);
            SetFocusChild(GetDlgItem(dialog, DIALOG_ID_CANCEL));
            if (s->index >= 0) disk_localhdset_load(dialog, s->index);
            break;
        case WMSG_COMMAND: {
            const intptr_t id = LOWORD(wParam);
            if (id == DIALOG_ID_CANCEL) {
                Reload();
                SendMessage(dialog, WMSG_CLOSE, 0, 0);
                return 0;
            }
            if (!s) break;
            if (id == DIALOG_ID_OK) {
                disk_localhdset_ok(dialog, *s);
                return 0;
            }
            if (id == kPageApplyId) {
                disk_localhdset_apply(dialog, *s);
                return 0;
            }
            // Relies on the three attribute ids being consecutive, with read/write first and
            // redundancy last.
            if (id >= kLocalDiskReadWriteId && id <= kLocalDiskRedundantId) {
                disk_localhdset_on_attr(dialog, id);
                return 0;
            }
            if (id > kLocalDiskGroupBase && id <= kLocalDiskGroupBase + kDiskGroups) {
                disk_localhdset_on_group(dialog, id);
                return 0;
            }
            break;
        }
        default:
            break;
    }
    return window_tail_proc(kTail, dialog, message, wParam, lParam);
}

constexpr modal_dialog kDialog{kSection, "win_localhdset", disk_localhdset_proc};

} // namespace

int disk_localhdset_create(HWND parent, int index) {
    // The state lives on this stack frame and is handed to the dialog by reference, which works
    // because the dialog runs modally within the call.
    localhdset_state state;
    return run_modal_dialog(kDialog, parent, state, -1, index);
}

int disk_localhdset_redundancy_supported(void) {
    return RecorderKeepsRedundancy() ? 1 : 0;
}
