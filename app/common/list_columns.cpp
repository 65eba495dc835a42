// The pages' list views: columns from a page's descriptor table and layout,
// rows of fixed-size cell texts, the four sort comparisons and the icons.
#include "app/common/list_columns.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/common/layout.h"
#include "app/common/message_box.h"
#include "base/display_model.h"
#include "ov/font.h"
#include "ov/keyboard.h"
#include "ov/message.h"
#include "ov/msgbox.h"
#include "ov/sysres.h"
#include "ov/resource.h"
#include "ov/video.h"
#include "ov/window.h"

namespace {

// The widths the layouts are drawn for; add_list_columns scales a column by the real screen width
// over one of these.
constexpr int kMainDesignWidth = 1024;
constexpr int kAuxDesignWidth = 704;
// The comparisons read each cell through the list's message into a buffer
// of this size; the message copies at most size - 1 bytes.
constexpr int kCompareBuffer = 64;

// A name's place here is its index in list_icons, so a name inserted in the middle shifts the icon
// behind each later index. New names belong at the end, with kListIconCount raised to match.
const char* const kIconNames[kListIconCount] = {
    "listv_bmp_play",    "listv_bmp_lock",       "listv_bmp_unlock",  "listv_bmp_set",
    "listv_bmp_delete",  "listv_bmp_nonsupport", "listv_bmp_right",   "listv_bmp_file",
    "listv_bmp_folder",  "listv_bmp_folderback", "listv_bmp_migrate", "listv_bmp_stop",
    "listv_bmp_ptzplay", "listv_bmp_ptzstop",    "listv_bmp_advset",  "listv_bmp_diagnose",
    "listv_bmp_connect", "listv_bmp_disconnect", "listv_bmp_add",     "listv_bmp_preview",
    "listv_bmp_warning", "listv_bmp_wrong",      "listv_bmp_update",  "listv_bmp_up",
    "listv_bmp_down"};

// Returned by value, so the texts outlive the call to Read that fills them.
struct CellTexts {
    char a[kCompareBuffer];
    char b[kCompareBuffer];
};

// Both rows' texts of the sort column; empty for a missing cell.
CellTexts Read(HWND window, HLVROW a, HLVROW b, const ListViewSortInfo* info) {
    // Zeroed first: a buffer the list does not write to reads as an empty string.
    CellTexts t{};
    ListViewSubItemRecord r{};
    r.column = info ? info->column : 0;
    r.textLength = kCompareBuffer;
    r.text = t.a;
    SendMessage(window, LISTVIEW_GET_SUBITEM_TEXT, reinterpret_cast<WPARAM>(a),
                reinterpret_cast<LPARAM>(&r));
    r.text = t.b;
    SendMessage(window, LISTVIEW_GET_SUBITEM_TEXT, reinterpret_cast<WPARAM>(b),
                reinterpret_cast<LPARAM>(&r));
    return t;
}

// "1,005GB" in bytes: the number before the two-letter unit, commas left out;
// an unknown unit gives 0.
int64_t SizeInBytes(const char* text) {
    const size_t n = std::strlen(text);
    // Also keeps n - 2 below from wrapping round, as size_t has no negative values.
    if (n < 2) return 0;
    std::string digits;
    // "1,005GB" has 7 characters: the first five without the comma give 1005, the last two are the
    // unit, and the result is 1005 * 1073741824 = 1079110533120.
    for (size_t i = 0; i < n - 2; ++i)
        if (text[i] != ',') digits += text[i];
    const int64_t value = std::strtoll(digits.c_str(), nullptr, 10);
    const char* unit = text + n - 2;
    if (std::strcmp(unit, "KB") == 0) return value * 1024;
    if (std::strcmp(unit, "MB") == 0) return value * 1048576;
    if (std::strcmp(unit, "GB") == 0) return value * 1073741824LL;
    return 0;
}

// Brings a 64-bit difference down to the int a comparison answers. A plain cast would lose the
// high bits: 4294967296, or 4 GB, would become 0 and two different sizes would count as equal.
int Sign(int64_t d) {
    return d < 0 ? -1 : (d > 0 ? 1 : 0);
}

int DesignWidth() {
    return IsAuxOutput(CurrentDisplayIndex) ? kAuxDesignWidth : kMainDesignWidth;
}

int ScreenWidth() {
    // Preset to 0, which add_list_columns takes as an unknown width.
    int w = 0, h = 0;
    GetScreenExtentEx(CurrentDisplayIndex, &w, &h);
    return w;
}

} // namespace

extern "C" {

Bitmap list_icons[kListIconCount];

void add_list_columns(HWND parent, intptr_t listId, const char* section,
                      const list_column_desc* table, int count, int scale) {
    const HWND list = GetDlgItem(parent, listId);
    if (list == HWND_INVALID || !table) return;
    for (int i = 0; i < count; ++i) {
        const list_column_desc& d = table[i];
        const ControlResource* r = layout_record(section, d.key);
        const bool found = r != nullptr;
        // A key missing from the layout still gets its column, with width 0 and no caption, so
        // column numbers keep matching the table's rows.
        int width = found ? r->w : 0;
        // The half added before the cast rounds to the nearest pixel: a width of 100 on a main
        // screen 1920 wide is 100 * 1920 / 1024 = 187.5, which becomes 188. An unknown screen
        // width gives 0.
        if (scale) {
            const int screen = ScreenWidth();
            width =
                screen <= 0
                    ? 0
                    : static_cast<int>(static_cast<double>(width) * screen / DesignWidth() + 0.5);
        }
        ListViewColumnRecord c{};
        c.index = i;
        c.width = width;
        c.headerText = const_cast<char*>(found && r->caption ? r->caption : "");
        c.compare = d.compare;
        c.flags = static_cast<uint32_t>(d.flags | (IsRightToLeftLanguage() ? kListRtlFlags : 0));
        SendMessage(list, LISTVIEW_ADD_COLUMN, static_cast<WPARAM>(i),
                    reinterpret_cast<LPARAM>(&c));
    }
}

void load_list_icons(void) {
    for (int i = 0; i < kListIconCount; ++i) {
        // Loaded into a local because layout_bitmap empties its target on a miss; this way an icon
        // loaded earlier survives a failed reload.
        Bitmap b{};
        if (layout_bitmap("commons", kIconNames[i], &b)) list_icons[i] = b;
    }
}

int add_list_rows(HWND listView, int value, int columnCount, const char* texts) {
    const int display = CurrentDisplayIndex;
    const LogFont* font = g_SysLogFont[display == MainDisplayIndex ? SYSFONT_WINDOW : SYSFONT_AUX];
    const int size = font ? font->size : 0;
    ListViewItemRecord item{};
    item.value = value;
    // Row height follows the font: at size 21 it is 42 on displays 2 and 3, and 63 / 2 = 31
    // elsewhere. Without a font it is 0.
    item.height = display == 2 || display == 3 ? size * 2 : size * 3 / 2;
    const LRESULT row =
        SendMessage(listView, LISTVIEW_ADD_ITEM, 0, reinterpret_cast<LPARAM>(&item));
    int result = -1;
    if (row == -1) return result;
    // texts is one block of columnCount cells, each kListCellTextSize bytes apart, so cell 2
    // starts at byte 256. The result is the last cell's answer; with null texts or no columns the
    // row is added but the result stays -1.
    for (int i = 0; i < columnCount && texts; ++i) {
        ListViewSubItemRecord cell{};
        cell.column = i;
        cell.text = const_cast<char*>(texts + kListCellTextSize * i);
        cell.textColor = SysPixelIndex[SYSPIXEL_WHITE];
        result =
            static_cast<int>(SendMessage(listView, LISTVIEW_SET_SUBITEM, static_cast<WPARAM>(row),
                                         reinterpret_cast<LPARAM>(&cell)));
    }
    return result;
}

int set_list_cell(HWND listView, HLVROW row, int column, const char* text, uint32_t colour,
                  const Bitmap* picture) {
    ListViewSubItemRecord cell{};
    // The flag and the image go together: the cell is marked as a bitmap cell only when a picture
    // is given.
    cell.flags = picture ? LISTVIEW_CELL_BITMAP : 0;
    cell.column = column;
    cell.text = const_cast<char*>(text ? text : "");
    cell.textColor = colour;
    cell.image = const_cast<Bitmap*>(picture);
    return static_cast<int>(SendMessage(listView, LISTVIEW_SET_SUBITEM,
                                        reinterpret_cast<WPARAM>(row),
                                        reinterpret_cast<LPARAM>(&cell)));
}

int check_list_key(HWND owner, HWND list, int key, const char* section) {
    if (key == SCANCODE_NVR_SWITCH) {
        const LRESULT row = SendMessage(list, LISTVIEW_GET_SELECTED_ITEM, 0, 0);
        // A zero answer means that no row is selected, so there is nothing to tick.
        if (!row) {
            show_msg_box(owner, section, "itemselect",
                         static_cast<int>(MSGBOX_ICON_INFO | MSGBOX_OK));
            return kListKeyTaken;
        }
        // The header box stands for all rows, so it cannot stay ticked once one of them is
        // cleared. Ticking a row leaves the header as it is.
        if (SendMessage(list, LISTVIEW_GET_CHECK, 0, row) == 1) {
            SendMessage(list, LISTVIEW_SET_HEADER_CHECK, 0, 0);
            SendMessage(list, LISTVIEW_UNCHECK_ITEM, 0, row);
        } else {
            SendMessage(list, LISTVIEW_CHECK_ITEM, 0, row);
        }
        return kListKeyChanged;
    }
    if (key == SCANCODE_NVR_REVERSE) {
        SendMessage(list, LISTVIEW_TOGGLE_HEADER_CHECK, 0, 0);
        return kListKeyChanged;
    }
    return kListKeyOther;
}

int compare_list_text(HWND window, HLVROW a, HLVROW b, ListViewSortInfo* info) {
    const CellTexts t = Read(window, a, b, info);
    // The longer length makes the end of the shorter text count: "cam1" against "cam10" compares 5
    // characters and puts "cam1" first. The shorter length would call them equal.
    const size_t n = std::max(std::strlen(t.a), std::strlen(t.b));
    return std::strncmp(t.a, t.b, n);
}

int compare_list_size(HWND window, HLVROW a, HLVROW b, ListViewSortInfo* info) {
    const CellTexts t = Read(window, a, b, info);
    return Sign(SizeInBytes(t.a) - SizeInBytes(t.b));
}

int compare_list_number(HWND window, HLVROW a, HLVROW b, ListViewSortInfo* info) {
    const CellTexts t = Read(window, a, b, info);
    // atoll reads a text without leading digits as 0, so an empty cell ranks equal to "0".
    return Sign(static_cast<int64_t>(std::atoll(t.a)) - std::atoll(t.b));
}

// Every pair counts as equal, so sorting by such a column gives no order of its own.
int compare_list_none(HWND, HLVROW, HLVROW, ListViewSortInfo*) {
    return 0;
}

// The item data must point to a terminated name that lives as long as the row can be sorted. A
// null pointer counts as an empty name and comes first. Unsigned bytes put those from 128 up after
// ASCII; as signed characters they would come before it.
int compare_file_names(HWND window, HLVROW a, HLVROW b, ListViewSortInfo*) {
    const auto name = [window](HLVROW row) {
        const LRESULT data =
            SendMessage(window, LISTVIEW_GET_ITEM_DATA, 0, reinterpret_cast<LPARAM>(row));
        const char* text = reinterpret_cast<const char*>(data);
        return reinterpret_cast<const unsigned char*>(text ? text : "");
    };
    const unsigned char* x = name(a);
    const unsigned char* y = name(b);
    // Testing x alone is enough: where y ends first, its zero differs from x's character and stops
    // the loop.
    while (*x && *x == *y) {
        ++x;
        ++y;
    }
    return *x < *y ? -1 : *x > *y ? 1 : 0;
}

void file_browser_notify(HWND control, int code, file_chosen_handler handler) {
    if (code != LISTVIEW_NOTE_DBLCLK) return;
    const HWND owner = IsWindow(control) ? GetParent(control) : HWND_INVALID;
    // The buffer lives only for the handler's call, so a handler that needs the path later must
    // copy it.
    char file[kFileNameBufferSize] = {};
    if (handler) handler(MainDisplayIndex, owner, file);
}

} // extern "C"
