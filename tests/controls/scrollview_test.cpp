// Scrolled windows, the item list and the scroll view: scroll codes and
// positions, bar policies, the list's look-ups and orders, item heights
// with hit tests and the key walk.
#include <algorithm>
#include <vector>

#include "controls_fixture.h"
#include "ov/ctrl/scrollview.h"
#include "ov/ime.h"
#include "ov/keyboard.h"
#include "ov/scrollbar.h"

namespace {

using controls_test::ControlsTest;

// Checks two layers: a scroll view window driven by messages, and the item list beneath it called
// directly. Window tests build a view, send it scroll codes, keys or clicks, then read its
// ScrollViewData or the notification codes that Record appends to the one static vector returned
// here. That vector outlives each test, so MakeView empties it and tests clear it again before the
// step they measure. List tests link items owned by a vector into an OvList and compare the walk
// order with a stable sort.
std::vector<int>& Codes() {
    static std::vector<int> codes;
    return codes;
}
// Installed as the notification callback, so codes are kept in the order the control raises them.
// Window, id and extra data are dropped, which means two views alive at once would mix their
// codes.
int Record(HWND, intptr_t, int code, uintptr_t) {
    Codes().push_back(code);
    return 0;
}

LRESULT Send(HWND h, int message, WPARAM w = 0, LPARAM l = 0) {
    return SendMessage(h, message, w, l);
}

class ScrollViewTest : public ControlsTest {
  protected:
    // A view whose visible area is 200 x 100.
    HWND MakeView(DWORD style = 0) {
        // The outer size is 210 x 110, and a margin of 5 pixels on each side leaves the 200 x 100
        // visible area that the expected positions below are worked out from.
        const HWND h = Make(SCROLLVIEW_CLASS_NAME, "", style | WSTYLE_VSCROLL | WSTYLE_HSCROLL, 61,
                            RECT{10, 10, 220, 120});
        EXPECT_NE(h, HWND_INVALID);
        SetNotificationCallback(h, Record);
        // Cleared after the callback is set, so a test starts with no codes left by an earlier
        // one.
        Codes().clear();
        return h;
    }
    static ScrollViewData* Data(HWND h) {
        return reinterpret_cast<ScrollViewData*>(GetWindowAdditionalData2(h));
    }
    static void Add(HWND h, int height, int index = -1) {
        // The height doubles as the item's data. An index of -1 appends, and the struct lives on
        // the stack because SendMessage returns only after the item has been added.
        ScrollViewItemInfo info{index, height, static_cast<uintptr_t>(height)};
        Send(h, SCROLLVIEW_ADD_ITEM, 0, reinterpret_cast<LPARAM>(&info));
    }
};

TEST_F(ScrollViewTest, ScrollCodesMoveWithinTheContent) {
    const HWND h = MakeView();
    ScrolledData* sd = &Data(h)->scrolled;
    ASSERT_EQ(sd->visibleHeight, 100);
    // With 300 of content and 100 visible, the furthest position is 300 - 100 = 200, so a page
    // down from 150 stops at 200 and not at 250. A line is 15 pixels, as 10 to 25 shows. A
    // horizontal code or an unknown one such as 77 sent to the vertical handler leaves the
    // position alone.
    Send(h, SCROLLWND_SET_CONTENT_HEIGHT, 300);
    struct Case {
        int from, code, value, to;
    } cases[] = {
        {150, SCROLL_PAGE_DOWN, 0, 200}, {200, SCROLL_LINE_DOWN, 0, 200},
        {200, SCROLL_UP_BY, 500, 0},     {150, SCROLL_THUMB_POSITION, 120, 120},
        {0, SCROLL_LINE_UP, 0, 0},       {10, SCROLL_LINE_DOWN, 0, 25},
        {10, SCROLL_LINE_RIGHT, 0, 10},  {10, 77, 0, 10},
    };
    for (const Case& c : cases) {
        // Each case sets its own starting position, so rows don't depend on each other. The -1
        // stands for the horizontal position, which these cases leave out.
        Send(h, SCROLLWND_SET_CONTENT_POS, static_cast<WPARAM>(-1), c.from);
        Send(h, WMSG_VSCROLL, static_cast<WPARAM>(c.code), c.value);
        EXPECT_EQ(sd->contentY, c.to) << c.from << " code " << c.code;
    }
    // The return value tells whether the view moved. The last case left it at 10, so going to 50
    // answers 1, while a pair of negative coordinates answers 0.
    EXPECT_EQ(scrolled_set_cont_pos(h, sd, -1, 50), 1);
    EXPECT_EQ(scrolled_set_cont_pos(h, sd, -5, -5), 0);
    EXPECT_EQ(scrolled_make_pos_visible(h, sd, -1, 60), 0) << "already visible";
    // Asking for 10 is raised to the visible 100, and the call answers the height it settled on.
    // The same request again finds 100 already in place and answers 0, for no change.
    EXPECT_EQ(scrolled_set_cont_height(h, sd, 10), 100) << "never below the visible height";
    EXPECT_EQ(scrolled_set_cont_height(h, sd, 10), 0);
}

TEST_F(ScrollViewTest, BarPolicyOneShowsTheBarOnlyForTallerContent) {
    const HWND h = MakeView();
    // Six items of 16 make 96, still under the visible 100, so the content height is held at 100.
    // Four more bring the sum to 160, and the content height becomes 161, one more than the items
    // take.
    for (int i = 0; i < 6; ++i)
        Add(h, 16);
    ScrollInfo info{};
    // The mask has to be set before the call, as it selects which members GetScrollInfo fills in.
    info.fMask = SIF_ALL;
    EXPECT_EQ(Data(h)->scrolled.contentHeight, 100);
    for (int i = 0; i < 4; ++i)
        Add(h, 16);
    EXPECT_EQ(Data(h)->scrolled.contentHeight, 161);
    GetScrollInfo(h, SB_VERT, &info);
    // The maximum is inclusive: a content height of 161 gives the range 0 to 160. With a page of
    // 100 the last reachable position is 160 - 100 + 1 = 61, which equals 161 - 100.
    EXPECT_EQ(info.nMax, 160);
    EXPECT_EQ(info.nPage, 100);
    Send(h, SCROLLVIEW_RESET_CONTENT);
    EXPECT_EQ(Data(h)->scrolled.contentHeight, 100);
    EXPECT_EQ(Data(h)->scrolled.contentY, 0);
}

TEST_F(ScrollViewTest, HiddenItemsAreNeitherHitNorReachedByKeys) {
    const HWND h = MakeView();
    Add(h, 16);
    Add(h, 16);
    // Height 0 hides item 1 without removing it, so the item added next still gets index 2. The
    // heights are now 16, 0 and 20: y 0 to 15 belongs to item 0, 16 to 35 to item 2, and 36 lies
    // past the end.
    Send(h, SCROLLVIEW_SET_ITEM_HEIGHT, 1, 0);
    Add(h, 20);
    ScrollViewData* d = Data(h);
    struct Case {
        int y, index;
    } cases[] = {{0, 0}, {15, 0}, {16, 2}, {35, 2}, {36, -1}, {-1, -1}};
    for (const Case& c : cases)
        EXPECT_EQ(scrollview_is_in_item(d, c.y, nullptr, nullptr), c.index) << c.y;
    Send(h, SCROLLVIEW_SET_CUR_SEL, 0);
    // Down from item 0 has to pass over the hidden item 1 and land on 2.
    Send(h, WMSG_KEY_DOWN, SCANCODE_CURSORBLOCKDOWN);
    EXPECT_EQ(Send(h, SCROLLVIEW_GET_CUR_SEL), 2);
    Codes().clear();
    Send(h, WMSG_KEY_DOWN, SCANCODE_CURSORBLOCKDOWN);
    EXPECT_EQ(Send(h, SCROLLVIEW_GET_CUR_SEL), 0) << "Down wraps to the first";
    EXPECT_EQ(Codes(),
              (std::vector<int>{SCROLLVIEW_NOTE_SEL_CHANGING, SCROLLVIEW_NOTE_SEL_CHANGED}));
    Send(h, WMSG_KEY_DOWN, SCANCODE_CURSORBLOCKUP);
    EXPECT_EQ(Send(h, SCROLLVIEW_GET_CUR_SEL), 2) << "Up wraps to the last";
    Codes().clear();
    // The visible area starts 5 pixels in; a click below the items clears.
    Send(h, WMSG_LBUTTON_DOWN, 0, (60 << 16) | 20);
    EXPECT_EQ(Send(h, SCROLLVIEW_GET_CUR_SEL), -1);
    // Clearing the selection raises only the changed code, whereas the key move above raised the
    // changing code first.
    EXPECT_EQ(Codes(), (std::vector<int>{SCROLLVIEW_NOTE_SEL_CHANGED}));
    // y 10 is 5 in the visible area, inside item 0. This press selects it and its codes are thrown
    // away, so that the second press can be seen to report a click and no selection change.
    Send(h, WMSG_LBUTTON_DOWN, 0, (10 << 16) | 20);
    Codes().clear();
    Send(h, WMSG_LBUTTON_DOWN, 0, (10 << 16) | 20);
    EXPECT_EQ(Codes(), (std::vector<int>{SCROLLVIEW_NOTE_CLICKED})) << "on the current item";
}

// The item list alone, with items of its own.
class ItemListTest : public ::testing::Test {
  protected:
    void SetUp() override {
        list_.index = nullptr;
        // The list is used without a window. Each item's data is its own number, so that Order
        // reads as a list of item numbers until a test overwrites the data.
        ovlist_init(&list_, HWND_INVALID);
        for (size_t i = 0; i < items_.size(); ++i)
            items_[i].addData = i;
    }
    void TearDown() override { ovlist_release_index(&list_); }
    // Walks from the null start to the null end through the public look-up, so it checks the links
    // themselves and not the count or any index.
    std::vector<uintptr_t> Order() {
        std::vector<uintptr_t> out;
        for (OvListItem* it = ovlist_get_next_item(&list_, nullptr); it;
             it = ovlist_get_next_item(&list_, it))
            out.push_back(it->addData);
        return out;
    }
    static int ByData(OvListItem* a, OvListItem* b) { return ByKey(a->addData, b->addData); }
    // Only the tens count: 31 and 35 compare equal, and the last digit shows which came first.
    // Both quotients are cast to int before subtracting, so the result can go negative.
    static int ByKey(uintptr_t a, uintptr_t b) {
        return static_cast<int>(a / 10) - static_cast<int>(b / 10);
    }
    // An item initialiser that fails, used to show that a refused item is not linked in.
    static int Refuse(HWND, OvListItem*) { return -1; }
    // Both ways of comparing, the items or their data.
    struct SortWay {
        // The pointer loses its signature here, so the mode must match it: ByData takes items and
        // ByKey takes their data. Swapping the two would call a function with the wrong arguments.
        void* compare;
        int mode;
    };
    static std::vector<SortWay> SortWays() {
        return {{reinterpret_cast<void*>(&ByData), OVLIST_SORT_ITEMS},
                {reinterpret_cast<void*>(&ByKey), OVLIST_SORT_DATA}};
    }
    OvList list_{};
    // The list stores the addresses of these items, so the vector must not grow while any of them
    // is linked.
    std::vector<OvListItem> items_ = std::vector<OvListItem>(8);
};

TEST_F(ItemListTest, LookUpsAnswerNullAndMinusOneOutOfRange) {
    EXPECT_EQ(ovlist_get_next_item(&list_, nullptr), nullptr);
    ovlist_add_item(&list_, &items_[0], nullptr, nullptr, -1, nullptr);
    EXPECT_EQ(ovlist_get_next_item(&list_, nullptr), &items_[0]);
    EXPECT_EQ(ovlist_get_next_item(&list_, &items_[0]), nullptr);
    int at = -1;
    ovlist_add_item(&list_, &items_[1], nullptr, nullptr, 7, &at);
    EXPECT_EQ(at, 1) << "an index past the end appends";
    ovlist_add_item(&list_, &items_[2], nullptr, nullptr, 0, &at);
    EXPECT_EQ(at, 0);
    EXPECT_EQ(Order(), (std::vector<uintptr_t>{2, 0, 1}));
    EXPECT_EQ(ovlist_getitem_byindex(&list_, 3), nullptr);
    EXPECT_EQ(ovlist_getitem_byindex(&list_, -1), nullptr);
    EXPECT_EQ(ovlist_get_item_index(&list_, &items_[1]), 2);
    EXPECT_EQ(ovlist_get_item_index(&list_, &items_[5]), -1) << "an item of no list";
    list_.initItem = Refuse;
    EXPECT_EQ(ovlist_add_item(&list_, &items_[3], nullptr, nullptr, -1, nullptr), -1);
    // The refused item leaves the count at 3, so a failed add has no lasting effect.
    EXPECT_EQ(list_.count, 3);
}

TEST_F(ItemListTest, SortedInsertionAndSortingKeepEqualsInOrder) {
    // With the sorted flag the comparison picks the place, even though every add below passes -1.
    // Data 1, 2 and 3 all have key 0, so each goes after the ones before it.
    list_.flags |= OVLIST_SORTED;
    list_.compare = ByData;
    std::vector<int> at;
    for (size_t i : {1, 2, 3}) {
        int p = -1;
        ovlist_add_item(&list_, &items_[i], nullptr, nullptr, -1, &p);
        at.push_back(p);
    }
    EXPECT_EQ(at, (std::vector<int>{0, 1, 2})) << "equal items keep their order";
    items_[4].addData = 4;
    items_[5].addData = 50;
    items_[6].addData = 20;
    // Added out of order on purpose: 50 goes last, 20 goes in before it, and 4, whose key is 0,
    // lands behind 1, 2 and 3.
    for (size_t i : {5, 6, 4})
        ovlist_add_item(&list_, &items_[i], nullptr, nullptr, -1, nullptr);
    EXPECT_EQ(Order(), (std::vector<uintptr_t>{1, 2, 3, 4, 20, 50}))
        << "a new item after its equals";
    // Leaves sorted mode, so the four items below are appended as given and the explicit sort has
    // something to do. Their keys are 3, 1, 3, 1, which gives 12, 10, 31, 35.
    list_.flags = 0;
    const uintptr_t data[] = {31, 12, 35, 10};
    ovlist_init(&list_, HWND_INVALID);
    for (size_t i = 0; i < 4; ++i) {
        items_[i].addData = data[i];
        ovlist_add_item(&list_, &items_[i], nullptr, nullptr, -1, nullptr);
    }
    EXPECT_EQ(ovlist_sort_items(&list_, reinterpret_cast<void*>(&ByData), OVLIST_SORT_ITEMS), 0);
    EXPECT_EQ(Order(), (std::vector<uintptr_t>{12, 10, 31, 35}));
    EXPECT_EQ(ovlist_get_item_index(&list_, &items_[3]), 1);
    // A missing comparison fails with -1 and must leave the order as it was.
    EXPECT_EQ(ovlist_sort_items(&list_, nullptr, OVLIST_SORT_ITEMS), -1);
    EXPECT_EQ(Order(), (std::vector<uintptr_t>{12, 10, 31, 35}));
    EXPECT_EQ(list_.flags & OVLIST_FROZEN, 0u) << "thawed again";
}

// Either way of comparing, the items or their data, gives the same order.
TEST_F(ItemListTest, SortingRunsFallingRisingAndMixedKeepsEqualsInOrder) {
    // Keys are data / 10; the last digit tells equal keys apart.
    const std::vector<std::vector<uintptr_t>> cases = {
        {},
        {50},
        {90, 80, 70, 60, 50, 40, 30, 20}, // strictly falling: turned round
        {90, 91, 80, 81, 70, 71, 60, 61}, // falling with equal pairs
        {10, 20, 30, 40, 11, 21, 31, 41}, // two rising runs
        {30, 31, 20, 40, 21, 10, 41, 11}, // mixed
        {10, 11, 12, 13, 14, 15, 16, 17}, // all equal
    };
    for (const SortWay& way : SortWays()) {
        for (const auto& data : cases) {
            ovlist_init(&list_, HWND_INVALID);
            // No case may hold more than the eight items in the vector, since its values are
            // written into them by index.
            for (size_t i = 0; i < data.size(); ++i) {
                items_[i].addData = data[i];
                ovlist_add_item(&list_, &items_[i], nullptr, nullptr, -1, nullptr);
            }
            // For 90, 91, 80, 81 and so on, simply reversing the run would put 91 before 90; the
            // reference order is 60, 61, 70, 71, up to 90, 91.
            std::vector<uintptr_t> expected = data;
            std::stable_sort(expected.begin(), expected.end(),
                             [](uintptr_t a, uintptr_t b) { return a / 10 < b / 10; });
            EXPECT_EQ(ovlist_sort_items(&list_, way.compare, way.mode), 0);
            EXPECT_EQ(Order(), expected) << "mode " << way.mode;
        }
    }
}

// Hundreds of short runs, falling and rising, with many equal keys: the
// items come out in the order of a stable sort, either way of comparing.
TEST_F(ItemListTest, SortingManyRunsMatchesAStableSort) {
    // Done while the list is still empty, since growing the vector may move the items. The
    // pointers collected below are taken afterwards for the same reason.
    items_.resize(701);
    std::vector<OvListItem*> expected;
    for (size_t i = 0; i < items_.size(); ++i) {
        // 61 is prime, so the remainders go through all 61 keys before repeating, starting 0, 50,
        // 39, 28. Over 701 items each key turns up 11 or 12 times. The factor 10 cancels the
        // division in ByKey.
        items_[i].addData = (i * 7919 % 61) * 10;
        expected.push_back(&items_[i]);
    }
    std::stable_sort(expected.begin(), expected.end(), [](OvListItem* a, OvListItem* b) {
        return ByKey(a->addData, b->addData) < 0;
    });
    for (const SortWay& way : SortWays()) {
        ovlist_init(&list_, HWND_INVALID);
        for (OvListItem& item : items_)
            ovlist_add_item(&list_, &item, nullptr, nullptr, -1, nullptr);
        EXPECT_EQ(ovlist_sort_items(&list_, way.compare, way.mode), 0);
        // Compares addresses and not data, because items with equal keys carry identical data here
        // and a swap between them would otherwise go unseen.
        std::vector<OvListItem*> order;
        for (OvListItem* it = ovlist_get_next_item(&list_, nullptr); it;
             it = ovlist_get_next_item(&list_, it))
            order.push_back(it);
        EXPECT_EQ(order, expected) << "mode " << way.mode;
    }
}

TEST_F(ItemListTest, HighlightingSelectsAndDeletingUnlinks) {
    for (size_t i = 0; i < 3; ++i)
        ovlist_add_item(&list_, &items_[i], nullptr, nullptr, -1, nullptr);
    ovlist_hilight_item(&list_, &items_[0]);
    ovlist_hilight_item(&list_, &items_[1]);
    EXPECT_EQ(list_.current, &items_[1]);
    EXPECT_TRUE(items_[0].flags & OVLIST_ITEM_SELECTED);
    ovlist_del_item(&list_, &items_[1]);
    EXPECT_EQ(list_.current, nullptr);
    // The list's selection member is both ends of a ring. With item 1 taken out, the next and
    // previous links both lead to item 0, which stayed selected when the highlight moved on.
    EXPECT_EQ(list_.selection.selNext, &items_[0]);
    EXPECT_EQ(list_.selection.selPrev, &items_[0]);
    EXPECT_EQ(Order(), (std::vector<uintptr_t>{0, 2}));
    EXPECT_EQ(ovlist_get_item_index(&list_, &items_[2]), 1);
}

} // namespace
