// The wizard's disk page: the disk list of the disk management page. While
// it is open it hears of disk changes and stands as the disk menu's open
// page. The simulated recorder has no disk: the list stays empty and
// Initialize asks for a disk to be chosen.
#include <algorithm>
#include <iterator>

#include "app/common/app_ids.h"
#include "app/common/dialog_background.h"
#include "app/common/disks.h"
#include "app/common/list_columns.h"
#include "app/common/message_box.h"
#include "app/common/window_tail.h"
#include "app/core/menu_frame.h"
#include "app/core/menu_groups.h"
#include "app/wizard/wizard_pages.h"
#include "base/display_model.h"
#include "ov/ctrl/listview.h"
#include "ov/ime.h"
#include "ov/keyboard.h"
#include "ov/message.h"
#include "sim/device.h"

namespace {

constexpr const char* kSection = "startdisk";
constexpr intptr_t kListId = 16464;
constexpr intptr_t kInitId = 16465;
constexpr DWORD kListStyle = kWizardShown | LISTVIEW_STYLE_NOTIFY_ON_RELEASE | LISTVIEW_STYLE_TIPS;
constexpr int kColumns = 6;

const control_row kRows[] = {
    {.key = "disklist",
     .class_name = LISTVIEW_CLASS_NAME,
     .id = kListId,
     .style = kListStyle,
     .text = "List View"},
    foot_button("previous", kWizardPreviousId),
    foot_button("next", kWizardNextId),
    foot_button("cancel", DIALOG_ID_CANCEL),
};
constexpr row_table kTable = row_table_of(kSection, kRows);
const control_row kInitRows[] = {foot_button("init", kInitId)};
constexpr row_table kInitTable = row_table_of(kSection, kInitRows);

constexpr list_column_desc kListColumns[kColumns] = {{"listv_no", LISTVIEW_COL_HEAD_CHECK, nullptr},
                                                     {"listv_size", 0, nullptr},
                                                     {"listv_status", 0, nullptr},
                                                     {"listv_attr", 0, nullptr},
                                                     {"listv_type", 0, nullptr},
                                                     {"listv_free", 0, nullptr}};

HWND g_page = HWND_INVALID;

// Disks that format themselves have no check boxes and no Initialize.
bool DisksChecked() {
    return !(g_dev_ability && (g_dev_ability->features1 & SIM_FEATURE_AUTO_FORMAT));
}

menu_frame_state* DiskMenu() {
    const menu_area* area = menu_group_area(kGroupDisk);
    return area ? area->state : nullptr;
}

// The page stops hearing of disks and leaves the disk menu's place.
void Forget(HWND page) {
    if (g_page == page) g_page = HWND_INVALID;
    if (disk_change_listener == page) disk_change_listener = HWND_INVALID;
    if (menu_frame_state* menu = DiskMenu(); menu && menu->page == page) menu->page = HWND_INVALID;
}

constexpr window_tail kTail{window_kind::modal_dialog, paint_small_dialog_background, Forget, true};
constexpr modal_dialog kDialog{kSection, "win_startdisk", startdisk_proc};

HWND List(HWND page) {
    return GetDlgItem(page, kListId);
}

// The list's rows take no action of their own.
int NoRowEvent(HWND, intptr_t, int, uintptr_t) {
    return 0;
}

void EmptyList(HWND page) {
    SendMessage(List(page), LISTVIEW_DELETE_ALL, 0, 0);
    SendMessage(List(page), LISTVIEW_SET_HEADER_CHECK, 0, 0);
}

void OnInit(HWND page) {
    g_page = page;
    if (menu_frame_state* menu = DiskMenu()) menu->page = page;
    create_rows(page, kTable, {.display = MainDisplayIndex});
    if (DisksChecked()) create_rows(page, kInitTable, {.display = MainDisplayIndex});
    list_column_desc columns[kColumns];
    std::copy(std::begin(kListColumns), std::end(kListColumns), columns);
    if (!DisksChecked()) columns[0].flags &= ~LISTVIEW_COL_HEAD_CHECK;
    add_list_columns(page, kListId, kSection, columns, kColumns, 0);
    if (IsWindow(List(page))) SetNotificationCallback(List(page), NoRowEvent);
    EmptyList(page);
    disk_change_listener = page;
    SetFocusChild(GetDlgItem(page, kWizardNextId));
}

// A disk changed: every disk (the list emptied again), or one disk, whose
// row loses the header's check.
void OnDiskChanged(HWND page, WPARAM disk, LPARAM all) {
    if (all == kDiskChangedAll) {
        EmptyList(page);
        return;
    }
    disk_table_record table{};
    read_disk_table(&table);
    const int index = find_disk_index(static_cast<int>(disk), table.count, table.disks);
    if (index < 0) return;
    if (SendMessage(List(page), LISTVIEW_FIND_ITEM, static_cast<WPARAM>(index), 0))
        SendMessage(List(page), LISTVIEW_SET_HEADER_CHECK, 0, 0);
}

void startdisk_next(HWND page) {
    wizard_next(page, wizard_page::disk);
}

void OnCommand(HWND page, intptr_t id, int) {
    switch (id) {
        case kInitId:
            show_msg_box(page, "commons", "itemselect", kMsgBoxInfo);
            break;
        case kWizardNextId:
            startdisk_next(page);
            break;
        case DIALOG_ID_OK:
            finish_start_wizard(MainDisplayIndex);
            break;
        default:
            break;
    }
}

// The list's keys, while it has the focus.
void OnKey(HWND page, int key) {
    if (wizard_focus_in(page, kListId)) check_list_key(page, List(page), key, "commons");
}

constexpr wizard_page_kind kPage{kTail, OnInit,          OnCommand,    kWizardPreviousId,
                                 OnKey, kMsgDiskChanged, OnDiskChanged};

} // namespace

HWND startdisk_window() {
    return g_page;
}

int startdisk_create(HWND host) {
    int none = 0;
    return run_wizard_page(kDialog, wizard_page::disk, host, none);
}

LRESULT startdisk_proc(HWND page, int message, WPARAM wParam, LPARAM lParam) {
    return wizard_page_proc(kPage, page, message, wParam, lParam);
}
