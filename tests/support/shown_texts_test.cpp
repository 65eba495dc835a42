// The checks over shown texts on a window of the test's own: row labels cut
// short, list column heads cut short (a head with the select-all box too)
// and list cells that run into the next column.
#include <string>
#include <vector>

#include "ov/ctrl/listview.h"
#include "ov/ctrl/static.h"
#include "support/dialogs_fixture.h"
#include "support/shown_texts.h"

namespace dialogs_test {
namespace {

constexpr DWORD kShown = WSTYLE_CHILD | WSTYLE_VISIBLE;
constexpr DWORD kLabel = kShown | STATIC_TYPE_FRAMED_TEXT;
// Has to equal the offset the label check subtracts, or no static here would count as a row's
// label.
constexpr intptr_t kRowLabel = 256;
constexpr intptr_t kListId = 90;

class ShownTextsTest : public DialogsTest {
  protected:
    // Takes the corners of the box and turns them into the position and size the call wants; each
    // control becomes a child of the host window.
    HWND Make(const char* cls, const char* text, DWORD style, intptr_t id, RECT rc) {
        return CreateWindowEx(cls, text, style, 0, id, rc.left, rc.top, rc.right - rc.left,
                              rc.bottom - rc.top, host_, 0);
    }
};

// Both rows have a label and a control, but only the second label, 60 pixels wide, is too narrow
// for its caption; its static id is 2 + 256 = 258. The first row shows that a label with enough
// room is not named. Static 700 is cut short too, yet stays out because no control 444 exists.
TEST_F(ShownTextsTest, RowLabelsCutShortAreNamedAndNoOtherStatic) {
    struct Row {
        intptr_t id;
        const char* label;
        int width;
    } const rows[] = {{1, "Port Type", 200}, {2, "External Port Number", 60}};
    for (const Row& r : rows) {
        Make(STATIC_CLASS_NAME, r.label, kLabel, r.id + kRowLabel,
             RECT{20, 40 * int(r.id), 20 + r.width, 40 * int(r.id) + 30});
        // The control that makes the static before it a label: the check looks it up by the
        // label's id less 256.
        Make(STATIC_CLASS_NAME, "", kShown, r.id,
             RECT{300, 40 * int(r.id), 400, 40 * int(r.id) + 30});
    }
    // Not a row's label: a long text without a control beside it.
    Make(STATIC_CLASS_NAME, "A value far too long for its little box", kLabel, 700,
         RECT{20, 200, 60, 230});
    Pump();
    EXPECT_EQ(ov_test::CutLabelsShown(host_),
              std::vector<std::string>{"258: External Port Number"});
}

// One list serves both checks. Heads 0 and 2 are too wide for their columns while "Link" fits in
// 80 pixels, so a fitting head between two cut ones must not be named.
TEST_F(ShownTextsTest, ColumnHeadsCutShortAndCrowdedCellsAreNamed) {
    const HWND list =
        Make(LISTVIEW_CLASS_NAME, "", kShown | WSTYLE_BORDER, kListId, RECT{20, 20, 620, 300});
    struct Column {
        const char* head;
        int width;
        uint32_t flags;
    } const columns[] = {
        {"No.", 30, LISTVIEW_COL_HEAD_CHECK}, {"Link", 80, 0}, {"A head far too long", 60, 0}};
    for (const Column& c : columns) {
        ListViewColumnRecord rec{};
        // Lies past every column present; the expected results rely on the columns standing in the
        // order they are added.
        rec.index = 99;
        rec.width = c.width;
        rec.headerText = const_cast<char*>(c.head);
        rec.flags = c.flags;
        SendMessage(list, LISTVIEW_ADD_COLUMN, 0, reinterpret_cast<LPARAM>(&rec));
    }
    ListViewItemRecord item{0, 24, 0, 0};
    // The answer is the new row's handle, which the calls that fill its cells pass back to name
    // the row.
    const LRESULT row = SendMessage(list, LISTVIEW_ADD_ITEM, 0, reinterpret_cast<LPARAM>(&item));
    const char* const cells[] = {"1", "Disconnected", "x"};
    for (int c = 0; c < 3; ++c) {
        ListViewSubItemRecord cell{};
        cell.column = c;
        cell.text = const_cast<char*>(cells[c]);
        SendMessage(list, LISTVIEW_SET_SUBITEM, static_cast<WPARAM>(row),
                    reinterpret_cast<LPARAM>(&cell));
    }
    Pump();
    EXPECT_EQ(ov_test::CutColumnHeadsShown(host_),
              (std::vector<std::string>{"90 column 0: No.", "90 column 2: A head far too long"}));
    // Only "Disconnected" leaves fewer than 12 of its column's 80 pixels free; the single letters
    // beside it have room to spare.
    EXPECT_EQ(ov_test::CrowdedCells(list, 12), std::vector<std::string>{"0,1: Disconnected"});
}

} // namespace
} // namespace dialogs_test
