// The default page procedure's keys and default push button, the answers of
// the controls' notification callbacks, and the shared frame and background
// painters, read back from the screen.
#include <cstring>
#include <map>
#include <vector>

#include "controls_fixture.h"
#include "ov/ctrl/button.h"
#include "ov/ctrl/static.h"
#include "ov/framedraw.h"
#include "ov/ime.h"

namespace {

using controls_test::Commands;
using controls_test::ControlsTest;

constexpr int kKeyEsc = 1;
constexpr int kKeyEnter = 28;
constexpr int kKeyUp = 103;
constexpr int kKeyRight = 106;

// A page two levels under the main window, as a menu frame holds its pages:
// main window -> page area -> page.
class PageTest : public ControlsTest {
  protected:
    void SetUp() override {
        ControlsTest::SetUp();
        area_ = Make("static", "", 0, 10, RECT{0, 0, 400, 300});
        page_ = CreateWindowEx("static", "", WSTYLE_VISIBLE, 0, 11, 0, 0, 400, 300, area_, 0);
        ASSERT_NE(page_, HWND_INVALID);
        staticProc_ = GetWindowCallbackProc(page_);
        SetWindowCallbackProc(page_, DefaultPageProc);
    }
    void TearDown() override {
        // The static's own procedure frees its state when the page goes.
        if (page_ != HWND_INVALID) SetWindowCallbackProc(page_, staticProc_);
        ControlsTest::TearDown();
    }
    HWND Child(const char* cls, DWORD style, int id, int y) {
        const HWND h =
            CreateWindowEx(cls, "x", WSTYLE_VISIBLE | style, 0, id, 10, y, 120, 24, page_, 0);
        EXPECT_NE(h, HWND_INVALID);
        return h;
    }
    void Key(int key) { SendMessage(page_, WMSG_KEY_DOWN, static_cast<WPARAM>(key), 0); }

    HWND area_ = HWND_INVALID;
    HWND page_ = HWND_INVALID;
    WNDPROC staticProc_ = nullptr;
};

TEST_F(PageTest, EscCancelsThroughTheCancelButtonOfTheMainWindow) {
    Make("button", "Cancel", BUTTON_TYPE_PUSH, 2, RECT{500, 400, 600, 430});
    Commands().clear();
    Key(kKeyEsc);
    Pump();
    ASSERT_EQ(Commands().size(), 1u);
    EXPECT_EQ(Commands()[0].id, 2);
}

TEST_F(PageTest, ArrowsMoveToTheGroupNeighbourUnlessTheControlWantsThem) {
    struct Case {
        int key;
        DWORD dlgCode; // of the focused control
        bool moves;    // to the other button (both ways round, wrapping)
    } const cases[] = {
        {kKeyUp, 0, true},
        {kKeyRight, 0, true},
        {kKeyUp, DLG_CODE_WANT_ARROWS, false},
        {kKeyRight, DLG_CODE_WANT_ALL_KEYS, false},
    };
    const HWND first = Child("button", BUTTON_TYPE_PUSH, 20, 10);
    const HWND second = Child("button", BUTTON_TYPE_PUSH, 21, 40);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        static DWORD code;
        code = c.dlgCode;
        // A focused control answering the dialog code of the case.
        const WNDPROC old =
            SetWindowCallbackProc(first, [](HWND w, int m, WPARAM wp, LPARAM lp) -> LRESULT {
                if (m == WMSG_GET_DLG_CODE) return static_cast<LRESULT>(code);
                return ButtonCtrlProc(w, m, wp, lp);
            });
        SetFocusChild(first);
        Key(c.key);
        EXPECT_EQ(GetFocusChild(page_), c.moves ? second : first);
        SetWindowCallbackProc(first, old);
    }
}

TEST_F(PageTest, SetDefIdMovesTheDefaultLookToAPushButtonOnly) {
    const HWND push = Child("button", BUTTON_TYPE_PUSH, 30, 10);
    Child("static", 0, 31, 40);
    EXPECT_EQ(SendMessage(page_, WMSG_SET_DEF_ID, 30, 0), 0); // no old default
    EXPECT_EQ(GetWindowStyle(push) & BUTTON_TYPE_MASK, BUTTON_TYPE_DEF_PUSH);
    SendMessage(page_, WMSG_SET_DEF_ID, 31, 0);
    EXPECT_EQ(GetWindowStyle(GetDlgItem(page_, 31)) & BUTTON_TYPE_DEF_PUSH, 0u);
    // Enter without a default button is left to the page's owner.
    Commands().clear();
    Key(kKeyEnter);
    Pump();
    EXPECT_TRUE(Commands().empty());
}

// ---- Destroying pages.

// The procedure each watched control had before it was watched, and how many
// WMSG_DESTROY it has received.
struct Watched {
    WNDPROC proc;
    int destroys;
};
std::map<HWND, Watched>& WatchedWindows() {
    static std::map<HWND, Watched> watched;
    return watched;
}
LRESULT Counting(HWND w, int m, WPARAM wp, LPARAM lp) {
    Watched& watched = WatchedWindows().at(w);
    if (m == WMSG_DESTROY) ++watched.destroys;
    return watched.proc(w, m, wp, lp);
}
HWND Watch(HWND window, WNDPROC proc = nullptr) {
    EXPECT_NE(window, HWND_INVALID);
    if (window == HWND_INVALID) return window;
    WatchedWindows()[window] = Watched{proc ? proc : GetWindowCallbackProc(window), 0};
    SetWindowCallbackProc(window, Counting);
    return window;
}

// A control that takes its companion (its next sibling) with it, as a control
// with a helper window of its own does.
HWND g_companion = HWND_INVALID;
LRESULT TakesItsCompanion(HWND w, int m, WPARAM wp, LPARAM lp) {
    if (m == WMSG_DESTROY && g_companion != HWND_INVALID) {
        const HWND companion = g_companion;
        g_companion = HWND_INVALID;
        DestroyWindow(companion);
    }
    return StaticCtrlProc(w, m, wp, lp);
}

// A page made the way a property sheet makes one: a "static" whose procedure
// is replaced by a page procedure that leaves the rest to DefaultPageProc.
class PageDestroyTest : public ControlsTest {
  protected:
    void TearDown() override {
        WatchedWindows().clear();
        g_companion = HWND_INVALID;
        ControlsTest::TearDown();
    }
    HWND Under(HWND parent, const char* cls, DWORD style, int id) {
        return CreateWindowEx(cls, "x", WSTYLE_VISIBLE | style, 0, id, 4, 4 + 30 * (id % 8), 120,
                              24, parent, 0);
    }
    HWND Page(HWND parent, int id) {
        return Watch(Under(parent, "static", STATIC_TYPE_LEFT_ALT, id), DefaultPageProc);
    }
    // area -> page -> button, static, a container (button, inner page
    // (static)), a control and its companion.
    HWND BuildTree() {
        const HWND area = Watch(Make("static", "", 0, 10, RECT{0, 0, 400, 300}));
        const HWND page = Page(area, 11);
        Watch(Under(page, "button", BUTTON_TYPE_PUSH, 20));
        Watch(Under(page, "static", 0, 21));
        const HWND box = Watch(Under(page, "static", 0, 22), ContainerKeyProc);
        Watch(Under(box, "button", BUTTON_TYPE_PUSH, 30));
        const HWND inner = Page(box, 31);
        Watch(Under(inner, "static", 0, 40));
        Watch(Under(page, "static", 0, 23), TakesItsCompanion);
        g_companion = Watch(Under(page, "static", 0, 24));
        Pump();
        return area;
    }
};

// Every control under a page gets one WMSG_DESTROY and is freed once, whether
// the page, the window holding it or the main window goes; the leak checker
// finds nothing left of any of them, the page's own state included.
TEST_F(PageDestroyTest, EveryControlIsDestroyedOnceWhateverGoesFirst) {
    enum class Goes { kPage, kArea, kMainWindow };
    for (const Goes goes : {Goes::kPage, Goes::kArea, Goes::kMainWindow}) {
        SCOPED_TRACE(static_cast<int>(goes));
        WatchedWindows().clear();
        const HWND area = BuildTree();
        ASSERT_EQ(WatchedWindows().size(), 10u);
        const HWND page = GetDlgItem(area, 11);
        switch (goes) {
            case Goes::kPage:
                ASSERT_TRUE(DestroyWindow(page));
                EXPECT_FALSE(IsWindow(GetDlgItem(area, 11)));
                ASSERT_TRUE(DestroyWindow(area));
                break;
            case Goes::kArea:
                ASSERT_TRUE(DestroyWindow(area));
                break;
            case Goes::kMainWindow:
                ASSERT_TRUE(DestroyMainWindow(main_));
                MainWindowThreadCleanup(main_);
                main_ = HWND_INVALID;
                break;
        }
        for (const auto& [window, watched] : WatchedWindows())
            EXPECT_EQ(watched.destroys, 1) << "control " << window;
        Pump();
    }
}

// ---- Notifications: a control's notification callback answers it, for
// every kind of control alike; without one the parent gets a command.

struct Heard {
    HWND control;
    int code;
    uintptr_t addData;
};
std::vector<Heard>& HeardNotes() {
    static std::vector<Heard> notes;
    return notes;
}
// Answers what it was told, so that every answer is one of its own.
int Answering(HWND control, intptr_t, int code, uintptr_t addData) {
    HeardNotes().push_back(Heard{control, code, addData});
    return code * 1000 + static_cast<int>(addData);
}

class NotifyTest : public ControlsTest {
  protected:
    void SetUp() override {
        ControlsTest::SetUp();
        HeardNotes().clear();
    }
};

TEST_F(NotifyTest, TheCallbackAnswersForEveryKindOfControl) {
    const char* const classes[] = {"button",   "static",  "trackbar",     "ListView", "combobox",
                                   "sledit",   "ipedit",  "listbox",      "combine",  "propsheet",
                                   "spintime", "segrate", "monthcalendar"};
    int id = 40;
    for (const char* cls : classes) {
        SCOPED_TRACE(cls);
        const HWND control = Make(cls, "", 0, ++id, RECT{10, 10, 210, 110});
        ASSERT_NE(control, HWND_INVALID);
        EXPECT_EQ(SetNotificationCallback(control, Answering), nullptr);
        HeardNotes().clear();
        Commands().clear();
        EXPECT_EQ(NotifyParentEx(control, id, 15, 7), 15007);
        ASSERT_EQ(HeardNotes().size(), 1u);
        EXPECT_EQ(HeardNotes()[0].control, control);
        EXPECT_EQ(HeardNotes()[0].addData, 7u);
        EXPECT_TRUE(TakeCodes().empty());
        DestroyWindow(control);
    }
}

// Without a callback the parent hears a command; behind a modal dialog
// nobody hears anything and the answer is -1.
TEST_F(NotifyTest, WithoutACallbackTheParentGetsACommandAndADisabledOneNothing) {
    const HWND control = Make("button", "", 0, 41, RECT{10, 10, 110, 40});
    EXPECT_GE(NotifyParentEx(control, 41, 3, 0), 0);
    EXPECT_EQ(TakeCodes(), std::vector<int>{3});
    SetNotificationCallback(control, Answering);
    EnableWindow(main_, FALSE);
    EXPECT_EQ(NotifyParentEx(control, 41, 3, 9), -1);
    EnableWindow(main_, TRUE);
    EXPECT_TRUE(HeardNotes().empty());
    EXPECT_TRUE(TakeCodes().empty());
}

// ---- Frames and backgrounds, drawn on the screen DC over a known fill.

class FrameTest : public ControlsTest {
  protected:
    static uint32_t Element(int index) { return WinElementColors[index]; }
    static constexpr uint32_t kFill = 0x123456;
    static constexpr uint32_t kGround = 0x010203;
    void Ground() {
        SetDCAttr(HDC_SCREEN, DC_ATTR_BRUSH_COLOR, kGround);
        FillBox(HDC_SCREEN, 0, 0, 100, 100);
    }
};

// Frame corners are inclusive: (10, 10) - (50, 40).
TEST_F(FrameTest, ThinFrameLightsTheTopLeftWhenRaisedAndTheBottomRightWhenSunken) {
    struct Case {
        DWORD flags;
        int light, dark; // element indexes of the top-left and bottom-right edges
    } const cases[] = {
        {FRAME_FILL, WEC_3DBOX_LIGHT, WEC_3DBOX_DARK},
        {1 | FRAME_FILL, WEC_3DBOX_DARK, WEC_3DBOX_LIGHT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        Ground();
        Draw3DThinFrameEx(HDC_SCREEN, HWND_NULL, 10, 10, 50, 40, c.flags, kFill);
        EXPECT_EQ(GetPixel(HDC_SCREEN, 30, 10), Element(c.light)) << "top";
        EXPECT_EQ(GetPixel(HDC_SCREEN, 10, 25), Element(c.light)) << "left";
        EXPECT_EQ(GetPixel(HDC_SCREEN, 30, 40), Element(c.dark)) << "bottom";
        EXPECT_EQ(GetPixel(HDC_SCREEN, 50, 25), Element(c.dark)) << "right";
        EXPECT_EQ(GetPixel(HDC_SCREEN, 30, 25), kFill) << "inside";
        EXPECT_EQ(GetPixel(HDC_SCREEN, 51, 25), kGround) << "outside";
    }
}

TEST_F(FrameTest, ThickRaisedFrameHasTwoRingsAndAnInsetFill) {
    Ground();
    Draw3DThickFrameEx(HDC_SCREEN, HWND_NULL, 10, 10, 50, 40, FRAME_FILL, kFill);
    EXPECT_EQ(GetPixel(HDC_SCREEN, 30, 10), Element(WEC_3DBOX_DARK)) << "outer top";
    EXPECT_EQ(GetPixel(HDC_SCREEN, 30, 11), Element(WEC_3DBOX_LIGHT)) << "inner top";
    EXPECT_EQ(GetPixel(HDC_SCREEN, 30, 39), Element(WEC_3DBOX_REVERSE)) << "bottom";
    EXPECT_EQ(GetPixel(HDC_SCREEN, 49, 25), Element(WEC_3DBOX_REVERSE)) << "right";
    EXPECT_EQ(GetPixel(HDC_SCREEN, 30, 25), kFill);
    EXPECT_EQ(GetPixel(HDC_SCREEN, 30, 40), kGround) << "below the frame";
}

// Every edge of the flat frame is drawn, the top one too; the corners are cut
// and the raised look keeps the right and bottom edges one pixel in.
TEST_F(FrameTest, FlatFrameDrawsAllFourEdgesAndCutsItsCorners) {
    struct Case {
        int corner;
        DWORD flags;
        int right, bottom; // where the right and bottom edges lie
        bool cut;
    } const cases[] = {
        {3, 0, 49, 39, true},
        {3, 1, 50, 40, true},
        {0, 0, 50, 40, false},
    };
    const uint32_t border = Element(WEC_FRAME_BORDER);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "corner " << c.corner << " look " << c.flags);
        Ground();
        DrawFlatControlFrameEx(HDC_SCREEN, HWND_NULL, 10, 10, 50, 40, c.corner, c.flags, kFill);
        EXPECT_EQ(GetPixel(HDC_SCREEN, 30, 10), border) << "top";
        EXPECT_EQ(GetPixel(HDC_SCREEN, 10, 25), border) << "left";
        EXPECT_EQ(GetPixel(HDC_SCREEN, c.right, 25), border) << "right";
        EXPECT_EQ(GetPixel(HDC_SCREEN, 30, c.bottom), border) << "bottom";
        EXPECT_EQ(GetPixel(HDC_SCREEN, 30, 25), kGround) << "inside, no fill asked";
        EXPECT_EQ(GetPixel(HDC_SCREEN, 10, 10) == border, !c.cut) << "top-left corner";
        if (c.cut) {
            EXPECT_EQ(GetPixel(HDC_SCREEN, 11, 12), border) << "top-left diagonal";
        }
    }
}

TEST_F(FrameTest, EditFrameRefusesAMissingRectangle) {
    EXPECT_EQ(DrawEditFrame(HDC_SCREEN, 0, 0, nullptr, 0, TRUE, kFill), -1);
}

// The container background: the default-control colour, the disabled caption
// colour when disabled, nothing at all when transparent.
TEST_F(FrameTest, ContainerBackgroundFollowsTheControlsState) {
    struct Case {
        DWORD style, exStyle;
        bool painted;
        int element;
    } const cases[] = {
        {0, 0, true, WEC_BKC_DEFCONTROL_NORMAL},
        {WSTYLE_DISABLED, 0, true, WEC_BKC_CAPTION_DISABLED},
        {0, WEXSTYLE_TRANSPARENT, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.element);
        const HWND h = Make("static", "", c.style, 50, RECT{20, 20, 120, 80}, c.exStyle);
        ASSERT_NE(h, HWND_INVALID);
        const POINT at = ScreenPoint(60, 50);
        SetDCAttr(HDC_SCREEN, DC_ATTR_BRUSH_COLOR, kGround);
        FillBox(HDC_SCREEN, at.x - 5, at.y - 5, 10, 10);
        EXPECT_EQ(EraseContainerBackground(h, 0, nullptr), 0);
        EXPECT_EQ(GetPixel(HDC_SCREEN, at.x, at.y), c.painted ? Element(c.element) : kGround);
        DestroyWindow(h);
        Pump();
    }
}

} // namespace
