// The list box: item messages, sorted insertion, the record pool, keys,
// type-ahead, clicks and their notifications, the filter list, and the
// pictures of the plain list and of each grid.
#include <cstring>
#include <functional>
#include <string>
#include <strings.h>

#include "controls_fixture.h"
#include "ov/ctrl/listbox.h"
#include "ov/keyboard.h"
#include "ov/scrollbar.h"
#include "support/golden.h"

namespace {

using controls_test::Commands;
using controls_test::ControlsTest;

constexpr int kId = 41;
constexpr RECT kListRect = {20, 20, 260, 220}; // five rows of 40

// Helpers shared by the list box tests. They drive the control through its messages and read its
// state back the same way. The static ones need just the window handle, so lambdas that capture
// nothing can call them too; the others use the base fixture's Make, Pump or ScreenPoint.
class ListBoxTest : public ControlsTest {
  protected:
    // A failed creation is recorded with EXPECT, as the ASSERT macros cannot be used in a function
    // that returns a value. The test therefore runs on with the bad handle, and later failures may
    // just follow from this one.
    HWND MakeList(DWORD style, RECT rc = kListRect) {
        const HWND h = Make(LISTBOX_CLASS_NAME, "", style, kId, rc);
        EXPECT_NE(h, HWND_INVALID);
        return h;
    }
    static LRESULT Send(HWND h, int message, WPARAM w = 0, LPARAM l = 0) {
        return SendMessage(h, message, w, l);
    }
    // Returns the index where the item landed, or LISTBOX_ERR. The value travels in wParam, so its
    // meaning depends on the message: with LISTBOX_ADD_STRING it is the number that
    // LISTBOX_GET_CUR_VALUE later gives back, with LISTBOX_INSERT_STRING it is the index to insert
    // at.
    static LRESULT Add(HWND h, const char* text, int message = LISTBOX_ADD_STRING, int value = 0) {
        return Send(h, message, static_cast<WPARAM>(value), reinterpret_cast<LPARAM>(text));
    }
    static void AddAll(HWND h, std::initializer_list<const char*> texts) {
        for (const char* t : texts)
            Add(h, t);
    }
    static std::string Text(HWND h, int i) {
        const LRESULT len = Send(h, LISTBOX_GET_TEXT_LEN, static_cast<WPARAM>(i));
        // The sign has to be tested before the cast to size_t below, where a negative error reply
        // would be lost.
        if (len < 0) return "<none>";
        // Filling with 'x' gives the terminator check its force: a zero at the end can only have
        // been written by the list, and it must sit exactly at the reported length.
        std::string out(static_cast<size_t>(len) + 1, 'x');
        Send(h, LISTBOX_GET_TEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(out.data()));
        EXPECT_EQ(out.back(), '\0');
        out.pop_back();
        return out;
    }
    static std::vector<std::string> Texts(HWND h) {
        std::vector<std::string> out;
        for (int i = 0; i < Send(h, LISTBOX_GET_COUNT); ++i)
            out.push_back(Text(h, i));
        return out;
    }
    // The current item, the selected item and the first visible row are asked for separately
    // because they can differ: in a multiple selection list the caret moves without selecting, and
    // choosing a disabled item makes it current but answers with an error.
    static int Current(HWND h) { return static_cast<int>(Send(h, LISTBOX_GET_CARET_INDEX)); }
    static int Top(HWND h) { return static_cast<int>(Send(h, LISTBOX_GET_TOP_INDEX)); }
    static int Selected(HWND h) { return static_cast<int>(Send(h, LISTBOX_GET_CUR_SEL)); }
    // Returns the notification codes gathered since the last call, in order of arrival, and
    // empties the record. Pumping comes first so that queued notifications are counted. Tests also
    // call it and drop the result, to forget what their setup caused.
    std::vector<int> Codes() {
        Pump();
        std::vector<int> out;
        for (const auto& c : Commands())
            out.push_back(c.code);
        Commands().clear();
        return out;
    }
    // Sends the key straight to the list, so the test does not depend on which window has the
    // focus.
    void KeyDown(HWND h, int key) { Send(h, WMSG_KEY_DOWN, static_cast<WPARAM>(key)); }
    // A click at a point of the list's client area, as the default procedure
    // hands it on.
    static void ClickAt(HWND h, int x, int y) {
        // The y goes in the upper 16 bits and the x in the lower ones, so x must lie between 0 and
        // 65535: a negative x would spill into the bits of y.
        Send(h, WMSG_LBUTTON_DOWN, 0, static_cast<LPARAM>((y << 16) | x));
    }
    // Compares the part of the screen covered by the list with a stored picture. The rectangle is
    // the one the list was made with; its corner is moved to screen coordinates and its size kept,
    // so {20, 20, 300, 260} compares 280 by 240 pixels. Pumping first lets pending painting
    // finish.
    void Compare(const char* name, RECT rc) {
        Pump();
        const POINT at = ScreenPoint(rc.left, rc.top);
        ov_test::ExpectMatchesGolden(
            name, ScreenSurface,
            RECT{at.x, at.y, at.x + rc.right - rc.left, at.y + rc.bottom - rc.top});
    }
};

// All cases run on one list of four items, indexes 0 to 3. wParam is the first index a search
// looks at, itself included, and the search does not wrap: the exact text "Camera 1" is at 0 and
// is not found from 1.
TEST_F(ListBoxTest, ItemMessagesAnswerMatchesMissesAndBadIndexes) {
    const HWND h = MakeList(0);
    // "Camera 1" is also the start of "Camera 10", which is what tells a prefix search from an
    // exact one in the cases below.
    AddAll(h, {"Camera 1", "Camera 10", "Camera 2"});
    Add(h, "Camera 3", LISTBOX_ADD_DISABLED);
    // The order of the cases matters. "nothing selected yet" holds because no case before it
    // selects anything, and the count stays last so that it proves the refused adds and deletes
    // changed nothing.
    struct Case {
        const char* what;
        int message;
        WPARAM wParam;
        const char* text;
        LRESULT expected;
    } cases[] = {
        {"prefix search", LISTBOX_FIND_STRING, 0, "Camera 1", 0},
        {"prefix search from 1", LISTBOX_FIND_STRING, 1, "Camera 1", 1},
        {"start out of range begins at 0", LISTBOX_FIND_STRING, 5, "Camera 1", 0},
        {"exact search skips longer texts", LISTBOX_FIND_STRING_EXACT, 1, "Camera 1", LISTBOX_ERR},
        {"exact search", LISTBOX_FIND_STRING_EXACT, 0, "Camera 2", 2},
        {"disabled items are found", LISTBOX_FIND_STRING_EXACT, 0, "Camera 3", 3},
        {"no match", LISTBOX_FIND_STRING, 0, "Disk", LISTBOX_ERR},
        {"empty text", LISTBOX_FIND_STRING, 0, "", LISTBOX_ERR},
        {"no text", LISTBOX_FIND_STRING, 0, nullptr, LISTBOX_ERR},
        {"text length", LISTBOX_GET_TEXT_LEN, 1, nullptr, 9},
        {"text length past the end", LISTBOX_GET_TEXT_LEN, 4, nullptr, LISTBOX_ERR},
        {"delete past the end", LISTBOX_DELETE_STRING, 9, nullptr, LISTBOX_ERR},
        {"selected flag of a bad index", LISTBOX_GET_SEL, static_cast<WPARAM>(-1), nullptr,
         LISTBOX_ERR},
        {"nothing selected yet", LISTBOX_GET_CUR_SEL, 0, nullptr, LISTBOX_ERR},
        {"add without text", LISTBOX_ADD_STRING, 0, nullptr, LISTBOX_ERR},
        {"add an empty text", LISTBOX_ADD_STRING, 0, "", LISTBOX_ERR},
        {"check marks need their style", LISTBOX_GET_CHECK_MARK, 0, nullptr, LISTBOX_ERR},
        {"set-sel needs multiple selection", LISTBOX_SET_SEL, 1, nullptr, LISTBOX_ERR},
        {"count unchanged by the refusals", LISTBOX_GET_COUNT, 0, nullptr, 4},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Send(h, c.message, c.wParam, reinterpret_cast<LPARAM>(c.text)), c.expected)
            << c.what;

    // Choosing the disabled item reports it; it became current all the same.
    EXPECT_EQ(Send(h, LISTBOX_SET_CUR_SEL, 3), LISTBOX_ERR_DISABLED);
    EXPECT_EQ(Current(h), 3);
    // A successful choice answers with the index that was current before it, here the disabled
    // item 3.
    EXPECT_EQ(Send(h, LISTBOX_SET_CUR_SEL, 1), 3);
    EXPECT_EQ(Selected(h), 1);
    // An index at the count names no item.
    RECT rc{};
    EXPECT_EQ(Send(h, LISTBOX_GET_ITEM_RECT, 4, reinterpret_cast<LPARAM>(&rc)), LISTBOX_ERR);
    EXPECT_EQ(Send(h, LISTBOX_GET_ITEM_RECT, 2, reinterpret_cast<LPARAM>(&rc)), 0);
    EXPECT_EQ(rc.bottom - rc.top, Send(h, LISTBOX_GET_ITEM_HEIGHT));
}

// Each add answers with the index it took. "b" goes to 0, "a" before it to 0, the second "b"
// behind its equal to 2, and "ab" between "a" and the first "b" to 1.
TEST_F(ListBoxTest, SortedInsertKeepsAddingOrderOfEqualTextsAndTakesACompareOnlyWhileEmpty) {
    const HWND h = MakeList(LISTBOX_STYLE_SORT);
    EXPECT_EQ(Add(h, "b", LISTBOX_ADD_STRING, 1), 0);
    EXPECT_EQ(Add(h, "a", LISTBOX_ADD_STRING, 2), 0);
    EXPECT_EQ(Add(h, "b", LISTBOX_ADD_STRING, 3), 2);
    EXPECT_EQ(Add(h, "ab", LISTBOX_ADD_STRING, 4), 1);
    EXPECT_EQ(Texts(h), (std::vector<std::string>{"a", "ab", "b", "b"}));
    // Values come back through the selection: the first "b" was added first.
    Send(h, LISTBOX_SET_CUR_SEL, 2);
    // Index 2 holds the first of the two equal texts. The value 1 shows it is the one added first;
    // the later one carries 3.
    EXPECT_EQ(Send(h, LISTBOX_GET_CUR_VALUE), 1);
    // Inserting at an index ignores the order.
    EXPECT_EQ(Add(h, "zz", LISTBOX_INSERT_STRING, 0), 0);
    EXPECT_EQ(Text(h, 0), "zz");

    // The plus sign turns the lambda into a plain function pointer, which can be cast to LPARAM;
    // the lambda object itself cannot.
    const auto caseBlind =
        +[](const char* a, const char* b, size_t n) { return strncasecmp(a, b, n); };
    // Five items are in the list at this point, so the new compare is refused. The same message
    // succeeds after the reset.
    EXPECT_EQ(Send(h, LISTBOX_SET_STRING_CMP, 0, reinterpret_cast<LPARAM>(caseBlind)), LISTBOX_ERR);
    Send(h, LISTBOX_RESET_CONTENT);
    EXPECT_EQ(Send(h, LISTBOX_SET_STRING_CMP, 0, reinterpret_cast<LPARAM>(caseBlind)), 0);
    AddAll(h, {"b", "A", "c", "a"});
    EXPECT_EQ(Texts(h), (std::vector<std::string>{"A", "a", "b", "c"}));
}

// Forty items are more than the pool holds. Deleting runs from 39 down to 0 in steps of three, so
// the indexes still to be deleted do not shift. The second round fills the list again after a
// reset, when the records of the first round have been given back.
TEST_F(ListBoxTest, RecordsComeFromThePoolThenTheHeapAndSurviveDeletesAndResets) {
    const HWND h = MakeList(LISTBOX_STYLE_MULTIPLE);
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < 40; ++i)
            ASSERT_EQ(Add(h, std::to_string(i).c_str()), i);
        // Every third item goes, pool and heap records alike.
        for (int i = 39; i >= 0; i -= 3)
            ASSERT_EQ(Send(h, LISTBOX_DELETE_STRING, static_cast<WPARAM>(i)), 0);
        // Fourteen items, the multiples of three from 0 to 39, are gone and 26 remain. The first
        // is "1" and the last "38", as 0 and 39 were both deleted.
        EXPECT_EQ(Send(h, LISTBOX_GET_COUNT), 26);
        EXPECT_EQ(Text(h, 0), "1");
        EXPECT_EQ(Text(h, 25), "38");
        // Freed pool records are taken again.
        EXPECT_EQ(Add(h, "again"), 26);
        Send(h, LISTBOX_RESET_CONTENT);
        EXPECT_EQ(Send(h, LISTBOX_GET_COUNT), 0);
        EXPECT_EQ(Current(h), -1);
    }
    DestroyWindow(h); // the sanitizers see what was left
}

// A typed character matches items whose whole text is that character, so "Xylophone" at 1 is
// skipped. The first 'x' finds 0 and the second 3; the third passes the disabled item 5 and wraps
// to 0. Item 6 is the last of seven, so with five rows showing, the top row ends at 2.
TEST_F(ListBoxTest, TypeAheadFindsTheNextOneCharacterItemAndSkipsDisabledOnes) {
    const HWND h = MakeList(LISTBOX_STYLE_NOTIFY);
    AddAll(h, {"x", "Xylophone", "a", "x", "b"});
    Add(h, "x", LISTBOX_ADD_DISABLED);
    Add(h, "c");
    // Each step starts from the selection the step before it left, so steps cannot be reordered or
    // removed alone. An empty code list means that the key must not notify.
    struct Step {
        char ch;
        int current;
        std::vector<int> codes;
    } steps[] = {
        {'x', 0, {LISTBOX_NOTE_SEL_CHANGED}},
        {'x', 3, {LISTBOX_NOTE_SEL_CHANGED}},
        {'x', 0, {LISTBOX_NOTE_SEL_CHANGED}}, // the disabled "x" is passed over
        {'c', 6, {LISTBOX_NOTE_SEL_CHANGED}},
        {'c', 6, {}}, // the only "c" is the selection already
        {'q', 6, {}},
        {' ', 6, {}}, // single selection without marks
    };
    // Forgets anything reported while the list was filled, so the first step sees its own
    // notifications alone.
    Codes();
    for (const Step& s : steps) {
        Send(h, WMSG_CHAR, static_cast<WPARAM>(s.ch));
        EXPECT_EQ(Current(h), s.current) << s.ch;
        EXPECT_EQ(Selected(h), s.current) << s.ch;
        EXPECT_EQ(Codes(), s.codes) << s.ch;
    }
    // The list scrolled to show item 6 with five rows.
    EXPECT_EQ(Top(h), 2);
}

// The matches lie far apart, so the search has to cross from records kept with the list to those
// from the heap and back again: 5, 20, 35, then round to 5. A character without a match leaves the
// selection at 5 and reports nothing.
TEST_F(ListBoxTest, TypeAheadWalksPoolAndHeapRecordsAndWrapsRound) {
    const HWND h = MakeList(LISTBOX_STYLE_NOTIFY);
    // Forty items, past the records kept with the list; "k" at 5, 20 and 35.
    for (int i = 0; i < 40; ++i)
        Add(h, i == 5 || i == 20 || i == 35 ? "k" : ("item " + std::to_string(i)).c_str());
    struct Step {
        char ch;
        int current;
        bool changed;
    } steps[] = {
        {'k', 5, true},  {'k', 20, true}, {'k', 35, true}, {'k', 5, true}, // round to the first one
        {'z', 5, false},
    };
    Codes();
    for (const Step& s : steps) {
        Send(h, WMSG_CHAR, static_cast<WPARAM>(s.ch));
        EXPECT_EQ(Current(h), s.current) << s.ch;
        EXPECT_EQ(Selected(h), s.current) << s.ch;
        EXPECT_EQ(Codes(),
                  s.changed ? std::vector<int>{LISTBOX_NOTE_SEL_CHANGED} : std::vector<int>{})
            << s.ch;
    }
    EXPECT_EQ(Send(h, LISTBOX_GET_SEL, 35), 0) << "the wrap clears the selection it leaves";
    // After the wrap the current item is 5, so a search that ignored this message would go on to
    // 20. Starting after 30 it reaches 35.
    Send(h, LISTBOX_SET_CUR_SEL, 30);
    Codes();
    Send(h, WMSG_CHAR, 'k');
    EXPECT_EQ(Current(h), 35) << "the search starts after the selection that was set";
    EXPECT_EQ(Selected(h), 35);
    DestroyWindow(h);
}

// The search has to go on from the right item after messages have moved the selection, shifted the
// indexes or emptied the list. In the multiple selection case a match is toggled on and earlier
// selections stay, so item 2, set beforehand, remains beside 5 and 20.
TEST_F(ListBoxTest, TypeAheadFollowsSelectionsAndChangesMadeByMessages) {
    // Forty items, "k" at 5, 20 and 35; items 2 and 30 carry the value 7, the
    // others their index + 100. Each case types 'k' twice after its setup.
    struct Case {
        const char* what;
        DWORD style;
        // Runs after the list is filled and before the two final keys. Any keys typed in here
        // count as well, so the search may already stand on 5 or 20 when those keys arrive.
        std::function<void(HWND)> setup;
        int current;               // after both keys
        std::vector<int> selected; // every selected index after both keys
    } cases[] = {
        {"from nothing", 0, [](HWND) {}, 20, {20}},
        {"a value selects two items away from the current one",
         0,
         [](HWND h) {
             Send(h, WMSG_CHAR, 'k');
             // Items 2 and 30 are now selected while 5 is still current. The two keys go on from 5
             // to 20 and then 35; by the end 2 is no longer selected, but 30 still is.
             Send(h, LISTBOX_SELECT_VALUE, 7);
         },
         35,
         {30, 35}},
        {"a selection set away from the current one",
         0,
         [](HWND h) {
             Send(h, WMSG_CHAR, 'k');
             Send(h, LISTBOX_SELECT_VALUE, 130);
         },
         35,
         {35}},
        {"an item inserted before the current one",
         0,
         [](HWND h) {
             Send(h, WMSG_CHAR, 'k');
             Send(h, WMSG_CHAR, 'k');
             // The current "k" moves from 20 to 21 and the others to 6 and 36. The next two keys
             // therefore find 36 and wrap to 6.
             Send(h, LISTBOX_INSERT_STRING, 0, reinterpret_cast<LPARAM>("new"));
             EXPECT_EQ(Text(h, 21), "k");
         },
         6,
         {6}},
        {"an item deleted before the current one",
         0,
         [](HWND h) {
             Send(h, WMSG_CHAR, 'k');
             // Every index drops by one: the current "k" is now at 4 and the others at 19 and 34,
             // which the next two keys find in turn.
             Send(h, LISTBOX_DELETE_STRING, 0);
             EXPECT_EQ(Text(h, 19), "k");
         },
         34,
         {34}},
        {"the content reset and filled again",
         0,
         [](HWND h) {
             Send(h, WMSG_CHAR, 'k');
             // The reset leaves no current item, so the search begins at the top of the new
             // content. Its only "k" is at 8, and the second key stays there.
             Send(h, LISTBOX_RESET_CONTENT);
             for (int i = 0; i < 10; ++i)
                 Add(h, i == 8 ? "k" : "other");
         },
         8,
         {8}},
        {"multiple selection toggles",
         LISTBOX_STYLE_MULTIPLE,
         [](HWND h) { Send(h, LISTBOX_SET_SEL, 1, 2); },
         20,
         {2, 5, 20}},
    };
    // Each case gets a fresh list of its own style, filled the same way, and destroys it at the
    // end so that no selection carries over.
    for (const Case& c : cases) {
        const HWND h = MakeList(c.style);
        for (int i = 0; i < 40; ++i) {
            const std::string text =
                i == 5 || i == 20 || i == 35 ? "k" : "item " + std::to_string(i);
            Add(h, text.c_str(), LISTBOX_ADD_STRING, i == 2 || i == 30 ? 7 : i + 100);
        }
        c.setup(h);
        Send(h, WMSG_CHAR, 'k');
        Send(h, WMSG_CHAR, 'k');
        EXPECT_EQ(Current(h), c.current) << c.what;
        std::vector<int> selected;
        // Testing for more than zero keeps an error reply, which is negative, from counting as
        // selected.
        for (int i = 0; i < Send(h, LISTBOX_GET_COUNT); ++i)
            if (Send(h, LISTBOX_GET_SEL, static_cast<WPARAM>(i)) > 0) selected.push_back(i);
        EXPECT_EQ(selected, c.selected) << c.what;
        DestroyWindow(h);
    }
}

// Five rows are visible, so the top row can be at most the count less five: 3 for eight items and
// 7 for twelve. Choosing the start scrolls it to the top as far as that limit allows, which is why
// "right is down" starts and ends with 2 as the top row.
TEST_F(ListBoxTest, KeysMoveWrapSkipDisabledItemsAndNotifyOnlyWithTheStyle) {
    struct Case {
        const char* what;
        // std::vector<bool>(8) stands for eight enabled items, as its elements start out false.
        std::vector<bool> disabled; // per item; its size is the count
        int start;
        int key;
        int current, top;
        // With -1 the list stays where choosing the start scrolled it. The case that sets 2 has
        // rows 2 to 6 in view with the current item at the bottom, so moving to 7 must scroll by
        // one row, to 3.
        int topBefore = -1; // scrolled there after choosing the start
    } cases[] = {
        {"down", std::vector<bool>(8), 0, SCANCODE_CURSORBLOCKDOWN, 1, 0},
        {"down within the last page", std::vector<bool>(8), 4, SCANCODE_CURSORBLOCKDOWN, 5, 3},
        {"down past the last visible row", std::vector<bool>(12), 6, SCANCODE_CURSORBLOCKDOWN, 7, 3,
         2},
        {"down on the last wraps to the top", std::vector<bool>(8), 7, SCANCODE_CURSORBLOCKDOWN, 0,
         0},
        {"up on the first shows the last page", std::vector<bool>(8), 0, SCANCODE_CURSORBLOCKUP, 7,
         3},
        {"right is down", std::vector<bool>(8), 2, SCANCODE_CURSORBLOCKRIGHT, 3, 2},
        {"left is up", std::vector<bool>(12), 2, SCANCODE_CURSORBLOCKLEFT, 1, 1},
        {"down skips disabled items",
         {true, false, true, false, false},
         1,
         SCANCODE_CURSORBLOCKDOWN,
         3,
         0},
        {"up skips and wraps", {true, false, false, false, true}, 1, SCANCODE_CURSORBLOCKUP, 3, 0},
        {"only one enabled item stays", {true, false, true}, 1, SCANCODE_CURSORBLOCKDOWN, 1, 0},
        {"home", std::vector<bool>(8), 6, SCANCODE_HOME, 0, 0},
        {"home passes a disabled first item", {true, false, false}, 2, SCANCODE_HOME, 1, 0},
        {"end", std::vector<bool>(8), 0, SCANCODE_END, 7, 3},
        {"page down", std::vector<bool>(12), 0, SCANCODE_PAGEDOWN, 5, 5},
        {"page down near the end", std::vector<bool>(8), 5, SCANCODE_PAGEDOWN, 7, 3},
        {"page up", std::vector<bool>(12), 7, SCANCODE_PAGEUP, 2, 2},
    };
    // The cases run with and without the notify style. Movement, selection and scrolling must come
    // out the same; just the notifications may differ.
    for (const bool notify : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (notify ? " (notify)" : ""));
            const HWND h = MakeList(notify ? LISTBOX_STYLE_NOTIFY : 0);
            for (size_t i = 0; i < c.disabled.size(); ++i)
                Add(h, std::to_string(i).c_str(),
                    c.disabled[i] ? LISTBOX_ADD_DISABLED : LISTBOX_ADD_STRING);
            Send(h, LISTBOX_SET_CUR_SEL, static_cast<WPARAM>(c.start));
            if (c.topBefore >= 0) Send(h, LISTBOX_SET_TOP_INDEX, static_cast<WPARAM>(c.topBefore));
            // Drops what choosing the start reported, so that the codes checked below come from
            // the key.
            Codes();
            KeyDown(h, c.key);
            EXPECT_EQ(Current(h), c.current);
            EXPECT_EQ(Top(h), c.top);
            EXPECT_EQ(Selected(h), c.current);
            // A key that ends on the item it started from, as with a single enabled item, must
            // report nothing even with the notify style.
            const bool moved = c.current != c.start;
            EXPECT_EQ(Codes(), notify && moved ? std::vector<int>{LISTBOX_NOTE_SEL_CHANGED}
                                               : std::vector<int>{});
            DestroyWindow(h);
        }
    }
}

// Choosing item 0 places the caret there without selecting it. Down and space select 1; down and
// three spaces turn 2 on, off and on again, leaving 1 and 2 selected.
TEST_F(ListBoxTest, MultipleSelectionKeysMoveTheCaretAndSpaceToggles) {
    const HWND h = MakeList(LISTBOX_STYLE_MULTIPLE | LISTBOX_STYLE_NOTIFY);
    AddAll(h, {"a", "b", "c"});
    Send(h, LISTBOX_SET_CUR_SEL, 0);
    KeyDown(h, SCANCODE_CURSORBLOCKDOWN);
    Send(h, WMSG_CHAR, ' ');
    KeyDown(h, SCANCODE_CURSORBLOCKDOWN);
    Send(h, WMSG_CHAR, ' ');
    Send(h, WMSG_CHAR, ' ');
    Send(h, WMSG_CHAR, ' ');
    EXPECT_EQ(Current(h), 2);
    int items[4] = {-1, -1, -1, -1};
    // wParam is the room in the array and the reply is the number of indexes written. With room
    // for one the next call answers 1, although two items are selected.
    EXPECT_EQ(Send(h, LISTBOX_GET_SEL_ITEMS, 4, reinterpret_cast<LPARAM>(items)), 2);
    EXPECT_EQ(items[0], 1);
    EXPECT_EQ(items[1], 2);
    EXPECT_EQ(Send(h, LISTBOX_GET_SEL_ITEMS, 1, reinterpret_cast<LPARAM>(items)), 1);
    EXPECT_EQ(Send(h, LISTBOX_GET_SEL_COUNT), 2);
    // For this message wParam is the new state and lParam the index, the other way round from most
    // item messages here: this clears item 2.
    EXPECT_EQ(Send(h, LISTBOX_SET_SEL, 0, 2), 0);
    EXPECT_EQ(Send(h, LISTBOX_GET_SEL, 2), 0);
}

// The clicks run in order on one list, each building on the last. At x = 5 a click lands on the
// check mark, at x = 100 on the text. A click on the mark also selects its row, and a second one
// removes the mark but keeps the row selected.
TEST_F(ListBoxTest, ClicksSelectToggleMarksAndNotifyOnlyWithTheStyle) {
    const int h0 = 40;
    // Gives the middle of a row, so row 1 is clicked at y = 60. Row 4 is hit at 180, still inside
    // the 200 pixel high list but below its four items.
    auto rowY = [&](int row) { return row * h0 + h0 / 2; };
    struct Click {
        int x, row;
        int selected;
        // 0 is no mark, 1 is checked and 2 is the second mark. For row 4, which has no item, the
        // number is not checked.
        int mark; // of the clicked row afterwards
        std::vector<int> codes;
    };
    const std::vector<Click> clicks = {
        {100, 1, 1, 0, {LISTBOX_NOTE_CLICKED, LISTBOX_NOTE_SEL_CHANGED}},
        {100, 1, 1, 0, {LISTBOX_NOTE_CLICKED}},
        {5, 2, 2, 1, {LISTBOX_NOTE_CLICK_CHECK, LISTBOX_NOTE_SEL_CHANGED}},
        {5,
         2,
         2,
         0,
         {LISTBOX_NOTE_CLICK_CHECK, LISTBOX_NOTE_SEL_CANCEL}}, // a checked item is unchecked
        {5, 3, 2, 2, {}},                                      // a disabled row does nothing
        {100, 4, 2, 0, {}},                                    // below the items
    };
    for (const bool notify : {false, true}) {
        SCOPED_TRACE(notify ? "notify" : "silent");
        const HWND h = MakeList(LISTBOX_STYLE_CHECKS | LISTBOX_STYLE_CHECK_CLICK |
                                (notify ? LISTBOX_STYLE_NOTIFY : 0));
        // This must hold before any click, since the y positions are worked out from it; with
        // another height the clicks would land on other rows.
        ASSERT_EQ(Send(h, LISTBOX_GET_ITEM_HEIGHT), h0);
        // With the check style the add messages take a pointer to this record in lParam instead of
        // a bare text. One record serves all four adds, so the flag for "Lobby" is set only after
        // the other three.
        ListBoxItemInfo info{"Front door", 0, nullptr};
        for (const char* t : {"Front door", "Garage", "Yard"}) {
            info.text = t;
            Send(h, LISTBOX_ADD_STRING, 0, reinterpret_cast<LPARAM>(&info));
        }
        info.text = "Lobby";
        info.flags = LISTBOX_INFO_SECOND_MARK;
        Send(h, LISTBOX_ADD_DISABLED, 0, reinterpret_cast<LPARAM>(&info));
        Codes();
        for (const Click& c : clicks) {
            ClickAt(h, c.x, rowY(c.row));
            EXPECT_EQ(Selected(h), c.selected) << "row " << c.row;
            if (c.row < 4) {
                EXPECT_EQ(Send(h, LISTBOX_GET_CHECK_MARK, static_cast<WPARAM>(c.row)), c.mark);
            }
            EXPECT_EQ(Codes(), notify ? c.codes : std::vector<int>{}) << "row " << c.row;
        }
        DestroyWindow(h);
    }
}

// Here the input goes through the pointer helpers, in the coordinates of kListRect, instead of
// being sent to the list. An offset of 60 from the top falls in row 1 and one of 100 in row 2.
TEST_F(ListBoxTest, RealClicksAndTheWheelReachTheList) {
    const HWND h = MakeList(LISTBOX_STYLE_NOTIFY);
    for (int i = 0; i < 9; ++i)
        Add(h, ("Channel " + std::to_string(i + 1)).c_str());
    Codes();
    // Pointer moves select under the pointer; the click reports.
    MoveTo(kListRect.left + 50, kListRect.top + 60);
    EXPECT_EQ(Selected(h), 1);
    Button(true, kListRect.left + 50, kListRect.top + 100);
    Button(false, kListRect.left + 50, kListRect.top + 100);
    EXPECT_EQ(Selected(h), 2);
    // The pointer had already chosen the row on its way: the click takes the
    // focus and reports itself, but the choice did not change.
    EXPECT_EQ(Codes(), (std::vector<int>{LISTBOX_NOTE_SET_FOCUS, LISTBOX_NOTE_CLICKED}));
    // Two wheel messages move the top row from 0 to 2, one row each. A thumb position of 99 is
    // then cut to 4, the last top row for nine items with five showing, and the opposite wheel
    // message goes back to 3.
    Send(h, WMSG_WHEEL_A);
    Send(h, WMSG_WHEEL_A);
    EXPECT_EQ(Top(h), 2);
    Send(h, WMSG_VSCROLL, SB_THUMB_POSITION, 99);
    EXPECT_EQ(Top(h), 4);
    Send(h, WMSG_WHEEL_B);
    EXPECT_EQ(Top(h), 3);
    KeyDown(h, SCANCODE_ENTER);
    // These codes cover everything since the click, so the wheel and scroll messages must have
    // reported nothing.
    EXPECT_EQ(Codes(), (std::vector<int>{LISTBOX_NOTE_ENTER}));
}

// A match may lie anywhere in the text: "ar" finds both "Garage" and "Yard". Each filter searches
// the full list and not the last result, as those two were hidden by "DOOR". The first match
// becomes selected, and with no match there is no current value.
TEST_F(ListBoxTest, TheFilterListShowsCaseBlindMatchesOfTheFullList) {
    const HWND h = MakeList(LISTBOX_STYLE_FILTER);
    Add(h, "Front Door", LISTBOX_ADD_STRING, 1);
    Add(h, "Garage", LISTBOX_ADD_STRING, 2);
    Add(h, "Back door", LISTBOX_ADD_STRING, 3);
    Add(h, "Yard", LISTBOX_ADD_STRING, 4);
    struct Case {
        const char* text;
        std::vector<std::string> shown;
        int selectedValue;
    } cases[] = {
        {"DOOR", {"Front Door", "Back door"}, 1},
        {"ar", {"Garage", "Yard"}, 2},
        {"nothing", {}, LISTBOX_ERR},
        {"", {"Front Door", "Garage", "Back door", "Yard"}, 1},
    };
    for (const Case& c : cases) {
        // The reply is 0 even when nothing matches; an empty result is not an error.
        EXPECT_EQ(Send(h, LISTBOX_FILTER, 0, reinterpret_cast<LPARAM>(c.text)), 0);
        EXPECT_EQ(Texts(h), c.shown) << c.text;
        EXPECT_EQ(Send(h, LISTBOX_GET_CUR_VALUE), c.selectedValue) << c.text;
    }
    // The shown list alone can be cut down; the full list stays.
    Send(h, LISTBOX_DELETE_SHOWN, 0);
    Send(h, LISTBOX_RESET_SHOWN);
    EXPECT_EQ(Send(h, LISTBOX_GET_COUNT), 0);
    // The shown list is empty by now, so these three items can only come from the full list.
    Send(h, LISTBOX_FILTER, 0, reinterpret_cast<LPARAM>("a"));
    EXPECT_EQ(Texts(h), (std::vector<std::string>{"Garage", "Back door", "Yard"}));
    // This empties the full list too, which is why the empty filter text, which otherwise shows
    // everything, now shows nothing.
    Send(h, LISTBOX_RESET_ALL);
    Send(h, LISTBOX_FILTER, 0, reinterpret_cast<LPARAM>(""));
    EXPECT_EQ(Send(h, LISTBOX_GET_COUNT), 0);
}

// The list is 120 wide, so 120 divides the two states: the long text pushes the upper end of the
// range above it, and with "Short" alone the end must drop below.
TEST_F(ListBoxTest, DeletingTheWidestItemShrinksTheHorizontalRange) {
    const HWND h = Make(LISTBOX_CLASS_NAME, "", WSTYLE_HSCROLL, kId, RECT{20, 20, 140, 220});
    Add(h, "Short");
    Add(h, "A much longer item text than the list is wide");
    int lo = 0, hi = 0;
    ASSERT_EQ(GetScrollRange(h, SB_HORZ, &lo, &hi), 1);
    EXPECT_GT(hi, 120);
    Send(h, LISTBOX_DELETE_STRING, 1);
    GetScrollRange(h, SB_HORZ, &lo, &hi);
    EXPECT_LT(hi, 120);
}

TEST_F(ListBoxTest, AListFilledWhileHiddenGetsTheHorizontalRangeOfOneFilledShown) {
    // Builds a list, optionally hidden while it is filled and cut down, and returns the upper end
    // of its horizontal range. The list is shown again and the queue pumped before reading, so a
    // range worked out late still counts.
    const auto range = [&](bool hidden, bool dropWidest) {
        const HWND h = Make(LISTBOX_CLASS_NAME, "", WSTYLE_HSCROLL, kId, RECT{20, 20, 140, 220});
        if (hidden) ShowWindow(h, SW_HIDE);
        AddAll(h, {"Short", "A much longer item text than the list is wide", "Middling text"});
        if (dropWidest) Send(h, LISTBOX_DELETE_STRING, 1);
        if (hidden) ShowWindow(h, SW_SHOW);
        Pump();
        int lo = 0, hi = 0;
        GetScrollRange(h, SB_HORZ, &lo, &hi);
        DestroyWindow(h);
        return hi;
    };
    for (const bool dropWidest : {false, true}) {
        const int shown = range(false, dropWidest);
        EXPECT_EQ(range(true, dropWidest), shown) << "widest deleted: " << dropWidest;
        // Without this, two lists that both failed to set a range would pass as equal.
        if (!dropWidest) EXPECT_GT(shown, 120);
    }
}

// Writes an item's record, reads it back, then changes it. The reading record starts out empty, so
// the flags and image found in it must have been filled in by the list.
TEST_F(ListBoxTest, ItemInfoCarriesMarksAndImagesBothWays) {
    Bitmap* picture = GetStockBitmap("new_flag", -1, -1);
    ASSERT_NE(picture, nullptr);
    const HWND h = Make(LISTBOX_CLASS_NAME, "", LISTBOX_STYLE_CHECKS | LISTBOX_STYLE_IMAGES, kId,
                        RECT{20, 20, 260, 220});
    ListBoxItemInfo in{"Front door", LISTBOX_INFO_SECOND_MARK | LISTBOX_INFO_BITMAP, picture};
    ASSERT_EQ(Send(h, LISTBOX_ADD_STRING, 0, reinterpret_cast<LPARAM>(&in)), 0);
    EXPECT_EQ(Send(h, LISTBOX_ADD_STRING, 0, 0), LISTBOX_ERR); // a missing record
    ListBoxItemInfo out{};
    ASSERT_EQ(Send(h, LISTBOX_GET_ITEM_INFO, 0, reinterpret_cast<LPARAM>(&out)), 0);
    EXPECT_EQ(out.flags, LISTBOX_INFO_SECOND_MARK | LISTBOX_INFO_BITMAP);
    EXPECT_EQ(out.image, picture);
    EXPECT_EQ(Send(h, LISTBOX_GET_CHECK_MARK, 0), LISTBOX_MARK_SECOND);
    // An empty text leaves the text; the marks and image are replaced.
    ListBoxItemInfo change{"", LISTBOX_INFO_CHECKED, nullptr};
    EXPECT_EQ(Send(h, LISTBOX_SET_ITEM_INFO, 0, reinterpret_cast<LPARAM>(&change)), 0);
    EXPECT_EQ(Text(h, 0), "Front door");
    EXPECT_EQ(Send(h, LISTBOX_GET_CHECK_MARK, 0), LISTBOX_MARK_CHECKED);
    Send(h, LISTBOX_GET_ITEM_INFO, 0, reinterpret_cast<LPARAM>(&out));
    EXPECT_EQ(out.image, nullptr);
    // The list holds one item, so index 3 is refused although the record itself is valid.
    EXPECT_EQ(Send(h, LISTBOX_SET_ITEM_INFO, 3, reinterpret_cast<LPARAM>(&change)), LISTBOX_ERR);
    EXPECT_EQ(Send(h, LISTBOX_SET_TEXT, 0, reinterpret_cast<LPARAM>("Back door")), 0);
    EXPECT_EQ(Text(h, 0), "Back door");
    // Item data rides along untouched.
    EXPECT_EQ(Send(h, LISTBOX_SET_ITEM_DATA, 0, 0x5A5A), 0);
    EXPECT_EQ(Send(h, LISTBOX_GET_ITEM_DATA, 0), 0x5A5A);
    EXPECT_EQ(Send(h, LISTBOX_GET_ITEM_DATA, 1), LISTBOX_ERR);
    UpdateWindow(h, TRUE); // paints the mark and the picture
}

// Up to 32 colours the grid has eight columns, and the 33rd makes it sixteen. The same click at
// the start of the second row therefore finds item 8 before that add and item 16 after it. Items
// are colours passed in lParam, and the search takes a colour there as well.
TEST_F(ListBoxTest, AColourGridWidensPastThirtyTwoSwatches) {
    const RECT rc = {20, 20, 420, 140};
    const HWND h = MakeList(LISTBOX_STYLE_COLOR_GRID | LISTBOX_STYLE_NOTIFY, rc);
    const int height = static_cast<int>(Send(h, LISTBOX_GET_ITEM_HEIGHT));
    for (int i = 0; i < 32; ++i)
        Send(h, LISTBOX_ADD_STRING, 0, static_cast<LPARAM>(0x100000 * i + 0x40));
    const int width = rc.right - rc.left;
    // Eight columns: the ninth item starts the second row.
    ClickAt(h, 1, height + 1);
    EXPECT_EQ(Selected(h), 8);
    Send(h, LISTBOX_ADD_STRING, 0, 0x123456);
    ClickAt(h, 1, height + 1);
    EXPECT_EQ(Selected(h), 16);
    // The list is 400 wide, so sixteen columns are 25 each. The click at x = 226 falls one pixel
    // inside the tenth column, item 9.
    ClickAt(h, width / 16 * 9 + 1, 1);
    EXPECT_EQ(Selected(h), 9);
    EXPECT_EQ(Send(h, LISTBOX_FIND_STRING, 0, 0x123456), 32);
    // Keys move in the grid without scrolling it.
    KeyDown(h, SCANCODE_CURSORBLOCKDOWN);
    // Down goes to the next item, 9 to 10, and not to the item one row below, which would be 25.
    EXPECT_EQ(Selected(h), 10);
    EXPECT_EQ(Top(h), 0);
}

// ---- Pictures.

TEST_F(ListBoxTest, PlainListWithChecksDisabledRowsAndSelection) {
    const RECT rc = {20, 20, 300, 260};
    const HWND h = MakeList(LISTBOX_STYLE_CHECKS, rc);
    // Together the rows cover a checked, an unmarked and a second-marked item, a disabled one and
    // a caption too long for the width. The unmarked "Sub stream" is the selected row in the
    // picture.
    struct Row {
        const char* text;
        uint32_t flags;
        bool disabled;
    } rows[] = {
        {"Main stream", LISTBOX_INFO_CHECKED, false},
        {"Sub stream", 0, false},
        {"Third stream", LISTBOX_INFO_SECOND_MARK, false},
        {"Mobile stream (not available on this model)", 0, true},
        {"Event stream with a caption too long to fit", LISTBOX_INFO_CHECKED, false},
    };
    for (const Row& r : rows) {
        ListBoxItemInfo info{r.text, r.flags, nullptr};
        Send(h, r.disabled ? LISTBOX_ADD_DISABLED : LISTBOX_ADD_STRING, 0,
             reinterpret_cast<LPARAM>(&info));
    }
    Send(h, LISTBOX_SET_CUR_SEL, 1);
    Compare("listbox_plain", rc);
}

// Nine items in six columns fill the first row and leave three in the second. The names count from
// 1 and the indexes from 0, so "CH4" is the disabled cell at 3 and the selected cell at 2 is
// "CH3".
TEST_F(ListBoxTest, SixColumnGrid) {
    const RECT rc = {20, 20, 440, 120};
    const HWND h = MakeList(LISTBOX_STYLE_GRID, rc);
    for (int i = 1; i <= 9; ++i)
        Add(h, ("CH" + std::to_string(i)).c_str(),
            i == 4 ? LISTBOX_ADD_DISABLED : LISTBOX_ADD_STRING);
    Send(h, LISTBOX_SET_CUR_SEL, 2);
    Compare("listbox_grid", rc);
}

TEST_F(ListBoxTest, NumberedGridWithTheWholeSetCell) {
    const RECT rc = {20, 20, 440, 170};
    const HWND h = MakeList(LISTBOX_STYLE_NUMBERED_GRID, rc);
    // Added first so that it takes index 0. The cameras then have the index that matches their
    // number, and choosing 3 below selects "Camera 3", which was added as LISTBOX_ADD_MARKED_C.
    Add(h, "All", LISTBOX_ADD_MARKED_A);
    const int kinds[] = {LISTBOX_ADD_STRING,   LISTBOX_ADD_MARKED_B, LISTBOX_ADD_MARKED_C,
                         LISTBOX_ADD_MARKED_D, LISTBOX_ADD_DISABLED, LISTBOX_ADD_STRING,
                         LISTBOX_ADD_MARKED_B, LISTBOX_ADD_STRING};
    int n = 1;
    for (int kind : kinds)
        Add(h, ("Camera " + std::to_string(n++)).c_str(), kind);
    Send(h, LISTBOX_SET_CUR_SEL, 3);
    Compare("listbox_numbered_grid", rc);
}

// Ten colours in eight columns leave two in a second row. RGB2Pixel turns the red, green and blue
// bytes into the pixel format of the screen, the form in which the list is given its colours here.
TEST_F(ListBoxTest, ColourGrid) {
    const RECT rc = {20, 20, 340, 100};
    const HWND h = MakeList(LISTBOX_STYLE_COLOR_GRID, rc);
    const uint8_t colours[][3] = {{0xE0, 0x52, 0x4F}, {0x3F, 0xB9, 0x50}, {0x25, 0x7A, 0xD0},
                                  {0xE8, 0xA3, 0x17}, {0xF2, 0xF4, 0xF6}, {0x9A, 0xA0, 0xA8},
                                  {0x80, 0x40, 0xC0}, {0x20, 0xC0, 0xC0}, {0x00, 0x00, 0x00},
                                  {0xC0, 0x80, 0x40}};
    for (const auto& c : colours)
        Send(h, LISTBOX_ADD_STRING, 0,
             static_cast<LPARAM>(RGB2Pixel(HDC_SCREEN, c[0], c[1], c[2])));
    Send(h, LISTBOX_SET_CUR_SEL, 2);
    Compare("listbox_colour_grid", rc);
}

} // namespace
