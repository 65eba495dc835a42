// Columns, rows, sort comparisons and cell icons of the pages' list views.
#pragma once

#include <cstdint>

#include "ov/bitmap.h"
#include "ov/ctrl/listview.h"
#include "ov/types.h"

// One column of a page's list: the layout key of its caption and width.
struct list_column_desc {
    char key[32];
    int32_t flags;
    ListViewRowCompare compare;
};

// Bytes per cell in the texts handed to add_list_rows.
constexpr int kListCellTextSize = 128;
constexpr int kListIconCount = 25;
// The flags right-to-left languages add to every column.
constexpr int32_t kListRtlFlags = LISTVIEW_COL_RIGHT | LISTVIEW_COL_HEAD_RIGHT;

extern "C" {
extern Bitmap list_icons[kListIconCount];

void add_list_columns(HWND parent, intptr_t listId, const char* section,
                      const list_column_desc* table, int count, int scale);
void load_list_icons(void);
int add_list_rows(HWND listView, int value, int columnCount, const char* texts);
// A cell of a row written: its text in colour (a SysPixelIndex pixel), with
// picture before it when given. The list's answer: negative when it refused.
int set_list_cell(HWND listView, HLVROW row, int column, const char* text, uint32_t colour,
                  const Bitmap* picture = nullptr);

int compare_list_text(HWND window, HLVROW a, HLVROW b, ListViewSortInfo* info);
int compare_list_size(HWND window, HLVROW a, HLVROW b, ListViewSortInfo* info);
int compare_list_number(HWND window, HLVROW a, HLVROW b, ListViewSortInfo* info);
int compare_list_none(HWND window, HLVROW a, HLVROW b, ListViewSortInfo* info);
// The file-name columns of the file lists: rows carry a pointer to their
// file's name as item data, compared byte by byte as unsigned characters.
int compare_file_names(HWND window, HLVROW a, HLVROW b, ListViewSortInfo* info);

// The keys of a check-box list while it holds the focus: key 154 ticks or
// unticks the selected row (unticking clears the header box first), or
// shows (section, "itemselect") over owner without a selected row; key 155
// toggles the header box and every row with it. kListKeyChanged when a
// check changed, kListKeyTaken when the key was taken without one (the
// box), kListKeyOther for another key.
constexpr int kListKeyOther = -1;
constexpr int kListKeyTaken = 0;
constexpr int kListKeyChanged = 1;
int check_list_key(HWND owner, HWND list, int key, const char* section);

// The file lists' notification adapter: a double click (activation) hands
// the page's handler a zeroed file-name buffer of kFileNameBufferSize bytes
// to fill with the chosen path and act on; other codes do nothing.
using file_chosen_handler = void (*)(int display, HWND owner, char* file);
void file_browser_notify(HWND control, int code, file_chosen_handler handler);
}

constexpr int kFileNameBufferSize = 1025;
