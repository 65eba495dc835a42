#include "app/core/main_menu.h"

#include <array>
#include <cstdio>

#include "app/common/dialog_background.h"
#include "app/common/layout.h"
#include "app/common/message_box.h"
#include "app/common/modal_dialog.h"
#include "app/common/rights.h"
#include "app/common/window_tail.h"
#include "app/core/display_state.h"
#include "app/core/live_view.h"
#include "app/core/live_view_popups.h"
#include "app/core/login.h"
#include "app/core/menu_frame.h"
#include "app/core/menu_groups.h"
#include "app/core/playback_hooks.h"
#include "app/core/resolution_select.h"
#include "app/core/seams.h"
#include "app/core/shutdown_dialog.h"
#include "base/display_model.h"
#include "ov/bitmap.h"
#include "ov/control.h"
#include "ov/ctrl/button.h"
#include "ov/ctrl/static.h"
#include "ov/dc.h"
#include "ov/dialog.h"
#include "ov/font.h"
#include "ov/keyboard.h"
#include "ov/message.h"
#include "ov/paint.h"
#include "ov/preview.h"
#include "ov/resource.h"
#include "ov/window.h"
#include "sim/device.h"

namespace {

constexpr const char* kSection = "mainmenu";

// A captioned, bordered dialog without a close box, centred on the screen.
constexpr DWORD kMenuStyle = WSTYLE_VISIBLE | WSTYLE_CAPTION | WSTYLE_BORDER;
constexpr DWORD kMenuExStyle = WEXSTYLE_NO_CLOSE_BOX;
// Picture over caption; the button reports when it gains and loses the focus.
constexpr DWORD kItemStyle =
    WSTYLE_CHILD | WSTYLE_VISIBLE | BUTTON_STYLE_NOTIFY | BUTTON_SUB_CAPTION | BUTTON_TYPE_IMAGE;
constexpr DWORD kExitStyle = WSTYLE_CHILD | WSTYLE_VISIBLE | BUTTON_STYLE_AUTOSIZE;
constexpr DWORD kTipStyle = WSTYLE_CHILD | WSTYLE_VISIBLE | STATIC_STYLE_FIT_LINE;
constexpr intptr_t kExitId = 2;
constexpr intptr_t kTipId = 0;
// The tip band's colour.
constexpr uint8_t kTipRgb[3] = {28, 26, 27};
// The playback screen's general mode, the one the menu opens it in.
constexpr int kPlaybackModeGeneral = 2;

struct Item {
    const char* key;
    const char* hint;
    const char* bitmap;
};
constexpr std::array<Item, kMainMenuItems> kItems{{
    {"playback", "playback_hint", "playback_bmp"},
    {"export", "export_hint", "export_bmp"},
    {"vca_search", "vca_search_hint", "vca_search_bmp"},
    {"manual", "manual_hint", "manual_bmp"},
    {"disk", "disk_hint", "disk_bmp"},
    {"recordconfig", "recordconfig_hint", "recordconfig_bmp"},
    {"cameraconfig", "cameraconfig_hint", "cameraconfig_bmp"},
    {"systemconfig", "systemconfig_hint", "systemconfig_bmp"},
    {"maintenance", "maintenance_hint", "maintenance_bmp"},
    {"shutdown", "shutdown_hint", "shutdown_bmp"},
}};
// The menu group of the frame each item opens (items 0..8 are the groups).
static_assert(int{kMainMenuPlayback} == int{kGroupPlayback} &&
              int{kMainMenuMaintenance} == int{kGroupMaintenance});

// Main thread only: the menu's window, its records and its slot table.
HWND g_menu = HWND_INVALID;
std::array<const ControlResource*, kMainMenuItems> g_itemKeys{};
std::array<const ControlResource*, kMainMenuItems> g_hintKeys{};
std::array<Bitmap, kMainMenuItems> g_itemBitmaps{};
Bitmap g_help{};
Bitmap g_top{};
Bitmap g_hover{};
std::array<mainmenu_slot, kMainMenuSlots> g_slots{};

bool Valid(HWND w) {
    return w && w != HWND_INVALID && IsWindow(w);
}

int IpChannels() {
    return g_dev_ability ? g_dev_ability->ip_channels : 0;
}

bool Holds(uint32_t right) {
    return check_user_right(static_cast<int>(right), -1) != 0;
}

void LoadResources(HWND menu) {
    g_menu = menu;
    for (size_t i = 0; i < kItems.size(); ++i) {
        layout_bitmap(kSection, kItems[i].bitmap, &g_itemBitmaps[i]);
    }
    layout_bitmap(kSection, "help_bmp", &g_help);
    for (size_t i = 0; i < kItems.size(); ++i) {
        g_itemKeys[i] = layout_record(kSection, kItems[i].key);
        g_hintKeys[i] = layout_record(kSection, kItems[i].hint);
    }
    g_slots = {};
    for (size_t k = 0; k < g_slots.size(); ++k)
        if (const ControlResource* r = g_itemKeys[k])
            g_slots[k] = mainmenu_slot{0, r->x, r->y, r->w, r->h};
    layout_bitmap(kSection, "mainmenu_topmiddle_bmp", &g_top);
    layout_bitmap(kSection, "mainmenu_bg_hover_bmp", &g_hover);
}

void ItemButton(HWND menu, int item, mainmenu_slot& slot) {
    const ControlResource* key = g_itemKeys[static_cast<size_t>(item)];
    Bitmap* picture = &g_itemBitmaps[static_cast<size_t>(item)];
    const HWND button = CreateWindowEx(BUTTON_CLASS_NAME, key && key->caption ? key->caption : "",
                                       kItemStyle, 0, MainMenuItemId(item), slot.x, slot.y, slot.w,
                                       slot.h, menu, reinterpret_cast<uintptr_t>(picture));
    if (button == HWND_INVALID) return;
    slot.id = static_cast<int>(MainMenuItemId(item));
    SetWindowStateBitmaps(button, picture, nullptr, BUTTON_IMAGES_NORMAL);
    // The toolkit refuses (and says so) a highlight smaller than the picture.
    SetWindowStateBitmaps(button, picture, &g_hover, BUTTON_IMAGES_HILITE);
}

// Without IP channels there is no VCA search; each later item takes the next
// free slot, so the last slot stays empty.
void CreateButtons(HWND menu) {
    if (const ControlResource* exit = layout_record(kSection, "exit"))
        CreateWindowEx(BUTTON_CLASS_NAME, exit->caption, kExitStyle, 0, kExitId, exit->x, exit->y,
                       exit->w, exit->h, menu, 0);
    size_t next = 0;
    for (int i = 0; i < kMainMenuItems; ++i) {
        if (i == kMainMenuVcaSearch && IpChannels() == 0) continue;
        ItemButton(menu, i, g_slots[next++]);
    }
    if (const ControlResource* tip = layout_record(kSection, "tipinfo"))
        CreateWindowEx(STATIC_CLASS_NAME, "", kTipStyle, 0, kTipId, tip->x, tip->y, tip->w, tip->h,
                       menu, 0);
}

void InitFocus(HWND menu) {
    const uint32_t band = RGB2Pixel(HDC_SCREEN, kTipRgb[0], kTipRgb[1], kTipRgb[2]);
    SendDlgItemMessage(menu, kTipId, WMSG_SET_BK_COLOR, 0, band);
    SetFocusChild(GetDlgItem(menu, MainMenuItemId(kMainMenuPlayback)));
}

// The dialog body, its top edge and the tip band, then the help sign at the
// band's left.
void PaintBackground(HWND menu, HDC given, const RECT* clip) {
    const ControlResource* tip = layout_record(kSection, "tipinfo");
    if (!tip) return;
    paint_titled_dialog_background(menu, given, clip, g_top.bits ? &g_top : nullptr,
                                   TipLayout::kMain);
    if (!g_help.bits) return;
    const HDC dc = given ? given : GetClientDC(menu);
    if (dc == HDC_INVALID) return;
    RECT client{};
    GetClientRect(menu, &client);
    const int h = client.bottom - client.top;
    const int x = g_SysLogFont[1] ? g_SysLogFont[1]->size : 0;
    const int y = h - tip->h + (tip->h - static_cast<int>(g_help.height)) / 2;
    FillBoxWithBitmapEx(dc, x, y, 0, 0, &g_help, 0);
    if (!given) ReleaseDC(dc);
}

// Up and Down switch between the same column of the two rows; an empty slot
// keeps the focus where it is.
void MoveFocus(HWND menu) {
    const int s = mainmenu_find_slot(menu, GetFocusChild(menu));
    if (s < 0) return;
    int t = (s + kMainMenuRowLength) % kMainMenuSlots;
    if (g_slots[static_cast<size_t>(t)].id == 0) t = s;
    SetFocusChild(GetDlgItem(menu, g_slots[static_cast<size_t>(t)].id));
}

const char* Caption(const ControlResource* r) {
    return r && r->caption ? r->caption : "";
}

// The manual item's tip follows the entries its frame shows.
void ShowManualTip(HWND menu) {
    const bool analog = g_dev_ability && g_dev_ability->analog_channels != 0;
    const bool picture = g_dev_ability && (g_dev_ability->features1 & SIM_FEATURE_PICTURES);
    const char* key = analog ? (picture ? "manual_diag_hint" : "manual_diag_nopic_hint")
                             : (picture ? "manual_hint" : "manual_nopic_hint");
    if (const ControlResource* r = layout_record(kSection, key))
        SetDlgItemText(menu, kTipId, Caption(r));
}

void Reshow(int display, HWND menu, int code) {
    mainmenu_reshow(display, menu, code != CLOSE_ALL_CODE);
}

// An item that opens a sub-menu frame: the checks, then the frame nested in
// the menu's loop at the item's first page.
void EnterFrame(int item, int display, HWND menu) {
    const int page = mainmenu_item_permission(item, display, menu);
    if (page < 0) return;
    ShowWindow(menu, SW_HIDE);
    Reshow(display, menu, menu_group_open(item, menu, page));
}

// Playback leaves the menu hidden: its close path shows the menu again.
void EnterPlayback(int display, HWND menu) {
    if (mainmenu_item_permission(kMainMenuPlayback, display, menu) < 0) return;
    ShowWindow(menu, SW_HIDE);
    set_preview_mode(display, PREVIEW_MODE_PLAYBACK);
    set_idle_close_allowed(display, 0);
    const playback_hooks& playback = area_playback();
    playback.init_state(display, -1);
    playback.set_mode(display, kPlaybackModeGeneral);
    playback.set_entry_source(display, kPlaybackFromMainMenu);
    playback.open(menu);
}

// The tip of the item that holds the focus now, or none. The items' focus
// notes may come in either order (a hover reports the new item before the
// old one loses the focus), so the band follows the focus, not the note.
void ShowFocusedTip(HWND menu) {
    const intptr_t id = GetDlgCtrlID(GetFocusChild(menu));
    const int item = id >= kMainMenuIdBase && id < MainMenuItemId(kMainMenuItems)
                         ? static_cast<int>(id - kMainMenuIdBase)
                         : -1;
    if (item == kMainMenuManual)
        ShowManualTip(menu);
    else
        SetDlgItemText(menu, kTipId,
                       item < 0 ? "" : Caption(g_hintKeys[static_cast<size_t>(item)]));
}

void OnItem(HWND menu, int item, int code) {
    switch (code) {
        case BUTTON_NOTE_SETFOCUS:
        case BUTTON_NOTE_KILLFOCUS:
            ShowFocusedTip(menu);
            return;
        case BUTTON_NOTE_CLICKED:
            break;
        default:
            return;
    }
    // Nobody logged in on the main display: the items do nothing.
    if (static_cast<uint32_t>(display_state_of(MainDisplayIndex).user_slot) > 31) return;
    const int display = MainDisplayIndex;
    if (item == kMainMenuPlayback)
        EnterPlayback(display, menu);
    else if (item == kMainMenuShutdown)
        shutdown_open(menu);
    else
        EnterFrame(item, display, menu);
}

void OnClose(HWND menu) {
    g_menu = HWND_INVALID;
    revalidate_display_login(CurrentDisplayIndex, display_state_of(MainDisplayIndex).user_handle);
    const HWND live = GetPreviewWindow(CurrentDisplayIndex);
    EnableWindow(live, 1);
    EndDialog(menu, 0);
    if (IsMainWindow(live)) SetActiveWindow(live);
    live_view_shared& v = live_view_values();
    if (v.language_changing_flag[kLanguageChangeRunning]) save_language_setting();
    if (v.resolution_restore_requested) {
        resolution_restore_open(live);
        v.resolution_restore_requested = 0;
    }
}

constexpr window_tail kTail{window_kind::modal_dialog, PaintBackground};

LRESULT MenuProc(HWND menu, int message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WMSG_INIT_DIALOG:
            LoadResources(menu);
            CreateButtons(menu);
            InitFocus(menu);
            break;
        case WMSG_KEY_DOWN:
            if (wParam == SCANCODE_CURSORBLOCKUP || wParam == SCANCODE_CURSORBLOCKDOWN) {
                MoveFocus(menu);
                return 0;
            }
            break;
        case WMSG_CLOSE:
            OnClose(menu);
            return 0;
        case WMSG_COMMAND: {
            const intptr_t id = LOWORD(wParam);
            if (id == kExitId) {
                SendMessage(menu, WMSG_CLOSE, 0, 0);
                return 0;
            }
            if (id >= kMainMenuIdBase && id < MainMenuItemId(kMainMenuItems))
                OnItem(menu, static_cast<int>(id - kMainMenuIdBase), HIWORD(wParam));
            break;
        }
        default:
            break;
    }
    return window_tail_proc(kTail, menu, message, wParam, lParam);
}

} // namespace

const mainmenu_slot* mainmenu_slots() {
    return g_slots.data();
}

int mainmenu_item_permission(int item, int display, HWND parent) {
    switch (item) {
        // Playback is no frame: its own rule.
        case kMainMenuPlayback:
            if (!Holds(kRightLocalPlayback)) {
                show_no_permission_box(parent);
                return -1;
            }
            if (display_state_of(display).user_slot != 0 && !has_available_channel(kChannelAny)) {
                show_no_channel_box(parent);
                return -1;
            }
            return 0;
        case kMainMenuShutdown:
            return 0;
        default:
            // A frame: its first page is the area's choice.
            return menu_group_has_frame(item) ? menu_group_permission(item, display, parent, -1)
                                              : -1;
    }
}

extern "C" {

int mainmenu_open(HWND owner) {
    DialogTemplate t = centred_dialog_template(layout_record(kSection, "mainmenu_rect"),
                                               MainDisplayIndex, kMenuStyle, kMenuExStyle);
    DialogBoxIndirectParam(&t, owner, MenuProc, 0);
    return 0;
}

void mainmenu_reshow(int, HWND window, int show) {
    if (!show || !Valid(window)) return;
    ShowWindow(window, SW_SHOWNORMAL);
}

int mainmenu_find_slot(HWND menu, HWND control) {
    if (!Valid(menu) || !Valid(control)) return -1;
    for (size_t k = 0; k < g_slots.size(); ++k)
        if (g_slots[k].id != 0 && GetDlgItem(menu, g_slots[k].id) == control)
            return static_cast<int>(k);
    return -1;
}

HWND mainmenu_window(void) {
    return g_menu;
}

} // extern "C"
