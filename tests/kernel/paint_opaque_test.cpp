// What an erase may leave out: the boxes of controls that the paint work
// being drawn covers again right after it, by their own whole erase or by
// their paint over their invalid part, and nothing outside such work.
#include <vector>

#include "paint_fixture.h"

namespace paint_test {
namespace {

BOOL Opaque(HWND) {
    return 1;
}

// The painted class fills a strip at its top.
constexpr RECT kStrip{0, 0, 40, 10};
BOOL PaintsStrip(HWND, RECT* box) {
    *box = kStrip;
    return 1;
}

const ControlClassBehaviour kOpaqueErase{0, nullptr, nullptr, Opaque, nullptr};
const ControlClassBehaviour kOpaquePaint{0, nullptr, nullptr, nullptr, PaintsStrip};

// What the main window's erases found for each of its children.
struct Answer {
    HWND child;
    BOOL due;
    RECT box;
};
std::vector<Answer> g_answers;

LRESULT AskingProc(HWND window, int message, WPARAM wParam, LPARAM lParam) {
    if (message == WMSG_ERASE_BACKGROUND) {
        for (HWND h = GetNextChild(window, 0); h && h != HWND_INVALID;
             h = GetNextChild(window, h)) {
            RECT box{};
            const BOOL due = GetDueOpaqueBox(h, &box);
            g_answers.push_back({h, due, box});
        }
    }
    return DefaultWindowProc(window, message, wParam, lParam);
}

class PaintOpaqueTest : public PaintTest {
  protected:
    void SetUp() override {
        PaintTest::SetUp();
        for (const auto& [name, behaviour] :
             {std::pair{"topaque", &kOpaqueErase}, std::pair{"tpainted", &kOpaquePaint}}) {
            WindowClassInfo info{};
            info.spClassName = name;
            info.iBkColor = 0x445566;
            info.WinProc = RecordingProc;
            info.pBehaviour = behaviour;
            ASSERT_TRUE(RegisterWindowClass(&info)) << name;
        }
        g_answers.clear();
    }
    void TearDown() override {
        PaintTest::TearDown();
        UnregisterWindowClass("topaque");
        UnregisterWindowClass("tpainted");
    }
    HWND AskingMain() {
        MainWindowCreateInfo info =
            ov_test::MainWindowInfo(RECT{100, 100, 400, 300}, AskingProc, "", WSTYLE_VISIBLE);
        return windows_.Make(info);
    }
    // The answer for child at the main window's last erase.
    static const Answer* Last(HWND child) {
        for (auto it = g_answers.rbegin(); it != g_answers.rend(); ++it)
            if (it->child == child) return &*it;
        return nullptr;
    }
};

TEST_F(PaintOpaqueTest, AWholeEraseNamesTheControlsCoveredAfterIt) {
    const HWND main = AskingMain();
    ASSERT_NE(main, HWND_INVALID);
    const HWND opaque = Child(main, RECT{10, 10, 110, 40}, WSTYLE_VISIBLE, 0, "topaque", 1);
    const HWND painted = Child(main, RECT{10, 50, 110, 80}, WSTYLE_VISIBLE, 0, "tpainted", 2);
    const HWND bare = Child(main, RECT{10, 90, 110, 120}, WSTYLE_VISIBLE, 0, "tstatic", 3);
    const HWND seeThrough =
        Child(main, RECT{120, 10, 220, 40}, WSTYLE_VISIBLE, WEXSTYLE_TRANSPARENT, "topaque", 4);
    const HWND hidden = Child(main, RECT{120, 50, 220, 80}, 0, 0, "topaque", 5);
    const HWND ownProc = Child(main, RECT{120, 90, 220, 120}, WSTYLE_VISIBLE, 0, "topaque", 6);
    SetWindowCallbackProc(ownProc, AskingProc);
    Settle();
    g_answers.clear();

    InvalidateRect(main, nullptr, TRUE);
    Pump();

    struct Case {
        HWND child;
        BOOL due;
        RECT box;
    } const cases[] = {
        {opaque, 1, {0, 0, 100, 30}}, {painted, 1, kStrip}, {bare, 0, {}},
        {seeThrough, 0, {}},          {hidden, 0, {}},      {ownProc, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(GetDlgCtrlID(c.child));
        const Answer* a = Last(c.child);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->due, c.due);
        if (c.due) EXPECT_TRUE(SameRect(a->box, c.box));
    }
}

TEST_F(PaintOpaqueTest, APartOfAControlIsNotNamedAndNothingOutsideThePaintWork) {
    const HWND main = AskingMain();
    ASSERT_NE(main, HWND_INVALID);
    const HWND opaque = Child(main, RECT{10, 10, 110, 40}, WSTYLE_VISIBLE, 0, "topaque", 1);
    const HWND painted = Child(main, RECT{10, 50, 110, 80}, WSTYLE_VISIBLE, 0, "tpainted", 2);
    Settle();
    g_answers.clear();

    // Only part of each control is erased again: its own erase covers that
    // part alone, and its paint's strip is not all invalid.
    const RECT part{0, 0, 60, 55};
    InvalidateRect(main, &part, TRUE);
    Pump();
    for (HWND h : {opaque, painted}) {
        const Answer* a = Last(h);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->due, 0) << GetDlgCtrlID(h);
    }

    RECT box{};
    EXPECT_EQ(GetDueOpaqueBox(opaque, &box), 0);
    EXPECT_EQ(GetDueOpaqueBox(painted, &box), 0);
}

} // namespace
} // namespace paint_test
