// List view columns: adding, changing and deleting them, the content width
// they make, the header check box and sorting rows by a column.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "base/display_model.h"
#include "gui/controls/listview/listview_internal.h"
#include "ov/message.h"
#include "ov/sysres.h"
#include "ov/paint.h"
#include "ov/video.h"
#include "ov/window.h"

namespace listview {

namespace {

int ScaledWidth(HWND window, int width) {
    const DWORD exStyle = GetWindowExStyle(window) & LISTVIEW_EXSTYLE_SCALE;
    int x = 0, y = 0, h = 0;
    ScaleDesignRectByStyle(exStyle, &x, &y, &width, &h);
    return width;
}

int ClampWidth(int width) {
    return std::max(width, LISTVIEW_MIN_COLUMN_WIDTH);
}

ListViewCell EmptyCell(int column) {
    ListViewCell cell;
    cell.column = column;
    cell.textColor = SysPixelIndex[SYSPIXEL_BLACK];
    return cell;
}

void ForEachRow(State& s, void (*fn)(ListViewRow*, void*), void* ctx) {
    for (OvListItem* it = ovlist_get_next_item(&s.sv.list, nullptr); it;
         it = ovlist_get_next_item(&s.sv.list, it))
        fn(RowOf(it), ctx);
}

// The sort column's cell of one row, gathered before a sort: its text lies
// in the run's own block, so that comparing two rows reads neither row.
struct SortKey {
    ListViewRow* row;
    size_t offset; // of the terminated text in SortRun::texts
    size_t length;
    bool hasText;
};

// The sort in progress, read by the item comparison and by the cell reads
// the page's comparison makes.
struct SortRun {
    State* state;
    HWND window;
    std::vector<SortKey> keys; // in list order
    std::string texts;
    bool keyed = false; // the items sort by keys (every row had the column)
    // Off once a cell changes during the sort: the rows' own cells are read.
    bool fresh = false;
    const SortKey* a = nullptr; // the pair being compared
    const SortKey* b = nullptr;
};
SortRun* g_sort = nullptr;

void Gather(SortRun& run) {
    OvList* list = &run.state->sv.list;
    run.keys.reserve(static_cast<size_t>(list->count));
    for (OvListItem* it = ovlist_get_next_item(list, nullptr); it;
         it = ovlist_get_next_item(list, it)) {
        ListViewRow* row = RowOf(it);
        const ListViewCell* cell = CellOf(row, run.state->sortColumn);
        if (!cell) return;
        SortKey key{row, run.texts.size(), 0, cell->hasText};
        if (cell->hasText) {
            key.length = cell->text.size();
            run.texts.append(cell->text.data(), cell->text.size());
        }
        run.texts.push_back('\0');
        run.keys.push_back(key);
    }
    run.keyed = run.fresh = true;
}

const char* KeyText(const SortRun& run, const SortKey& key) {
    return run.texts.data() + key.offset;
}

// The sort column's texts of both rows compared as TextCompare does.
int CompareKeys(const SortRun& run, const SortKey& a, const SortKey& b) {
    const size_t n = std::max(a.length, b.length);
    return run.state->textCompare(KeyText(run, a), KeyText(run, b), n);
}

// Negative when row a goes before row b in the sort's direction; the keys
// are the gathered keys, or the rows themselves when none were gathered.
int CompareRows(uintptr_t da, uintptr_t db) {
    SortRun& run = *g_sort;
    State& s = *run.state;
    ListViewRow* a = reinterpret_cast<ListViewRow*>(da);
    ListViewRow* b = reinterpret_cast<ListViewRow*>(db);
    const SortKey* ka = nullptr;
    const SortKey* kb = nullptr;
    if (run.keyed) {
        ka = reinterpret_cast<const SortKey*>(da);
        kb = reinterpret_cast<const SortKey*>(db);
        a = ka->row;
        b = kb->row;
    }
    int r;
    if (s.sortCompare) {
        ListViewSortInfo info{s.sortColumn, 0, run.window};
        run.a = ka;
        run.b = kb;
        r = s.sortCompare(run.window, a, b, &info);
        run.a = run.b = nullptr;
        if (r == 0) r = TextCompare(s, a, b, 1);
    } else if (ka && run.fresh) {
        r = CompareKeys(run, *ka, *kb);
    } else {
        r = TextCompare(s, a, b, s.sortColumn);
    }
    if (s.sortDirection == LISTVIEW_SORT_ASCENDING) return r < 0 ? -1 : 0;
    return r > 0 ? -1 : 0;
}

void CheckRow(ListViewRow* row, void* all) {
    if (all || row->checkEnabled) row->checked = 1;
}
void UncheckRow(ListViewRow* row, void*) {
    row->checked = 0;
}

} // namespace

void LayoutColumns(State& s) {
    int x = 0;
    for (Column& c : s.columns) {
        c.x = x;
        x += c.width;
    }
    s.totalWidth = x;
}

void UpdateContentWidth(HWND window, State& s) {
    const int old = s.sv.scrolled.contentWidth;
    scrolled_set_cont_width(window, &s.sv.scrolled, s.totalWidth);
    if (!(old == 0 && s.sv.scrolled.contentWidth == 0)) InvalidateRect(window, nullptr, TRUE);
}

int AddColumn(HWND window, State& s, const ListViewColumnRecord* rec) {
    if (!rec) return -1;
    CellsChanged(s);
    int width = ScaledWidth(window, rec->width);
    width = width <= 0 ? LISTVIEW_DEFAULT_COLUMN_WIDTH : ClampWidth(width);
    const int count = ColumnCount(s);
    const int at = rec->index < 0 || rec->index >= count ? count : rec->index;
    Column c;
    c.width = width;
    c.header = rec->headerText ? rec->headerText : "";
    c.image = rec->image;
    c.compare = rec->compare;
    c.flags = rec->flags;
    s.columns.insert(s.columns.begin() + at, c);
    LayoutColumns(s);
    for (OvListItem* it = ovlist_get_next_item(&s.sv.list, nullptr); it;
         it = ovlist_get_next_item(&s.sv.list, it)) {
        RowOf(it)->cells.insert(static_cast<size_t>(at), EmptyCell(at));
    }
    UpdateContentWidth(window, s);
    return 0;
}

int DeleteColumn(HWND window, State& s, int index) {
    if (index < 0 || index >= ColumnCount(s)) return -1;
    CellsChanged(s);
    s.columns.erase(s.columns.begin() + index);
    LayoutColumns(s);
    for (OvListItem* it = ovlist_get_next_item(&s.sv.list, nullptr); it;
         it = ovlist_get_next_item(&s.sv.list, it)) {
        auto& cells = RowOf(it)->cells;
        if (index >= static_cast<int>(cells.size())) continue;
        DropCellCombo(window, cells[static_cast<size_t>(index)]);
        cells.erase(static_cast<size_t>(index));
    }
    UpdateContentWidth(window, s);
    if (s.columns.empty()) DeleteAllRows(window, s);
    return 0;
}

int SetColumn(HWND window, State& s, const ListViewColumnRecord* rec) {
    if (!rec || rec->index < 0 || rec->index >= ColumnCount(s)) return -1;
    Column& c = s.columns[static_cast<size_t>(rec->index)];
    if (rec->headerText) c.header = rec->headerText;
    c.width = ClampWidth(rec->width);
    c.image = rec->image;
    c.flags = rec->flags;
    LayoutColumns(s);
    UpdateContentWidth(window, s);
    return 0;
}

int GetColumn(State& s, int index, ListViewColumnRecord* rec) {
    if (!rec || index < 0 || index >= ColumnCount(s)) return -1;
    const Column& c = s.columns[static_cast<size_t>(index)];
    rec->width = c.width;
    if (rec->headerText && rec->textMax >= 0) {
        const size_t n = std::min(c.header.size(), static_cast<size_t>(rec->textMax));
        std::memcpy(rec->headerText, c.header.data(), n);
        rec->headerText[n] = '\0';
    }
    rec->image = c.image;
    rec->compare = c.compare;
    rec->flags = c.flags;
    return 0;
}

int TextCompare(State& s, ListViewRow* a, ListViewRow* b, int column) {
    const ListViewCell* ca = CellOf(a, column);
    const ListViewCell* cb = CellOf(b, column);
    if (!ca || !cb) return -1;
    const char* ta = ca->hasText ? ca->text.c_str() : "";
    const char* tb = cb->hasText ? cb->text.c_str() : "";
    const size_t n = std::max(ca->hasText ? ca->text.size() : 0, cb->hasText ? cb->text.size() : 0);
    return s.textCompare(ta, tb, n);
}

// A stable merge sort over the display items; rows that compare equal keep
// their order, as the insertion order of earlier releases did. The sort
// column's texts are gathered first: every row is read once rather than in
// each of its comparisons, which on a long list would each wait on memory.
int Sort(HWND window, State& s, ListViewRowCompare compare, int direction, int column) {
    s.sortCompare = compare;
    s.sortDirection = direction;
    s.sortColumn = column;
    SortRun run{&s, window, {}, {}};
    Gather(run);
    SortRun* outer = g_sort;
    g_sort = &run;
    int r;
    if (run.keyed) {
        std::vector<uintptr_t> keys;
        keys.reserve(run.keys.size());
        for (const SortKey& k : run.keys)
            keys.push_back(reinterpret_cast<uintptr_t>(&k));
        r = ovlist_sort_by_keys(&s.sv.list, keys.data(), static_cast<int>(keys.size()),
                                &CompareRows);
    } else {
        r = ovlist_sort_items(&s.sv.list, reinterpret_cast<void*>(&CompareRows), OVLIST_SORT_DATA);
    }
    g_sort = outer;
    return r;
}

bool SortingText(const State& s, const ListViewRow* row, int column, const char** text,
                 size_t* length) {
    const SortRun* run = g_sort;
    if (!run || run->state != &s || !run->fresh || column != s.sortColumn) return false;
    const SortKey* key = nullptr;
    if (run->a && run->a->row == row)
        key = run->a;
    else if (run->b && run->b->row == row)
        key = run->b;
    if (!key) return false;
    *text = key->hasText ? KeyText(*run, *key) : nullptr;
    *length = key->length;
    return true;
}

void CellsChanged(const State& s) {
    if (g_sort && g_sort->state == &s) g_sort->fresh = false;
}

bool PressHeaderCheck(HWND window, State& s, int column) {
    Column& c = s.columns[static_cast<size_t>(column)];
    if (c.headerCheck == LISTVIEW_HEAD_CHECKED) {
        c.headerCheck = LISTVIEW_HEAD_UNCHECKED;
        ForEachRow(s, UncheckRow, nullptr);
        InvalidateRect(window, nullptr, TRUE);
        return Notify(window, s, LISTVIEW_NOTE_ALL_UNCHECKED, 0);
    }
    if (s.checkLock || s.selectAllLock) return true;
    c.headerCheck = LISTVIEW_HEAD_CHECKED;
    ForEachRow(s, CheckRow, nullptr);
    InvalidateRect(window, nullptr, TRUE);
    return Notify(window, s, LISTVIEW_NOTE_ALL_CHECKED, 0);
}

int ToggleHeaderCheck(HWND window, State& s) {
    if (s.columns.empty()) return -1;
    Column& c = s.columns.front();
    int result;
    if (c.headerCheck == LISTVIEW_HEAD_CHECKED) {
        c.headerCheck = LISTVIEW_HEAD_UNCHECKED;
        ForEachRow(s, UncheckRow, nullptr);
        result = 0;
    } else {
        c.headerCheck = LISTVIEW_HEAD_CHECKED;
        int all = 1;
        ForEachRow(s, CheckRow, &all);
        result = 1;
    }
    InvalidateRect(window, nullptr, TRUE);
    return result;
}

} // namespace listview
