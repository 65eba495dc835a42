// Building menus: where rows go, what is refused, what removing and deleting
// leave, the radio group, item info in and out, and handles that are not (or
// no longer) menus.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "gui/menus/menus.h"
#include "ov/popupmenu.h"

namespace {

// Builds pop-ups through the public menu calls and reads them back with Ids and GetMenuItemInfo,
// so each test checks what a call left behind as well as its return value. SetUp makes the menu
// heaps, Popup notes each new handle in made_, and TearDown destroys what is still noted before it
// drops the heaps. A test that hangs a menu under a row, strips it or destroys it itself takes the
// handle out of made_ first.
class MenuItems : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_EQ(InitMenuHeaps(), 1); }
    // The menus go while their heaps still exist; after DestroyMenuHeaps the noted handles could
    // no longer be passed to DestroyMenu.
    void TearDown() override {
        for (HMENU m : made_)
            DestroyMenu(m);
        DestroyMenuHeaps();
    }

    // The info only points at the caption, so the text must live until the call that takes the
    // info has returned. The mask stays zero, which creating and inserting accept; SetMenuItemInfo
    // and GetMenuItemInfo are given one by their callers.
    static MenuItemInfo Text(const char* caption, int id, HMENU sub = 0) {
        MenuItemInfo info{};
        info.type = MENU_TYPE_TEXT;
        info.id = id;
        info.subMenu = sub;
        info.typeData = const_cast<char*>(caption);
        return info;
    }
    HMENU Popup(const char* title = "menu") {
        const MenuItemInfo head = Text(title, 0);
        const HMENU m = CreatePopupMenu(&head);
        // A refused creation would note a 0 here, which does no harm later because DestroyMenu(0)
        // answers MENU_OK.
        made_.push_back(m);
        return m;
    }
    // A popup with rows of these ids (captions "r<id>").
    HMENU PopupWith(const std::vector<int>& ids) {
        const HMENU m = Popup();
        for (int id : ids) {
            const std::string caption = "r" + std::to_string(id);
            const MenuItemInfo row = Text(caption.c_str(), id);
            // Position 1000 lies beyond the end, so each row is appended and the order of the ids
            // is kept. The caption string dies with this pass of the loop, so the rows must hold
            // their own copy of it.
            EXPECT_EQ(InsertMenuItem(m, 1000, 1, &row), MENU_OK);
        }
        return m;
    }
    static std::vector<int> Ids(HMENU m) {
        std::vector<int> out;
        for (int i = 0; i < GetMenuItemCount(m); ++i)
            out.push_back(GetMenuItemID(m, i));
        return out;
    }

    // Handles that TearDown still has to destroy, in order of creation.
    std::vector<HMENU> made_;
};

// The same number means different things by position and by id: in {1, 2, 3}, item 2 by position
// is the row with id 3, giving 1, 2, 9, 3, while item 2 by id is the second row, giving 1, 9, 2,
// 3.
TEST_F(MenuItems, InsertPutsTheRowWhereAsked) {
    struct Case {
        const char* what;
        int item;
        int byPosition;
        std::vector<int> expected;
    } cases[] = {
        {"position 0 makes it the first", 0, 1, {9, 1, 2, 3}},
        {"position 2 goes before the third", 2, 1, {1, 2, 9, 3}},
        {"a position beyond the end appends", 7, 1, {1, 2, 3, 9}},
        {"by id before the row with that id", 2, 0, {1, 9, 2, 3}},
        {"an id no row has appends", 42, 0, {1, 2, 3, 9}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh pop-up for each case, so that no insertion shifts the rows of the next one.
        const HMENU m = PopupWith({1, 2, 3});
        const MenuItemInfo row = Text("new", 9);
        ASSERT_EQ(InsertMenuItem(m, c.item, c.byPosition, &row), MENU_OK);
        EXPECT_EQ(Ids(m), c.expected);
    }
}

TEST_F(MenuItems, BadInfoAndWrongContainersAreRefusedWithoutChange) {
    const HMENU m = PopupWith({1, 2});
    // A text row needs a caption; with a null one both inserting and creating are refused.
    MenuItemInfo noCaption = Text(nullptr, 5);
    EXPECT_EQ(InsertMenuItem(m, 0, 1, &noCaption), MENU_ERR_BAD_INFO);
    MenuItemInfo pictureText = Text("caption", 6);
    pictureText.type = MENU_TYPE_PICTURE_TEXT; // no picture
    EXPECT_EQ(InsertMenuItem(m, 0, 1, &pictureText), MENU_ERR_BAD_INFO);
    EXPECT_EQ(Ids(m), (std::vector<int>{1, 2}));
    EXPECT_EQ(CreatePopupMenu(&noCaption), HMENU(0));

    const MenuItemInfo row = Text("x", 7);
    // This is the handle of the first row, not of the pop-up that holds it. It counts as a menu
    // item, so the refusal below is MENU_ERR_NO_ITEM and not MENU_ERR_NOT_MENU.
    const HMENU plainRow = GetPopupSubMenu(m);
    EXPECT_EQ(IsMenu(plainRow), MENU_KIND_ITEM);
    EXPECT_EQ(InsertMenuItem(plainRow, 0, 1, &row), MENU_ERR_NO_ITEM);
    int notAMenu = 0;
    EXPECT_EQ(InsertMenuItem(reinterpret_cast<HMENU>(&notAMenu), 0, 1, &row), MENU_ERR_NOT_MENU);
    // Positions count from 0, so with two rows 2 is one past the end and 1 is the last, whose id
    // is 2.
    EXPECT_EQ(GetMenuItemID(m, 2), MENU_ERR_POSITION);
    EXPECT_EQ(GetMenuItemID(m, 1), 2);
}

TEST_F(MenuItems, RemoveLeavesTheSubMenuUsableAndDeleteFreesIt) {
    const HMENU sub = PopupWith({21, 22});
    made_.pop_back(); // owned by the row below
    const HMENU m = Popup();
    const MenuItemInfo row = Text("more", 20, sub);
    ASSERT_EQ(InsertMenuItem(m, 0, 1, &row), MENU_OK);
    EXPECT_EQ(GetSubMenu(m, 0), sub);

    // With flags 0 the 20 is an id. Removing unlinks the row but leaves its sub-menu alive, and as
    // it is no longer in made_, nothing would free it unless it is attached again below.
    ASSERT_EQ(RemoveMenu(m, 20, 0), MENU_OK);
    EXPECT_EQ(GetMenuItemCount(m), 0);
    EXPECT_EQ(Ids(sub), (std::vector<int>{21, 22}));

    ASSERT_EQ(InsertMenuItem(m, 0, 1, &row), MENU_OK);
    // Deleting takes the sub-menu along with the row, so the handle stops being a menu.
    ASSERT_EQ(DeleteMenu(m, 0, MENU_BY_POSITION), MENU_OK);
    EXPECT_EQ(IsMenu(sub), 0);
    EXPECT_EQ(DeleteMenu(m, 0, MENU_BY_POSITION), MENU_ERR_NO_ITEM);
}

TEST_F(MenuItems, AStrippedListIsNotAContainer) {
    const HMENU m = PopupWith({1, 2, 3});
    // Stripping ends the life of the old handle; the list it returns takes its place in made_.
    made_.clear();
    const HMENU list = StripPopupHead(m);
    made_.push_back(list);
    EXPECT_EQ(IsMenu(m), 0);
    EXPECT_EQ(IsMenu(list), MENU_KIND_ITEM);
    EXPECT_EQ(Ids(list), (std::vector<int>{1, 2, 3}));
    const MenuItemInfo row = Text("x", 4);
    EXPECT_EQ(InsertMenuItem(list, 0, 1, &row), MENU_ERR_NO_ITEM);
    // The head is already gone, so a second strip has nothing to take off and returns 0.
    EXPECT_EQ(StripPopupHead(list), HMENU(0));
}

TEST_F(MenuItems, RadioGroupLeavesExactlyTheCheckedRow) {
    const HMENU m = PopupWith({1, 2, 3, 4});
    // Row 0 starts checked, so the test sees the group call clear an old mark as well as set the
    // new one.
    EnableMenuItem(m, 0, MENU_BY_POSITION | MENU_STATE_CHECKED);
    // Group of positions 0 to 2 with 1 checked: those three rows turn into radio rows, only row 1
    // keeps a mark, and row 3 stays outside and unchanged.
    ASSERT_EQ(CheckMenuRadioItem(m, 0, 2, 1, MENU_BY_POSITION), MENU_OK);
    for (int i = 0; i < 4; ++i) {
        MenuItemInfo info{};
        info.mask = MENU_INFO_STATE | MENU_INFO_TYPE;
        char caption[8];
        // Asking for the type also copies the caption, so the info needs a buffer and its size.
        info.typeData = caption;
        info.textLength = sizeof caption;
        ASSERT_EQ(GetMenuItemInfo(m, i, 1, &info), MENU_OK);
        SCOPED_TRACE(i);
        EXPECT_EQ((info.state & MENU_STATE_CHECKED) != 0, i == 1);
        EXPECT_EQ((info.type & MENU_TYPE_RADIO) != 0, i < 3);
    }
    EXPECT_EQ(CheckMenuRadioItem(m, 99, 100, 99, 0), MENU_ERR_NO_ITEM);
}

// Each call answers with the state from before it: 0 for the new row, then the grayed bit that the
// first call set. An id that no row has gives -1.
TEST_F(MenuItems, EnableReturnsThePreviousLowStateBits) {
    const HMENU m = PopupWith({1});
    EXPECT_EQ(EnableMenuItem(m, 1, MENU_STATE_GRAYED), 0);
    EXPECT_EQ(EnableMenuItem(m, 1, 0), MENU_STATE_GRAYED);
    EXPECT_EQ(EnableMenuItem(m, 5, 0), -1);
}

TEST_F(MenuItems, CaptionCopiesAreAlwaysTerminated) {
    const HMENU m = Popup();
    const MenuItemInfo row = Text("Playback", 3);
    ASSERT_EQ(InsertMenuItem(m, 0, 1, &row), MENU_OK);
    struct Case {
        UINT length;
        const char* expected;
    } cases[] = {{64, "Playback"}, {9, "Playback"}, {5, "Play"}, {1, ""}};
    // The length counts the terminator: "Playback" is 8 characters and just fits in 9, 5 leaves
    // room for "Play", and 1 holds the terminator alone.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        char buffer[80];
        // The filling exposes a missing terminator as well as a write past the stated length; 80
        // bytes leave a byte to look at even after a length of 64.
        std::memset(buffer, 'X', sizeof buffer);
        MenuItemInfo info{};
        info.mask = MENU_INFO_TYPE;
        info.typeData = buffer;
        info.textLength = c.length;
        ASSERT_EQ(GetMenuItemInfo(m, 3, 0, &info), MENU_OK);
        EXPECT_STREQ(buffer, c.expected);
        EXPECT_EQ(buffer[c.length], 'X'); // nothing written past the buffer
    }
}

TEST_F(MenuItems, SetItemInfoValidatesBeforeItReleases) {
    const HMENU m = PopupWith({12310});
    MenuItemInfo change{};
    // The change asks for a new text but brings no caption, so it is refused as a whole. Reading
    // "r12310" afterwards shows that the old caption was not released before the check.
    change.mask = MENU_INFO_TYPE | MENU_INFO_PICTURES;
    change.type = MENU_TYPE_TEXT;
    EXPECT_EQ(SetMenuItemInfo(m, 12310, 0, &change), MENU_ERR_BAD_INFO);
    char buffer[16];
    MenuItemInfo read{};
    read.mask = MENU_INFO_TYPE;
    read.typeData = buffer;
    read.textLength = sizeof buffer;
    ASSERT_EQ(GetMenuItemInfo(m, 12310, 0, &read), MENU_OK);
    EXPECT_STREQ(buffer, "r12310");

    change.typeData = const_cast<char*>("Full screen");
    ASSERT_EQ(SetMenuItemInfo(m, 12310, 0, &change), MENU_OK);
    ASSERT_EQ(GetMenuItemInfo(m, 12310, 0, &read), MENU_OK);
    EXPECT_STREQ(buffer, "Full screen");
    EXPECT_EQ(SetMenuItemInfo(m, 1, 0, &change), MENU_ERR_NO_ITEM);
}

TEST_F(MenuItems, FreedAndForeignHandlesAreRefused) {
    const HMENU m = PopupWith({1, 2});
    made_.clear();
    EXPECT_EQ(DestroyMenu(m), MENU_OK);
    // The second call gets a handle whose menu is already freed and must recognise that.
    EXPECT_EQ(DestroyMenu(m), MENU_ERR_NOT_MENU);
    EXPECT_EQ(GetMenuItemCount(m), MENU_ERR_NOT_MENU);
    int notAMenu = 0x22;
    EXPECT_EQ(DestroyMenu(reinterpret_cast<HMENU>(&notAMenu)), MENU_ERR_NOT_MENU);
    EXPECT_EQ(DestroyMenu(0), MENU_OK);
    // A sub-menu shared by two rows is freed once.
    const HMENU shared = PopupWith({7});
    made_.clear();
    const HMENU owner = Popup();
    const MenuItemInfo a = Text("a", 1, shared), b = Text("b", 2, shared);
    InsertMenuItem(owner, 0, 1, &a);
    InsertMenuItem(owner, 1, 1, &b);
    made_.clear();
    // The walk meets the shared sub-menu under both rows and must not free it again the second
    // time.
    EXPECT_EQ(DestroyMenu(owner), MENU_OK);
    EXPECT_EQ(IsMenu(shared), 0);
}

} // namespace
