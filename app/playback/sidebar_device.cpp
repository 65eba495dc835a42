/*
 * Lists the files on an attached export device and starts playback of one. Creating the page only
 * lays out the controls; sidebar_dev_reset_filter then clears the filter and fills the combos and
 * the list, in that order, because the list depends on both choices. Choosing another device or
 * filter rebuilds the list alone. A double click or a notice from the second column leads to
 * playback. The files and device indexes shown are kept once for the whole program, and the rows
 * point into the file table, so rows and table must change together.
 */
#include "app/playback/sidebar_device.h"

#include <algorithm>
#include <vector>

#include "app/common/file_browser.h"
#include "app/common/foot_buttons.h"
#include "app/common/list_columns.h"
#include "app/playback/playback_controls.h"
#include "app/playback/playback_state.h"
#include "app/playback/playback_window.h"
#include "app/playback/sidebar.h"
#include "app/playback/sidebar_page_parts.h"
#include "app/playback/start_play.h"
#include "base/display_model.h"
#include "ov/control.h"
#include "ov/ctrl/button.h"
#include "ov/ctrl/combobox.h"
#include "ov/ctrl/listview.h"
#include "ov/ctrl/static.h"
#include "ov/dialog.h"
#include "ov/ime.h"
#include "ov/message.h"
#include "ov/paint.h"
#include "ov/sysres.h"
#include "ov/window.h"

using namespace sidebar_parts;

namespace {

constexpr DWORD kRefreshStyle = kVisibleChild | BUTTON_STYLE_AUTOSIZE | BUTTON_TYPE_BITMAP_PUSH;
constexpr DWORD kCaptionStyle = WSTYLE_CHILD | BUTTON_STYLE_AUTOSIZE | BUTTON_TYPE_BITMAP_PUSH;
constexpr DWORD kTitleStyle = kVisibleChild | STATIC_TYPE_LEFT;
constexpr DWORD kComboStyle = kVisibleChild | COMBO_STYLE_NOTIFY | COMBO_MODE_DROPDOWN;
constexpr DWORD kListStyle = kVisibleChild | WSTYLE_VSCROLL | WSTYLE_HSCROLL;
// The most files the list shows of a device.
constexpr int kDevFilesMax = 512;

// The order matches the cells sidebar_add_file_row fills: the name in column 0, the play icon in
// column 1. Only names have a compare function.
const list_column_desc kFileColumns[] = {{"filename", 0, compare_file_names},
                                         {"dev_play", 0, nullptr}};

// The files the list shows (its rows point at their names), and the device
// index of each item of the device combo.
std::vector<export_file> g_files;
// Positions here match those in the combo. A device that could not be read is skipped in both, so
// with devices 0 and 2 readable, position 1 stands for device 2.
std::vector<int> g_devices;

int KeyY(const char* key) {
    const ControlResource* r = layout_record(kSidebarSection, key, playback_layout_from());
    // A missing record counts as no gap.
    return r ? r->y : 0;
}

// A title, then its combo on the same row; top runs down the page.
void CreateRow(HWND page, const char* titleKey, intptr_t titleId, const char* comboKey,
               intptr_t comboId, int* top) {
    // The title's y moves the whole row down, while the combo's y is the gap after it. From top
    // 100, a title y of 10, a combo y of 5 and a height of 24 put both at 110 and the next row's
    // top at 139.
    if (const ControlResource* r =
            layout_record(kSidebarSection, titleKey, playback_layout_from())) {
        CreateWindowEx(STATIC_CLASS_NAME, r->caption, kTitleStyle, WEXSTYLE_TRANSPARENT, titleId,
                       r->x, *top + r->y, r->w, r->h, page, 0);
        *top += r->y;
    }
    if (const ControlResource* r =
            layout_record(kSidebarSection, comboKey, playback_layout_from())) {
        CreateWindowEx(COMBOBOX_CLASS_NAME, "", kComboStyle, 0, comboId, r->x, *top, r->w, r->h,
                       page, 0);
        *top += r->y + r->h;
    }
}

// The refresh button, with its hidden caption twin, centred at the foot.
void CreateRefresh(HWND page, const RECT& rc) {
    const ControlResource* r =
        layout_record(kSidebarSection, "dev_refresh", playback_layout_from());
    if (!r) return;
    // In a page 300 wide a button of 100 starts 100 from the left edge.
    const int x = rc.left + (rc.right - rc.left - r->w) / 2;
    const int y = rc.bottom - foot_inset(CurrentDisplayIndex);
    CreateWindowEx(BUTTON_CLASS_NAME, r->caption, kCaptionStyle, 0, kIdSidebarCaption, x, y, r->w,
                   r->h, page, 0);
    // A bitmap button's normal picture is the one it is made with.
    Bitmap* normal = playback_bitmap("playback_refresh_bmp");
    const HWND button = CreateWindowEx(
        BUTTON_CLASS_NAME, r->caption, kRefreshStyle, 0, kIdDevRefresh, x, y, r->w, r->h, page,
        normal && normal->width ? reinterpret_cast<uintptr_t>(normal) : 0);
    Bitmap* disabled = playback_bitmap("playback_refresh_dis_bmp");
    // Without a usable disabled picture the button keeps just the one it was made with.
    if (!Valid(button) || !disabled || !disabled->width) return;
    SetWindowStateBitmaps(button, disabled, nullptr, BUTTON_IMAGES_HILITE);
    SetWindowStateBitmaps(button, disabled, nullptr, BUTTON_IMAGES_DISABLED);
}

void CreateControls(HWND page) {
    RECT rc{};
    GetClientRect(page, &rc);
    CreateRefresh(page, rc);
    int top = rc.top;
    CreateRow(page, "dev_name_title", kIdDevNameTitle, "dev_name", kFileBrowserDeviceId, &top);
    CreateRow(page, "filter_title", kIdDevFilterTitle, "filter", kFileBrowserFilterId, &top);
    // The list takes what the rows above and the foot below leave: 600 high with top 120, gaps of
    // 10 and 20 and a foot of 50 leaves 400. On a page too small this goes negative, so it is
    // raised to 0 at creation.
    const int h = rc.bottom - rc.top - top - KeyY("dev_name_title") - KeyY("dev_refresh") -
                  sidebar_list_foot();
    const HWND list =
        CreateWindowEx(LISTVIEW_CLASS_NAME, "List View", kListStyle, 0, kFileBrowserListId, rc.left,
                       top, rc.right - rc.left, std::max(h, 0), page, 0);
    if (!Valid(list)) return;
    SetNotificationCallback(list, sidebar_dev_list_notify);
    add_list_columns(page, kFileBrowserListId, kSidebarSection, kFileColumns,
                     static_cast<int>(std::size(kFileColumns)), 0);
    // A height of 0 leaves the columns without a visible header.
    SendMessage(list, LISTVIEW_SET_HEADER_HEIGHT, 0, 0);
}

// The chosen device's index, -1 without one.
int ChosenDevice(HWND page) {
    const HWND combo = Child(page, kFileBrowserDeviceId);
    if (!Valid(combo)) return -1;
    const int chosen = static_cast<int>(SendMessage(combo, COMBO_GET_CUR_SEL, 0, 0));
    // No choice, or one past the table, gives -1, which ListFiles takes as no files.
    if (chosen < 0 || static_cast<size_t>(chosen) >= g_devices.size()) return -1;
    return g_devices[static_cast<size_t>(chosen)];
}

// The chosen device's files of the current filter; folders are not played.
void ListFiles(HWND page) {
    const HWND list = Child(page, kFileBrowserListId);
    if (!Valid(list)) return;
    // The list is frozen while its rows are replaced. Each path from here must reach the thaw at
    // the end, so do not add a return in between.
    SendMessage(list, LISTVIEW_FREEZE, 0, 0);
    // The rows go before the table is cleared, since they hold pointers to its names.
    SendMessage(list, LISTVIEW_DELETE_ALL, 0, 0);
    g_files.clear();
    const int device = ChosenDevice(page);
    if (device >= 0) {
        std::vector<export_file> all(kDevFilesMax);
        // The clamp turns a negative count into no files and keeps a large one within the buffer.
        const int n =
            std::clamp(export_devices().files(device, all.data(), kDevFilesMax), 0, kDevFilesMax);
        for (int i = 0; i < n; ++i) {
            export_file& f = all[static_cast<size_t>(i)];
            // The name is ended by force before the filter reads it as a string.
            f.name[kExportNameSize - 1] = '\0';
            if (!f.folder && export_filter_matches(export_filter_index, f.name))
                g_files.push_back(f);
        }
    }
    // Rows are added only once the table is complete: push_back may move its entries, and a row
    // added earlier would then point at a freed name.
    for (size_t i = 0; i < g_files.size(); ++i)
        sidebar_add_file_row(list, static_cast<int>(i), g_files[i].name);
    SendMessage(list, LISTVIEW_THAW, 0, 0);
}

void FillDevices(HWND page) {
    const HWND combo = Child(page, kFileBrowserDeviceId);
    if (!Valid(combo)) return;
    SendMessage(combo, COMBO_RESET_ITEMS, 0, 0);
    g_devices.clear();
    const int count = export_devices().count();
    for (int i = 0; i < count; ++i) {
        export_device d{};
        // A device that cannot be read is left out of both the combo and g_devices, which keeps
        // their positions in step.
        if (export_devices().device(i, &d) != 0) continue;
        d.name[kExportNameSize - 1] = '\0';
        SendMessage(combo, COMBO_ADD_STRING, static_cast<WPARAM>(i),
                    reinterpret_cast<LPARAM>(d.name));
        g_devices.push_back(i);
    }
    // Without devices nothing is selected, so the ListFiles that follows leaves an empty list.
    if (!g_devices.empty()) SendMessage(combo, COMBO_SET_CUR_SEL, 0, 0);
}

void OnCommand(HWND page, WPARAM wParam) {
    const intptr_t id = LOWORD(wParam);
    if (id == kFileBrowserDeviceId && HIWORD(wParam) == COMBO_NOTE_CHANGED) {
        sidebar_on_device(page, wParam);
    } else if (id == kFileBrowserFilterId) {
        // Each notice from the filter combo is passed on, but only a changed choice lists the
        // files again.
        select_export_device(page, wParam);
        if (HIWORD(wParam) == COMBO_NOTE_CHANGED) ListFiles(page);
    } else if (id == kIdDevRefresh) {
        sidebar_dev_reset_filter(page);
    }
}

} // namespace

extern "C" {

// The row keeps the pointer and not a copy in addData, so the name must outlive the row.
void sidebar_add_file_row(HWND list, int value, const char* name) {
    ListViewItemRecord item{};
    item.value = value;
    item.height = ListRowHeight();
    item.addData = reinterpret_cast<uintptr_t>(name);
    const LRESULT row = SendMessage(list, LISTVIEW_ADD_ITEM, 0, reinterpret_cast<LPARAM>(&item));
    if (row == -1 || row == 0) return;
    SetCell(list, row, 0, name, nullptr);
    SetCell(list, row, 1, "", &list_icons[0]);
}

LRESULT sidebar_dev_proc(HWND page, int message, WPARAM wParam, LPARAM lParam) {
    if (message == WMSG_INIT_PAGE) {
        CreateControls(page);
        return 0;
    }
    if (message == WMSG_COMMAND) {
        OnCommand(page, wParam);
        return 0;
    }
    return window_tail_proc(kSidebarPageTail, page, message, wParam, lParam);
}

// Also serves the refresh button, so a refresh returns to the first filter and the first readable
// device. The index is reset before the filters are filled, and the files come last because they
// depend on the device chosen.
void sidebar_dev_reset_filter(HWND page) {
    if (!Valid(page)) return;
    export_filter_index = 0;
    export_fill_filters(page);
    FillDevices(page);
    ListFiles(page);
}

void sidebar_on_device(HWND page, WPARAM command) {
    (void)command;
    ListFiles(page);
}

int sidebar_dev_list_notify(HWND list, intptr_t id, int code, uintptr_t data) {
    (void)id;
    (void)data;
    // The added 1 is the column that holds the play icon; clicks on the name column's cell do not
    // play.
    if (code != LISTVIEW_NOTE_DBLCLK && code != LISTVIEW_NOTE_CELL_BASE + 1) return 0;
    // A notice that comes while the list lacks the focus is ignored.
    if (GetFocusChild(GetParent(list)) != list) return 0;
    const int d = CurrentDisplayIndex;
    playback_play_device_file(d, get_playback_window_of(d));
    return 0;
}

// The device combo and the refresh button work only while playback is stopped. The filter combo
// and the list are left as they are.
void sidebar_dev_enable(int display, HWND page) {
    const BOOL on = playback_stopped(display) ? TRUE : FALSE;
    for (const intptr_t id : {kFileBrowserDeviceId, kIdDevRefresh})
        if (const HWND h = Child(page, id); Valid(h)) EnableWindow(h, on);
}
}
