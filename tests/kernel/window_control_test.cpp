// Controls: classes through the desktop, creation, links, layered controls
// and destruction.
#include <cstring>

#include "gui/kernel/class_registry.h"
#include "gui/kernel/display_state.h"
#include "window_fixture.h"

namespace wm_test {
namespace {

// Runs each test with the class "sledit" registered and one visible main window at (100, 50), 500
// wide and 400 high. The class values are unusual on purpose, so a control that shows them must
// have taken them from its class.
class ControlTest : public WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        WindowClassInfo info{};
        info.spClassName = "sledit";
        info.dwStyle = 0x5;
        info.dwExStyle = 0x100;
        info.hCursor = 0x77;
        info.iBkColor = 0x123456;
        info.WinProc = TestProc;
        info.dwAddData = 9;
        ASSERT_TRUE(RegisterWindowClass(&info));
        main_ = Make({100, 50, 600, 450});
        // Delivers the main window's queued creation notices and then empties the log, so a test
        // sees only the messages it causes itself.
        Pump();
        Log::Get().Take();
    }
    void TearDown() override {
        // The base class destroys the windows first. A class with living controls cannot be
        // unregistered, so the opposite order would leave "sledit" behind for the next test.
        WindowTest::TearDown();
        UnregisterWindowClass("sledit");
    }
    // Takes corners and passes width and height on: the default {10, 10, 60, 30} makes a control
    // 50 wide and 20 high, placed relative to its parent. A refused creation returns HWND_INVALID,
    // which the tests compare against.
    HWND Child(HWND parent, int id, RECT rc = {10, 10, 60, 30}, DWORD style = WSTYLE_VISIBLE,
               DWORD exStyle = 0, const char* caption = "text") {
        return CreateWindowEx("sledit", caption, style, exStyle, id, rc.left, rc.top,
                              rc.right - rc.left, rc.bottom - rc.top, parent, 0);
    }
    HWND main_ = 0;
};

TEST_F(ControlTest, ControlTakesTheClassWordsAndJoinsItsParent) {
    const HWND c = Child(main_, 4);
    ASSERT_NE(c, HWND_INVALID);
    const WindowRecord* w = WindowFromHandle(c);
    EXPECT_TRUE(IsControl(c));
    EXPECT_EQ(GetParent(c), main_);
    EXPECT_EQ(GetMainWindowHandle(c), main_);
    // The style joins the class's bits, the caller's bits and WSTYLE_CHILD, which the caller did
    // not pass.
    EXPECT_EQ(w->style, 0x5u | WSTYLE_VISIBLE | WSTYLE_CHILD);
    EXPECT_EQ(w->exStyle, 0x100u);
    EXPECT_EQ(w->cursor, 0x77u);
    EXPECT_EQ(w->bkPixel, 0x123456u);
    EXPECT_EQ(w->id, 4);
    // An ordinary control has no visible region of its own; it shares the clip info of its main
    // window. Layered controls differ, as a later test shows.
    EXPECT_EQ(w->clipInfo, WindowFromHandle(main_)->clipInfo);
    // The rectangle stays relative to the parent: left is 10 although the main window starts at
    // 100 on the screen.
    EXPECT_EQ(w->window.left, 10);
    EXPECT_EQ(w->window.bottom, 30);
    EXPECT_STREQ(GetClassName(c), "Sledit");
    EXPECT_EQ(FindControlClass("SLEDIT")->useCount, 1);

    auto seen = Log::Get().Take();
    std::vector<int> order;
    // Only the control's own messages are compared, since its parent logs through the same
    // procedure. All of them must be there before any pump, so they are sent directly and not
    // queued.
    for (const Seen& s : seen)
        if (s.window == c) order.push_back(s.message);
    // A visible control in a visible parent is painted at once (UpdateWindow).
    EXPECT_EQ(order,
              (std::vector<int>{WMSG_NC_CREATE, WMSG_CREATE, WMSG_SIZE_CHANGING, WMSG_CHANGE_SIZE,
                                WMSG_SIZE_CHANGED, WMSG_CHANGE_SIZE, WMSG_SIZE_CHANGED,
                                WMSG_NC_PAINT, WMSG_ERASE_BACKGROUND, WMSG_PAINT}));
    EXPECT_TRUE(DestroyWindow(c));
    EXPECT_EQ(FindControlClass("sledit")->useCount, 0);
}

// Under a hidden window it would draw nothing: a dialog's controls, made
// before the dialog shows, are painted once, by the showing.
TEST_F(ControlTest, AControlUnderAHiddenWindowIsPaintedByTheShowingOnly) {
    // The style 0 leaves out WSTYLE_VISIBLE. Both controls below do carry it, so only the hidden
    // main window keeps them from being painted.
    const HWND hidden = Make({100, 50, 600, 450}, 0);
    const HWND box = Child(hidden, 5, {0, 0, 300, 300});
    // The control sits two levels down, so the test on hidden windows must look past the direct
    // parent, which is itself marked visible.
    const HWND c = Child(box, 6);
    ASSERT_NE(c, HWND_INVALID);
    Pump();
    auto seen = Log::Get().Take();
    EXPECT_EQ(Count(seen, c, WMSG_NC_PAINT) + Count(seen, c, WMSG_PAINT), 0);
    EXPECT_TRUE(ShowWindow(hidden, SW_SHOWNORMAL));
    Pump();
    seen = Log::Get().Take();
    EXPECT_EQ(Count(seen, c, WMSG_PAINT), 1);
    EXPECT_EQ(Count(seen, box, WMSG_PAINT), 1);
}

TEST_F(ControlTest, UnknownClassCreatesNothingAndSendsNothing) {
    EXPECT_EQ(CreateWindowEx("nosuchclass", "", 0, 0, 1, 0, 0, 5, 5, main_, 0), HWND_INVALID);
    // The class exists here, but the desktop is not accepted as a parent.
    EXPECT_EQ(CreateWindowEx("sledit", "", 0, 0, 1, 0, 0, 5, 5, __ov_hwnd_desktop, 0),
              HWND_INVALID);
    // The log is shared by all test procedures, so an empty one shows that the refusals came
    // before any window procedure was called.
    EXPECT_TRUE(Log::Get().Take().empty());
    EXPECT_EQ(GetNextChild(main_, HWND_NULL), HWND_NULL);
}

TEST_F(ControlTest, ClassNamesCompareWithoutRegardToCase) {
    for (const char* name : {"SLEDIT", "Sledit", "sLeDiT"}) {
        const HWND c = CreateWindowEx(name, "", 0, 0, 1, 0, 0, 5, 5, main_, 0);
        ASSERT_NE(c, HWND_INVALID) << name;
        EXPECT_TRUE(DestroyWindow(c));
    }
    // A different spelling is still the same name, so registering it again is refused as a
    // duplicate.
    WindowClassInfo again{};
    again.spClassName = "Sledit";
    again.WinProc = TestProc;
    EXPECT_FALSE(RegisterWindowClass(&again));
}

TEST_F(ControlTest, ClassRegistrationRefusals) {
    WindowClassInfo info{};
    info.WinProc = TestProc;
    struct Case {
        const char* name;
        // A name may have 15 characters but not 16, and a leading digit is refused.
        BOOL added;
    } cases[] = {{"abcdefghijklmno", 1}, {"abcdefghijklmnop", 0}, {"9lives", 0}, {"", 0}};
    for (const Case& c : cases) {
        info.spClassName = c.name;
        EXPECT_EQ(RegisterWindowClass(&info), c.added) << c.name;
    }
    EXPECT_FALSE(RegisterWindowClass(nullptr));
    EXPECT_TRUE(UnregisterWindowClass("abcdefghijklmno"));
    // The line above has already removed the class, so a second removal finds nothing and fails.
    EXPECT_FALSE(UnregisterWindowClass("abcdefghijklmno"));
    EXPECT_FALSE(UnregisterWindowClass(nullptr));
}

TEST_F(ControlTest, ClassInUseCannotBeUnregistered) {
    const HWND c = Child(main_, 1);
    // One living control is enough to refuse. After its destruction the same call succeeds, and
    // creating a control by that name then fails.
    EXPECT_FALSE(UnregisterWindowClass("sledit"));
    EXPECT_TRUE(DestroyWindow(c));
    EXPECT_TRUE(UnregisterWindowClass("sledit"));
    EXPECT_EQ(Child(main_, 1), HWND_INVALID);
    WindowClassInfo info{};
    info.spClassName = "sledit";
    info.WinProc = TestProc;
    EXPECT_TRUE(RegisterWindowClass(&info)); // for TearDown
}

TEST_F(ControlTest, ClassInfoIsReadAndWrittenByMask) {
    // The count is compared again at the end of the test. The span also contains the creation of a
    // control, so that too must manage without a round trip to the desktop.
    const uint64_t trips = DesktopRoundTrips();
    WindowClassInfo info{};
    info.spClassName = "SLEDIT";
    info.opMask = WCI_CURSOR | WCI_ADDDATA;
    ASSERT_TRUE(GetWindowClassInfo(&info));
    EXPECT_EQ(info.hCursor, 0x77u);
    EXPECT_EQ(info.dwAddData, 9u);
    // The class colour is 0x123456, but a field whose bit is missing from opMask is not written,
    // so the zero from the initializer remains.
    EXPECT_EQ(info.iBkColor, 0u); // not selected
    info.opMask = WCI_BKPIXEL;
    info.iBkColor = 0xABC;
    ASSERT_TRUE(SetWindowClassInfo(&info));
    // The change is seen through a control created afterwards, which copies the colour from its
    // class at creation.
    EXPECT_EQ(WindowFromHandle(Child(main_, 2))->bkPixel, 0xABCu);
    info.spClassName = "missing";
    EXPECT_FALSE(GetWindowClassInfo(&info));
    info.spClassName = nullptr;
    EXPECT_FALSE(SetWindowClassInfo(&info));
    EXPECT_EQ(DesktopRoundTrips(), trips) << "the registry is read and written in place";
}

TEST_F(ControlTest, ClassDataIsSharedByEveryControlOfTheClass) {
    const HWND a = Child(main_, 1);
    const HWND b = Child(main_, 2);
    // The setter returns the value it replaces, here the 9 from SetUp. The new value is then read
    // through the other control, because it is stored with the class and not with the window.
    EXPECT_EQ(SetWindowClassAdditionalData(a, 42), 9u);
    EXPECT_EQ(GetWindowClassAdditionalData(b), 42u);
    // Main windows and the desktop have no control class, so they answer 0 and store nothing that
    // a control could see.
    EXPECT_EQ(GetWindowClassAdditionalData(main_), 0u);
    EXPECT_EQ(SetWindowClassAdditionalData(__ov_hwnd_desktop, 1), 0u);
    SetWindowClassAdditionalData(a, 9);
}

TEST_F(ControlTest, NullCaptionIsTheSharedEmptyString) {
    const HWND c = Child(main_, 1, {0, 0, 5, 5}, 0, 0, nullptr);
    ASSERT_NE(c, HWND_INVALID);
    EXPECT_STREQ(WindowFromHandle(c)->caption, "");
    EXPECT_TRUE(DestroyWindow(c));
}

TEST_F(ControlTest, ChildListKeepsCreationOrderThroughRemovals) {
    const HWND a = Child(main_, 1);
    const HWND b = Child(main_, 2);
    const HWND c = Child(main_, 3);
    // A grandchild of the main window. It must not appear in the main window's own list, although
    // GetMainWindowHandle leads from it to main_.
    const HWND inner = Child(b, 4);
    EXPECT_EQ(GetNextChild(main_, HWND_NULL), a);
    EXPECT_EQ(GetNextChild(main_, a), b);
    EXPECT_EQ(GetNextChild(main_, b), c);
    EXPECT_EQ(GetNextChild(main_, c), HWND_NULL);
    // HWND_INVALID means that the window is not a direct child of this parent; HWND_NULL, one line
    // up, means that the list has ended.
    EXPECT_EQ(GetNextChild(main_, inner), HWND_INVALID);
    EXPECT_EQ(GetMainWindowHandle(inner), main_);
    Log::Get().Take();
    EXPECT_TRUE(DestroyWindow(b)); // takes its child along
    auto seen = Log::Get().Take();
    EXPECT_EQ(Count(seen, inner, WMSG_DESTROY), 1);
    EXPECT_EQ(GetNextChild(main_, a), c);
    // Removing b from the middle must repair both directions: a leads forward to c, and c points
    // back to a.
    EXPECT_EQ(static_cast<ControlRecord*>(WindowFromHandle(c))->prevSibling,
              static_cast<ControlRecord*>(WindowFromHandle(a)));
    // Of four controls, b and its child are gone, so the class counts two.
    EXPECT_EQ(FindControlClass("sledit")->useCount, 2);
    Destroy(main_); // the rest go with their main window
    EXPECT_EQ(FindControlClass("sledit")->useCount, 0);
}

TEST_F(ControlTest, RefusedCreationLeavesTheParentAndClassAsTheyWere) {
    for (int refused : {WMSG_NC_CREATE, WMSG_CREATE}) {
        SCOPED_TRACE(refused);
        // A nonzero answer to either creation message refuses the window. The two come at
        // different stages, and both must undo the link to the parent and the class count.
        Log::Get().Answer(refused, 1);
        EXPECT_EQ(Child(main_, 1), HWND_INVALID);
        Log::Get().Answer(refused, 0);
        EXPECT_EQ(GetNextChild(main_, HWND_NULL), HWND_NULL);
        EXPECT_EQ(FindControlClass("sledit")->useCount, 0);
    }
    Log::Get().Answer(WMSG_DESTROY, 1);
    const HWND stays = Child(main_, 2);
    EXPECT_FALSE(DestroyWindow(stays));
    // The veto has to be lifted, or neither the next line nor TearDown could destroy anything.
    Log::Get().Answer(WMSG_DESTROY, 0);
    EXPECT_TRUE(DestroyWindow(stays));
    // DestroyWindow is for controls only; main windows go through DestroyMainWindow.
    EXPECT_FALSE(DestroyWindow(main_));
    EXPECT_FALSE(DestroyWindow(__ov_hwnd_desktop));
}

TEST_F(ControlTest, ControlRectanglesAreScaledFromDesignCoordinates) {
    CurrentDisplayIndex = AuxDisplayIndex;
    const DWORD all = WEXSTYLE_SCALE_X | WEXSTYLE_SCALE_Y | WEXSTYLE_SCALE_W | WEXSTYLE_SCALE_H;
    const HWND c = Child(main_, 1, {100, 240, 200, 340}, 0, all);
    // Scaling happens during creation, so the display can be put back at once. This stands before
    // the ASSERT because a failing ASSERT leaves the test, and later tests would inherit the
    // auxiliary display.
    CurrentDisplayIndex = MainDisplayIndex;
    ASSERT_NE(c, HWND_INVALID);
    const RECT& rc = WindowFromHandle(c)->window;
    // 704 x 576 against the auxiliary design size of 704 x 480.
    EXPECT_EQ(rc.left, 100);
    // 240 * 576 / 480 = 288, and the height of 100 becomes 120 in the same way. Across, 704 / 704
    // changes nothing.
    EXPECT_EQ(rc.top, 288);
    EXPECT_EQ(rc.right - rc.left, 100);
    EXPECT_EQ(rc.bottom - rc.top, 120);
}

TEST_F(ControlTest, LayeredControlLiesAboveItsMainWindowWhileShown) {
    const HWND list = Child(main_, 1, {20, 20, 120, 220}, 0, WEXSTYLE_LAYERED);
    ASSERT_NE(list, HWND_INVALID);
    WindowRecord* l = WindowFromHandle(list);
    EXPECT_NE(l->clipInfo, WindowFromHandle(main_)->clipInfo);
    // Made hidden, it takes its place in the z-order when first shown.
    EXPECT_EQ(ListWindows(MainZOrder), (std::vector<HWND>{main_}));

    // Sent and not posted, so the desktop has finished the change when the call returns and the
    // state can be checked without waiting.
    ToDesktop(WMSG_SHOW_LAYERED_CONTROL, list, 16);
    EXPECT_EQ(ListWindows(MainZOrder), (std::vector<HWND>{list, main_}));
    EXPECT_TRUE(l->style & WSTYLE_VISIBLE);
    EXPECT_EQ(WindowFromHandle(main_)->layeredChild, l);
    // Its own region is its screen rectangle; the main window loses it.
    EXPECT_EQ(Area(RegionOf(list)), 100L * 200L);
    // The main window starts at (100, 50) and the list at (20, 20) inside it, which puts the list
    // at (120, 70) on the screen. The point (130, 80) lies 10 inside its corner.
    EXPECT_TRUE(Covers(RegionOf(list), 120 + 10, 70 + 10));
    EXPECT_FALSE(Covers(RegionOf(main_), 130, 80));
    EXPECT_EQ(ActiveWindow(), main_); // raising it does not activate it

    // Raising its main window closes the open list and tells its parent.
    Log::Get().Take();
    ToDesktop(WMSG_RAISE_MAIN_WINDOW, main_);
    EXPECT_FALSE(l->style & WSTYLE_VISIBLE);
    EXPECT_EQ(WindowFromHandle(main_)->layeredChild, nullptr);
    // The closed list keeps its entry in the z-order, now below the main window; only destroying
    // it takes the entry out.
    EXPECT_EQ(ListWindows(MainZOrder), (std::vector<HWND>{main_, list}));
    // The notice to the parent waits in this thread's queue, so it is not in the log until the
    // queue is pumped.
    Pump();
    auto closed = Only(Log::Get().Take(), main_, WMSG_LAYERED_CONTROL_CLOSED);
    ASSERT_EQ(closed.size(), 1u);
    EXPECT_EQ(closed[0].wParam, 3u);
    EXPECT_TRUE(Covers(RegionOf(main_), 130, 80));

    ToDesktop(WMSG_SHOW_LAYERED_CONTROL, list, 16);
    ToDesktop(WMSG_HIDE_LAYERED_CONTROL, list);
    EXPECT_FALSE(l->style & WSTYLE_VISIBLE);
    EXPECT_EQ(WindowFromHandle(main_)->layeredChild, nullptr);
    EXPECT_TRUE(DestroyWindow(list));
    EXPECT_EQ(ListWindows(MainZOrder), std::vector<HWND>{main_});
}

TEST_F(ControlTest, NextMainWindowSkipsLayeredMainWindows) {
    // Made after main_ and before top, so it lies between the two, and the step from top to main_
    // has to pass over it.
    const HWND layered = Make({0, 0, 10, 10}, WSTYLE_VISIBLE, WEXSTYLE_LAYERED);
    const HWND top = Make({0, 0, 10, 10});
    EXPECT_EQ(GetNextMainWindow(HWND_NULL), top);
    EXPECT_EQ(GetNextMainWindow(top), main_);
    EXPECT_NE(GetNextMainWindow(HWND_NULL), layered);
    EXPECT_EQ(GetNextMainWindow(main_), HWND_NULL);
    const HWND c = Child(main_, 1);
    // A control is no valid starting point and gives HWND_INVALID, unlike the HWND_NULL at the end
    // of the list.
    EXPECT_EQ(GetNextMainWindow(c), HWND_INVALID);
}

} // namespace
} // namespace wm_test
