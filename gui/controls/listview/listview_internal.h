// What the list view's procedure, rows, columns, input and painter share.
#pragma once

#include <string>
#include <vector>

#include "gui/controls/common/control_class.h"
#include "gui/controls/listview/listview_cells.h"
#include "ov/control.h"
#include "ov/ctrl/listview.h"

struct ListViewRow {
    RowCells cells; // one per column, in column order
    uint32_t flags = 0;
    int height = 0;
    int depth = -1;
    int checked = 0;
    int checkEnabled = 1;
    int value = 0;
    ListViewRow* parent = nullptr;
    std::vector<ListViewRow*> children; // in tree order
    int descendants = 0;
    uintptr_t addData = 0;
    ScrollViewItem* item = nullptr;
};

namespace listview {

struct Column {
    int x = 0;
    int width = 0;
    int sortState = LISTVIEW_SORT_ASCENDING;
    std::string header;
    ListViewRowCompare compare = nullptr;
    int headerCheck = LISTVIEW_HEAD_MIXED;
    void* image = nullptr;
    uint32_t flags = 0;
};

constexpr uint32_t kMouseResizing = 0x1;
constexpr uint32_t kMouseHeaderPressed = 0x2;
constexpr uint32_t kMouseOverPressed = 0x4;
constexpr uint32_t kMouseRowPressed = 0x8;
constexpr uint32_t kMouseCaptured = 0x10;
constexpr uint32_t kMouseFocusEmpty = 0x20;

struct State {
    ScrollViewData sv; // first: the scroll layers find it as the window's data
    int headerHeight = 0;
    int totalWidth = 0;
    DWORD hilight = 0;
    int cellColumn = -1;
    int resizeColumn = -1;
    int pressedColumn = -1;
    uint32_t mouse = 0;
    std::vector<Column> columns;
    HWND owner = 0;
    ListViewTextCompare textCompare = nullptr;
    ListViewRowCompare sortCompare = nullptr;
    int sortDirection = 0;
    int sortColumn = 0;
    ListViewRow root;
    ListViewHeaderDraw headerDraw{};
    int selectAllLock = 0;
    int checkLock = 0;
    int caretColumn = 0;
    int caretOffset = 0;
};

inline State* Get(HWND window) {
    return ControlState<State>(window);
}
inline bool Has(HWND window, DWORD bits) {
    return (GetWindowStyle(window) & bits) != 0;
}
inline ListViewRow* RowOf(OvListItem* item) {
    return item ? reinterpret_cast<ListViewRow*>(item->addData) : nullptr;
}
inline int ColumnCount(const State& s) {
    return static_cast<int>(s.columns.size());
}

// Process-wide state of every list view.
int DialogCode();
void SetDialogCode(int code);

// ---- Rows (listview_rows.cpp).
// A row made with one empty cell per column, in one allocation; null when
// memory runs short. Freed by FreeRow.
ListViewRow* NewRow(size_t columns);
void FreeRow(ListViewRow* row);
ListViewRow* RowByNumber(State& s, int number);
int RowNumber(State& s, const ListViewRow* row);
ListViewRow* RowByValue(State& s, int key);
// The row of a (row, row number) message pair: the handle when given.
ListViewRow* RowFrom(State& s, LPARAM handle, int number);
LRESULT AddRow(HWND window, State& s, ListViewRow* parent, const ListViewItemRecord* rec);
int DeleteRow(HWND window, State& s, ListViewRow* row);
void DeleteAllRows(HWND window, State& s);
void DestroyRowItem(HWND owner, OvListItem* item);
// Destroys the combo box a cell holds, if any (the cell or its row goes).
void DropCellCombo(HWND window, ListViewCell& cell);
int SetCell(HWND window, State& s, ListViewRow* given, const ListViewSubItemRecord* rec);
const ListViewCell* CellOf(const ListViewRow* row, int column);
ListViewCell* CellOf(ListViewRow* row, int column);
// Copies at most size - 1 bytes of the text and a terminator; -1 for a
// missing text or buffer.
int CopyText(const char* text, size_t length, char* buffer, int size);
int FoldRow(HWND window, State& s, ListViewRow* row, bool fold);
ListViewRow* Search(State& s, ListViewRow* row, const ListViewFindRecord* rec);
int SetCheck(HWND window, State& s, ListViewRow* row, bool check);
void RepaintRow(State& s, ListViewRow* row);
ListViewRow* Related(State& s, ListViewRow* row, int how);

// ---- Columns and sorting (listview_columns.cpp).
int AddColumn(HWND window, State& s, const ListViewColumnRecord* rec);
int DeleteColumn(HWND window, State& s, int index);
int SetColumn(HWND window, State& s, const ListViewColumnRecord* rec);
int GetColumn(State& s, int index, ListViewColumnRecord* rec);
void UpdateContentWidth(HWND window, State& s);
void LayoutColumns(State& s);
int Sort(HWND window, State& s, ListViewRowCompare compare, int direction, int column);
int TextCompare(State& s, ListViewRow* a, ListViewRow* b, int column);
// While a sort compares row with another through the page's comparison, the
// row's text of the sort column as gathered for the sort (*text null: the
// cell has none); false when the row's own cell is to be read.
bool SortingText(const State& s, const ListViewRow* row, int column, const char** text,
                 size_t* length);
// A cell's text or the columns changed: a sort running reads the rows again.
void CellsChanged(const State& s);
// The header check box of the first column pressed (a click or the act key).
// False when the parent's handler changed the view (see Notify).
bool PressHeaderCheck(HWND window, State& s, int column);
int ToggleHeaderCheck(HWND window, State& s);

// ---- Input (listview_input.cpp).
LRESULT OnKeyDown(HWND window, State& s, WPARAM wParam, LPARAM lParam);
// True when the header took the message.
bool OnHeaderMouse(HWND window, State& s, int message, WPARAM wParam, int x, int y);
// False when the parent's handler changed the view (see Notify).
bool OnRowMouse(HWND window, State& s, int message, WPARAM wParam, int x, int y);
int ColumnAtButton(const State& s, int contentX, int y);
int DividerAt(const State& s, int contentX, int y);
int HitRow(State& s, int x, int y, ListViewRow** row);
// Tells the parent. Its handler may take rows out or destroy the view: false
// then, and the caller, which holds no row it found before, stops there.
bool Notify(HWND window, State& s, int code, uintptr_t addData);

// ---- Painting (listview_draw.cpp).
void PaintHeader(HWND window, State& s, HDC dc);
void DrawRow(HWND owner, OvListItem* item, HDC dc, RECT* rc);
void PaintBelowRows(HWND window, State& s, HDC dc);
int FillTip(HWND window, State& s, BubbleTipInfo* info);
DWORD HilightColor(HWND window);
int FontHeight(HWND window);

} // namespace listview

extern const ControlClassDescriptor kListViewClass;
