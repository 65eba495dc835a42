/*
 * Lists the cameras on the recorder's IP channels and runs the commands on them: edit, delete,
 * upgrade, activate, advanced settings. The same page procedure serves two hosts, a page of the
 * camera menu and a modal dialog, and ipcmanage_in_dialog picks the rows, scaling and close
 * target. Commands arrive from buttons, cell clicks and keys; each works on the value stored in a
 * row, the zero-based IP channel, while device requests take that value plus one. Child dialogs
 * run with the menu frame disabled, and a result of 1 leads to a full refresh of list and
 * bandwidth. A change message for one camera rewrites just its row.
 */
#include "app/camera/ipcmanage.h"

#include <cstdio>
#include <cstring>
#include <iterator>

#include "app/camera/camera_menu.h"
#include "app/camera/caption_format.h"
#include "app/camera/ipc_device.h"
#include "app/camera/ipc_fields.h"
#include "app/camera/ipc_record.h"
#include "app/camera/ipcadvset.h"
#include "app/camera/ipcameraset.h"
#include "app/camera/ipcqlmpset.h"
#include "app/camera/addipccustom.h"
#include "app/camera/ipc_upgrade.h"
#include "app/common/app_ids.h"
#include "app/common/captions.h"
#include "app/common/channel_names.h"
#include "app/common/control_rows.h"
#include "app/common/foot_buttons.h"
#include "app/common/formatting.h"
#include "app/common/layout.h"
#include "app/common/list_columns.h"
#include "app/common/message_box.h"
#include "app/common/modal_dialog.h"
#include "app/common/page_background.h"
#include "app/common/property_sheet.h"
#include "app/common/window_tail.h"
#include "app/core/activation_dialog.h"
#include "app/core/display_state.h"
#include "base/display_model.h"
#include "ov/ctrl/button.h"
#include "ov/ctrl/listview.h"
#include "ov/ctrl/propsheet.h"
#include "ov/ctrl/static.h"
#include "ov/ime.h"
#include "ov/keyboard.h"
#include "ov/message.h"
#include "ov/paint.h"
#include "ov/msgbox.h"
#include "ov/preview.h"
#include "ov/sysres.h"
#include "ov/video.h"
#include "ov/window.h"
#include "sim/device.h"

// Nonzero while the modal dialog hosts the page. It must be set before the page is created,
// because page init reads it to choose the control rows and to decide who sets camera_page_window.
int ipcmanage_in_dialog = 0;
// The window that owns the page: the dialog itself in dialog mode, otherwise the owner of the
// sheet tab. Activation hands focus back to it, and closing in dialog mode is sent to it.
HWND camera_page_window = HWND_INVALID;
// Page init stores the page here and Forget resets it. Being atomic, the handle can be read from
// another thread without a torn value.
std::atomic<HWND> ipc_event_window{HWND_INVALID};

namespace {

constexpr const char* kSection = kIpcManageSection;
// HWND_INVALID while no dialog is open; ipcmanage_window hands it out as it is, so callers must
// compare with that value and not with null.
HWND g_dialog = HWND_INVALID;

// ---- The controls. Page mode scales them with the display; the dialog's
// keep their layout size.
constexpr DWORD kShown = WSTYLE_CHILD | WSTYLE_VISIBLE;
constexpr DWORD kButton = kShown | WSTYLE_NO_FRAME_HILITE;
constexpr DWORD kListStyle = kShown | WSTYLE_VSCROLL | WSTYLE_HSCROLL | WSTYLE_BORDER;
constexpr DWORD kBandwidthStyle = kShown | STATIC_STYLE_NOTIFY | STATIC_TYPE_LEFT | 0xC000u;
constexpr DWORD kAutoScanStyle = kShown | WSTYLE_MAXIMIZED | BUTTON_TYPE_AUTO_CHECKBOX;
constexpr DWORD kScaled = WEXSTYLE_SCALE_X | WEXSTYLE_SCALE_W;

// Bit masks, so one row can belong to both modes: 1 | 2 gives 3, and creating the rows with either
// mode's bit picks it up.
constexpr uint32_t kPageRows = 1, kDialogRows = 2, kBoth = kPageRows | kDialogRows;

// Builds a row at compile time with the mode mask and optional fixed text filled in, two fields
// the plain brace form would leave at their defaults.
constexpr control_row Row(const char* key, const char* cls, intptr_t id, DWORD style, DWORD ex,
                          uint32_t groups, const char* text = nullptr) {
    control_row r{key, cls, id, style, ex};
    r.groups = groups;
    r.text = text;
    return r;
}

// The foot-button counterpart of Row: foot_button makes the base row and only the mode mask is
// added.
constexpr control_row Foot(const char* key, intptr_t id, DWORD style, DWORD ex, uint32_t groups) {
    control_row r = foot_button(key, id, style, ex);
    r.groups = groups;
    return r;
}

// The rows of one mode, in the order the arrow keys walk them.
template <bool Page> struct ipc_rows {
    static constexpr DWORD kEx = Page ? kScaled : 0;
    static constexpr uint32_t kMode = Page ? kPageRows : kDialogRows;
    static constexpr control_row rows[] = {
        Row("ipclist", LISTVIEW_CLASS_NAME, kIpcListId, kListStyle, kEx, kBoth, "List View"),
        Row("refresh", BUTTON_CLASS_NAME, kIpcRefreshId, kButton, kEx, kBoth),
        Row("active_all", BUTTON_CLASS_NAME, kIpcActivateId, kButton, kEx, kBoth),
        Row("upgrade", BUTTON_CLASS_NAME, kIpcUpgradeId, kButton, kEx, kBoth),
        Row("ipc_del_all", BUTTON_CLASS_NAME, kIpcDeleteCheckedId, kButton, kEx, kBoth),
        Row("ipc_add_all", BUTTON_CLASS_NAME, kIpcAddAllId, kButton, kEx, kBoth),
        Row("ipc_add_custom", BUTTON_CLASS_NAME, kIpcAddCustomId, kButton, kEx, kBoth),
        Row("ipc_exit", BUTTON_CLASS_NAME, kIpcExitId, kButton, 0, kDialogRows),
        Foot("ipc_close", kIpcCloseId, kButton, kScaled, kPageRows),
        Page ? Foot("freebandwidth", kIpcBandwidthId, kBandwidthStyle,
                    kScaled | WEXSTYLE_TRANSPARENT, kPageRows)
             : Row("freebandwidth", STATIC_CLASS_NAME, kIpcBandwidthId, kBandwidthStyle,
                   WEXSTYLE_TRANSPARENT, kDialogRows),
    };
    // Each instantiation has its own table, so the scaled page rows and the unscaled dialog rows
    // exist side by side and the choice between them is made at run time.
    static constexpr row_table table = row_table_of(kSection, rows);
};

// The auto-scan box, only on a recorder with the IP camera management flag.
constexpr uint8_t kIpcManagementFlag = 0x4;
constexpr control_row kAutoScanRows[] = {
    {"autoscan_enable", BUTTON_CLASS_NAME, kIpcAutoScanId, kAutoScanStyle, 0, true}};
constexpr row_table kAutoScanTable = row_table_of(kSection, kAutoScanRows);

// The position of a column here is part of the notification codes below, so moving one means
// changing its kCell constant too. The four columns shown as pictures have no text to sort by and
// use compare_list_none.
constexpr list_column_desc kColumns[kIpcColumns] = {
    {"list_ipcno", LISTVIEW_COL_HEAD_CHECK, compare_list_number},
    {"list_ipcadddel", 0, compare_list_none},
    {"list_ipcstatus", 0, compare_list_text},
    {"list_safety", 0, compare_list_text},
    {"list_ipcaddr", 0, compare_list_text},
    {"list_ipcmdf", 0, compare_list_none},
    {"list_ipcupgrade", 0, compare_list_none},
    {"list_ipcname", 0, compare_list_text},
    {"list_ipcfactory", 0, compare_list_text},
    {"list_ipcmodel", 0, compare_list_text},
    {"list_ipcmgport", 0, compare_list_number},
    {"list_ipcserial", 0, compare_list_text},
    {"list_ipcfirmware", 0, compare_list_text},
    {"list_ipcset", 0, compare_list_none},
};
// Leaves out the model (9) and serial (11) columns. Indexes 0 to 8 stay the same, but the port
// moves from 10 to 9, the firmware from 12 to 10 and the settings from 13 to 11.
constexpr list_column_desc kCompactColumnTable[kIpcCompactColumns] = {
    kColumns[0], kColumns[1], kColumns[2], kColumns[3],  kColumns[4],  kColumns[5],
    kColumns[6], kColumns[7], kColumns[8], kColumns[10], kColumns[12], kColumns[13],
};

// Decides which column table is in use. The columns created at page init and the cells filled
// later both depend on this answer, so the two must agree or texts land under the wrong headings.
bool Compact() {
    return zaduv_get_bsp_ability(nullptr) != 0;
}

// The list's notification codes: a click on column n reports base + n.
constexpr int kCellDelete = LISTVIEW_NOTE_CELL_BASE + 1;
// Columns 1 to 6 have the same index in both tables, so these codes hold in either layout; only
// the settings column needs two.
constexpr int kCellStatus = LISTVIEW_NOTE_CELL_BASE + 2;
constexpr int kCellSafety = LISTVIEW_NOTE_CELL_BASE + 3;
constexpr int kCellModify = LISTVIEW_NOTE_CELL_BASE + 5;
constexpr int kCellUpgrade = LISTVIEW_NOTE_CELL_BASE + 6;
// Index 11 is the settings column only in the compact table; in the full one it is the serial
// number, so the handler must ask Compact() before acting on it.
constexpr int kCellCompactSettings = LISTVIEW_NOTE_CELL_BASE + 11;
constexpr int kCellSettings = LISTVIEW_NOTE_CELL_BASE + 13;

constexpr int kAdvancedNetwork = kIpcAdvBothTabs;
constexpr int kAdvancedSecurity = 1;

// Without an ability record the count is 0, which makes every row and channel range check in this
// code fail and leaves the list empty.
int IpChannels() {
    return g_dev_ability ? g_dev_ability->ip_channels : 0;
}
int AnalogChannels() {
    return g_dev_ability ? g_dev_ability->analog_channels : 0;
}

// Null and HWND_INVALID are both used for "no window", so both are ruled out before the handle is
// passed to IsWindow.
bool Exists(HWND w) {
    return w && w != HWND_INVALID && IsWindow(w);
}

HWND List(HWND page) {
    return GetDlgItem(page, kIpcListId);
}

// Child dialogs run with the camera menu disabled behind them.
class frame_disabled {
  public:
    // The constructor and destructor each test the frame anew, since it may be gone by the time
    // the child dialog returns. Callers put the guard in an inner block so the frame is enabled
    // again before they refresh the list.
    frame_disabled() {
        if (Exists(cameramenu_frame)) EnableWindow(cameramenu_frame, FALSE);
    }
    ~frame_disabled() {
        if (Exists(cameramenu_frame)) EnableWindow(cameramenu_frame, TRUE);
    }
    frame_disabled(const frame_disabled&) = delete;
    frame_disabled& operator=(const frame_disabled&) = delete;
};

void Info(HWND page, const char* section, const char* key) {
    show_msg_box(page, section, key, kMsgBoxInfo);
}

// ---- The list.

// The texts of one camera's row, column by column of the table in use.
void RowTexts(int ip_channel, const ipc_record& record, char* cells, bool compact) {
    // The cells form one flat buffer: the text of column c starts at c * kListCellTextSize.
    // Columns are matched by key and not by index, so the same code serves both tables.
    const list_column_desc* table = compact ? kCompactColumnTable : kColumns;
    const int count = compact ? kIpcCompactColumns : kIpcColumns;
    for (int c = 0; c < count; ++c) {
        char* cell = cells + kListCellTextSize * c;
        const char* key = table[c].key;
        if (strcmp(key, "list_ipcno") == 0) {
            snprintf(cell, kListCellTextSize, "D%d", ip_channel);
        } else if (strcmp(key, "list_ipcaddr") == 0) {
            // The precision limits the read to the size of the address field, so an address that
            // fills it without a terminating zero does not run on into the next field.
            snprintf(cell, kListCellTextSize, "%.*s", kIpcAddressSize, record.address);
        } else if (strcmp(key, "list_ipcname") == 0) {
            // Channel names are numbered with the analog channels first: with 4 analog channels,
            // IP channel 2 is channel 6. When no name can be formatted, the cell falls back to the
            // number, "D2".
            if (format_channel_name(AnalogChannels() + ip_channel, cell, kListCellTextSize) != 0)
                snprintf(cell, kListCellTextSize, "D%d", ip_channel);
        } else if (strcmp(key, "list_ipcmgport") == 0) {
            snprintf(cell, kListCellTextSize, "%d", record.manage_port);
        }
    }
}

// The pictures of the acting cells: delete and settings from the lists'
// common set, edit and upgrade of this list's own.
constexpr int kIconSet = 3;
constexpr int kIconDelete = 4;
// FillRow passes the addresses of these bitmaps to the list, so they are globals that outlive the
// page. LoadIcons must run before the first fill.
Bitmap g_modify_icon{};
Bitmap g_upgrade_icon{};

void LoadIcons() {
    load_list_icons();
    layout_bitmap(kSection, "listv_bmp_modify", &g_modify_icon);
    layout_bitmap(kSection, "listv_bmp_upgrade", &g_upgrade_icon);
}

// The picture of a column that is clicked rather than read; null for a
// column of text.
const Bitmap* IconOf(const char* key) {
    if (strcmp(key, "list_ipcadddel") == 0) return &list_icons[kIconDelete];
    if (strcmp(key, "list_ipcmdf") == 0) return &g_modify_icon;
    if (strcmp(key, "list_ipcupgrade") == 0) return &g_upgrade_icon;
    if (strcmp(key, "list_ipcset") == 0) return &list_icons[kIconSet];
    return nullptr;
}

// Adds the row of IP channel n (1-based), or refreshes row when given: the
// texts, then the pictures of the acting cells.
void FillRow(HWND list, int n, HLVROW row) {
    // When the configuration can't be read, the function returns before touching the list: a new
    // camera gets no row and an existing row keeps its old texts.
    ipc_record record{};
    int32_t status = 0;
    if (ipc_requests().read_config(n, &record, &status) != 0) return;
    const bool compact = Compact();
    const list_column_desc* table = compact ? kCompactColumnTable : kColumns;
    const int count = compact ? kIpcCompactColumns : kIpcColumns;
    // Sized for the full table, which also covers the shorter compact one, and zeroed so that a
    // cell nobody writes is an empty string.
    char cells[kIpcColumns * kListCellTextSize] = {};
    RowTexts(n, record, cells, compact);
    // Adding doesn't give back a handle, so the new row is looked up by the value stored with it,
    // n - 1. The value stays with the row when sorting moves it, which a position would not.
    if (!row) {
        add_list_rows(list, n - 1, count, cells);
        row = reinterpret_cast<HLVROW>(SendMessage(list, LISTVIEW_FIND_BY_VALUE, n - 1, 0));
        if (!row) return;
    }
    for (int c = 0; c < count; ++c) {
        const Bitmap* icon = IconOf(table[c].key);
        ListViewSubItemRecord cell{};
        cell.column = c;
        cell.text = cells + kListCellTextSize * c;
        cell.textColor = SysPixelIndex[SYSPIXEL_WHITE];
        // The list's image field takes a non-const pointer, hence the cast.
        if (icon) {
            cell.flags = LISTVIEW_CELL_BITMAP;
            cell.image = const_cast<Bitmap*>(icon);
        }
        SendMessage(list, LISTVIEW_SET_SUBITEM, reinterpret_cast<WPARAM>(row),
                    reinterpret_cast<LPARAM>(&cell));
    }
}

void ipcmanage_fill_list(HWND page) {
    const HWND list = List(page);
    if (!Exists(list)) return;
    ip_channel_set_answer used{};
    ipc_requests().channel_set(&used);
    SendMessage(list, LISTVIEW_DELETE_ALL, 0, 0);
    // Drawing is held back while the rows are added one by one; the thaw after the loop must be
    // reached or the list stays frozen.
    SendMessage(list, LISTVIEW_FREEZE, 0, 0);
    // Channels count from 1 but bits from 0, so channel 1 is bit 0. The second limit keeps the
    // index inside the bit set should the recorder have more channels than it has bits.
    for (int n = 1; n <= IpChannels() && n <= BIG_BIT_BITS; ++n)
        if (big_bit_check(&used.channels, static_cast<uint32_t>(n - 1))) FillRow(list, n, nullptr);
    SendMessage(list, LISTVIEW_THAW, 0, 0);
    // The rebuilt rows start without checks, so a header box left checked from before would no
    // longer match them.
    SendMessage(list, LISTVIEW_SET_HEADER_CHECK, LISTVIEW_HEAD_UNCHECKED, 0);
}

void ShowBandwidth(HWND page) {
    // Starts at 0, so a request that writes nothing shows as a zero rate and not as a random one.
    uint32_t kbps = 0;
    ipc_requests().free_bandwidth(&kbps);
    char text[128] = {};
    format_free_bandwidth(text, sizeof text, find_caption(kSection, "freebandwidth"), kbps);
    SendDlgItemMessage(page, kIpcBandwidthId, WMSG_SET_TEXT, 0, reinterpret_cast<LPARAM>(text));
}

void RefreshBusy(HWND page) {
    busy_cursor busy;
    ipcmanage_refresh(page);
}

// 2062: the row of IP channel n read again.
void ipcmanage_on_camera_changed(HWND page, int n) {
    if (n < 1 || n > IpChannels()) return;
    const HWND list = List(page);
    if (!Exists(list)) return;
    // A camera with no row is ignored here; new rows come only from a full fill. Rewriting the
    // found row in place spares the other rows, whose checks a full fill would lose.
    const auto row = reinterpret_cast<HLVROW>(SendMessage(list, LISTVIEW_FIND_BY_VALUE, n - 1, 0));
    if (!row) return;
    FillRow(list, n, row);
    ShowBandwidth(page);
}

// The selected row's stored IP channel index; -1 without one.
int SelectedRow(HWND page) {
    int value = -1;
    if (!SendMessage(List(page), LISTVIEW_GET_SELECTED_ITEM, 0, reinterpret_cast<LPARAM>(&value)))
        return -1;
    return value;
}

// False for -1 (nothing selected) and for values from IpChannels() up, which ipcmanage_edit passes
// to the other dialog.
bool IsIpRow(int row) {
    return row >= 0 && row < IpChannels();
}

// ---- The commands.

void ipcmanage_edit(HWND page, int row) {
    int result = 0;
    {
        frame_disabled off;
        // Both dialogs count from 1. With 32 IP channels, row 5 opens IP channel 6, while row 33
        // opens entry 33 - 32 + 1 = 2 of the other dialog.
        result = IsIpRow(row) ? ipcameraset_create(page, row + 1)
                              : ipcqlmpset_create(page, row - IpChannels() + 1);
    }
    if (result == 1) RefreshBusy(page);
}

void ipcmanage_open_advanced(HWND page, int n, int selector) {
    // Callers may pass a row past the IP channels, as the settings cells do, so the range is
    // checked here and such a click does nothing.
    if (n < 1 || n > IpChannels()) return;
    if (!is_channel_supported(AnalogChannels() + n, kChannelKindManagement)) return;
    int result = 0;
    {
        frame_disabled off;
        result = ipcadvset_create(selector, page, n);
    }
    if (result == 1) RefreshBusy(page);
}

void ipcmanage_open_security(HWND page, int row) {
    ipc_record record{};
    int32_t status = 0;
    if (ipc_requests().read_config(row + 1, &record, &status) != 0 || status == kIpcStatusLocked)
        return;
    // Starts at -1 because 0 is the one value that opens the dialog: a query that leaves the state
    // unwritten must not pass for it.
    int32_t state = -1;
    ipc_requests().camera_state(row + 1, &state);
    if (state == 0) ipcmanage_open_advanced(page, row + 1, kAdvancedSecurity);
}

void ipcmanage_delete_one(HWND page, int row) {
    // Only a plain Yes deletes: a missing question or a close-all does not.
    if (ask_yes_no(page, "cameraset", "deleteipc_single") != MSGBOX_RESULT_YES) return;
    ipc_requests().delete_camera(row + 1);
    RefreshBusy(page);
}

// The not-supported cameras in the caption's format, as an information box.
void ShowNotSupported(HWND page, const char* key, const big_bit& set) {
    if (big_bit_empty(&set)) return;
    char channels[512] = {};
    format_ipc_channel_list(channels, sizeof channels, &set);
    char text[1024] = {};
    format_caption_text(text, sizeof text, find_caption("cameraset", key), channels);
    const char* title = find_caption("commons", "attention");
    MessageBox(page, text, title ? title : "", MSGBOX_ICON_INFO);
}

// Hands sort the stored value of every checked row among the first rows, as
// many as the recorder has cameras (read again before each row).
template <typename Sort> void CheckedRows(HWND page, Sort sort) {
    // Walks rows by position but hands on their stored values, so the sort order doesn't matter.
    // Callers only collect into sets here and act afterwards: deleting during the walk would lower
    // used.count and end it before the last rows.
    const HWND list = List(page);
    for (int i = 0;; ++i) {
        ip_channel_set_answer used{};
        ipc_requests().channel_set(&used);
        if (i >= used.count) break;
        if (SendMessage(list, LISTVIEW_GET_CHECK, static_cast<WPARAM>(i), 0) != 1) continue;
        sort(static_cast<int>(
            SendMessage(list, LISTVIEW_GET_ITEM_VALUE, static_cast<WPARAM>(i), 0)));
    }
}

void ipcmanage_delete_checked(HWND page) {
    ip_channel_set_answer used{};
    ipc_requests().channel_set(&used);
    if (big_bit_empty(&used.channels)) {
        Info(page, kSection, "noipcdel");
        return;
    }
    big_bit chosen{}, refused{};
    CheckedRows(page, [&](int value) {
        // A negative value v maps to bit -v - 1, so -1 gives bit 0 and -3 gives bit 2. Such rows
        // are never deleted, only named in the message at the end.
        if (value < 0)
            big_bit_set(&refused, static_cast<uint32_t>(-value - 1));
        else if (value < IpChannels())
            big_bit_set(&chosen, static_cast<uint32_t>(value));
    });
    // Only when both sets are empty was nothing checked. With refused rows alone the question is
    // still asked, and the answer Yes leads to the not-supported message.
    if (big_bit_empty(&chosen) && big_bit_empty(&refused)) {
        Info(page, "commons", "itemselect");
        return;
    }
    if (ask_yes_no(page, "cameraset", "deleteipc") != MSGBOX_RESULT_YES) return;
    for (uint32_t i = 0; i < BIG_BIT_BITS; ++i)
        if (big_bit_check(&chosen, i)) ipc_requests().delete_camera(static_cast<int>(i) + 1);
    ShowNotSupported(page, "ipc_del_err_notsupport", refused);
    RefreshBusy(page);
}

void ipcmanage_upgrade(HWND page) {
    ip_channel_set_answer used{};
    ipc_requests().channel_set(&used);
    if (used.count <= 0) {
        Info(page, "mainmenu", "addipc_hint");
        return;
    }
    big_bit chosen{}, refused{};
    CheckedRows(page, [&](int value) {
        if (value < 0) return;
        // Only an answer of exactly 1 counts as upgradable; any other result puts the camera among
        // the refused.
        big_bit& into = ipc_requests().upgradable(value + 1) == 1 ? chosen : refused;
        big_bit_set(&into, static_cast<uint32_t>(value));
    });
    if (big_bit_empty(&chosen) && big_bit_empty(&refused)) {
        Info(page, "commons", "itemselect");
        return;
    }
    if (ask_yes_no(page, "cameraset", "upgradeipc_reboot") != MSGBOX_RESULT_YES) return;
    ShowNotSupported(page, "upgradeipc_err_notsupport", refused);
    // With refused cameras alone, the message above was all there was to do; the upgrade dialog is
    // never opened with an empty set.
    if (big_bit_empty(&chosen)) return;
    int result = 0;
    {
        frame_disabled off;
        result = ipc_upgrade_create(page, &chosen);
    }
    if (result == 1) RefreshBusy(page);
}

void ipcmanage_activate_all(HWND page) {
    big_bit waiting{};
    ipc_requests().activation_set(&waiting);
    ip_channel_set_answer used{};
    ipc_requests().channel_set(&used);
    big_bit chosen{};
    // Keeps only cameras that both wait for activation and sit on a channel in use: waiting bits 0
    // and 2 with used bits 2 and 5 leave bit 2, which is IP channel 3.
    for (uint32_t i = 0; i < BIG_BIT_BITS; ++i)
        if (big_bit_check(&waiting, i) && big_bit_check(&used.channels, i)) big_bit_set(&chosen, i);
    if (big_bit_empty(&chosen)) {
        Info(page, kSection, "noipcactive");
        return;
    }
    // Must come before activation_create, which gets only the parent window and so can't be told
    // the cameras through its arguments.
    set_activation_camera_mode(chosen, "admin");
    int result = 0;
    {
        frame_disabled off;
        result = activation_create(page);
    }
    if (result == 1) RefreshBusy(page);
    if (Exists(camera_page_window)) SetActiveWindow(camera_page_window);
}

void ipcmanage_close(HWND page) {
    // In dialog mode only the dialog is closed; as a menu page, the whole camera menu frame is.
    // The test against page keeps the message from being sent back to the sender.
    const HWND target = ipcmanage_in_dialog ? camera_page_window : cameramenu_frame;
    if (Exists(target) && target != page) SendMessage(target, WMSG_CLOSE, 0, 0);
}

void ipcmanage_on_command(HWND page, intptr_t id) {
    switch (id) {
        case kIpcExitId:
        case kIpcCloseId:
            ipcmanage_close(page);
            break;
        case kIpcRefreshId:
            RefreshBusy(page);
            break;
        case kIpcActivateId:
            ipcmanage_activate_all(page);
            break;
        case kIpcUpgradeId:
            ipcmanage_upgrade(page);
            break;
        case kIpcDeleteCheckedId:
            ipcmanage_delete_checked(page);
            break;
        case kIpcAddAllId:
            if (cameraset_next_free_channel(0) == -1) Info(page, "cameraset", "addmax_hint");
            break;
        case kIpcAddCustomId: {
            {
                frame_disabled off;
                addipccustom_create(page);
            }
            // The result of the custom-add dialog isn't looked at, so the list is read again even
            // after a cancel.
            RefreshBusy(page);
            break;
        }
        case kIpcAutoScanId:
            SendDlgItemMessage(page, kIpcAutoScanId, BUTTON_GET_CHECK, 0, 0);
            break;
        default:
            break;
    }
}

int ipcmanage_list_notify(HWND list, intptr_t, int code, uintptr_t) {
    const HWND page = GetParent(list);
    // The handler acts on the selected row and ignores the notification's own id and data. Without
    // a selection every code is dropped.
    const int row = SelectedRow(page);
    if (row < 0) return 0;
    switch (code) {
        case LISTVIEW_NOTE_DBLCLK:
        case kCellModify:
            ipcmanage_edit(page, row);
            break;
        case kCellDelete:
            if (IsIpRow(row)) ipcmanage_delete_one(page, row);
            break;
        case kCellSafety:
            if (IsIpRow(row)) ipcmanage_open_security(page, row);
            break;
        case kCellCompactSettings:
            // The same column index carries the serial number in the full layout, where a click
            // must not open the settings.
            if (Compact()) ipcmanage_open_advanced(page, row + 1, kAdvancedNetwork);
            break;
        case kCellSettings:
            ipcmanage_open_advanced(page, row + 1, kAdvancedNetwork);
            break;
        case kCellStatus:
        case kCellUpgrade:
        default:
            break;
    }
    return 0;
}

// The keys of the list, while it holds the page's focus.
void ipcmanage_on_key(HWND page, int key) {
    const HWND list = List(page);
    if (!Exists(list) || GetFocusChild(page) != list) return;
    // These two keys work on the checks and need no selected row, so they are handled before the
    // selection test.
    if (key == SCANCODE_NVR_SWITCH || key == SCANCODE_NVR_REVERSE) {
        check_list_key(page, list, key, "commons");
        return;
    }
    if (key != SCANCODE_NVR_EDIT && key != SCANCODE_NVR_PLAYBACK && key != SCANCODE_NVR_RECORD &&
        key != SCANCODE_NVR_PTZ && key != SCANCODE_NVR_SNAPSHOT && key != SCANCODE_NVR_ALARM)
        return;
    const int row = SelectedRow(page);
    if (row < 0) {
        Info(page, "commons", "itemselect");
        return;
    }
    switch (key) {
        case SCANCODE_NVR_EDIT:
            ipcmanage_edit(page, row);
            break;
        case SCANCODE_NVR_PTZ:
            if (IsIpRow(row)) ipcmanage_open_advanced(page, row + 1, kAdvancedNetwork);
            break;
        case SCANCODE_NVR_SNAPSHOT:
            if (IsIpRow(row)) ipcmanage_delete_one(page, row);
            break;
        case SCANCODE_NVR_ALARM:
            if (IsIpRow(row)) ipcmanage_open_security(page, row);
            break;
        default:
            break;
    }
}

void ipcmanage_create_controls(HWND page) {
    const bool dialog = ipcmanage_in_dialog != 0;
    const row_table& table = dialog ? ipc_rows<false>::table : ipc_rows<true>::table;
    create_rows(page, table, {.groups = dialog ? kDialogRows : kPageRows});
    int scan_height = 0;
    if (g_dev_ability && (g_dev_ability->ipc_features & kIpcManagementFlag)) {
        // The table is constant, so a copy takes the style for the current mode. The box is
        // created only when the recorder has the flag, and scan_height stays 0 otherwise.
        control_row row = kAutoScanRows[0];
        row.ex_style = dialog ? 0 : kScaled;
        const HWND box = create_row(page, kAutoScanTable, row);
        if (Exists(box)) {
            SendMessage(box, BUTTON_SET_CHECK, 0, 0);
            if (const ControlResource* r = layout_record(kSection, "autoscan_enable"))
                scan_height = r->h;
        }
    }
    const HWND list = List(page);
    if (!Exists(list)) return;
    if (scan_height) {
        // Makes room for the box by lifting the list's bottom edge: a list 400 high with a box of
        // 24 becomes 376. GetWindowRect answers in screen coordinates while MoveWindow wants the
        // parent's, so the corner is converted first; width and height need no conversion.
        RECT rc{};
        GetWindowRect(list, &rc);
        int x = rc.left, y = rc.top;
        ScreenToClient(page, &x, &y);
        MoveWindow(list, x, y, rc.right - rc.left, rc.bottom - rc.top - scan_height, FALSE);
    }
    SetNotificationCallback(list, ipcmanage_list_notify);
    LoadIcons();
    // Has to pick the table by the same test as FillRow, which addresses cells by column index.
    if (Compact())
        add_list_columns(page, kIpcListId, kSection, kCompactColumnTable, kIpcCompactColumns, 0);
    else
        add_list_columns(page, kIpcListId, kSection, kColumns, kIpcColumns, 0);
}

void ipcmanage_init_page(HWND page) {
    ipc_event_window = page;
    // In dialog mode the dialog procedure has already stored itself here, and the tab's owner must
    // not replace it.
    if (!ipcmanage_in_dialog) camera_page_window = sheet_tab_owner(page);
    ipcmanage_create_controls(page);
    RefreshBusy(page);
}

constexpr window_tail kPageTail{window_kind::page, ipcmanage_erase_background, nullptr, false,
                                true};

// ---- The dialog.

void Forget(HWND dialog) {
    // Clears the handle only if it is still this dialog's; the shared state below is reset in any
    // case, so no later code sees handles of a closed dialog.
    if (g_dialog == dialog) g_dialog = HWND_INVALID;
    ipcmanage_in_dialog = 0;
    ipc_event_window = HWND_INVALID;
    camera_page_window = HWND_INVALID;
}

constexpr window_tail kDialogTail{window_kind::modal_dialog, nullptr, Forget, true};

// The dialog holds a single tab running the page procedure the camera menu also uses, so both
// hosts share all command handling. With one page, the tab strip is switched off.
constexpr sheet_tab kTabs[] = {{"tab_ipcmanage_ipc", ipcmanage_page_proc}};
constexpr property_sheet kSheet{kSection, "tab_ipcmanage", WSTYLE_VISIBLE | SHEET_STYLE_NO_TABS,
                                true};

LRESULT ipcmanage_proc(HWND dialog, int message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WMSG_INIT_DIALOG:
            g_dialog = dialog;
            camera_page_window = dialog;
            if (get_preview_mode(CurrentDisplayIndex) == PREVIEW_MODE_ACTIVATION)
                set_preview_mode(CurrentDisplayIndex, PREVIEW_MODE_LIVE);
            // Comes after g_dialog and camera_page_window are set, because building the sheet
            // creates the page, whose init relies on them.
            build_property_sheet(dialog, kSheet, kTabs);
            break;
        // Answered here so the tail doesn't get to erase the dialog; the page on top brings its
        // own background handler.
        case WMSG_ERASE_BACKGROUND:
            return 0;
        default:
            break;
    }
    return window_tail_proc(kDialogTail, dialog, message, wParam, lParam);
}

constexpr modal_dialog kDialog{kSection, "win_ipcmanage", ipcmanage_proc, kIpcDialogStyle};

} // namespace

// Rounds down to a multiple of 1024 kbit/s by clearing the low ten bits, then converts to bits:
// 5000 becomes 4096, or 4194304 bits per second, and anything below 1024 shows as zero. The
// product is taken in 64 bits, since 32 would overflow from 4194304 kbit/s up. A null caption
// prints as empty text; a null buffer or a size of 0 or less writes nothing.
void format_free_bandwidth(char* text, int size, const char* caption, uint32_t kbps) {
    if (!text || size <= 0) return;
    constexpr uint32_t kLowBits = 0x3FFu;
    constexpr uint64_t kBitsPerKilobit = 1024;
    char rate[32] = {};
    format_bit_rate(rate, sizeof rate, static_cast<uint64_t>(kbps & ~kLowBits) * kBitsPerKilobit);
    snprintf(text, static_cast<size_t>(size), "%s: %s", caption ? caption : "", rate);
}

HWND ipcmanage_window() {
    return g_dialog;
}

extern "C" {

void ipcmanage_refresh(HWND page) {
    ipcmanage_fill_list(page);
    ShowBandwidth(page);
}

LRESULT ipcmanage_page_proc(HWND page, int message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WMSG_INIT_PAGE:
            ipcmanage_init_page(page);
            break;
        case WMSG_KEY_DOWN:
            // A key goes on to the tail after the list has acted on it, unlike commands and camera
            // changes, which end here.
            ipcmanage_on_key(page, static_cast<int>(wParam));
            break;
        case WMSG_COMMAND:
            // Only the low word holds the control id; the high word carries the notification code
            // and is dropped.
            ipcmanage_on_command(page, LOWORD(wParam));
            return 0;
        case kMsgIpcChanged:
            ipcmanage_on_camera_changed(page, static_cast<int>(wParam));
            return 0;
        default:
            break;
    }
    return window_tail_proc(kPageTail, page, message, wParam, lParam);
}

int ipcmanage_create(HWND parent) {
    // Set before the dialog runs, since its page reads the mode during creation. It is cleared
    // again after the return as well as in Forget, so a dialog that failed to open can't leave
    // later menu pages in dialog mode.
    ipcmanage_in_dialog = 1;
    const int code = run_modal_dialog(kDialog, parent, nullptr);
    ipcmanage_in_dialog = 0;
    return code;
}

} // extern "C"
