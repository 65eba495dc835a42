// The list view: rows placed by value, the tree and folding, columns,
// sorting by header clicks, the check-box rules, the cell cursor keys with
// their notifications, and its picture sorted, checked and scrolled.
#include <strings.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "controls_fixture.h"
#include "ov/bitmap.h"
#include "ov/ctrl/combobox.h"
#include "ov/ctrl/listview.h"
#include "ov/ime.h"
#include "ov/keyboard.h"
#include "ov/scrollbar.h"
#include "support/golden.h"
#include "support/image_files.h"
#include "tests/host/xvfb_support.h"

namespace {

using controls_test::ControlsTest;

constexpr int kId = 51;
// In the coordinates of the fixture's main window: 500 wide and 280 high. Tests that read the
// screen or move the pointer add its left and top to the list's own coordinates.
constexpr RECT kListRect = {20, 20, 520, 300};
// Environment variable that marks a process as the child of the Xvfb test. ChildShowsAFullList
// skips without it, FullListOnARealWindow skips with it.
constexpr const char* kChildMark = "OV_LISTVIEW_XVFB_CHILD";

struct Note {
    int code;
    uintptr_t addData;
};

// The notifications in the order they arrived. The vector is static and so outlives a test, which
// is why SetUp clears it.
std::vector<Note>& Notes() {
    static std::vector<Note> notes;
    return notes;
}

// Drops the window and the id, so a test with several lists could not tell their notes apart.
int Record(HWND, intptr_t, int code, uintptr_t addData) {
    Notes().push_back(Note{code, addData});
    return 0;
}

LRESULT Send(HWND h, int message, WPARAM w = 0, LPARAM l = 0) {
    return SendMessage(h, message, w, l);
}

// Compares two rows by their cells of the sort column read through the
// message, into buffers smaller than the texts.
int CompareByMessage(HWND window, HLVROW a, HLVROW b, ListViewSortInfo* info) {
    // Zeroed, so a cell whose text cannot be read compares as an empty string and goes first in
    // ascending order. With 64 bytes, 63 characters at most take part: texts that differ only
    // beyond those count as equal.
    char ta[64] = {}, tb[64] = {};
    ListViewSubItemRecord ra{}, rb{};
    ra.column = rb.column = info->column;
    ra.text = ta;
    rb.text = tb;
    ra.textLength = rb.textLength = sizeof ta;
    // The row goes by its handle in wParam, so the record's row field stays 0. Cell() does the
    // opposite, with a wParam of 0 and a row number in the record.
    SendMessage(window, LISTVIEW_GET_SUBITEM_TEXT, reinterpret_cast<WPARAM>(a),
                reinterpret_cast<LPARAM>(&ra));
    SendMessage(window, LISTVIEW_GET_SUBITEM_TEXT, reinterpret_cast<WPARAM>(b),
                reinterpret_cast<LPARAM>(&rb));
    return std::strcmp(ta, tb);
}

// Calls every pair equal, which leaves the order to the list's own tie-break.
int CompareNone(HWND, HLVROW, HLVROW, ListViewSortInfo*) {
    return 0;
}

class ListViewTest : public ControlsTest {
  protected:
    void SetUp() override {
        ControlsTest::SetUp();
        Notes().clear();
    }

    HWND MakeList(DWORD style = 0, RECT rc = kListRect) {
        const HWND h = Make(LISTVIEW_CLASS_NAME, "", style, kId, rc);
        EXPECT_NE(h, HWND_INVALID);
        // Installed before the caller adds columns or rows, so what these steps notify is recorded
        // too. Tests that check exact notes empty the record first.
        SetNotificationCallback(h, Record);
        return h;
    }
    // The default index 99 lies past the columns these tests make, so a column is appended unless
    // a place is given. The ASSERT inside leaves this helper alone; the calling test runs on after
    // a failure.
    static void AddColumn(HWND h, const char* title, int width,
                          ListViewRowCompare compare = nullptr, uint32_t flags = 0,
                          int index = 99) {
        ListViewColumnRecord c{};
        c.index = index;
        c.width = width;
        c.headerText = const_cast<char*>(title);
        c.compare = compare;
        c.flags = flags;
        ASSERT_EQ(Send(h, LISTVIEW_ADD_COLUMN, 0, reinterpret_cast<LPARAM>(&c)), 0);
    }
    static HLVROW AddRow(HWND h, int value, std::vector<std::string> texts, uint32_t flags = 0,
                         HLVROW parent = nullptr, int height = 24) {
        ListViewItemRecord r{value, height, static_cast<uintptr_t>(value), flags};
        const LRESULT row = Send(h, LISTVIEW_ADD_ITEM, reinterpret_cast<WPARAM>(parent),
                                 reinterpret_cast<LPARAM>(&r));
        EXPECT_NE(row, -1);
        for (size_t i = 0; i < texts.size(); ++i) {
            ListViewSubItemRecord cell{};
            // The conditional binds last: the flag is set when the cell is the first one and the
            // row has a check zone. Tests that need the two flags apart fill their cells
            // themselves.
            cell.flags = i == 0 && (flags & LISTVIEW_ROW_CHECK_ZONE) ? LISTVIEW_CELL_CHECK : 0;
            cell.column = static_cast<int>(i);
            cell.text = texts[i].data();
            cell.textColor = 0xFFFFFF;
            Send(h, LISTVIEW_SET_SUBITEM, static_cast<WPARAM>(row),
                 reinterpret_cast<LPARAM>(&cell));
        }
        return reinterpret_cast<HLVROW>(row);
    }
    static std::string Cell(HWND h, int row, int column) {
        char buffer[256] = {};
        ListViewSubItemRecord r{};
        r.row = row;
        r.column = column;
        r.text = buffer;
        r.textLength = sizeof buffer;
        if (Send(h, LISTVIEW_GET_SUBITEM_TEXT, 0, reinterpret_cast<LPARAM>(&r)) != 0)
            return "<none>";
        return buffer;
    }
    // The column from top to bottom by row number, so the result shows the current order of the
    // rows. Folded rows are in it as well.
    static std::vector<std::string> Column(HWND h, int column) {
        std::vector<std::string> out;
        for (int i = 0; i < Send(h, LISTVIEW_GET_ITEM_COUNT); ++i)
            out.push_back(Cell(h, i, column));
        return out;
    }
    // Takes the codes and empties the record, so a second call sees what came in between. Some
    // tests call it just to throw earlier notes away.
    static std::vector<int> Codes() {
        std::vector<int> out;
        for (const Note& n : Notes())
            out.push_back(n.code);
        Notes().clear();
        return out;
    }
    // Packs a client point as mouse messages carry it, y in the high 16 bits and x in the low
    // ones: (20, 5) gives 5 * 65536 + 20 = 327700. The mask keeps a negative x from spilling into
    // y.
    static LPARAM Point(int x, int y) { return static_cast<LPARAM>((y << 16) | (x & 0xFFFF)); }
    // Header clicks are sent as a press and a release. Tests on rows often send the press alone,
    // since that already selects the row or toggles its box.
    static void Click(HWND h, int x, int y) {
        Send(h, WMSG_LBUTTON_DOWN, 0, Point(x, y));
        Send(h, WMSG_LBUTTON_UP, 0, Point(x, y));
    }
    // Client y of the middle of row number n (rows of 24 under a header).
    static int RowY(HWND h, int n) {
        // The top margin is the header's height, so n counts rows as they lie on the screen, not
        // by row number: folded rows take no place and scrolling shifts them. Row 1 is the margin
        // plus 24 + 12 = 36. Valid for rows of AddRow's default height.
        return static_cast<int>(Send(h, SCROLLWND_GET_TOP_MARGIN)) + n * 24 + 12;
    }
    void Compare(const char* name, RECT rc) {
        // Lets pending paints finish first, or the picture would be taken of an older state.
        Pump();
        const POINT at = ScreenPoint(rc.left, rc.top);
        ov_test::ExpectMatchesGolden(
            name, ScreenSurface,
            RECT{at.x, at.y, at.x + rc.right - rc.left, at.y + rc.bottom - rc.top});
    }
};

TEST_F(ListViewTest, RowsArePlacedByTheirValues) {
    struct Case {
        const char* what;
        std::vector<int> values;
        std::vector<std::string> order;
    } cases[] = {
        {"in order", {0, 1, 2, 3}, {"0", "1", "2", "3"}},
        {"a second value 1 goes second", {0, 1, 2, 3, 1}, {"0", "1", "1", "2", "3"}},
        {"values 0 and 1 both follow the first row", {5, 0, 1}, {"5", "1", "0"}},
        {"a value past the end appends", {0, 1, 9}, {"0", "1", "9"}},
    };
    const HWND h = MakeList();
    AddColumn(h, "Name", 120);
    for (const Case& c : cases) {
        // Removes the rows but keeps the column, so one list serves all the cases.
        Send(h, LISTVIEW_DELETE_ALL);
        // A value is a wished-for place at the time of adding. In {5, 0, 1} the 5 finds an empty
        // list and becomes the first row, 0 is put right after it, and 1 asks for the second place
        // and pushes 0 down: 5, 1, 0.
        for (int v : c.values)
            AddRow(h, v, {std::to_string(v)});
        EXPECT_EQ(Column(h, 0), c.order) << c.what;
    }
}

TEST_F(ListViewTest, TreeRowsFoldAndKeepFoldedChildrenHidden) {
    const HWND h = MakeList();
    AddColumn(h, "Disk", 200);
    // Values place a row among the children of the same parent. B has value 1 at the top level, so
    // it follows A with its whole subtree and becomes row 5, and A3's 9 simply goes last under A.
    const HLVROW a = AddRow(h, 0, {"A"});
    const HLVROW a1 = AddRow(h, 0, {"A1"}, 0, a);
    AddRow(h, 0, {"A1x"}, 0, a1);
    AddRow(h, 1, {"A2"}, 0, a);
    AddRow(h, 9, {"A3"}, 0, a);
    AddRow(h, 1, {"B"});
    EXPECT_EQ(Column(h, 0), (std::vector<std::string>{"A", "A1", "A1x", "A2", "A3", "B"}));
    // MakeList asked for no style: adding a row under a parent is what turned the list into a
    // tree.
    EXPECT_TRUE(GetWindowStyle(h) & LISTVIEW_STYLE_TREE);
    EXPECT_EQ(Send(h, LISTVIEW_SORT_BY_COLUMN, 0), -1) << "no sorting in tree mode";
    EXPECT_EQ(Send(h, LISTVIEW_GET_RELATED_ITEM, LISTVIEW_REL_PARENT, reinterpret_cast<LPARAM>(a1)),
              reinterpret_cast<LRESULT>(a));

    // Looks a row up by its number, the record's first field. A hidden row keeps its number and
    // reports a height of 0.
    const auto height = [&](int n) {
        ListViewItemRecord r{n, 0, 0, 0};
        Send(h, LISTVIEW_GET_ITEM, 0, reinterpret_cast<LPARAM>(&r));
        return r.height;
    };
    // A1 is folded before A, so that unfolding A later has an inner fold to respect. wParam 1
    // folds and 0 unfolds; the handle goes in lParam.
    Send(h, LISTVIEW_FOLD_ITEM, 1, reinterpret_cast<LPARAM>(a1));
    Send(h, LISTVIEW_FOLD_ITEM, 1, reinterpret_cast<LPARAM>(a));
    EXPECT_EQ((std::vector<int>{height(0), height(1), height(2), height(3), height(5)}),
              (std::vector<int>{24, 0, 0, 0, 24}));
    // The row under A lies where B is now: a click there hits B (row 5).
    Send(h, WMSG_LBUTTON_DOWN, 0, Point(150, RowY(h, 1)));
    // Starts at a value no row has, because the message leaves the int alone when nothing is
    // selected.
    int value = -1;
    Send(h, LISTVIEW_GET_SELECTED_ITEM, 0, reinterpret_cast<LPARAM>(&value));
    EXPECT_EQ(value, 1);
    Send(h, LISTVIEW_FOLD_ITEM, 0, reinterpret_cast<LPARAM>(a));
    // Rows 1, 2 and 3 are A1, A1x and A2. Opening A brings back its direct children, while A1's
    // fold still hides A1x.
    EXPECT_EQ((std::vector<int>{height(1), height(2), height(3)}), (std::vector<int>{24, 0, 24}))
        << "the folded child's own child stays hidden";
    // A1 is still folded here, so the height of 24 that AddRow asks for must read back as 0 until
    // its parent opens.
    const HLVROW hidden = AddRow(h, 5, {"A1y"}, 0, a1);
    ListViewItemRecord r{0, 0, 0, 0};
    // This time the handle in wParam picks the row and the record's number is not needed.
    Send(h, LISTVIEW_GET_ITEM, reinterpret_cast<WPARAM>(hidden), reinterpret_cast<LPARAM>(&r));
    EXPECT_EQ(r.height, 0) << "a row added under a folded parent";
}

TEST_F(ListViewTest, ColumnsClampWidthsAndMoveWhenOneIsDeleted) {
    const HWND h = MakeList();
    AddColumn(h, "a", 100);
    AddColumn(h, "b", 200);
    // An index of -1 appends just as one past the end does: "c" becomes column 2.
    AddColumn(h, "c", 300, nullptr, 0, -1);
    AddColumn(h, "zero", 0);
    AddColumn(h, "five", 5);
    const auto width = [&](int i) {
        return Send(h, LISTVIEW_GET_COLUMN_WIDTH, static_cast<WPARAM>(i));
    };
    // A width of 0 gives the default, 5 is raised to the smallest width of 10, and column 5, which
    // does not exist, answers -1.
    EXPECT_EQ((std::vector<LRESULT>{width(0), width(1), width(2), width(3), width(4), width(5)}),
              (std::vector<LRESULT>{100, 200, 300, LISTVIEW_DEFAULT_COLUMN_WIDTH, 10, -1}));
    AddRow(h, 0, {"x", "y", "z"});
    // Takes "b" and each row's cell under it. The cells beyond move one to the left, so "z" is now
    // in column 1 and the header "zero" in column 2.
    EXPECT_EQ(Send(h, LISTVIEW_DELETE_COLUMN, 1), 0);
    EXPECT_EQ(Cell(h, 0, 1), "z");
    char title[4] = {};
    ListViewColumnRecord rec{};
    rec.headerText = title;
    // Counts characters without the closing null, so 3 needs the 4 bytes of title. This differs
    // from textLength of a cell, which includes the null.
    rec.textMax = 3;
    EXPECT_EQ(Send(h, LISTVIEW_GET_COLUMN, 2, reinterpret_cast<LPARAM>(&rec)), 0);
    EXPECT_STREQ(title, "zer");
    EXPECT_EQ(Send(h, LISTVIEW_DELETE_COLUMN, 9), -1);
    while (Send(h, LISTVIEW_GET_COLUMN_COUNT) > 0)
        Send(h, LISTVIEW_DELETE_COLUMN, 0);
    EXPECT_EQ(Send(h, LISTVIEW_GET_ITEM_COUNT), 0) << "the last column takes the rows with it";
    ListViewItemRecord r{0, 0, 0, 0};
    // A row needs at least one column; without any the add is refused.
    EXPECT_EQ(Send(h, LISTVIEW_ADD_ITEM, 0, reinterpret_cast<LPARAM>(&r)), -1);
}

TEST_F(ListViewTest, HeaderClicksSortDescendingFirstAndStably) {
    const HWND h = MakeList();
    // "Key" and "None" bring their own comparison. "Tie" and "Order" have none, and "Order" holds
    // the numbers 1 to 5 by which the rows are recognised after a sort.
    AddColumn(h, "Key", 100, CompareByMessage);
    AddColumn(h, "Tie", 100);
    AddColumn(h, "Order", 100);
    AddColumn(h, "None", 100, CompareNone);
    const std::vector<std::string> keys = {"b", "a", "b", "c", "a"};
    for (size_t i = 0; i < keys.size(); ++i)
        AddRow(h, static_cast<int>(i), {keys[i], "=", std::to_string(i + 1)});
    const int headerY = 5;
    // x 50 lies in the first column. Descending by key gives c, b, b, a, a; rows with the same key
    // also tie on "=" in the second column and so keep their earlier order, 1 before 3 and 2
    // before 5.
    Click(h, 50, headerY);
    EXPECT_EQ(Column(h, 2), (std::vector<std::string>{"4", "1", "3", "2", "5"})) << "descending";
    Click(h, 50, headerY);
    EXPECT_EQ(Column(h, 2), (std::vector<std::string>{"2", "5", "1", "3", "4"})) << "ascending";
    // Keys that compare equal fall back to the texts of the second column,
    // in the same direction.
    for (int i = 0; i < 5; ++i) {
        std::string text(1, static_cast<char>('a' + i));
        ListViewSubItemRecord r{};
        r.row = i;
        r.column = 1;
        r.text = text.data();
        Send(h, LISTVIEW_SET_SUBITEM_TEXT, 0, reinterpret_cast<LPARAM>(&r));
    }
    // x 350 lies in "None", a column not sorted by before, so its first click is descending. All
    // keys are equal there, and the second column decides from "e" down to "a": 4, 3, 1, 5, 2.
    Click(h, 350, headerY);
    EXPECT_EQ(Column(h, 2), (std::vector<std::string>{"4", "3", "1", "5", "2"}));
    // The message sorts ascending, unlike the first click on a header.
    EXPECT_EQ(Send(h, LISTVIEW_SORT_BY_COLUMN, 0), 0);
    EXPECT_EQ(Column(h, 0), (std::vector<std::string>{"a", "a", "b", "b", "c"}));
    EXPECT_EQ(Send(h, LISTVIEW_SORT_BY_COLUMN, 7), -1);
}

TEST_F(ListViewTest, SortingCellsLongerThanTheCallersBuffersStaysInside) {
    const HWND h = MakeList();
    AddColumn(h, "Path", 200, CompareByMessage);
    AddColumn(h, "n", 50);
    // With the 7 characters of the prefix each path is 107 long, well over the 64 bytes in
    // CompareByMessage. The paths differ at their sixth character, inside the part that fits, so
    // the order is still decided.
    const std::string tail(100, 'x');
    AddRow(h, 0, {"/mnt/b/" + tail, "0"});
    AddRow(h, 1, {"/mnt/a/" + tail, "1"});
    AddRow(h, 2, {"/mnt/c/" + tail, "2"});
    Click(h, 50, 5);
    EXPECT_EQ(Column(h, 1), (std::vector<std::string>{"2", "0", "1"}));
    char small[8];
    // The filler shows how far the copy writes: with a size of 5 it may touch the bytes 0 to 4,
    // four characters and the null, and byte 5 must still be '#'.
    std::memset(small, '#', sizeof small);
    ListViewSubItemRecord r{};
    r.row = 0;
    r.text = small;
    r.textLength = 5;
    EXPECT_EQ(Send(h, LISTVIEW_GET_SUBITEM_TEXT, 0, reinterpret_cast<LPARAM>(&r)), 0);
    EXPECT_STREQ(small, "/mnt");
    EXPECT_EQ(small[5], '#');
    r.textLength = 0;
    EXPECT_EQ(Send(h, LISTVIEW_GET_SUBITEM_TEXT, 0, reinterpret_cast<LPARAM>(&r)), -1)
        << "a copy needs the buffer's size";
    // The length does not depend on the buffer: textLength is still 0 here and the full 107 comes
    // back.
    EXPECT_EQ(Send(h, LISTVIEW_GET_SUBITEM_LENGTH, 0, reinterpret_cast<LPARAM>(&r)), 107);
}

// Orders rows by the length of their sort column's text, read through the
// length message; a row without a text goes first.
int CompareByLength(HWND window, HLVROW a, HLVROW b, ListViewSortInfo* info) {
    // One record serves both calls, because the row comes from the handle in wParam and no text is
    // asked for.
    ListViewSubItemRecord r{};
    r.column = info->column;
    const LRESULT la = SendMessage(window, LISTVIEW_GET_SUBITEM_LENGTH, reinterpret_cast<WPARAM>(a),
                                   reinterpret_cast<LPARAM>(&r));
    const LRESULT lb = SendMessage(window, LISTVIEW_GET_SUBITEM_LENGTH, reinterpret_cast<WPARAM>(b),
                                   reinterpret_cast<LPARAM>(&r));
    // Compared rather than subtracted, so a wide LRESULT is never squeezed into the int result.
    return la < lb ? -1 : (la > lb ? 1 : 0);
}

// Orders rows by their first column, whatever column the sort is by.
int CompareByFirstColumn(HWND window, HLVROW a, HLVROW b, ListViewSortInfo* info) {
    // A copy, so the list's own sort information keeps its column.
    ListViewSortInfo first = *info;
    first.column = 0;
    return CompareByMessage(window, a, b, &first);
}

TEST_F(ListViewTest, CellsFollowTheirRowsThroughInsertsDeletesAndColumnChanges) {
    const HWND h = MakeList();
    AddColumn(h, "Name", 100);
    AddColumn(h, "Path", 100);
    // Short texts and texts longer than any kept in place, side by side.
    const std::string longText = "2026-12-28 10:00:00 /mnt/disk1/record/ch01/0001.rec";
    AddRow(h, 0, {"a", longText + "a"});
    AddRow(h, 1, {"c", "short c"});
    AddRow(h, 2, {"d", longText + "d"});
    // Value 1 puts it at row 1, and "c" and "d" move down together with their cells.
    AddRow(h, 1, {"b", "short b"}); // placed second, before "c"
    EXPECT_EQ(Column(h, 0), (std::vector<std::string>{"a", "b", "c", "d"}));
    EXPECT_EQ(Column(h, 1),
              (std::vector<std::string>{longText + "a", "short b", "short c", longText + "d"}));
    // The row in the middle goes with its cells.
    EXPECT_EQ(Send(h, LISTVIEW_DELETE_ITEM, 3), 0);
    EXPECT_EQ(Column(h, 0), (std::vector<std::string>{"a", "b", "d"}));
    EXPECT_EQ(Column(h, 1), (std::vector<std::string>{longText + "a", "short b", longText + "d"}));
    // A column added between the two after the rows were made: empty cells
    // there, the texts beyond moved along; set, a new cell is read back.
    AddColumn(h, "Size", 80, nullptr, 0, 1);
    EXPECT_EQ(Column(h, 1), (std::vector<std::string>{"<none>", "<none>", "<none>"}));
    EXPECT_EQ(Column(h, 2), (std::vector<std::string>{longText + "a", "short b", longText + "d"}));
    const struct {
        int row, column;
        std::string text;
    } sets[] = {{0, 1, "3MB"}, {1, 1, longText}, {2, 2, "short d"}, {0, 2, "short a"}};
    for (const auto& set : sets) {
        ListViewSubItemRecord r{};
        r.row = set.row;
        r.column = set.column;
        r.text = const_cast<char*>(set.text.c_str());
        EXPECT_EQ(Send(h, LISTVIEW_SET_SUBITEM_TEXT, 0, reinterpret_cast<LPARAM>(&r)), 0);
    }
    EXPECT_EQ(Column(h, 1), (std::vector<std::string>{"3MB", longText, "<none>"}));
    EXPECT_EQ(Column(h, 2), (std::vector<std::string>{"short a", "short b", "short d"}));
    ListViewSubItemRecord length{};
    length.row = 1;
    length.column = 1;
    EXPECT_EQ(Send(h, LISTVIEW_GET_SUBITEM_LENGTH, 0, reinterpret_cast<LPARAM>(&length)),
              static_cast<LRESULT>(longText.size()));
    // A row added after the new column, then the first column deleted.
    AddRow(h, 0, {"e", "1KB", longText + "e"});
    EXPECT_EQ(Send(h, LISTVIEW_DELETE_COLUMN, 0), 0);
    EXPECT_EQ(Column(h, 0), (std::vector<std::string>{"3MB", "1KB", longText, "<none>"}));
    EXPECT_EQ(Column(h, 1),
              (std::vector<std::string>{"short a", longText + "e", "short b", "short d"}));
    // Sorted by the texts, the cells keep to their rows.
    EXPECT_EQ(Send(h, LISTVIEW_SORT_BY_COLUMN, 1), 0);
    EXPECT_EQ(Column(h, 1),
              (std::vector<std::string>{longText + "e", "short a", "short b", "short d"}));
    EXPECT_EQ(Column(h, 0), (std::vector<std::string>{"1KB", "3MB", longText, "<none>"}));
}

TEST_F(ListViewTest, APageComparisonReadsTheRowsItIsGiven) {
    struct Case {
        const char* what;
        ListViewRowCompare compare;
        int column;
        // Row "d" has no cell in the key column. By text the keys run none, "kkk", "mm", "z"; by
        // length they run none, 1, 2, 3, which is d, a, b, c.
        std::vector<std::string> order; // of the first column, ascending
    } cases[] = {
        {"the sort column's texts, a missing one first", CompareByMessage, 1, {"d", "c", "b", "a"}},
        {"the sort column's lengths", CompareByLength, 1, {"d", "a", "b", "c"}},
        {"another column than the sort's", CompareByFirstColumn, 1, {"a", "b", "c", "d"}},
    };
    for (const Case& c : cases) {
        // A new list for each case, since the comparison belongs to the column and a fresh header
        // begins with a descending click.
        const HWND h = MakeList();
        AddColumn(h, "Name", 100);
        AddColumn(h, "Key", 100, c.compare);
        AddRow(h, 0, {"b", "mm"});
        AddRow(h, 1, {"d"});
        AddRow(h, 2, {"a", "z"});
        AddRow(h, 3, {"c", "kkk"});
        // x 150 lies in the second column, whose comparison is the one under test.
        Click(h, 150, 5); // descending first
        Click(h, 150, 5);
        EXPECT_EQ(Column(h, 0), c.order) << c.what;
        // The lists of all cases share one place and one id, so each goes before the next is made.
        DestroyWindow(h);
    }
}

TEST_F(ListViewTest, CheckBoxesFollowTheEnableAndLockRules) {
    const HWND h = MakeList();
    AddColumn(h, "Camera", 150, nullptr, LISTVIEW_COL_HEAD_CHECK);
    AddColumn(h, "IP", 150);
    AddRow(h, 0, {"CH1", "10.0.0.1"}, LISTVIEW_ROW_CHECK_ZONE);
    AddRow(h, 1, {"CH2", "10.0.0.2"}, LISTVIEW_ROW_CHECK_ZONE | LISTVIEW_ROW_CHECK_DISABLED);
    AddRow(h, 2, {"CH3", "10.0.0.3"}, LISTVIEW_ROW_CHECK_ZONE);
    // The check state of the three rows, read anew at each call.
    const auto checks = [&] {
        std::vector<LRESULT> out;
        for (int i = 0; i < 3; ++i)
            out.push_back(Send(h, LISTVIEW_GET_CHECK, static_cast<WPARAM>(i)));
        return out;
    };
    using V = std::vector<LRESULT>;
    // The call answers 0 even though the box stays clear, so the answer does not tell whether the
    // row was checked; the state has to be read.
    EXPECT_EQ(Send(h, LISTVIEW_CHECK_ITEM, 1), 0);
    EXPECT_EQ(checks(), (V{0, 0, 0})) << "a disabled box is not checked";
    // The first column has a check box in its header, so a click there works as select-all. It
    // sends a single note for the whole list, not one per row.
    Click(h, 50, 5);
    EXPECT_EQ(checks(), (V{1, 0, 1})) << "select-all skips the disabled box";
    EXPECT_EQ(Codes(), (std::vector<int>{LISTVIEW_NOTE_ALL_CHECKED}));
    Click(h, 50, 5);
    EXPECT_EQ(checks(), (V{0, 0, 0}));
    EXPECT_EQ(Codes(), (std::vector<int>{LISTVIEW_NOTE_ALL_UNCHECKED}));
    Send(h, LISTVIEW_LOCK_SELECT_ALL, 1);
    Click(h, 50, 5);
    EXPECT_EQ(checks(), (V{0, 0, 0})) << "the select-all lock";
    // The lock set above stops the user's click, not this message. It returns the header's new
    // state, 1.
    EXPECT_EQ(Send(h, LISTVIEW_TOGGLE_HEADER_CHECK), 1);
    EXPECT_EQ(Send(h, LISTVIEW_SHOW_CHECKBOX, 1), 0);
    EXPECT_EQ(checks(), (V{1, 1, 1})) << "the toggle checks disabled boxes too";
    // Leaves the rows at 1, 0, 1, the state from which the clicks below start.
    Send(h, LISTVIEW_HIDE_CHECKBOX, 1);
    EXPECT_EQ(Send(h, LISTVIEW_UNCHECK_ITEM, 1), 0);
    EXPECT_EQ(Send(h, LISTVIEW_GET_CHECK, 1), 0);
    EXPECT_EQ(Send(h, LISTVIEW_GET_CHECK, 7), -1);
    // A click in a row's check zone toggles it and names the row number.
    Codes();
    Send(h, WMSG_LBUTTON_DOWN, 0, Point(20, RowY(h, 2)));
    EXPECT_EQ(Send(h, LISTVIEW_GET_CHECK, 2), 0);
    Send(h, LISTVIEW_LOCK_CHECKS, 1);
    Send(h, WMSG_LBUTTON_DOWN, 0, Point(20, RowY(h, 2)));
    EXPECT_EQ(Send(h, LISTVIEW_GET_CHECK, 2), 0) << "the check lock";
    // Pressed while the checks are locked. The note examined below is still the one from
    // unchecking row 2, the first since the record was emptied.
    Send(h, WMSG_LBUTTON_DOWN, 0, Point(20, RowY(h, 1)));
    std::vector<Note> notes = Notes();
    ASSERT_FALSE(notes.empty());
    EXPECT_EQ(notes.front().code, LISTVIEW_NOTE_UNCHECKED);
    EXPECT_EQ(notes.front().addData, 2u);
    // Row 0 is the only one left checked, and a header over checked and unchecked rows reports the
    // mixed state.
    EXPECT_EQ(Send(h, LISTVIEW_GET_HEADER_CHECK), LISTVIEW_HEAD_MIXED);
}

TEST_F(ListViewTest, CellCursorKeysMoveAndActWithTheirNotifications) {
    const HWND h = MakeList();
    AddColumn(h, "a", 100);
    AddColumn(h, "b", 100);
    AddColumn(h, "c", 100);
    // The value 7 differs from the row's number, 0, so the note at the end shows which of the two
    // it carries.
    AddRow(h, 7, {"x", "y", "z"});
    Send(h, LISTVIEW_SELECT_ITEM, 0);
    // Selecting may notify as well; the count of four below must hold the keys' notes alone.
    Notes().clear();
    const auto key = [&](int k) { Send(h, WMSG_KEY_DOWN, static_cast<WPARAM>(k)); };
    // Enter starts the cell mode, which shows in the dialog code: the list now asks for other
    // keys. The cursor starts at column 0, so two steps to the right reach column 2.
    key(SCANCODE_ENTER);
    EXPECT_EQ(Send(h, WMSG_GET_DLG_CODE), LISTVIEW_DLG_CODE_CELLS);
    key(SCANCODE_CURSORBLOCKRIGHT);
    key(SCANCODE_CURSORBLOCKRIGHT);
    key(LISTVIEW_KEY_ACT);
    std::vector<Note> notes = Notes();
    // One note each for Enter and the two steps, then the cell's own note, whose code is the base
    // plus the column. The acting key adds no key note of its own.
    ASSERT_EQ(notes.size(), 4u);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(notes[static_cast<size_t>(i)].code, LISTVIEW_NOTE_KEY_DOWN);
    EXPECT_EQ(notes[3].code, LISTVIEW_NOTE_CELL_BASE + 2);
    EXPECT_EQ(notes[3].addData, 7u) << "the row's value";
    Notes().clear();
    key(SCANCODE_CURSORBLOCKRIGHT);
    key(LISTVIEW_KEY_ACT);
    EXPECT_EQ(Codes(), (std::vector<int>{LISTVIEW_NOTE_KEY_DOWN, LISTVIEW_NOTE_CELL_BASE + 2}))
        << "Right at the last column keeps the column";
    // Escape leaves the cell mode and the dialog code goes back to the usual one.
    key(SCANCODE_ESCAPE);
    EXPECT_EQ(Send(h, WMSG_GET_DLG_CODE), LISTVIEW_DLG_CODE);
    // Drops what Escape notified, so the empty result below speaks for the acting key alone.
    Codes();
    key(LISTVIEW_KEY_ACT);
    EXPECT_EQ(Codes(), std::vector<int>{}) << "outside the mode without a header check box";
}

TEST_F(ListViewTest, RowMessagesAnswerMissingRowsAndHeaderHeights) {
    const HWND h = MakeList();
    AddColumn(h, "a", 100);
    // With no row selected the message still answers 0 and leaves the int as it was. Callers have
    // to set it beforehand to notice.
    int untouched = 42;
    EXPECT_EQ(Send(h, LISTVIEW_GET_SELECTED_ITEM, 0, reinterpret_cast<LPARAM>(&untouched)), 0);
    EXPECT_EQ(untouched, 42);
    for (int i = 0; i < 4; ++i)
        AddRow(h, i, {std::to_string(i)});
    EXPECT_EQ(Send(h, LISTVIEW_SELECT_ITEM, 9), -1);
    // This number counts from 1, so 0 without a handle names no row. The 3 on the next line
    // removes the row with the text "2".
    EXPECT_EQ(Send(h, LISTVIEW_DELETE_ITEM, 0), -1);
    EXPECT_EQ(Send(h, LISTVIEW_DELETE_ITEM, 3), 0);
    EXPECT_EQ(Column(h, 0), (std::vector<std::string>{"0", "1", "3"}));
    // Values are kept as given while row numbers close up: the row with value 3 is now row 2, and
    // both ways of finding it must return the same handle.
    EXPECT_EQ(Send(h, LISTVIEW_GET_ITEM_VALUE, 2), 3);
    EXPECT_EQ(Send(h, LISTVIEW_FIND_BY_VALUE, 3), Send(h, LISTVIEW_FIND_ITEM, 2));
    // One text for the list's one column.
    const char* texts[] = {"1"};
    ListViewFindRecord find{LISTVIEW_FIND_TEXTS, 0, 0, texts, 0};
    EXPECT_EQ(Send(h, LISTVIEW_SEARCH_ITEM, 0, reinterpret_cast<LPARAM>(&find)),
              Send(h, LISTVIEW_FIND_ITEM, 1));
    // A negative height is raised to 1. The answer is the height in effect, and the top margin
    // follows it.
    EXPECT_EQ(Send(h, LISTVIEW_SET_HEADER_HEIGHT, static_cast<WPARAM>(-5)), 1);
    EXPECT_EQ(Send(h, SCROLLWND_GET_TOP_MARGIN), 1);
}

TEST_F(ListViewTest, TipsOfferTextsCutShortAndNothingElse) {
    const HWND h = MakeList();
    AddColumn(h, "A header far too long for its column", 60);
    AddColumn(h, "Name", 200);
    AddRow(h, 0, {"x", "Camera 1"});
    AddRow(h, 1, {"y", "A name much longer than its column of two hundred pixels"});
    // Points in the list's client coordinates: x 30 is in the first column, x 120 in the second.
    // One header and one cell are cut short, the other two fit.
    struct Case {
        int x, y;
        const char* tip; // null: none
    } const cases[] = {
        {30, 5, "A header far too long for its column"},
        {120, 5, nullptr},
        {120, RowY(h, 0), nullptr},
        {120, RowY(h, 1), "A name much longer than its column of two hundred pixels"},
    };
    for (const Case& c : cases) {
        // The pointer moves in the main window's coordinates, hence the list's left and top. The
        // fill message carries no point, so the list must know where the pointer is.
        MoveTo(kListRect.left + c.x, kListRect.top + c.y);
        BubbleTipInfo info{};
        // The list needs the size of the buffer it writes into; the answer is the number of
        // characters, 0 where there is no tip.
        info.capacity = sizeof info.text;
        const LRESULT n = Send(h, WMSG_BUBBLE_FILL, reinterpret_cast<WPARAM>(&info));
        if (c.tip) {
            EXPECT_EQ(n, static_cast<LRESULT>(std::strlen(c.tip))) << c.x << "," << c.y;
            EXPECT_STREQ(info.text, c.tip);
        } else {
            EXPECT_EQ(n, 0) << c.x << "," << c.y;
        }
    }
    EXPECT_EQ(Send(h, WMSG_BUBBLE_QUERY), 4);
}

TEST_F(ListViewTest, ThousandsOfRowsScrollAndHitTheVisibleRows) {
    const HWND h = MakeList();
    AddColumn(h, "n", 100);
    // Held frozen while the rows go in, and thawed before anything depends on the scroll range or
    // the visible rows.
    Send(h, LISTVIEW_FREEZE);
    for (int i = 0; i < 3000; ++i)
        AddRow(h, i, {std::to_string(i)});
    Send(h, LISTVIEW_THAW);
    for (int i = 0; i < 50; ++i)
        Send(h, WMSG_KEY_DOWN, SCANCODE_PAGEDOWN);
    const int y = static_cast<int>(Send(h, SCROLLWND_GET_CONTENT_Y));
    EXPECT_GT(y, 0);
    Send(h, WMSG_LBUTTON_DOWN, 0, Point(50, RowY(h, 0)));
    int value = -1;
    Send(h, LISTVIEW_GET_SELECTED_ITEM, 0, reinterpret_cast<LPARAM>(&value));
    // The press is 12 pixels below the header, so y + 12 into the content, and rows are 24 high.
    // With y = 250 this gives 262 / 24 = 10: row 10 spans 240 to 263 and is the one cut at the
    // top.
    EXPECT_EQ(value, (y + 12) / 24);
    Send(h, WMSG_KEY_DOWN, SCANCODE_END);
    Send(h, LISTVIEW_GET_SELECTED_ITEM, 0, reinterpret_cast<LPARAM>(&value));
    EXPECT_EQ(value, 2999);
}

// Whatever the screen showed under a list view, its erase and paint leave
// none of it: the erase leaves out only the part its rows fill, whether they
// reach its foot and its right side or not, scrolled or not.
TEST_F(ListViewTest, ItsEraseAndPaintLeaveNothingOfWhatLayUnder) {
    struct Case {
        const char* name;
        int rows;
        // A column added late has no cells in the existing rows, so the rows' cells do not cover
        // its area.
        bool columnAfterRows;
        int scrollRight, scrollDown;
    };
    for (const Case& c :
         {Case{"rows in every column", 5, false, 0, 0},
          Case{"a column added after the rows", 5, true, 0, 0},
          Case{"scrolled both ways", 40, false, 2, 30}, Case{"no rows", 0, false, 0, 0}}) {
        SCOPED_TRACE(c.name);
        const HWND h = MakeList(WSTYLE_VSCROLL | WSTYLE_HSCROLL);
        AddColumn(h, "Channel", 200);
        AddColumn(h, "Name", 240);
        for (int i = 0; i < c.rows; ++i)
            AddRow(h, i, {"D" + std::to_string(i + 1), "Camera"});
        if (c.columnAfterRows) AddColumn(h, "Status", 150);
        for (int i = 0; i < c.scrollRight; ++i)
            Send(h, WMSG_HSCROLL, SCROLL_PAGE_RIGHT, 0);
        if (c.scrollDown) Send(h, WMSG_VSCROLL, SCROLL_DOWN_BY, c.scrollDown);
        // Finishes the pending paints, so that nothing but the invalidation below repaints the
        // list over the fill.
        Pump();

        // A magenta that stands out from the list's own colours, written as ScreenRGB returns it.
        // The brush below is set to the same colour.
        constexpr uint32_t kUnder = 0xFF00FF;
        RECT client{};
        GetClientRect(h, &client);
        const HDC dc = GetClientDC(h);
        SetDCAttr(dc, DC_ATTR_BRUSH_COLOR, RGB2Pixel(dc, 0xFF, 0x00, 0xFF));
        FillBox(dc, 0, 0, client.right, client.bottom);
        ReleaseDC(dc);
        // TRUE asks for the erase as well as the paint. Without it the areas outside the rows
        // could keep the magenta.
        InvalidateRect(h, nullptr, TRUE);
        Pump();
        int left = 0;
        for (int y = 0; y < client.bottom; ++y)
            for (int x = 0; x < client.right; ++x) {
                // ClientToScreen changes its arguments in place, so each pixel needs its own
                // copies and not the loop counters.
                int sx = x, sy = y;
                ClientToScreen(h, &sx, &sy);
                left += ScreenRGB(sx, sy) == kUnder;
            }
        EXPECT_EQ(left, 0);
        DestroyWindow(h);
    }
}

TEST_F(ListViewTest, PictureSortedCheckedAndScrolled) {
    const HWND h = MakeList(LISTVIEW_STYLE_STRIPES | WSTYLE_VSCROLL);
    AddColumn(h, "Channel", 110, CompareByMessage, LISTVIEW_COL_HEAD_CHECK);
    AddColumn(h, "Name", 150, CompareByMessage);
    AddColumn(h, "Address", 130);
    AddColumn(h, "Status", 90, nullptr, LISTVIEW_COL_CENTER | LISTVIEW_COL_HEAD_CENTER);
    for (int i = 0; i < 30; ++i) {
        const std::string ch = "D" + std::to_string(i + 1);
        // 7 and 30 share no factor, so the names carry each number from 1 to 30 once, in another
        // order than the channels: i = 1 gives "Camera 8". A sort by name therefore really moves
        // the rows.
        AddRow(h, i,
               {ch, "Camera " + std::to_string((i * 7) % 30 + 1),
                "192.168.1." + std::to_string(i + 10), i % 3 ? "Online" : "Offline"},
               LISTVIEW_ROW_CHECK_ZONE | (i == 4 ? LISTVIEW_ROW_CHECK_DISABLED : 0u));
    }
    Click(h, 200, 5); // by name, descending
    // Row numbers count after the sort. Names compare as texts, so descending starts with "Camera
    // 9", "Camera 8", "Camera 7", and the two checks land on the last two of these.
    Send(h, LISTVIEW_CHECK_ITEM, 1);
    Send(h, LISTVIEW_CHECK_ITEM, 2);
    Send(h, LISTVIEW_SELECT_ITEM, 3);
    // By 24, the height of one row.
    Send(h, WMSG_VSCROLL, SCROLL_DOWN_BY, 24);
    Compare("listview_sorted_checked", kListRect);
}

// A row whose first column is its check zone shows its box there whether or
// not that cell is a check cell: the click that toggles it must be seen.
TEST_F(ListViewTest, ACheckZoneRowShowsItsBoxWithoutACheckCell) {
    const HWND h = MakeList();
    AddColumn(h, "Type", 200);
    // Separate flags for the row and its cell, which AddRow would tie together. All rows have the
    // same text, so that their pictures can differ by box and colours alone.
    struct Row {
        uint32_t rowFlags, cellFlags;
        bool checked;
    } const rows[] = {
        {0, 0, false}, // the current row, in the selection's colours
        {LISTVIEW_ROW_CHECK_ZONE, LISTVIEW_CELL_CHECK, false},
        {LISTVIEW_ROW_CHECK_ZONE, 0, false},
        {LISTVIEW_ROW_CHECK_ZONE, LISTVIEW_CELL_CHECK, true},
        {LISTVIEW_ROW_CHECK_ZONE, 0, true},
        {0, 0, false},
    };
    for (size_t i = 0; i < std::size(rows); ++i) {
        ListViewItemRecord r{static_cast<int>(i), 24, 0, rows[i].rowFlags};
        const LRESULT row = Send(h, LISTVIEW_ADD_ITEM, 0, reinterpret_cast<LPARAM>(&r));
        ASSERT_NE(row, -1);
        ListViewSubItemRecord cell{};
        cell.flags = rows[i].cellFlags;
        cell.text = const_cast<char*>("HDD Full");
        cell.textColor = 0xFFFFFF;
        Send(h, LISTVIEW_SET_SUBITEM, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&cell));
        // Here the row is named by its handle in lParam, with wParam 0.
        if (rows[i].checked) Send(h, LISTVIEW_CHECK_ITEM, 0, row);
    }
    Pump();
    // Row n's first 80 pixels: its box (if any) and the start of its text.
    const auto shot = [&](int n) {
        // RowY is 12 below the row's top, so taking off 11 starts one pixel inside the row. A
        // height of 20 then ends before its lower edge, which keeps the neighbouring rows out.
        const POINT at = ScreenPoint(kListRect.left, kListRect.top + RowY(h, n) - 11);
        return Capture(RECT{at.x, at.y, at.x + 80, at.y + 20});
    };
    EXPECT_EQ(shot(2), shot(1)) << "an unchecked check-zone row shows no box";
    EXPECT_EQ(shot(4), shot(3)) << "a checked check-zone row shows no box";
    // These two keep the equalities above from passing when no box or check is drawn at all.
    EXPECT_NE(shot(3), shot(1)) << "the check does not show";
    EXPECT_NE(shot(5), shot(1)) << "a row without a check zone shows a box";
}

// A header label aligned right keeps as clear of its column's divider as a
// left-aligned one keeps after the divider before it: the right-aligned
// "Size" and the next column's "Type" stand apart.
TEST_F(ListViewTest, ARightAlignedHeaderLabelKeepsClearOfItsDivider) {
    const HWND h = MakeList();
    AddColumn(h, "Size", 80, nullptr, LISTVIEW_COL_RIGHT | LISTVIEW_COL_HEAD_RIGHT);
    AddColumn(h, "Type", 80);
    Pump();
    const int header = static_cast<int>(Send(h, SCROLLWND_GET_TOP_MARGIN)) - 1;
    // This gives 78, so the divider covers x 78 and 79. The scan leaves both out, as they would
    // count as ink.
    const int divider = 1 + 80 - 3; // client x of the first column's 2-pixel divider
    // The header's columns of client x that show ink of a label.
    std::vector<bool> inked(160, false);
    for (int y = 0; y < header; ++y) {
        const POINT row = ScreenPoint(kListRect.left, kListRect.top + y);
        // Taken anew for each line of pixels, so a header whose shade changes from top to bottom
        // does not count as ink. x 5 is clear because "Size" stands at the right of its column.
        const uint32_t plain = ScreenRGB(row.x + 1 + 4, row.y); // left of the label
        for (int x = 0; x < 160; ++x)
            if ((x < divider || x >= divider + 2) && ScreenRGB(row.x + x, row.y) != plain)
                inked[static_cast<size_t>(x)] = true;
    }
    // The first count runs left from x 77, the second right from x 80, up to the first column with
    // ink. The bounds end them even if a label is missing.
    int before = 0, after = 0; // clear columns either side of the divider
    while (before < divider && !inked[static_cast<size_t>(divider - 1 - before)])
        ++before;
    while (divider + 2 + after < 160 && !inked[static_cast<size_t>(divider + 2 + after)])
        ++after;
    // Exactly 3, so "Type" starts at x 83. For the same clearance "Size" may reach x 74 at most.
    EXPECT_EQ(after, 3) << "the left-aligned label's clearance";
    EXPECT_GE(before, after) << "the right-aligned label reaches its divider";
}

// A cell's picture on the selected row is drawn as on any other row, its
// own area in the row's plain background, so a picture in the selection's
// own colour (the pages' edit picture) stays seen; around it the row keeps
// the selection colour. With the focus and without.
TEST_F(ListViewTest, TheSelectedRowDrawsItsCellPicturesAsAnotherRowDoes) {
    Bitmap picture{};
    ASSERT_EQ(
        LoadBitmapFromFile(HDC_SCREEN, &picture, "../guiRes/zaduvRes/bmp/commons/listv_set.png"),
        0);
    const HWND h = MakeList();
    AddColumn(h, "Name", 100);
    AddColumn(h, "Edit", 80);
    // Row 0 will be selected and row 1 stays plain, as the one to compare with.
    for (int i = 0; i < 2; ++i) {
        const HLVROW row = AddRow(h, i, {"Row " + std::to_string(i)});
        ListViewSubItemRecord cell{};
        cell.flags = LISTVIEW_CELL_BITMAP;
        cell.column = 1;
        cell.text = const_cast<char*>("");
        cell.image = &picture;
        Send(h, LISTVIEW_SET_SUBITEM, reinterpret_cast<WPARAM>(row),
             reinterpret_cast<LPARAM>(&cell));
    }
    const int w = static_cast<int>(picture.width), ph = static_cast<int>(picture.height);
    // The picture's place in the edit column of row n (screen coordinates).
    const auto place = [&](int n) {
        // The column's picture starts at x 103, just after the 100 pixels of the first column, and
        // is centred on the middle of the row.
        const int left = 1 + 100 + 2, top = RowY(h, n) - ph / 2;
        const POINT at = ScreenPoint(kListRect.left + left, kListRect.top + top);
        return RECT{at.x, at.y, at.x + w, at.y + ph};
    };
    // Both states are tried, since a list may colour its selection differently without the focus.
    for (const bool focused : {true, false}) {
        SCOPED_TRACE(focused ? "focused" : "not focused");
        if (focused)
            SetFocusChild(h);
        else
            SetFocusChild(HWND_NULL);
        Send(h, LISTVIEW_SELECT_ITEM, 0);
        Pump();
        // The whole rectangle of the picture must match, with whatever background shows through
        // it.
        EXPECT_EQ(Capture(place(0)), Capture(place(1)));
        const RECT beside = place(0);
        // Four pixels to the right of the picture, at the same height in both rows. These must
        // differ, or the equality above would also hold for a row that shows no selection.
        EXPECT_NE(ScreenRGB(beside.right + 4, beside.top),
                  ScreenRGB(beside.right + 4, place(1).top))
            << "the selected row lost its selection colour";
    }
    UnloadBitmap(&picture);
}

// Run only as the child of the test below: 300 rows sorted by name, a few
// checked, scrolled to the middle, with the cell cursor on the current row.
TEST_F(ListViewTest, ChildShowsAFullList) {
    // In a normal run the mark is not set and the test steps aside; the Xvfb test sets it when it
    // starts this process.
    if (!getenv(kChildMark)) GTEST_SKIP() << "started by ListViewXvfb.FullListOnARealWindow";
    const HWND h = MakeList(LISTVIEW_STYLE_STRIPES | WSTYLE_VSCROLL, RECT{20, 20, 620, 500});
    AddColumn(h, "Channel", 110, CompareByMessage, LISTVIEW_COL_HEAD_CHECK);
    AddColumn(h, "Name", 170, CompareByMessage);
    AddColumn(h, "Address", 160, CompareByMessage);
    AddColumn(h, "Status", 120, nullptr, LISTVIEW_COL_CENTER | LISTVIEW_COL_HEAD_CENTER);
    for (int i = 0; i < 300; ++i)
        AddRow(h, i,
               {"D" + std::to_string(i + 1), "Camera " + std::to_string((i * 37) % 300 + 1),
                "10.0." + std::to_string(i / 200) + "." + std::to_string(i % 200 + 1),
                i % 4 ? "Online" : "Offline"},
               LISTVIEW_ROW_CHECK_ZONE | (i % 9 == 5 ? LISTVIEW_ROW_CHECK_DISABLED : 0u));
    Click(h, 200, 5);
    Click(h, 200, 5); // ascending by name
    // Tries rows 140, 143, 146 and 149 of the sorted list, close to the current row 148 so that
    // they come into the same picture.
    for (int i = 140; i < 150; i += 3)
        Send(h, LISTVIEW_CHECK_ITEM, static_cast<WPARAM>(i));
    SetFocusChild(h);
    Send(h, LISTVIEW_CHOOSE_ITEM, 148);
    // Enter starts the cell mode and Right moves the cursor to the second column, so the picture
    // shows it away from its starting cell.
    Send(h, WMSG_KEY_DOWN, SCANCODE_ENTER);
    Send(h, WMSG_KEY_DOWN, SCANCODE_CURSORBLOCKRIGHT);
    Pump();
    // Comes after the pump, so the parent does not take its picture before the list is painted.
    // The process then stays, since its window must be there when xwd reads it.
    xvfb_test::ReportToParent();
    ov_test::WaitToBeEnded(std::chrono::seconds(60));
}

TEST(ListViewXvfb, FullListOnARealWindow) {
    using namespace xvfb_test;
    // Keeps a child process from starting a server and a child of its own.
    if (getenv(kChildMark)) GTEST_SKIP();
    // Without one of the outside tools the test is skipped rather than failed.
    for (const char* tool : {"Xvfb", "xdotool", "xwd"})
        if (!OnPath(tool)) GTEST_SKIP() << tool << " is not installed";
    // Declared before the app, so it is destroyed after it.
    Child server;
    const std::string display = StartXvfb(&server);
    ASSERT_FALSE(display.empty()) << "Xvfb did not report its display";
    Child app;
    ASSERT_TRUE(StartChildOf("ListViewTest.ChildShowsAFullList", display, kChildMark, &app))
        << "the list did not show under Xvfb";
    const std::string id = HostWindowId(display);
    ASSERT_FALSE(id.empty()) << "no window titled VorGUI";
    const std::string xwd = testing::TempDir() + "listview_window.xwd";
    ASSERT_EQ(system(("DISPLAY=" + display + " xwd -silent -id " + id + " -out " + xwd).c_str()),
              0);
    Screenshot shot;
    ASSERT_TRUE(ReadXwd(xwd, &shot));
    ov_test::RgbImage image(shot.width, shot.height);
    image.pixels = shot.rgb;
    const std::string png = ov_test::ArtifactDir("screens") + "/listview_on_window.png";
    ASSERT_TRUE(ov_test::WriteFileBytes(png, ov_test::Png(image)));
    // The focused list's current row is filled with its highlight colour.
    const uint32_t hilight = 0x4A98E8; // "bkc_control_hilight_lv" as red, green, blue
    // The four columns are 560 wide and a row is 24 high, about 13400 pixels. Asking for 2000
    // leaves room for the text, the check box and the cell cursor drawn over the fill.
    int filled = 0;
    for (int y = 0; y < shot.height; ++y)
        for (int x = 0; x < shot.width; ++x)
            filled += image.At(x, y) == hilight;
    EXPECT_GT(filled, 2000) << "no current row in " << png;
}

// The combo boxes among the list's children.
std::vector<HWND> ComboChildren(HWND list) {
    std::vector<HWND> out;
    // Ends on a null handle as well as on HWND_INVALID. Class names are compared without regard to
    // case.
    for (HWND c = GetNextChild(list, 0); c && c != HWND_INVALID; c = GetNextChild(list, c))
        if (strcasecmp(GetClassName(c), COMBOBOX_CLASS_NAME) == 0) out.push_back(c);
    return out;
}

// The row is given by number, so the message is sent with a wParam of 0. The text's const is cast
// away because the same record field also serves as the buffer for reading.
ListViewSubItemRecord ComboCell(int row, int column, const char* text) {
    ListViewSubItemRecord cell{};
    cell.row = row;
    cell.column = column;
    cell.flags = LISTVIEW_CELL_COMBOBOX;
    cell.text = const_cast<char*>(text);
    cell.textColor = 0xFFFFFF;
    return cell;
}

// A cell flagged for a combo box gets a drop-down field over it, made once,
// with the cell's text; the cell draws no text of its own.
TEST_F(ListViewTest, AComboCellGetsItsComboBox) {
    const HWND h = MakeList();
    AddColumn(h, "Channel", 120);
    AddColumn(h, "Mode", 160);
    AddRow(h, 0, {"Camera 1", ""});
    AddRow(h, 1, {"Camera 2", ""});
    const auto combos = [&] { return ComboChildren(h); };
    ListViewSubItemRecord cell = ComboCell(1, 1, "Motion");
    ASSERT_EQ(Send(h, LISTVIEW_SET_SUBITEM, 0, reinterpret_cast<LPARAM>(&cell)), 0);
    Pump();
    // Collected after the pump; the count proves that the one flagged cell made one box and the
    // plain cells made none.
    std::vector<HWND> made = combos();
    ASSERT_EQ(made.size(), 1u);
    const HWND combo = made[0];
    EXPECT_EQ(GetDlgCtrlID(combo), 1);
    EXPECT_EQ(GetWindowStyle(combo) & COMBO_MODE_MASK, COMBO_MODE_DROPDOWN);
    char shownFirst[32] = {};
    GetWindowText(combo, shownFirst, sizeof shownFirst);
    EXPECT_STREQ(shownFirst, "Motion");
    RECT rc{};
    GetWindowRect(combo, &rc);
    // The box fills its cell: it starts where the 120 pixels of the first column end, is as wide
    // as the second column, and lies one row of 24 below the header.
    EXPECT_EQ(rc.left, 120);
    // Over its row, below the header.
    EXPECT_EQ(rc.top, Send(h, SCROLLWND_GET_TOP_MARGIN) + 24);
    EXPECT_EQ(rc.right - rc.left, 160);
    // Set again: the text changes, no second box appears.
    cell.text = const_cast<char*>("Alarm");
    ASSERT_EQ(Send(h, LISTVIEW_SET_SUBITEM, 0, reinterpret_cast<LPARAM>(&cell)), 0);
    // The handle from before is used again below: the same window must show the new text, and the
    // cell must read it back too.
    EXPECT_EQ(combos().size(), 1u);
    EXPECT_EQ(Cell(h, 1, 1), "Alarm");
    char shown[32] = {};
    GetWindowText(combo, shown, sizeof shown);
    EXPECT_STREQ(shown, "Alarm");
    Compare("listview_combo_cell", kListRect);
}

// A cell's combo box goes with its cell: when the row, its column or all
// rows are deleted; the other cells' boxes stay.
TEST_F(ListViewTest, ACombosBoxGoesWithItsCell) {
    struct Case {
        const char* what;
        // Gets the handles of both rows; the box sits in the second row and the second column.
        // Deleting the first row or the first column moves that cell, and its box must survive the
        // move.
        std::function<void(HWND, HLVROW first, HLVROW second)> act;
        bool kept;
    } const cases[] = {
        {"its row deleted",
         [](HWND h, HLVROW, HLVROW second) {
             Send(h, LISTVIEW_DELETE_ITEM, 0, reinterpret_cast<LPARAM>(second));
         },
         false},
        {"another row deleted",
         [](HWND h, HLVROW first, HLVROW) {
             Send(h, LISTVIEW_DELETE_ITEM, 0, reinterpret_cast<LPARAM>(first));
         },
         true},
        {"its column deleted", [](HWND h, HLVROW, HLVROW) { Send(h, LISTVIEW_DELETE_COLUMN, 1); },
         false},
        {"another column deleted",
         [](HWND h, HLVROW, HLVROW) { Send(h, LISTVIEW_DELETE_COLUMN, 0); }, true},
        {"all rows deleted", [](HWND h, HLVROW, HLVROW) { Send(h, LISTVIEW_DELETE_ALL); }, false},
        {"the box destroyed by its owner, then its row deleted",
         [](HWND h, HLVROW, HLVROW second) {
             // The list did not destroy this box itself, so deleting the row afterwards has to
             // cope with a window that is already gone.
             DestroyWindow(ComboChildren(h).at(0));
             Send(h, LISTVIEW_DELETE_ITEM, 0, reinterpret_cast<LPARAM>(second));
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const HWND h = MakeList();
        AddColumn(h, "Channel", 120);
        AddColumn(h, "Mode", 160);
        const HLVROW first = AddRow(h, 0, {"Camera 1", ""});
        const HLVROW second = AddRow(h, 1, {"Camera 2", ""});
        ListViewSubItemRecord cell = ComboCell(1, 1, "Motion");
        ASSERT_EQ(Send(h, LISTVIEW_SET_SUBITEM, 0, reinterpret_cast<LPARAM>(&cell)), 0);
        // Makes sure there is a box to lose, or the cases that expect none would pass without
        // testing anything.
        ASSERT_EQ(ComboChildren(h).size(), 1u);
        c.act(h, first, second);
        Pump();
        EXPECT_EQ(ComboChildren(h).size(), c.kept ? 1u : 0u);
        // The list goes with whatever boxes it still holds.
        EXPECT_TRUE(DestroyWindow(h));
        Pump();
    }
}

} // namespace
