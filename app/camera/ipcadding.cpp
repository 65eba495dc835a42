// The adding progress dialog: a worker adds the IP cameras it finds and
// reports each by a posted message; the dialog lists them and shows the
// outcome, and can be left only once the worker is done.
#include <cstdio>
#include <iterator>
#include <string_view>

#include "app/camera/ipc_device.h"
#include "app/camera/ipc_dialogs.h"
#include "app/camera/ipc_fields.h"
#include "app/camera/ipcmanage.h"
#include "app/common/app_ids.h"
#include "app/common/captions.h"
#include "app/common/channel_names.h"
#include "app/common/control_rows.h"
#include "app/common/foot_buttons.h"
#include "app/common/list_columns.h"
#include "app/common/modal_dialog.h"
#include "app/common/page_background.h"
#include "app/common/window_tail.h"
#include "app/core/live_view.h"
#include "base/display_model.h"
#include "ov/ctrl/listview.h"
#include "ov/ctrl/static.h"
#include "ov/cursor.h"
#include "ov/ime.h"
#include "ov/input.h"
#include "ov/message.h"
#include "ov/paint.h"
#include "ov/sysres.h"
#include "ov/video.h"
#include "ov/window.h"
#include "sim/device.h"

// Written by the worker and read by the dialog, hence atomic. It stays at kIpcAddingRunning until
// the work has returned, also when no worker could be started.
std::atomic<int> ipcadding_result{kIpcAddingRunning};
// Bit n - 1 stands for channel n. Emptied when the dialog opens and filled as cameras are
// reported; it decides which channels may be updated in the list.
big_bit ipcadding_added_set{};

namespace {

constexpr const char* kSection = kIpcAddingSection;
// The worker's priority and stack.
constexpr int kWorkerPriority = 50;
constexpr int kWorkerStack = 0x40000;

HWND g_dialog = HWND_INVALID;
int ipcadding_thread_slot = 0;

// The work used until set_ipc_adding_work gives another, so the worker always has a function to
// call and the dialog then reports that no camera was found.
int NoCameraToAdd() {
    return kIpcAddingNoneFound;
}
std::atomic<ipc_adding_work> g_work{NoCameraToAdd};

constexpr DWORD kShown = WSTYLE_CHILD | WSTYLE_VISIBLE;
constexpr DWORD kListStyle = kShown | WSTYLE_BORDER | WSTYLE_VSCROLL | WSTYLE_HSCROLL;
constexpr DWORD kTextStyle = kShown | STATIC_STYLE_NOTIFY | 0xC000u;
// Exit is made hidden: the dialog cannot be left while the worker runs.
constexpr DWORD kExitStyle = WSTYLE_CHILD | WSTYLE_NO_FRAME_HILITE;

constexpr control_row kRows[] = {
    {.key = "ipclist",
     .class_name = LISTVIEW_CLASS_NAME,
     .id = kIpcAddingListId,
     .style = kListStyle,
     .text = "List View"},
    {"ipcadding", STATIC_CLASS_NAME, kIpcAddingTextId, kTextStyle, WEXSTYLE_TRANSPARENT},
    foot_button("exit", kIpcAddingExitId, kExitStyle),
};
constexpr row_table kTable = row_table_of(kSection, kRows);

constexpr list_column_desc kColumns[] = {
    {"list_ipcno", 0, compare_list_number},     {"list_ipcstatus", 0, compare_list_text},
    {"list_ipcaddr", 0, compare_list_text},     {"list_ipcname", 0, compare_list_text},
    {"list_ipcfactory", 0, compare_list_text},  {"list_ipcmodel", 0, compare_list_text},
    {"list_ipcmgport", 0, compare_list_number},
};
// The full table without its sixth column, the model. The port thus moves from index 6 to index 5,
// which is why CellTexts goes by key and not by index.
constexpr list_column_desc kCompactColumns[] = {
    kColumns[0], kColumns[1], kColumns[2], kColumns[3], kColumns[4], kColumns[6],
};
constexpr int kColumnCount = static_cast<int>(std::size(kColumns));
constexpr int kCompactCount = static_cast<int>(std::size(kCompactColumns));

bool Compact() {
    return zaduv_get_bsp_ability(nullptr) != 0;
}

int IpChannels() {
    return g_dev_ability ? g_dev_ability->ip_channels : 0;
}

// The row of channel n: how many channels below it were added.
int RowOf(int n) {
    int row = 0;
    for (int i = 0; i < n - 1 && i < BIG_BIT_BITS; ++i)
        row += big_bit_check(&ipcadding_added_set, static_cast<uint32_t>(i));
    return row;
}

// cells is one block of kListCellTextSize bytes per column, which the caller hands over zeroed, so
// a column without a text here stays empty.
void CellTexts(int n, const ipc_record& record, char* cells) {
    const list_column_desc* table = Compact() ? kCompactColumns : kColumns;
    const int count = Compact() ? kCompactCount : kColumnCount;
    for (int c = 0; c < count; ++c) {
        char* cell = cells + kListCellTextSize * c;
        const std::string_view key = table[c].key;
        if (key == "list_ipcno")
            snprintf(cell, kListCellTextSize, "D%d", n);
        else if (key == "list_ipcaddr")
            snprintf(cell, kListCellTextSize, "%.*s", kIpcAddressSize, record.address);
        else if (key == "list_ipcmgport")
            snprintf(cell, kListCellTextSize, "%d", record.manage_port);
    }
}

// Adds channel n's row, or updates the row it has.
void FillOne(HWND list, int n) {
    ipc_record record{};
    int32_t status = 0;
    if (ipc_requests().read_config(n, &record, &status) != 0) return;
    // Sized for the full table, so it is large enough for the compact one too.
    char cells[kColumnCount * kListCellTextSize] = {};
    CellTexts(n, record, cells);
    const int count = Compact() ? kCompactCount : kColumnCount;
    const auto row = reinterpret_cast<HLVROW>(SendMessage(list, LISTVIEW_FIND_BY_VALUE, n - 1, 0));
    if (!row) {
        add_list_rows(list, n - 1, count, cells);
        return;
    }
    for (int c = 0; c < count; ++c) {
        ListViewSubItemRecord cell{};
        cell.column = c;
        cell.text = cells + kListCellTextSize * c;
        cell.textColor = SysPixelIndex[SYSPIXEL_WHITE];
        SendMessage(list, LISTVIEW_SET_SUBITEM, reinterpret_cast<WPARAM>(row),
                    reinterpret_cast<LPARAM>(&cell));
    }
}

// The rows of the added cameras that hold a camera: all (n -1) or channel n.
void ipcadding_fill_list(HWND dialog, int n) {
    const HWND list = GetDlgItem(dialog, kIpcAddingListId);
    if (!IsWindow(list)) return;
    ip_channel_set_answer used{};
    ipc_requests().channel_set(&used);
    if (n == -1) {
        SendMessage(list, LISTVIEW_DELETE_ALL, 0, 0);
        // Frozen while rows are added, so the list need not be redrawn for each; the thaw must
        // follow on every path.
        SendMessage(list, LISTVIEW_FREEZE, 0, 0);
        for (int i = 1; i <= IpChannels() && i <= BIG_BIT_BITS; ++i)
            if (big_bit_check(&used.channels, static_cast<uint32_t>(i - 1)) &&
                big_bit_check(&ipcadding_added_set, static_cast<uint32_t>(i - 1)))
                FillOne(list, i);
        SendMessage(list, LISTVIEW_THAW, 0, 0);
        return;
    }
    // The added set is not asked here because both callers have seen to it: ipcadding_on_added has
    // just set the bit and ipcadding_on_changed has tested it.
    if (big_bit_check(&used.channels, static_cast<uint32_t>(n - 1))) FillOne(list, n);
}

// The range check comes first, since n - 1 becomes a bit number and a channel of 0 would wrap to a
// huge one. The bit is set before the list is filled, so that later changes to this camera are
// accepted.
void ipcadding_on_added(HWND dialog, int n) {
    if (n < 1 || n > IpChannels()) return;
    big_bit_set(&ipcadding_added_set, static_cast<uint32_t>(n - 1));
    ipcadding_fill_list(dialog, n);
}

// Takes n above 0, which the window procedure checks. Changes to cameras that this run did not add
// are dropped, and so are those for which the list has no item at the expected row.
void ipcadding_on_changed(HWND dialog, int n) {
    if (n > IpChannels() || !big_bit_check(&ipcadding_added_set, static_cast<uint32_t>(n - 1)))
        return;
    const HWND list = GetDlgItem(dialog, kIpcAddingListId);
    if (IsWindow(list) && !SendMessage(list, LISTVIEW_FIND_ITEM, RowOf(n), 0)) return;
    ipcadding_fill_list(dialog, n);
}

// Two outcomes borrow captions from other sections, so the section is set along with the key.
// Everything else, including a result still at running, is shown as failed.
const char* OutcomeKey(int result, const char** section) {
    *section = kSection;
    switch (result) {
        case kIpcAddingAdded:
            return "sucess_add";
        case kIpcAddingNoneFound:
            *section = kIpcManageSection;
            return "unfindipc";
        case kIpcAddingNoChannel:
            *section = "cameraset";
            return "addmax_hint";
        default:
            return "fail_add";
    }
}

// Reached by the worker's posted message, or directly when no worker could be started. From here
// on the dialog can be left: Exit is shown first, then focused, and the wait cursor set at init
// ends.
void ipcadding_on_done(HWND dialog) {
    const char* section = nullptr;
    const char* key = OutcomeKey(ipcadding_result.load(), &section);
    char text[256] = {};
    // A missing caption gives an empty text, since a null pointer must not reach "%s".
    snprintf(text, sizeof text, "%s", find_caption(section, key) ? find_caption(section, key) : "");
    SendDlgItemMessage(dialog, kIpcAddingTextId, WMSG_SET_TEXT, 0, reinterpret_cast<LPARAM>(text));
    const HWND exit = GetDlgItem(dialog, kIpcAddingExitId);
    ShowWindow(exit, SW_SHOW);
    SetFocusChild(exit);
    SetCursorEx(GetSystemCursor(IDC_ARROW), FALSE);
}

// The worker only works: the dialog holds and restores the flags.
void* gui_pthread_ipcadding(void*) {
    const int result = g_work.load()();
    // Stored before the message is posted, so the dialog finds the final result when it handles
    // the message.
    ipcadding_result = result;
    // Read once into a local, so the window tested is also the one posted to even if the dialog
    // goes in between. Posting lets the worker finish without waiting for the dialog.
    const HWND target = ipc_event_window.load();
    if (target != HWND_INVALID) PostMessage(target, kMsgIpcAddingDone, 0, 0);
    return nullptr;
}

// While the adding runs the power key counts as held, and neither the menus'
// idle time-out nor an output switch may end the dialog. The dialog raises
// them once it stands (showing a window lets output switching go on again),
// just before it starts the worker, and puts them back when it goes; each is
// one word the toolkit's threads read.
void HoldFlags() {
    SetPowerKeyDownFlag(1);
    set_idle_close_allowed(MainDisplayIndex, 0);
    EnableSwitchDispDev(0);
}

// Sets fixed values rather than ones saved by HoldFlags, so it also works for a dialog that closes
// before the flags were raised.
void RestoreFlags() {
    SetPowerKeyDownFlag(0);
    set_idle_close_allowed(MainDisplayIndex, 1);
    EnableSwitchDispDev(1);
}

// Result, event window and added set are reset before the start message is posted, so nothing from
// an earlier run is left when the worker begins to report.
void ipcadding_on_init(HWND dialog) {
    g_dialog = dialog;
    ipcadding_result = kIpcAddingRunning;
    ipc_event_window = dialog;
    big_bit_zero(&ipcadding_added_set);
    create_rows(dialog, kTable);
    const HWND exit = GetDlgItem(dialog, kIpcAddingExitId);
    if (IsWindow(exit)) SetFocusChild(exit);
    const HWND list = GetDlgItem(dialog, kIpcAddingListId);
    if (IsWindow(list)) {
        // The list is for reading only: its notifications are swallowed.
        SetNotificationCallback(list, [](HWND, intptr_t, int, uintptr_t) { return 0; });
        if (Compact())
            add_list_columns(dialog, kIpcAddingListId, kSection, kCompactColumns, kCompactCount, 0);
        else
            add_list_columns(dialog, kIpcAddingListId, kSection, kColumns, kColumnCount, 0);
    }
    SetCursorEx(GetSystemCursor(IDC_WAIT), FALSE);
    // Posted and not called, so that the rest of the dialog's creation is finished before the
    // flags are raised and the worker starts.
    PostMessage(dialog, kMsgIpcAddingStart, 0, 0);
}

// Posted at init, so it comes once the dialog is shown; a dialog closed
// before (its flags already put back) never gets it.
void ipcadding_start(HWND dialog) {
    if (g_dialog != dialog) return;
    HoldFlags();
    if (sim_create_thread(&ipcadding_thread_slot, kWorkerPriority, kWorkerStack,
                          gui_pthread_ipcadding, nullptr) != 0)
        ipcadding_on_done(dialog); // no worker: the adding failed
}

// Runs from the close handler and may be called again by the shared tail. The first call clears
// g_dialog, so the flags are put back only once. With the event window cleared, a worker that ends
// later posts nothing.
void Forget(HWND dialog) {
    if (g_dialog != dialog) return;
    g_dialog = HWND_INVALID;
    ipc_event_window = HWND_INVALID;
    RestoreFlags();
}

constexpr window_tail kTail{window_kind::modal_dialog, ipcadding_paint_background, Forget};

LRESULT ipcadding_proc(HWND dialog, int message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WMSG_INIT_DIALOG:
            ipcadding_on_init(dialog);
            break;
        case WMSG_CLOSE:
            // Before EndDialog, so the flags are back and the event window is cleared by the time
            // the dialog ends.
            Forget(dialog);
            EndDialog(dialog, ipcadding_result.load() == kIpcAddingAdded ? 1 : 0);
            return 0;
        case WMSG_COMMAND:
            // Exit is hidden until the outcome is shown, and a command for it that arrives earlier
            // is ignored.
            if (LOWORD(wParam) == kIpcAddingExitId &&
                IsWindowVisible(GetDlgItem(dialog, kIpcAddingExitId)))
                SendMessage(dialog, WMSG_CLOSE, 0, 0);
            return 0;
        case kMsgIpcAdded:
            ipcadding_on_added(dialog, static_cast<int>(wParam));
            break;
        case kMsgIpcChanged:
            // Keeps out 0 and negative channels, for which n - 1 would be no valid bit.
            if (static_cast<int>(wParam) > 0)
                ipcadding_on_changed(dialog, static_cast<int>(wParam));
            break;
        case kMsgIpcAddingDone:
            ipcadding_on_done(dialog);
            break;
        case kMsgIpcAddingStart:
            ipcadding_start(dialog);
            break;
        default:
            break;
    }
    return window_tail_proc(kTail, dialog, message, wParam, lParam);
}

constexpr modal_dialog kDialog{kSection, "win_ipcadding", ipcadding_proc, kIpcDialogStyle};

} // namespace

// Null brings back the default work. The worker loads the function once as it starts, so a change
// made after that takes effect with the next run.
void set_ipc_adding_work(ipc_adding_work work) {
    g_work = work ? work : NoCameraToAdd;
}

HWND ipcadding_window() {
    return g_dialog;
}

// Blocks until the dialog is closed. The answer comes from ipcadding_result, so only
// kIpcAddingAdded gives 1; no camera found, no free channel and a failure all give 0.
extern "C" int ipcadding_create(HWND parent) {
    run_modal_dialog(kDialog, parent, nullptr, MainDisplayIndex);
    return ipcadding_result.load() == kIpcAddingAdded ? 1 : 0;
}
