// A message box asked for from a paint handler: the handler gets its answer
// at once and keeps its DC; the box opens after EndPaint and behaves as any.
#include <string>
#include <vector>

#include "ov/bitmap.h"
#include "support/dialogs_fixture.h"

namespace dialogs_test {
namespace {

// What the painting control saw, for the test to read.
struct PaintLog {
    int answers = 0;    // MessageBox answers given inside the paint
    int lastAnswer = 0; // the last of them
    bool boxDuringPaint = false;
    bool paintingAfter = true;
    int boxesAsked = 1; // boxes each paint asks for
};

PaintLog& Log() {
    static PaintLog log;
    return log;
}

HWND LastHosted(HWND host) {
    HWND last = 0;
    for (HWND h = GetFirstHosted(host); h && h != HWND_INVALID; h = GetNextHosted(host, h))
        last = h;
    return last;
}

// The control's paint asks for boxes before its EndPaint, as a digits edit
// does with a value out of range.
LRESULT AskingProc(HWND window, int message, WPARAM wParam, LPARAM lParam) {
    if (message == WMSG_PAINT) {
        HDC dc = BeginPaint(window);
        for (int i = 0; i < Log().boxesAsked; ++i) {
            const std::string text = "Value out of range " + std::to_string(i + 1);
            Log().lastAnswer =
                MessageBox(GetMainWindowHandle(window), text.c_str(), "Attention", MSGBOX_OK);
            Log().answers++;
        }
        const HWND host = GetMainWindowHandle(window);
        Log().boxDuringPaint = LastHosted(host) != 0 && IsDialog(LastHosted(host));
        FillBox(dc, 0, 0, 40, 20);
        EndPaint(window, dc);
        Log().paintingAfter = IsThreadPainting() != 0;
        return 0;
    }
    return ControlDefaultProc(window, message, wParam, lParam);
}

class DeferredBoxTest : public DialogsTest {
  protected:
    void SetUp() override {
        DialogsTest::SetUp();
        WindowClassInfo info{};
        info.spClassName = "askpaint";
        info.iBkColor = 0x202020;
        info.WinProc = AskingProc;
        ASSERT_TRUE(RegisterWindowClass(&info));
        Log() = PaintLog{};
    }
    void TearDown() override {
        DialogsTest::TearDown();
        UnregisterWindowClass("askpaint");
    }
};

TEST_F(DeferredBoxTest, TheBoxOpensAfterEndPaintInTheOrderAsked) {
    struct Case {
        int asked;
    } const cases[] = {{1}, {2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asked);
        Log() = PaintLog{};
        Log().boxesAsked = c.asked;
        // Each box that opens is read and closed by one step.
        std::vector<std::string> seen;
        for (int i = 0; i < c.asked; ++i)
            Steps().push_back([&] {
                const HWND box = LastHosted(host_);
                ASSERT_TRUE(IsDialog(box));
                EXPECT_FALSE(IsThreadPainting());
                char buffer[64] = {};
                GetDlgItemText(box, 0, buffer, sizeof buffer); // the text; no icon
                seen.emplace_back(buffer);
                SendMessage(box, WMSG_KEY_DOWN, 1, 0); // Esc
            });
        // A visible control paints as it is created.
        PostNextStep(host_);
        const HWND control =
            CreateWindowEx("askpaint", "", WSTYLE_VISIBLE, 0, 300, 10, 10, 80, 30, host_, 0);
        ASSERT_NE(control, HWND_INVALID);
        // Inside the paint: answered at once as a box closed without a button.
        EXPECT_EQ(Log().answers, c.asked);
        EXPECT_EQ(Log().lastAnswer, MSGBOX_RESULT_CANCEL);
        EXPECT_FALSE(Log().boxDuringPaint);
        EXPECT_FALSE(Log().paintingAfter);
        // After it: every box came up, in order, and was closed.
        ASSERT_EQ(seen.size(), static_cast<size_t>(c.asked));
        for (int i = 0; i < c.asked; ++i)
            EXPECT_EQ(seen[i], "Value out of range " + std::to_string(i + 1));
        EXPECT_EQ(GetMsgBoxState(), 0);
        EXPECT_TRUE(IsWindowEnabled(host_));
        DestroyWindow(control);
        Pump();
    }
}

// Outside painting nothing changes: the box runs at once and answers its button.
TEST_F(DeferredBoxTest, OutsidePaintingTheBoxRunsAtOnce) {
    EXPECT_FALSE(IsThreadPainting());
    Steps().push_back([&] { SendMessage(LastHosted(host_), WMSG_CHAR, 'y', 0); });
    PostNextStep(host_);
    EXPECT_EQ(MessageBox(host_, "Delete?", "Attention", MSGBOX_YES_NO), MSGBOX_RESULT_YES);
}

} // namespace
} // namespace dialogs_test
