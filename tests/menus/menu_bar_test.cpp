// Menu bars: where the rows lie and which one a point hits, tracking that
// starts from a bar row by mouse or keys and moves along the bar, the order in
// which the owner hears of it, the bar's look with a row pressed (a golden
// picture), and the same window on a real display under Xvfb.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "gui/kernel/popup_stack.h"
#include "gui/menus/menu_records.h"
#include "menus_fixture.h"
#include "ov/bitmap.h"
#include "ov/font.h"
#include "ov/sysres.h"
#include "ov/text.h"
#include "support/golden.h"
#include "support/image_files.h"
#include "menus_xvfb.h"

namespace {

using menus_test::Log;
using menus_test::MenusTest;
using menus_test::Received;

// Left, top, right, bottom on the screen: 600 wide and 340 high. The tests park the pointer at
// (900, 700), which is outside on both axes, and the Xvfb test reads its screenshot at these same
// coordinates.
constexpr RECT kFrame = {100, 80, 700, 420};
// One environment variable steers two tests in opposite ways: with it set, ChildShowsTheBar runs
// and BarOnARealWindow skips, so the child process cannot start a child of its own.
constexpr const char* kChildMark = "OV_MENU_BAR_XVFB_CHILD";
// "bkc_menuitem_selected" of the resource tree, as the screen shows it.
constexpr uint32_t kBandRgb = 0x1B5694;

int Metric(int index) {
    return GetWindowElementMetricsEx(0, index);
}

// The width of a caption in the menu font, measured apart from the bar code.
int CaptionWidth(HWND window, const char* text) {
    // The DC gets its old font back before it is released, so the menu font does not stay selected
    // after the measurement.
    const HDC dc = GetDC(window);
    LogFont* old = SelectFont(dc, menus::MenuFont());
    SIZE size{};
    GetTabbedTextExtent(dc, text, -1, &size);
    SelectFont(dc, old);
    ReleaseDC(dc);
    return size.cx;
}

// A framed window with a bar: "Display", a separator, "Record", "Alarm"
// (no pop-up), "Network". The pop-ups' rows carry 10 x row + entry.
class MenuBar : public MenusTest {
  protected:
    // Positions in the bar, not command ids: Display sits at 0 but has id 1. They also index subs_
    // and go into the ids of the pop-ups' rows, so they must match the order of the AddRow calls
    // in ConfigureOwner.
    static constexpr int kDisplay = 0, kSeparator = 1, kRecord = 2, kAlarm = 3, kNetwork = 4;

    // The bar must be complete with its pop-ups before its handle goes into the creation record,
    // since the window is created with it.
    void ConfigureOwner(MainWindowCreateInfo* info) override {
        bar_ = CreateMenu();
        AddRow(Text("Display", 1, 0, Sub(kDisplay, {"Output", "Layout", "Sequence"})));
        AddRow(Separator());
        AddRow(Text("Record", 2, 0, Sub(kRecord, {"Schedule", "Quality"})));
        AddRow(Text("Alarm", 3));
        AddRow(Text("Network", 4, 0, Sub(kNetwork, {"Address", "Ports"})));
        info->dwStyle = WSTYLE_VISIBLE | WSTYLE_CAPTION | WSTYLE_BORDER;
        info->spCaption = "Recorder settings";
        info->hMenu = bar_;
        info->lx = kFrame.left;
        info->ty = kFrame.top;
        info->rx = kFrame.right;
        info->by = kFrame.bottom;
    }
    // Position 99 is past the end even in the test that fills the bar up to 40 rows, so each new
    // row lands last.
    void AddRow(const MenuItemInfo& row) { ASSERT_EQ(InsertMenuItem(bar_, 99, 1, &row), MENU_OK); }
    // The window frees the bar with its pop-ups.
    HMENU Sub(int row, std::vector<const char*> captions) {
        // Entries count from one: Quality, the second under Record, gets 10 * 2 + 2 = 22.
        // Display's entries get 1 to 3, which bar rows also use as ids, so the tests that check a
        // chosen command take it from Record or Network.
        std::vector<MenuItemInfo> rows;
        for (size_t i = 0; i < captions.size(); ++i)
            rows.push_back(Text(captions[i], 10 * row + static_cast<int>(i) + 1));
        const HMENU list = List(rows);
        Forget(list);
        subs_[row] = list;
        return list;
    }
    // The bar row's rectangle on the screen.
    RECT RowOnScreen(int index) const {
        // GetMenuBarItemRect answers relative to the window's corner, so the window's own position
        // is added. A failed lookup is only an EXPECT because a gtest ASSERT cannot stand in a
        // function that returns a value.
        RECT box{}, wr{};
        EXPECT_NE(GetMenuBarItemRect(owner_, index, &box), HMENU(0));
        GetWindowRect(owner_, &wr);
        return RECT{wr.left + box.left, wr.top + box.top, wr.left + box.right, wr.top + box.bottom};
    }
    POINT RowMiddle(int index) const {
        const RECT r = RowOnScreen(index);
        return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }
    // Copies the matching entries in the order they arrived, so the result stays valid after
    // Log().clear().
    static std::vector<Received> Of(int message) {
        std::vector<Received> out;
        for (const Received& r : Log())
            if (r.message == message) out.push_back(r);
        return out;
    }
    // TrackMenuBar returns while the pop-up is still open; the choice comes later through keys or
    // mouse. The Pump lets queued messages and drawing finish before the test looks.
    int TrackRow(int index) {
        const int result = TrackMenuBar(owner_, index);
        Pump();
        return result;
    }
    static PopupMenuRecord* Root() { return PopupMenuStackRoot(); }
    // Whether done() holds once the toolkit has come to rest.
    template <class Done> bool Until(Done done) {
        // The condition is asked once, after the pump; there is no retry. Callers that ignore the
        // result use this just to let the toolkit settle between two inputs.
        Pump();
        return done();
    }
    // A negative row asks that no pop-up is shown. The slots of the separator and Alarm stay 0, so
    // passing those rows would mean the same.
    bool Shows(int row) {
        return Until([&] { return GetMenuPopup() == (row < 0 ? HMENU(0) : subs_[row]); });
    }
    void Keys(std::initializer_list<SDL_Scancode> keys) {
        for (SDL_Scancode k : keys)
            Key(k);
    }
    // The window's frame, caption and bar with the top of its client area.
    RECT Top() const {
        RECT wr{};
        GetWindowRect(owner_, &wr);
        // The 110 pixels below the rows take in the place where a row's pop-up opens, so pictures
        // of this area change when one is shown.
        return RECT{wr.left, wr.top, wr.right, RowOnScreen(0).bottom + 110};
    }

    HMENU bar_ = 0;
    // Indexed by bar position, with 0 where a row has no pop-up. The handles are kept for
    // comparing only; the bar owns the menus.
    HMENU subs_[5] = {};
};

TEST_F(MenuBar, RowsLieSideBySideAboveTheClientArea) {
    RECT wr{};
    ASSERT_TRUE(GetWindowRect(owner_, &wr));
    int cx = 0, cy = 0;
    ClientToScreen(owner_, &cx, &cy);
    // Row rectangles are relative to the window's corner, so the client origin, mapped to the
    // screen, is brought into the same terms.
    const int clientLeft = cx - wr.left, clientTop = cy - wr.top;
    const int top = clientTop - Metric(WMM_MENUBARY) - Metric(WMM_MENUBAROFFY);
    const int gap = Metric(WMM_INTERMENUITEMX);
    struct Case {
        int index;
        int width;
    } cases[] = {
        {kDisplay, CaptionWidth(owner_, "Display")}, {kSeparator, Metric(WMM_MENUSEPARATORX)},
        {kRecord, CaptionWidth(owner_, "Record")},   {kAlarm, CaptionWidth(owner_, "Alarm")},
        {kNetwork, CaptionWidth(owner_, "Network")},
    };
    // The expected places are built up independently from metrics and measured captions. Each
    // row's box reaches down to the client area, which makes it WMM_MENUBARY + WMM_MENUBAROFFY
    // high.
    int left = clientLeft + Metric(WMM_MENUBAROFFX);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        RECT rc{};
        ASSERT_NE(GetMenuBarItemRect(owner_, c.index, &rc), HMENU(0));
        EXPECT_EQ((std::vector<int>{rc.left, rc.top, rc.right, rc.bottom}),
                  (std::vector<int>{left, top, left + c.width, clientTop}));
        // With a gap of 16, for example, a row 50 wide at 10 would put the next one at 10 + 50 +
        // 16 = 76.
        left += c.width + gap;
    }
    // If the measurement gave zero, rows of zero width would pass the loop above unnoticed.
    EXPECT_GT(cases[0].width, 0);
    RECT rc{};
    // The fixture's rows are 0 to 4, so 5 is the first index past the end. A negative index and a
    // window without a bar get the same answer, 0.
    EXPECT_EQ(GetMenuBarItemRect(owner_, 5, &rc), HMENU(0));
    EXPECT_EQ(GetMenuBarItemRect(owner_, -1, &rc), HMENU(0));
    EXPECT_EQ(GetMenuBarItemRect(__ov_hwnd_desktop, 0, &rc), HMENU(0));
    // The answer is the row itself.
    const HMENU row = GetMenuBarItemRect(owner_, kRecord, &rc);
    EXPECT_EQ(IsMenu(row), MENU_KIND_ITEM);
    EXPECT_EQ(GetMenuItemID(row, 0), 2);
}

TEST_F(MenuBar, PictureRowsAreAsWideAsTheirContent) {
    Bitmap* picture = GetStockBitmap("corners", -1, -1);
    ASSERT_NE(picture, nullptr);
    MenuItemInfo bitmapRow{};
    bitmapRow.type = MENU_TYPE_BITMAP;
    bitmapRow.id = 6;
    bitmapRow.typeData = picture;
    // Behind the fixture's five rows this becomes position 5 and the next one position 6; the ids
    // 6 and 7 are not positions.
    AddRow(bitmapRow);
    MenuItemInfo pictureText = Text("Help", 7);
    pictureText.type = MENU_TYPE_PICTURE_TEXT;
    pictureText.picture = picture;
    AddRow(pictureText);
    const HDC dc = GetDC(owner_);
    LogFont* old = SelectFont(dc, menus::MenuFont());
    const int fontHeight = GetFontHeight(dc);
    SelectFont(dc, old);
    ReleaseDC(dc);
    RECT network{}, bitmap{}, help{};
    ASSERT_NE(GetMenuBarItemRect(owner_, kNetwork, &network), HMENU(0));
    ASSERT_NE(GetMenuBarItemRect(owner_, 5, &bitmap), HMENU(0));
    ASSERT_NE(GetMenuBarItemRect(owner_, 6, &help), HMENU(0));
    const int gap = Metric(WMM_INTERMENUITEMX);
    EXPECT_EQ(bitmap.left, network.right + gap);
    EXPECT_EQ(bitmap.right - bitmap.left, static_cast<int>(picture->width));
    EXPECT_EQ(help.left, bitmap.right + gap);
    // Beside a text the picture counts as wide as the font is high, whatever the bitmap's own
    // width, plus half a gap. A caption of 40 with a font height of 16 and a gap of 16 would give
    // 40 + 16 + 8 = 64.
    EXPECT_EQ(help.right - help.left, CaptionWidth(owner_, "Help") + fontHeight + gap / 2);
    EXPECT_EQ(HitTestMenuBar(owner_, RowMiddle(6).x + 100, RowMiddle(6).y), -1);
    EXPECT_EQ(HitTestMenuBar(owner_, RowMiddle(6).x, RowMiddle(6).y), 6);
}

TEST_F(MenuBar, ThePointerRaisesARowAndLeavingDropsIt) {
    // The left edge of the row's frame, away from the pointer's own picture.
    const RECT row = RowOnScreen(kRecord);
    // The raised frame is drawn outside the row's box, in the gap between rows, so the strip to
    // watch lies half a gap to the left of it.
    const int x = row.left - Metric(WMM_INTERMENUITEMX) / 2;
    const RECT edge{x, row.top, x + 1, row.bottom};
    auto look = [&] {
        // The redraw caused by the pointer must reach the surface before its pixels are copied.
        Pump();
        return ov_test::ImageOfSurface(ScreenSurface, edge).pixels;
    };
    MoveTo(900, 700);
    const auto plain = look();
    const POINT record = RowMiddle(kRecord);
    MoveTo(record.x, record.y);
    const auto raised = look();
    // Without this difference the steps below would prove nothing, as both expected pictures would
    // be the same.
    EXPECT_NE(raised, plain);
    struct Step {
        const char* what;
        POINT to;
        bool raised;
    } steps[] = {
        {"into the client area", {record.x, record.y + 60}, false},
        {"back over the row", record, true},
        {"onto the caption", {record.x, kFrame.top + 10}, false},
        {"back again", record, true},
        {"onto another row", RowMiddle(kNetwork), false},
        {"back once more", record, true},
        {"off the window", {900, 700}, false},
        {"and back", record, true},
    };
    // The steps depend on their order: the row starts raised and each step turns its look over, so
    // a redraw that fails to happen shows up at once.
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        MoveTo(s.to.x, s.to.y);
        EXPECT_EQ(look(), s.raised ? raised : plain);
    }
    // Moving over the rows only changes their look; a pop-up needs a click, a key or a
    // TrackMenuBar call.
    EXPECT_EQ(GetMenuPopup(), HMENU(0));
}

TEST_F(MenuBar, RowsThatWouldStartPastTheClientsRightEdgeAreNotShown) {
    // Rows of a fixed width, added until the bar is wider than the window.
    const int rowWidth = CaptionWidth(owner_, "Maintenance");
    const int gap = Metric(WMM_INTERMENUITEMX);
    int rows = 5;
    RECT client{};
    GetClientRect(owner_, &client);
    while (rows < 40) {
        AddRow(Text("Maintenance", 100 + rows));
        ++rows;
    }
    int shown = 0;
    RECT last{};
    for (int i = 0; i < rows; ++i) {
        RECT rc{};
        // The first row without a rectangle ends the count, so shown is also the index of the
        // first hidden row.
        if (!GetMenuBarItemRect(owner_, i, &rc)) break;
        last = rc;
        ++shown;
    }
    EXPECT_LT(shown, rows);
    // More than the fixture's five must be visible, so that the last one shown is a Maintenance
    // row; the width check at the end relies on it.
    EXPECT_GT(shown, 5);
    int cx = 0, cy = 0;
    RECT wr{};
    GetWindowRect(owner_, &wr);
    ClientToScreen(owner_, &cx, &cy);
    // The last row shown starts inside the client's width; the next would not.
    EXPECT_LE(last.left, cx - wr.left + client.right);
    // Only a row's start decides. With the client's edge at 596 and a gap of 16, a last row from
    // 540 to 610 is shown though cut off, and the next, at 626, is not.
    EXPECT_GT(last.right + gap, cx - wr.left + client.right);
    EXPECT_EQ(last.right - last.left, rowWidth);
}

TEST_F(MenuBar, HitTestFindsTheRowUnderAScreenPoint) {
    const RECT display = RowOnScreen(kDisplay), record = RowOnScreen(kRecord);
    const RECT network = RowOnScreen(kNetwork);
    struct Case {
        const char* what;
        int x, y;
        int row;
    } cases[] = {
        {"middle of the first row", (display.left + display.right) / 2, display.top + 3, kDisplay},
        {"first row's left edge", display.left, display.bottom - 1, kDisplay},
        {"just left of the first row", display.left - 1, display.top + 3, -1},
        {"the gap after the first row", display.right, display.top + 3, -1},
        {"the separator", RowMiddle(kSeparator).x, RowMiddle(kSeparator).y, kSeparator},
        {"a row without a pop-up", RowMiddle(kAlarm).x, RowMiddle(kAlarm).y, kAlarm},
        {"last row's right edge", network.right - 1, network.top, kNetwork},
        {"above the rows", record.left + 2, record.top - 1, -1},
        {"in the client area", record.left + 2, record.bottom, -1},
        {"right of the last row", network.right + 20, network.top + 3, -1},
    };
    // A row owns its left and top edges but not its right and bottom ones, so right - 1 hits and
    // right misses. The separator and the row without a pop-up are hit too; it is TrackMenuBar
    // that refuses them.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(HitTestMenuBar(owner_, c.x, c.y), c.row);
    }
    EXPECT_EQ(HitTestMenuBar(__ov_hwnd_desktop, display.left + 2, display.top + 2), -1);
}

TEST_F(MenuBar, TrackMenuBarRefusesRowsWithoutAPopUp) {
    struct Case {
        HWND window;
        int row;
    } cases[] = {{owner_, kSeparator}, {owner_, kAlarm},       {owner_, 5},
                 {owner_, -1},         {__ov_hwnd_desktop, 0}, {HWND_INVALID, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        EXPECT_EQ(TrackMenuBar(c.window, c.row), MENU_ERR_NOT_MENU);
        EXPECT_EQ(GetMenuPopup(), HMENU(0));
    }
    // A refused call is silent: the owner gets no notice that a menu is about to open.
    EXPECT_TRUE(Log().empty());
}

TEST_F(MenuBar, TheRowsPopUpOpensBelowItAndTheChosenRowArrivesLast) {
    ASSERT_EQ(TrackRow(kRecord), 0);
    ASSERT_NE(Root(), nullptr);
    EXPECT_EQ(GetMenuPopup(), subs_[kRecord]);
    const RECT row = RowOnScreen(kRecord);
    const int x = row.left - Metric(WMM_MENUITEMOFFX) / 2;
    // The corner is rounded down to even coordinates: 151 becomes 150, and 150 stays.
    EXPECT_EQ(Root()->rc.left, x & ~1);
    EXPECT_EQ(Root()->rc.top, row.bottom & ~1);
    EXPECT_EQ(Log(), (std::vector<Received>{
                         {WMSG_INIT_MENU_POPUP, kRecord, static_cast<LPARAM>(subs_[kRecord])}}));
    // Dropping the opening notice leaves only what the choice itself causes, so the order below
    // can be compared as a whole.
    Log().clear();
    // The pop-up opens with no row highlighted: the first Down goes to Schedule, the second to
    // Quality, whose id 22 is expected at the end.
    Key(SDL_SCANCODE_DOWN);
    Key(SDL_SCANCODE_DOWN);
    Key(SDL_SCANCODE_RETURN);
    EXPECT_TRUE(Until([&] { return !Commands().empty(); }));
    EXPECT_EQ(GetMenuPopup(), HMENU(0));
    EXPECT_EQ(Messages(),
              (std::vector<int>{WMSG_END_TRACK_MENU, WMSG_MENU_POPUP_ENDED, WMSG_COMMAND}));
    // The notices name the bar beside the menu.
    EXPECT_EQ(Of(WMSG_END_TRACK_MENU)[0],
              (Received{WMSG_END_TRACK_MENU, reinterpret_cast<WPARAM>(bar_),
                        static_cast<LPARAM>(subs_[kRecord])}));
    // The two notices carry the handles in opposite places: the end of tracking has the bar first
    // and the pop-up second, the end of the pop-up has them the other way round.
    EXPECT_EQ(Of(WMSG_MENU_POPUP_ENDED)[0],
              (Received{WMSG_MENU_POPUP_ENDED, reinterpret_cast<WPARAM>(subs_[kRecord]),
                        static_cast<LPARAM>(reinterpret_cast<WPARAM>(bar_))}));
    EXPECT_EQ(Commands(), std::vector<int>{22});
}

TEST_F(MenuBar, LeftAndRightMoveAlongTheBarSkippingRowsWithoutAPopUp) {
    using K = std::vector<SDL_Scancode>;
    constexpr SDL_Scancode L = SDL_SCANCODE_LEFT, R = SDL_SCANCODE_RIGHT, D = SDL_SCANCODE_DOWN;
    struct Case {
        const char* what;
        int start;
        K keys;
        int shown; // the bar row whose pop-up is shown at the end
    } cases[] = {
        {"right over the separator", kDisplay, {R}, kRecord},
        {"right over the row without a pop-up", kRecord, {R}, kNetwork},
        {"right from the last row wraps", kNetwork, {R}, kDisplay},
        {"left from the first row wraps", kDisplay, {L}, kNetwork},
        {"left without a highlighted row", kNetwork, {L}, kRecord},
        {"left with a highlighted row", kRecord, {D, L}, kDisplay},
        {"there and back", kDisplay, {R, R, L, L}, kDisplay},
    };
    // From Display, two Rights and two Lefts go 0, 2, 4, 2, 0, stepping over the separator at 1
    // and Alarm at 3.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(TrackRow(c.start), 0);
        // The notice of the first opening is dropped, so the count of opening notices equals the
        // number of moves.
        Log().clear();
        size_t moves = 0;
        for (SDL_Scancode k : c.keys) {
            Key(k);
            // Down only highlights a row in the open pop-up and brings no new opening notice, so
            // it does not count as a move.
            if (k == D) continue;
            ++moves;
            // Each move must settle before the next key, which is meant for the pop-up just
            // opened.
            Until([&] { return Of(WMSG_INIT_MENU_POPUP).size() == moves; });
        }
        EXPECT_TRUE(Shows(c.shown));
        const std::vector<Received> inits = Of(WMSG_INIT_MENU_POPUP);
        ASSERT_FALSE(inits.empty());
        EXPECT_EQ(inits.back(), (Received{WMSG_INIT_MENU_POPUP, static_cast<WPARAM>(c.shown),
                                          static_cast<LPARAM>(subs_[c.shown])}));
        // Every move ended the chain before: one end notice per pop-up shown.
        EXPECT_EQ(Of(WMSG_END_TRACK_MENU).size(), inits.size());
        EXPECT_TRUE(Commands().empty());
        // Closes the pop-up so that the next case starts from a bar at rest; the notices this
        // causes are cleared as well.
        Key(SDL_SCANCODE_ESCAPE);
        EXPECT_TRUE(Shows(-1));
        Log().clear();
    }
}

TEST_F(MenuBar, AClickOpensTheRowAndThePointerMovesToAnotherRow) {
    const POINT display = RowMiddle(kDisplay);
    Click(display.x, display.y);
    EXPECT_TRUE(Shows(kDisplay));
    EXPECT_EQ(Of(WMSG_INIT_MENU_POPUP).size(), 1u);
    // A press on the open row leaves the pop-up open.
    Click(display.x, display.y);
    EXPECT_EQ(GetMenuPopup(), subs_[kDisplay]);
    EXPECT_TRUE(Of(WMSG_END_TRACK_MENU).empty());
    // Over the separator and the row without a pop-up nothing changes.
    for (int row : {kSeparator, kAlarm}) {
        MoveTo(RowMiddle(row).x, RowMiddle(row).y);
        EXPECT_EQ(GetMenuPopup(), subs_[kDisplay]);
    }
    const POINT network = RowMiddle(kNetwork);
    MoveTo(network.x, network.y);
    EXPECT_TRUE(Shows(kNetwork));
    Log().clear();
    // Into the pop-up and onto its second row.
    ASSERT_NE(Root(), nullptr);
    const RECT rc = Root()->rc;
    POINT second{-1, -1};
    // The stack's record is the head of the track record, so the cast holds only while head is its
    // first member. The callback returns true to go on and false to stop; index 1 is the second
    // row, Ports.
    menus::ForEachShownRow(reinterpret_cast<menus::PopupTrackRecord*>(Root()),
                           [&](const menus::RowPlace& place) {
                               if (place.index != 1) return true;
                               second = POINT{(place.box.left + place.box.right) / 2,
                                              (place.box.top + place.box.bottom) / 2};
                               return false;
                           });
    // The point starts at -1, so a row that was not found fails here before any click is sent.
    ASSERT_GT(second.x, rc.left);
    MoveTo(second.x, second.y);
    Button(true, second.x, second.y);
    Button(false, second.x, second.y);
    EXPECT_TRUE(Until([&] { return !Commands().empty(); }));
    EXPECT_EQ(GetMenuPopup(), HMENU(0));
    // Ports is the second entry under the row at position 4: 10 * 4 + 2 = 42.
    EXPECT_EQ(Commands(), std::vector<int>{42});
    EXPECT_EQ(Messages().back(), WMSG_COMMAND);
}

TEST_F(MenuBar, AltOpensTheFirstRowAndClosesItAgain) {
    Key(SDL_SCANCODE_LALT);
    EXPECT_TRUE(Shows(kDisplay));
    EXPECT_EQ(Of(WMSG_INIT_MENU_POPUP),
              (std::vector<Received>{
                  {WMSG_INIT_MENU_POPUP, kDisplay, static_cast<LPARAM>(subs_[kDisplay])}}));
    // Moving on to Record and highlighting a row there shows that Alt closes whichever pop-up is
    // open, not just the first row's.
    Keys({SDL_SCANCODE_RIGHT, SDL_SCANCODE_DOWN});
    EXPECT_TRUE(Shows(kRecord));
    Log().clear();
    Key(SDL_SCANCODE_LALT);
    EXPECT_TRUE(Shows(-1));
    Until([&] { return Of(WMSG_MENU_POPUP_ENDED).size() == 1; });
    EXPECT_EQ(Messages(), (std::vector<int>{WMSG_END_TRACK_MENU, WMSG_MENU_POPUP_ENDED}));
    // The keys reach the window as plain keys again.
    Key(SDL_SCANCODE_DOWN);
    // The log was last cleared before Alt was pressed, so a count of one also shows that Alt did
    // not reach the owner as WMSG_KEY_DOWN.
    EXPECT_EQ(Of(WMSG_KEY_DOWN).size(), 1u);
    EXPECT_EQ(GetMenuPopup(), HMENU(0));
}

TEST_F(MenuBar, AClickOutsideEndsTheChainAndTheRowLooksPlainAgain) {
    const RECT top = Top();
    MoveTo(900, 700);
    Pump();
    const ov_test::RgbImage before = ov_test::ImageOfSurface(ScreenSurface, top);
    ASSERT_EQ(TrackRow(kNetwork), 0);
    // The open pop-up must change the picture, or the comparison at the end would pass without
    // anything having been restored.
    EXPECT_NE(ov_test::ImageOfSurface(ScreenSurface, top).pixels, before.pixels);
    Click(900, 700);
    EXPECT_TRUE(Shows(-1));
    EXPECT_TRUE(Commands().empty());
    MoveTo(900, 700);
    Pump();
    EXPECT_EQ(ov_test::ImageOfSurface(ScreenSurface, top).pixels, before.pixels);
}

TEST_F(MenuBar, DeletingABarRowRedrawsTheBar) {
    // The band right of the separator, away from the pointer.
    MoveTo(900, 700);
    // Taken before the deletion, because Network moves left when Alarm goes; both pictures must
    // cover the same fixed area.
    const RECT from = RowOnScreen(kRecord), to = RowOnScreen(kNetwork);
    const RECT band{from.left, from.top, to.right, to.bottom};
    Pump();
    const auto before = ov_test::ImageOfSurface(ScreenSurface, band).pixels;
    ASSERT_EQ(DeleteMenu(bar_, kAlarm, MENU_BY_POSITION), MENU_OK);
    Pump();
    EXPECT_NE(ov_test::ImageOfSurface(ScreenSurface, band).pixels, before);
    // What is shown now is what the bar draws from its rows.
    const auto after = ov_test::ImageOfSurface(ScreenSurface, band).pixels;
    // A full redraw must leave the pixels as they are, which shows that the deletion left no
    // remains of the old rows.
    DrawMenuBar(owner_);
    Pump();
    EXPECT_EQ(ov_test::ImageOfSurface(ScreenSurface, band).pixels, after);
}

TEST_F(MenuBar, ChangingTheBarWhileItsPopUpIsShownEndsTheChainFirst) {
    ASSERT_EQ(TrackRow(kDisplay), 0);
    EXPECT_EQ(GetMenuPopup(), subs_[kDisplay]);
    const MenuItemInfo extra = Text("Storage", 5);
    ASSERT_EQ(InsertMenuItem(bar_, 99, 1, &extra), MENU_OK);
    // There is no Pump before this check: the chain must have ended by the time InsertMenuItem
    // returns. The same holds for DeleteMenu below.
    EXPECT_EQ(GetMenuPopup(), HMENU(0));
    ASSERT_EQ(TrackRow(kNetwork), 0);
    ASSERT_EQ(DeleteMenu(bar_, kNetwork, MENU_BY_POSITION), MENU_OK);
    EXPECT_EQ(GetMenuPopup(), HMENU(0));
    // The row is gone from the bar, so its pop-up's handle must not be used again.
    subs_[kNetwork] = 0;
}

TEST_F(MenuBar, APressedRowWithItsPopUpLooksAsItDid) {
    // With the pointer parked outside the window, neither a raised row nor the pointer's own
    // picture gets into the golden picture.
    MoveTo(900, 700);
    ASSERT_EQ(TrackRow(kRecord), 0);
    Key(SDL_SCANCODE_DOWN);
    Pump();
    ov_test::ExpectMatchesGolden("menu_bar_pressed_row", ScreenSurface, Top());
}

using MenuBarAttach = MenusTest;

TEST_F(MenuBarAttach, SetMenuGivesTheWindowABandAndAnswersTheOldBar) {
    RECT before{};
    ASSERT_TRUE(GetClientRect(owner_, &before));
    const HMENU first = CreateMenu(), second = CreateMenu();
    const HMENU sub = Numbered(2);
    Forget(sub);
    const MenuItemInfo row = Text("Display", 1, 0, sub);
    ASSERT_EQ(InsertMenuItem(first, 0, 1, &row), MENU_OK);
    // An answer of 0 means either that there was no old bar or that the call was refused, so
    // GetMenu has to tell which bar the window really has.
    EXPECT_EQ(SetMenu(owner_, 0), HMENU(0));
    EXPECT_EQ(SetMenu(__ov_hwnd_desktop, first), HMENU(0));
    EXPECT_EQ(GetMenu(owner_), HMENU(0));

    EXPECT_EQ(SetMenu(owner_, first), HMENU(0));
    Pump();
    EXPECT_EQ(GetMenu(owner_), first);
    RECT after{};
    ASSERT_TRUE(GetClientRect(owner_, &after));
    // The band holds the rows with one margin above and one below: a bar height of 24 and a margin
    // of 4 would take 32 from the client area.
    EXPECT_EQ(before.bottom - after.bottom, Metric(WMM_MENUBARY) + 2 * Metric(WMM_MENUBAROFFY));
    RECT rc{};
    EXPECT_NE(GetMenuBarItemRect(owner_, 0, &rc), HMENU(0));
    ASSERT_EQ(TrackMenuBar(owner_, 0), 0);
    Pump();
    EXPECT_EQ(GetMenuPopup(), sub);

    // The old bar's chain ends with it; the old bar is the caller's again.
    EXPECT_EQ(SetMenu(owner_, second), first);
    Pump();
    EXPECT_EQ(GetMenuPopup(), HMENU(0));
    EXPECT_EQ(GetMenu(owner_), second);
    // The new bar has no rows, yet the client height checked next stays the same: the band belongs
    // to having a bar, not to what is in it.
    EXPECT_EQ(GetMenuBarItemRect(owner_, 0, &rc), HMENU(0));
    ASSERT_TRUE(GetClientRect(owner_, &rc));
    EXPECT_EQ(rc.bottom, after.bottom);
    // Only the replaced bar is destroyed here, along with the pop-up handed over to it; the second
    // one still belongs to the window.
    EXPECT_EQ(DestroyMenu(first), MENU_OK);
}

// Run only as the child of the test below.
TEST_F(MenuBar, ChildShowsTheBar) {
    if (!getenv(kChildMark)) GTEST_SKIP() << "started by MenuBarXvfb.BarOnARealWindow";
    MoveTo(900, 700);
    ASSERT_EQ(TrackRow(kRecord), 0);
    Key(SDL_SCANCODE_DOWN);
    Pump();
    // Reported only after the pop-up is drawn, since the parent takes its picture of this window;
    // the wait then keeps the window on the display.
    xvfb_test::ReportToParent();
    ov_test::WaitToBeEnded(xvfb_test::kChildLifeBound);
}

TEST(MenuBarXvfb, BarOnARealWindow) {
    if (getenv(kChildMark)) GTEST_SKIP();
    ov_test::RgbImage image(1, 1);
    std::string png;
    menus_test::ShootChildOnXvfb("MenuBar.ChildShowsTheBar", kChildMark, "menu_bar_on_window",
                                 &image, &png);
    // In gtest a skip or fatal failure inside a helper only leaves that helper, so the test must
    // stop here itself before it reads pixels from an image that may still be 1 x 1.
    if (IsSkipped() || HasFatalFailure()) return;
    // The bar's band colour runs along the top of the window, under the caption.
    int band = 0;
    // The scan covers 592 x 70 pixels, leaving out 4 at each side for the border. The 2000 asked
    // for are fewer than four full lines, which leaves ample room for captions and the pressed
    // row.
    for (int y = kFrame.top; y < kFrame.top + 70; ++y)
        for (int x = kFrame.left + 4; x < kFrame.right - 4; ++x)
            if (image.At(x, y) == kBandRgb) ++band;
    EXPECT_GT(band, 2000) << "no menu bar in " << png;
}

} // namespace
