// List-view columns from the column tables and the layout, rows of fixed-size
// cell texts, and the four sort comparisons.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "app/common/list_columns.h"
#include "app/common/list_tables.h"
#include "base/display_model.h"
#include "ov/resource.h"
#include "support/dialogs_fixture.h"

namespace dialogs_test {
namespace {

// Runs the list-view helpers against a real list control and reads the outcome back through
// list-view messages. Column tables go in through add_list_columns, which finds the list by host
// window and control id, so the list has to be created under kListId first. Rows follow as a
// packed block of fixed-size cells, and sorting then uses the comparison stored with each column.
// File names take another road: their comparison reads item data instead of cell text. The
// double-click case needs only a list and a handler.
constexpr intptr_t kListId = 300;

class ListColumnsTest : public DialogsTest {
  protected:
    HWND MakeList() {
        const HWND list = CreateWindowEx(LISTVIEW_CLASS_NAME, "", WSTYLE_VISIBLE, 0, kListId, 20,
                                         20, 800, 400, host_, 0);
        EXPECT_NE(list, HWND_INVALID);
        return list;
    }
    // One byte less than the buffer is offered, so the last zero of text stays as a terminator
    // however long the caption is. A column without a caption gives an empty string.
    static std::string Header(HWND list, int i) {
        char text[64] = {};
        ListViewColumnRecord rec{};
        rec.headerText = text;
        rec.textMax = sizeof text - 1;
        SendMessage(list, LISTVIEW_GET_COLUMN, static_cast<WPARAM>(i),
                    reinterpret_cast<LPARAM>(&rec));
        return text;
    }
    // Reads the cells from the top row down in the order the list holds them, so after a sort the
    // result shows the new order.
    static std::vector<std::string> Column(HWND list, int column) {
        std::vector<std::string> out;
        for (int r = 0; r < SendMessage(list, LISTVIEW_GET_ITEM_COUNT, 0, 0); ++r) {
            char text[kListCellTextSize] = {};
            ListViewSubItemRecord rec{};
            rec.row = r;
            rec.column = column;
            rec.text = text;
            rec.textLength = sizeof text;
            SendMessage(list, LISTVIEW_GET_SUBITEM_TEXT, 0, reinterpret_cast<LPARAM>(&rec));
            out.push_back(text);
        }
        return out;
    }
    // Packs the cells at a stride of kListCellTextSize, the layout add_list_rows expects. The
    // block starts zeroed and at most size - 1 bytes are copied per cell, so each cell stays
    // terminated even when its text is cut.
    static void AddRow(HWND list, int value, std::vector<std::string> cells) {
        std::vector<char> texts(cells.size() * kListCellTextSize, '\0');
        for (size_t i = 0; i < cells.size(); ++i)
            std::strncpy(&texts[i * kListCellTextSize], cells[i].c_str(), kListCellTextSize - 1);
        add_list_rows(list, value, static_cast<int>(cells.size()), texts.data());
    }
};

TEST_F(ListColumnsTest, ColumnsTakeCaptionsWidthsAndFlagsFromTheLayout) {
    const HWND list = MakeList();
    // The unknown key sits in the middle on purpose: it must still take up position 1, or the
    // capacity column would not be found at index 2.
    const list_column_desc table[] = {{"disklist_no", 0, compare_list_number},
                                      {"no_such_key", 0, nullptr},
                                      {"disklist_capacity", LISTVIEW_COL_RIGHT, compare_list_size}};
    add_list_columns(host_, kListId, kListColumnsSection, table, 3, 0);
    ASSERT_EQ(SendMessage(list, LISTVIEW_GET_COLUMN_COUNT, 0, 0), 3);
    EXPECT_EQ(Header(list, 0), "No.");
    EXPECT_EQ(SendMessage(list, LISTVIEW_GET_COLUMN_WIDTH, 0, 0), 60);
    EXPECT_EQ(Header(list, 1), "") << "a missing key";
    EXPECT_EQ(SendMessage(list, LISTVIEW_GET_COLUMN_WIDTH, 1, 0), LISTVIEW_DEFAULT_COLUMN_WIDTH);
    ListViewColumnRecord rec{};
    SendMessage(list, LISTVIEW_GET_COLUMN, 2, reinterpret_cast<LPARAM>(&rec));
    EXPECT_EQ(rec.flags, LISTVIEW_COL_RIGHT);
    EXPECT_EQ(rec.compare, compare_list_size);

    // The language is a global that outlives this test, so it is changed for one call only and put
    // back at once.
    const int language = SystemInfo.language;
    SystemInfo.language = 31;
    add_list_columns(host_, kListId, kListColumnsSection, table, 1, 0);
    SystemInfo.language = language;
    // Index 0 again: the new column goes first.
    SendMessage(list, LISTVIEW_GET_COLUMN, 0, reinterpret_cast<LPARAM>(&rec));
    // The table gives this column no flags of its own, so the value read back is exactly what the
    // language contributed.
    EXPECT_EQ(rec.flags, static_cast<uint32_t>(kListRtlFlags)) << "right-to-left adds 5";
    // No control has this id. The count stays at 4, the three columns of the first call and the
    // one added right-to-left.
    add_list_columns(host_, kListId + 1, kListColumnsSection, table, 3, 0);
    EXPECT_EQ(SendMessage(list, LISTVIEW_GET_COLUMN_COUNT, 0, 0), 4) << "no such list";
}

TEST_F(ListColumnsTest, TheSharedTablesHaveCaptionsInBothLanguages) {
    struct Table {
        const list_column_desc* columns;
        int count;
    } const tables[] = {{camera_list_columns, kCameraListColumns},
                        {disk_list_columns, kDiskListColumns},
                        {log_list_columns, kLogListColumns},
                        {user_list_columns, kUserListColumns}};
    for (int language : {0, 1}) {
        ASSERT_EQ(SetValueToOvEtc("menuinfo", "language", language ? "1" : "0"), 0);
        for (const Table& t : tables)
            for (int i = 0; i < t.count; ++i) {
                ControlResource* r = nullptr;
                // An assertion rather than an expectation, because r is still null after a failed
                // lookup and the next checks read through it.
                ASSERT_EQ(GetControlResource(kListColumnsSection, t.columns[i].key, &r), 1)
                    << t.columns[i].key;
                EXPECT_GT(std::strlen(r->caption), 0u) << t.columns[i].key << " " << language;
                EXPECT_GT(r->w, 0) << t.columns[i].key;
            }
    }
}

// Column 0 doubles as the name of each row: its numbers are unique, so reading that column after
// sorting by another one tells where each row went.
TEST_F(ListColumnsTest, SortComparisonsOrderNumbersSizesAndTexts) {
    const HWND list = MakeList();
    const list_column_desc table[] = {{"disklist_no", 0, compare_list_number},
                                      {"disklist_model", 0, compare_list_text},
                                      {"disklist_capacity", 0, compare_list_size},
                                      {"disklist_status", 0, compare_list_none}};
    add_list_columns(host_, kListId, kListColumnsSection, table, 4, 0);
    const std::string longModel(100, 'm');
    // As numbers the first cells sort 2, 9, 10, 100; as texts they would give 10, 100, 2, 9. By
    // size the rows run 0 bytes for 2.50TB, then 1,024KB, 900MB and 1,005GB, which is 9, 2, 100,
    // 10.
    AddRow(list, 0, {"10", "10", "1,005GB", "x"});
    AddRow(list, 1, {"9", "9", "2.50TB", "y"});
    // The row ending in b is added before the one ending in a, so the expected order cannot come
    // from insertion. The difference is at character 101, so a cell must hold more than that.
    AddRow(list, 2, {"100", longModel + "b", "900MB", "z"});
    AddRow(list, 3, {"2", longModel + "a", "1,024KB", "w"});
    struct Case {
        int column;
        std::vector<std::string> ascending;
    } const cases[] = {
        {0, {"2", "9", "10", "100"}},
        // Texts: "10" before "9"; the long cells read alike cut to 63 bytes and
        // fall back to their whole texts.
        {1, {"10", "9", "2", "100"}},
        {2, {"9", "2", "100", "10"}}, // "2.50TB" has no known unit: 0 bytes
    };
    // The sorts run one after another on the same list, so each starts from the order the previous
    // one left.
    for (const Case& c : cases) {
        EXPECT_EQ(SendMessage(list, LISTVIEW_SORT_BY_COLUMN, static_cast<WPARAM>(c.column), 0), 0);
        EXPECT_EQ(Column(list, 0), c.ascending) << "column " << c.column;
    }
    // Null rows are passed, so this comparison must answer without looking at them.
    EXPECT_EQ(compare_list_none(list, nullptr, nullptr, nullptr), 0);
}

TEST_F(ListColumnsTest, FileNamesCompareAsUnsignedBytes) {
    const HWND list = MakeList();
    const list_column_desc table[] = {{"disklist_no", 0, compare_file_names}};
    add_list_columns(host_, kListId, kListColumnsSection, table, 1, 0);
    // Adds an empty row and hangs the name on it as item data, which is only a pointer. The string
    // must therefore outlive the comparison, as the literals in the cases do.
    const auto row = [list](const char* name) {
        ListViewItemRecord item{};
        const auto handle = static_cast<uintptr_t>(
            SendMessage(list, LISTVIEW_ADD_ITEM, 0, reinterpret_cast<LPARAM>(&item)));
        SendMessage(list, LISTVIEW_SET_ITEM_DATA, handle, reinterpret_cast<LPARAM>(name));
        return reinterpret_cast<HLVROW>(handle);
    };
    // The order is checked as exactly -1, 0 or 1, not just by sign. Read as signed, the byte 0xC3
    // would be -61 and sort before z (122); unsigned it is 195 and sorts after.
    struct Case {
        const char* a;
        const char* b;
        int order;
    } const cases[] = {
        {"a.mp4", "b.mp4", -1},
        {"b.mp4", "a.mp4", 1},
        {"same", "same", 0},
        {"ab", "abc", -1},
        {"B", "a", -1},                // bytes, not letters
        {"\xC3\xA9t\xC3\xA9", "z", 1}, // a byte above 127 sorts after ASCII
    };
    for (const Case& c : cases)
        EXPECT_EQ(compare_file_names(list, row(c.a), row(c.b), nullptr), c.order)
            << c.a << " / " << c.b;
}

TEST_F(ListColumnsTest, FileBrowserHandsTheActivatedListsOwnerAnEmptyBuffer) {
    const HWND list = MakeList();
    struct Seen {
        int calls = 0;
        int display = -1;
        HWND owner = HWND_INVALID;
        bool empty = false;
    };
    // The handler captures nothing, so what it records needs static storage. That also means it
    // keeps its values between calls and has to be reset before each one.
    static Seen seen;
    const file_chosen_handler handler = [](int display, HWND owner, char* file) {
        ++seen.calls;
        seen.display = display;
        seen.owner = owner;
        // Looks at the whole buffer, not just its first character, so leftovers behind an early
        // terminator would show.
        seen.empty = std::all_of(file, file + kFileNameBufferSize, [](char ch) { return !ch; });
    };
    struct Case {
        int code;
        bool handled;
    } const cases[] = {{LISTVIEW_NOTE_DBLCLK, true},
                       {LISTVIEW_NOTE_SEL_CHANGED, false},
                       {LISTVIEW_NOTE_CLICKED, false}};
    for (const Case& c : cases) {
        seen = Seen{};
        file_browser_notify(list, c.code, handler);
        EXPECT_EQ(seen.calls, c.handled ? 1 : 0) << c.code;
        // For a code that is ignored the handler never ran, and the fields below still hold their
        // defaults.
        if (!c.handled) continue;
        EXPECT_EQ(seen.display, MainDisplayIndex);
        EXPECT_EQ(seen.owner, host_);
        EXPECT_TRUE(seen.empty);
    }
    // A control that is no window has no owner; no handler is no call.
    seen = Seen{};
    file_browser_notify(HWND_INVALID, LISTVIEW_NOTE_DBLCLK, handler);
    EXPECT_EQ(seen.owner, HWND_INVALID);
    file_browser_notify(list, LISTVIEW_NOTE_DBLCLK, nullptr);
    // The single call is the one for the invalid window. It matters for the owner check above too,
    // since HWND_INVALID is also the default there and would pass without a call.
    EXPECT_EQ(seen.calls, 1);
}

} // namespace
} // namespace dialogs_test
