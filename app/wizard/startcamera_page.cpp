// The wizard's IP camera page: the cameras found on the network, with
// Search, Add and Activate All. The simulated recorder finds none, so the
// list stays empty and Add and Activate All stay greyed.
#include "app/wizard/startcamera.h"

#include <cstring>
#include <iterator>

#include "app/common/dialog_background.h"
#include "app/common/list_columns.h"
#include "app/common/message_box.h"
#include "app/common/window_tail.h"
#include "app/wizard/wizard_pages.h"
#include "base/big_bit.h"
#include "base/display_model.h"
#include "ov/ctrl/listview.h"
#include "ov/cursor.h"
#include "ov/keyboard.h"
#include "ov/message.h"
#include "sim/device.h"

namespace {

constexpr const char* kSection = "startcamera";
constexpr intptr_t kListId = 16470;
constexpr intptr_t kActivateAllId = 16471;
constexpr intptr_t kAddId = 16472;
constexpr intptr_t kSearchId = 16473;
constexpr DWORD kListStyle = kWizardShown | LISTVIEW_STYLE_NOTIFY_ON_RELEASE | LISTVIEW_STYLE_TIPS;
// Add and Activate All start greyed; Search enables them once cameras are found.
constexpr DWORD kGreyed = kWizardShown | WSTYLE_DISABLED;
// The board record's word that asks for the short column table.
constexpr int kBoardWordOffset = 52;

const control_row kRows[] = {
    {.key = "ipclist",
     .class_name = LISTVIEW_CLASS_NAME,
     .id = kListId,
     .style = kListStyle,
     .text = "List View"},
    {"active_all", BUTTON_CLASS_NAME, kActivateAllId, kGreyed},
    {"add", BUTTON_CLASS_NAME, kAddId, kGreyed},
    {"search", BUTTON_CLASS_NAME, kSearchId, kWizardShown},
    foot_button("previous", kWizardPreviousId),
    foot_button("next", kWizardNextId),
    foot_button("cancel", DIALOG_ID_CANCEL),
};
constexpr row_table kTable = row_table_of(kSection, kRows);

// The first column carries the header's check box and has no compare function.
constexpr int32_t kNumber = LISTVIEW_COL_HEAD_CHECK;
const list_column_desc kNineColumns[] = {
    {"list_sipcno", kNumber, nullptr},          {"list_sipcaddr", 0, compare_list_none},
    {"list_safety", 0, compare_list_text},      {"list_sipcchan", 0, compare_list_number},
    {"list_sipcfactory", 0, compare_list_text}, {"list_sipcmgport", 0, compare_list_number},
    {"list_sipcsub", 0, compare_list_text},     {"list_sipcmac", 0, compare_list_text},
    {"list_sipcfirmware", 0, compare_list_text}};
// The nine columns above plus the model and the serial number, each in its own place between them.
const list_column_desc kElevenColumns[] = {
    {"list_sipcno", kNumber, nullptr},           {"list_sipcaddr", 0, compare_list_none},
    {"list_safety", 0, compare_list_text},       {"list_sipcchan", 0, compare_list_number},
    {"list_sipcmodel", 0, compare_list_text},    {"list_sipcfactory", 0, compare_list_text},
    {"list_sipcmgport", 0, compare_list_number}, {"list_sipcsub", 0, compare_list_text},
    {"list_sipcserial", 0, compare_list_text},   {"list_sipcmac", 0, compare_list_text},
    {"list_sipcfirmware", 0, compare_list_text}};

int ReadActivation(void* record) {
    return sim_get_ipc_activation_info(record);
}

// Serves both as the starting table and as the fallback for single members. g_source starts as a
// full copy of it, so its members can be called without a null check.
const camera_search_source kMiddleware{zaduv_get_bsp_ability, sim_get_ipc_list, ReadActivation};
camera_search_source g_source = kMiddleware;

// The cameras waiting for activation, as the middleware gives them.
struct ipc_activation_record {
    char text[32];
    big_bit channels;
};
// The source fills the record through a void pointer, which hides its type. A size that differs
// from the middleware's must therefore stop the build.
static_assert(sizeof(ipc_activation_record) == SIM_IPC_ACTIVATION_INFO_SIZE);

// The open page, or HWND_INVALID; startcamera_window hands it out.
HWND g_page = HWND_INVALID;

void Forget(HWND) {
    g_page = HWND_INVALID;
}

constexpr window_tail kTail{window_kind::modal_dialog, paint_small_dialog_background, Forget, true};
constexpr modal_dialog kDialog{kSection, "win_startcamera", startcamera_proc};

HWND List(HWND page) {
    return GetDlgItem(page, kListId);
}

// Nine columns need both a successful read and a word other than zero. For example, answer 0 with
// word 1 gives nine, while word 0, or any answer other than 0, gives eleven.
bool NineColumns() {
    uint8_t board[SIM_BSP_ABILITY_SIZE] = {};
    const int answer = g_source.board(board);
    int32_t word = 0;
    // Copies bytes 52 to 55; memcpy needs no alignment of the byte buffer.
    memcpy(&word, board + kBoardWordOffset, sizeof word);
    return answer == 0 && word != 0;
}

// The list emptied and the cameras asked for again: Add and Activate All
// only while some were found.
void Search(HWND page) {
    SendMessage(List(page), LISTVIEW_DELETE_ALL, 0, 0);
    // Zeroed first, so a source that fails without writing leaves the count at 0 and both buttons
    // greyed.
    ipc_search_list found{};
    g_source.list(&found);
    // Turned into a plain 0 or 1 for the enable message: 3 cameras give 1.
    const WPARAM any = found.count != 0 ? 1 : 0;
    SendDlgItemMessage(page, kAddId, WMSG_ENABLE, any, 0);
    SendDlgItemMessage(page, kActivateAllId, WMSG_ENABLE, any, 0);
}

// The order matters: the rows are created first because the columns, the search and the focus all
// address controls by id. The column table is chosen here once, so a source set later changes the
// columns only at the next opening.
void OnInit(HWND page) {
    g_page = page;
    create_rows(page, kTable, {.display = MainDisplayIndex});
    load_list_icons();
    if (NineColumns())
        add_list_columns(page, kListId, kSection, kNineColumns,
                         static_cast<int>(std::size(kNineColumns)), 0);
    else
        add_list_columns(page, kListId, kSection, kElevenColumns,
                         static_cast<int>(std::size(kElevenColumns)), 0);
    Search(page);
    SetFocusChild(GetDlgItem(page, kWizardNextId));
}

void OnSearch(HWND page) {
    // The search runs inside this call, so the wait cursor stands until the source has answered,
    // and the arrow comes back afterwards.
    SetCursorEx(GetSystemCursor(IDC_WAIT), FALSE);
    Search(page);
    SetCursorEx(GetSystemCursor(IDC_ARROW), FALSE);
}

void OnActivateAll(HWND page) {
    ipc_activation_record waiting{};
    g_source.activation(&waiting);
    // Only the channel set is looked at, not the text that precedes it in the record.
    if (big_bit_empty(&waiting.channels)) show_msg_box(page, kSection, "noipcactive", kMsgBoxInfo);
}

// Keys count only while the list has the focus. The alarm key is dealt with here and returns, so
// check_list_key gets just the other keys.
void OnKey(HWND page, int key) {
    if (!wizard_focus_in(page, kListId)) return;
    if (key == SCANCODE_NVR_ALARM) {
        // An answer of 0 means that no row is selected.
        if (!SendMessage(List(page), LISTVIEW_GET_SELECTED_ITEM, 0, 0))
            show_msg_box(page, "commons", "itemselect", kMsgBoxInfo);
        return;
    }
    check_list_key(page, List(page), key, "commons");
}

// Previous has no case here because its id is handed to the shared page code through kPage.
void OnCommand(HWND page, intptr_t id, int) {
    switch (id) {
        case kSearchId:
            OnSearch(page);
            break;
        case kActivateAllId:
            OnActivateAll(page);
            break;
        case kWizardNextId:
            wizard_next(page, wizard_page::camera);
            break;
        default:
            break;
    }
}

constexpr wizard_page_kind kPage{kTail, OnInit, OnCommand, kWizardPreviousId, OnKey};

} // namespace

void set_camera_search_source(const camera_search_source* source) {
    // A copy, so the caller's table need not outlive the call. A table with only list set, for
    // instance, keeps that list and takes board and activation from kMiddleware below.
    g_source = source ? *source : kMiddleware;
    if (!g_source.board) g_source.board = kMiddleware.board;
    if (!g_source.list) g_source.list = kMiddleware.list;
    if (!g_source.activation) g_source.activation = kMiddleware.activation;
}

// Asks the board again at each call, so the number follows the source now set, even if an open
// page was built from another one.
int startcamera_column_count() {
    return NineColumns() ? static_cast<int>(std::size(kNineColumns))
                         : static_cast<int>(std::size(kElevenColumns));
}

HWND startcamera_window() {
    return g_page;
}

int startcamera_create(HWND host) {
    // This page keeps no state; the int merely fills the state argument of run_wizard_page.
    int none = 0;
    return run_wizard_page(kDialog, wizard_page::camera, host, none);
}

LRESULT startcamera_proc(HWND page, int message, WPARAM wParam, LPARAM lParam) {
    return wizard_page_proc(kPage, page, message, wParam, lParam);
}
