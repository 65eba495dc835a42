// Modal dialogs and their loops, modeless windows from templates, EndDialog,
// the dialog default procedure's keys and the child calls.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "gui/engine/screen_updates.h"
#include "gui/kernel/desktop.h"
#include "gui/kernel/message_queue.h"
#include "host/host_window.h"
#include "ov/ctrl/button.h"
#include "ov/ctrl/edit.h"
#include "ov/ctrl/listbox.h"
#include "ov/ctrl/static.h"
#include "ov/cursor.h"
#include "support/dialogs_fixture.h"
#include "support/screen_fixture.h"

namespace dialogs_test {
namespace {

constexpr int kKeyEsc = 1;
constexpr int kKeyUp = 103;
constexpr int kKeyLeft = 105;
constexpr int kKeyRight = 106;
constexpr int kKeyDown = 108;
constexpr DWORD kPush = 0x08000000u | WSTYLE_TABSTOP | BUTTON_TYPE_PUSH;

std::vector<HWND>& Opened() {
    static std::vector<HWND> opened;
    return opened;
}

// A dialog that runs the script and leaves everything else to the default.
LRESULT ScriptedProc(HWND d, int m, WPARAM w, LPARAM l) {
    if (m == WMSG_INIT_DIALOG) {
        Opened().push_back(d);
        PostNextStep(d);
    }
    if (RunStep(d, m)) return 0;
    return DialogDefaultProc(d, m, w, l);
}

// A dialog that ends with the close code it is given, as menu frames do.
LRESULT FrameProc(HWND d, int m, WPARAM w, LPARAM l) {
    if (m == WMSG_CLOSE) {
        EndDialog(d, static_cast<int>(l));
        return 0;
    }
    return ScriptedProc(d, m, w, l);
}

DialogTemplate Template(const ControlTemplate* controls, int count, int x = 200, int y = 150) {
    DialogTemplate t{};
    t.dwStyle = WSTYLE_VISIBLE | WSTYLE_CAPTION | WSTYLE_BORDER;
    t.x = x;
    t.y = y;
    t.w = 400;
    t.h = 260;
    t.caption = "Dialog";
    t.controlnr = count;
    t.controls = controls;
    return t;
}

int ChildCount(HWND window) {
    int n = 0;
    for (HWND c = GetNextChild(window, 0); c && c != HWND_INVALID; c = GetNextChild(window, c))
        ++n;
    return n;
}

class DialogBoxTest : public DialogsTest {
  protected:
    void SetUp() override {
        DialogsTest::SetUp();
        Opened().clear();
    }
};

// A page's controls, a drop-down list of the desktop's z-order among them,
// are made, moved, painted and destroyed on the page's own thread: not one of
// them waits for the desktop thread.
TEST_F(DialogBoxTest, APagesControlsNeedNoRoundTripToTheDesktop) {
    const HWND page = MakeHost(RECT{100, 100, 700, 600}, host_);
    ASSERT_NE(page, HWND_INVALID);
    Pump();
    struct Case {
        const char* cls;
        DWORD style;
        DWORD exStyle;
        bool caret = false; // the last one made has the caret the desktop blinks
    } const cases[] = {
        {STATIC_CLASS_NAME, WSTYLE_VISIBLE, 0},
        {BUTTON_CLASS_NAME, WSTYLE_VISIBLE | kPush, 0},
        {LISTBOX_CLASS_NAME, WSTYLE_VISIBLE | WSTYLE_VSCROLL, 0},
        {LISTBOX_CLASS_NAME, WSTYLE_VSCROLL, WEXSTYLE_LAYERED},
        {EDIT_CLASS_NAME, WSTYLE_VISIBLE, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.cls) + " " + std::to_string(c.exStyle));
        const uint64_t before = DesktopRoundTrips();
        std::vector<HWND> made;
        for (int i = 0; i < 10; ++i)
            made.push_back(CreateWindowEx(c.cls, "text", c.style, c.exStyle, 100 + i, 10,
                                          10 + 40 * i, 160, 28, page, 0));
        for (int i = 0; i < 10; ++i) {
            ASSERT_NE(made[size_t(i)], HWND_INVALID);
            EXPECT_TRUE(MoveWindow(made[size_t(i)], 300, 10 + 40 * i, 180, 28, TRUE));
        }
        // The page's own messages only: settling the desktop is a round trip
        // of the test's.
        MessageRecord msg;
        int paints = 0;
        while (PeekMessage(&msg, page, 0, 0, 1)) {
            paints += msg.message == WMSG_PAINT;
            DispatchMessage(&msg);
        }
        EXPECT_GT(paints, 0);
        EXPECT_EQ(DesktopRoundTrips(), before) << "making, moving and painting";
        if (c.caret) EXPECT_EQ(CaretWindowNow(), made.back());
        for (const HWND h : made)
            EXPECT_TRUE(DestroyWindow(h));
        EXPECT_EQ(DesktopRoundTrips(), before) << "destroying";
        if (c.caret) EXPECT_EQ(CaretWindowNow(), HWND_NULL);
    }
    EXPECT_EQ(GetNextChild(page, 0), HWND_NULL);
}

TEST_F(DialogBoxTest, ANullControlArrayWithControlsFailsAtOnce) {
    DialogTemplate t = Template(nullptr, 2);
    EXPECT_EQ(DialogBoxIndirectParam(&t, host_, ScriptedProc, 0), -1);
    EXPECT_EQ(CreateMainWindowIndirectParam(&t, host_, nullptr, 0), HWND_INVALID);
    EXPECT_TRUE(Opened().empty());
    EXPECT_EQ(GetFirstHosted(host_), HWND_NULL);
}

TEST_F(DialogBoxTest, ANullClassEndsAModalArrayButFailsAModelessOne) {
    const ControlTemplate controls[] = {
        {"button", kPush, 10, 10, 80, 26, 1, "One", 0, 0},
        {nullptr, kPush, 10, 50, 80, 26, 2, "Two", 0, 0},
    };
    DialogTemplate t = Template(controls, 2);
    int children = -1;
    Steps().push_back([&] {
        children = ChildCount(Opened().back());
        EndDialog(Opened().back(), 5);
    });
    EXPECT_EQ(DialogBoxIndirectParam(&t, host_, ScriptedProc, 0), 5);
    EXPECT_EQ(children, 1);
    EXPECT_EQ(CreateMainWindowIndirectParam(&t, host_, nullptr, 0), HWND_INVALID);
}

TEST_F(DialogBoxTest, TheLoopEndsByEndDialogByItsHostOrByQuit) {
    enum class End { kEndDialog, kHostDestroyed, kQuit };
    struct Case {
        End end;
        int result;
        bool windowStays;
    } const cases[] = {
        {End::kEndDialog, 42, false},
        {End::kHostDestroyed, 2, false},
        {End::kQuit, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.end));
        Opened().clear();
        // Each case gets a host of its own hosted by the fixture's window.
        const HWND host = MakeHost(RECT{100, 100, 700, 500}, host_);
        ASSERT_NE(host, HWND_INVALID);
        DWORD hostExStyleDuring = 0;
        BOOL hostEnabledDuring = 1;
        Steps().push_back([&] {
            hostExStyleDuring = GetWindowExStyle(host);
            hostEnabledDuring = IsWindowEnabled(host);
            switch (c.end) {
                case End::kEndDialog:
                    EndDialog(Opened().back(), 42);
                    break;
                case End::kHostDestroyed:
                    if (DestroyMainWindow(host)) MainWindowThreadCleanup(host);
                    break;
                case End::kQuit:
                    PostQuitMessage(host);
                    break;
            }
        });
        const ControlTemplate none[] = {{"button", kPush, 10, 10, 80, 26, 2, "Cancel", 0, 0}};
        DialogTemplate t = Template(none, 1);
        EXPECT_EQ(DialogBoxIndirectParam(&t, host, ScriptedProc, 0), c.result);
        EXPECT_FALSE(hostEnabledDuring);
        EXPECT_TRUE(hostExStyleDuring & WEXSTYLE_DLG_DISABLED);
        ASSERT_EQ(Opened().size(), 1u);
        // A record that went is freed by the loop: only the one that stays is looked at.
        if (c.windowStays) {
            EXPECT_TRUE(IsMainWindow(Opened().back()));
        }
        if (c.end != End::kHostDestroyed && !c.windowStays) {
            EXPECT_EQ(GetFirstHosted(host), HWND_NULL);
        }
        if (c.end == End::kEndDialog) {
            EXPECT_TRUE(IsWindowEnabled(host));
            EXPECT_FALSE(GetWindowExStyle(host) & WEXSTYLE_DLG_DISABLED);
        }
        if (c.windowStays) {
            // Its loop is gone: EndDialog no longer applies, destroying does.
            EXPECT_EQ(EndDialog(Opened().back(), 1), 0);
            DestroyMainWindowIndirect(Opened().back());
        }
        if (c.end != End::kHostDestroyed && DestroyMainWindow(host)) MainWindowThreadCleanup(host);
        Pump();
    }
}

// What every handle check answers of a handle that names no window.
void ExpectNamesNoWindow(HWND h) {
    EXPECT_FALSE(IsWindow(h));
    EXPECT_FALSE(IsMainWindow(h));
    EXPECT_FALSE(IsControl(h));
    EXPECT_EQ(IsDialog(h), -1);
    EXPECT_FALSE(IsWindowVisible(h));
    EXPECT_FALSE(IsWindowEnabled(h));
    EXPECT_EQ(GetWindowStyle(h), 0u);
    EXPECT_EQ(GetDlgCtrlID(h), -1);
    EXPECT_EQ(GetParent(h), HWND_INVALID);
    EXPECT_EQ(GetMainWindowHandle(h), HWND_INVALID);
    EXPECT_EQ(GetHosting(h), HWND_INVALID);
    EXPECT_EQ(SendMessage(h, WMSG_USER, 0, 0), -1);
    EXPECT_EQ(PostMessage(h, WMSG_USER, 0, 0), -1);
}

// A closed dialog's handle, and its controls', may still be asked about: the
// checks find no window there, without reading freed memory, and windows
// made after it, dialogs and controls alike, never take one of those handles.
TEST_F(DialogBoxTest, AClosedDialogsHandlesNameNoWindowThenOrLater) {
    const ControlTemplate controls[] = {{"button", kPush, 10, 10, 80, 26, 2, "Cancel", 0, 0},
                                        {"sledit", WSTYLE_TABSTOP, 10, 50, 120, 26, 3, "", 0, 0}};
    std::vector<HWND> gone;
    for (int round = 0; round < 8; ++round) {
        SCOPED_TRACE(round);
        Steps().push_back([&] {
            const HWND d = Opened().back();
            // Every handle asked about before made another window: none is an old one.
            for (HWND h : {d, GetDlgItem(d, 2), GetDlgItem(d, 3)}) {
                EXPECT_TRUE(IsWindow(h));
                EXPECT_EQ(std::count(gone.begin(), gone.end(), h), 0);
            }
            gone.push_back(GetDlgItem(d, 2));
            gone.push_back(GetDlgItem(d, 3));
            EndDialog(d, 7);
        });
        DialogTemplate t = Template(controls, 2);
        ASSERT_EQ(DialogBoxIndirectParam(&t, host_, ScriptedProc, 0), 7);
        gone.push_back(Opened().back());
        for (HWND h : gone) {
            SCOPED_TRACE(h);
            ExpectNamesNoWindow(h);
        }
        // A main window and a control made right after are new handles too.
        const HWND next = MakeHost(RECT{100, 100, 500, 400}, host_);
        const HWND control =
            CreateWindowEx("button", "B", WSTYLE_VISIBLE, 0, 5, 10, 10, 60, 26, next, 0);
        ASSERT_TRUE(IsMainWindow(next));
        ASSERT_TRUE(IsControl(control));
        EXPECT_EQ(std::count(gone.begin(), gone.end(), next), 0);
        EXPECT_EQ(std::count(gone.begin(), gone.end(), control), 0);
        ASSERT_TRUE(DestroyWindow(control));
        ASSERT_TRUE(DestroyMainWindow(next));
        MainWindowThreadCleanup(next);
        gone.push_back(control);
        gone.push_back(next);
        ExpectNamesNoWindow(control);
        ExpectNamesNoWindow(next);
    }
}

TEST_F(DialogBoxTest, CloseAllUnwindsThreeNestedLevelsWithTheirCloseCode) {
    std::vector<int> results;
    const ControlTemplate none[] = {{"static", 0x08000000u, 10, 10, 80, 20, 0, "", 0, 0}};
    DialogTemplate t = Template(none, 1);
    // Level 1 opens level 2, which opens level 3, which asks the desktop to close all.
    Steps().push_back([&] {
        Steps().push_back([&] {
            Steps().push_back([&] { SendMessage(__ov_hwnd_desktop, WMSG_CLOSE_ALL, 0, 0); });
            DialogTemplate t3 = Template(none, 1, 260, 210);
            results.push_back(DialogBoxIndirectParam(&t3, Opened().back(), FrameProc, 0));
        });
        DialogTemplate t2 = Template(none, 1, 230, 180);
        results.push_back(DialogBoxIndirectParam(&t2, Opened().back(), FrameProc, 0));
    });
    results.push_back(DialogBoxIndirectParam(&t, host_, FrameProc, 0));
    EXPECT_EQ(results, (std::vector<int>{10, 10, 10}));
    ASSERT_EQ(Opened().size(), 3u);
    EXPECT_EQ(GetFirstHosted(host_), HWND_NULL);
    EXPECT_TRUE(IsWindowEnabled(host_));
}

TEST_F(DialogBoxTest, OnlyTheLeadingInputOfTheHostIsDropped) {
    struct Case {
        bool noticeFirst; // a posted notice stands in front of the input
        bool keysKept;
    } const cases[] = {{false, false}, {true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.noticeFirst);
        static HWND host;
        static int kept;
        host = MakeHost(RECT{100, 100, 700, 500}, host_);
        kept = -1;
        if (c.noticeFirst) PostMessage(host, WMSG_USER + 1, 0, 0);
        PostMessage(host, WMSG_KEY_DOWN, 30, 0);
        PostMessage(host, WMSG_CHAR, 'a', 0);
        PostMessage(host, WMSG_COMMAND, 5, 0);
        // What is left in the host's ring once the dialog is up (the notice taken first).
        const auto proc = [](HWND d, int m, WPARAM w, LPARAM l) -> LRESULT {
            if (m == WMSG_INIT_DIALOG) {
                MessageRecord msg;
                PeekPostMessage(&msg, host, WMSG_USER + 1, WMSG_USER + 1, 1);
                kept = PeekPostMessage(&msg, host, WMSG_KEY_DOWN, WMSG_KEY_DOWN, 1);
                PeekPostMessage(&msg, host, WMSG_CHAR, WMSG_CHAR, 1);
                PeekPostMessage(&msg, host, WMSG_COMMAND, WMSG_COMMAND, 1);
            }
            return ScriptedProc(d, m, w, l);
        };
        Steps().push_back([&] { EndDialog(Opened().back(), 1); });
        DialogTemplate t = Template(nullptr, 0);
        EXPECT_EQ(DialogBoxIndirectParam(&t, host, proc, 0), 1);
        EXPECT_EQ(kept, c.keysKept ? 1 : 0);
        if (DestroyMainWindow(host)) MainWindowThreadCleanup(host);
        Pump();
    }
}

// A dialog hosted by a page while the page's frame had the keys (a box that
// refuses the frame's entry) gives them back to the frame; had any other
// window them, they go to the host.
TEST_F(DialogBoxTest, AnEndedDialogGivesTheKeysBackToTheWindowThatHadThem) {
    enum class Before { kFrame, kPage, kOther };
    struct Case {
        Before before; // the window active when the dialog opened
        bool frameAfter;
    } const cases[] = {{Before::kFrame, true}, {Before::kPage, false}, {Before::kOther, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.before));
        Opened().clear();
        const HWND frame = MakeHost(RECT{100, 100, 900, 700}, host_);
        const HWND page = MakeHost(RECT{300, 140, 880, 680}, frame);
        const HWND other = MakeHost(RECT{60, 60, 200, 200}, host_);
        ASSERT_NE(page, HWND_INVALID);
        ASSERT_NE(other, HWND_INVALID);
        const HWND active = c.before == Before::kFrame  ? frame
                            : c.before == Before::kPage ? page
                                                        : other;
        SetActiveWindow(active);
        ASSERT_EQ(GetActiveWindow(), active);
        Steps().push_back([&] { EndDialog(Opened().back(), 1); });
        DialogTemplate t = Template(nullptr, 0);
        EXPECT_EQ(DialogBoxIndirectParam(&t, page, ScriptedProc, 0), 1);
        EXPECT_EQ(GetActiveWindow(), c.frameAfter ? frame : page);
        for (HWND w : {other, frame})
            if (DestroyMainWindow(w)) MainWindowThreadCleanup(w);
        Pump();
    }
}

TEST_F(DialogBoxTest, EndDialogRefusesWhatNoLoopRuns) {
    DialogTemplate t = Template(nullptr, 0);
    const HWND modeless = CreateMainWindowIndirectParam(&t, host_, ScriptedProc, 0);
    ASSERT_NE(modeless, HWND_INVALID);
    EXPECT_EQ(EndDialog(modeless, 1), 0);
    EXPECT_TRUE(IsMainWindow(modeless));
    EXPECT_EQ(EndDialog(HWND_NULL, 1), 0);
    EXPECT_EQ(EndDialog(HWND_INVALID, 1), 0);
    EXPECT_EQ(EndDialog(__ov_hwnd_desktop, 1), 0);
    EXPECT_EQ(DestroyMainWindowIndirect(modeless), 1);
}

TEST_F(DialogBoxTest, AModelessDialogGoesWithItsHost) {
    const HWND host = MakeHost(RECT{100, 100, 700, 500}, host_);
    DialogTemplate t = Template(nullptr, 0);
    const HWND modeless = CreateMainWindowIndirectParam(&t, host, DialogDefaultProc, 0);
    ASSERT_NE(modeless, HWND_INVALID);
    EXPECT_EQ(GetFirstHosted(host), modeless);
    // The leak check of the sanitizer build sees a record left behind.
    ASSERT_TRUE(DestroyMainWindow(host));
    MainWindowThreadCleanup(host);
}

// A page of sixty controls reaches the window in at most two presents: its
// paints are shown together when the round of them ends, not each time a
// thread waits between them (the tick is off, so no other present comes).
TEST_F(DialogBoxTest, APageOfSixtyControlsReachesTheScreenInAtMostTwoPresents) {
    const int savedTick = SetScreenUpdateTick(0);
    ShowCursor(FALSE); // the window shows it over the screen; compared below
    FlushScreenUpdates();
    std::vector<ControlTemplate> controls;
    std::vector<std::string> captions;
    captions.reserve(60);
    for (int i = 0; i < 60; ++i) {
        captions.push_back("Channel " + std::to_string(i + 1));
        const int x = 10 + (i % 4) * 150, y = 10 + (i / 4) * 30;
        const char* cls = i % 3 == 0 ? "button" : i % 3 == 1 ? "static" : "sledit";
        const DWORD style = i % 3 == 0 ? kPush : 0x08000000u;
        controls.push_back({cls, style, x, y, 140, 26, 100 + i, captions.back().c_str(), 0, 0});
    }
    DialogTemplate t = Template(controls.data(), 60, 100, 60);
    t.w = 640;
    t.h = 520;
    const uint64_t before = ov_host::GetPresentStats().count;
    const HWND page = CreateMainWindowIndirectParam(&t, host_, DialogDefaultProc, 0);
    ASSERT_NE(page, HWND_INVALID);
    Pump();
    const uint64_t presents = ov_host::GetPresentStats().count - before;
    EXPECT_GE(presents, 1u);
    EXPECT_LE(presents, 2u);
    // And what was presented is the page as drawn.
    RECT rc;
    GetWindowRect(page, &rc);
    const int w = rc.right - rc.left, h = rc.bottom - rc.top;
    std::vector<uint32_t> shown(size_t(w) * h);
    ASSERT_TRUE(ov_host::ReadWindowPixels({rc.left, rc.top, w, h}, shown.data()));
    EXPECT_EQ(ov_host::GetPresentStats().count - before, presents) << "nothing was left over";
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            ASSERT_EQ(shown[size_t(y) * w + x],
                      ov_test::FramePixel(rc.left + x, rc.top + y) & 0xFFFFFF)
                << x << "," << y;
    EXPECT_EQ(DestroyMainWindowIndirect(page), 1);
    ShowCursor(TRUE);
    SetScreenUpdateTick(savedTick);
}

// Keys in a modeless dialog whose procedure is the dialog default.
class DialogKeysTest : public DialogBoxTest {
  protected:
    void Build(bool withCancel) {
        std::vector<ControlTemplate> c = {
            {"button", kPush, 10, 10, 80, 26, 11, "A", 0, 0},
            {"static", 0x08000000u, 10, 40, 80, 20, 12, "label", 0, 0},
            {"button", kPush | WSTYLE_DISABLED, 10, 70, 80, 26, 13, "off", 0, 0},
            {"button", kPush & ~WSTYLE_VISIBLE, 10, 100, 80, 26, 14, "hidden", 0, 0},
            {"button", kPush, 10, 130, 80, 26, 15, "B", 0, 0},
        };
        if (withCancel) c.push_back({"button", kPush, 10, 160, 80, 26, 2, "Cancel", 0, 0});
        controls_ = c;
        DialogTemplate t = Template(controls_.data(), static_cast<int>(controls_.size()));
        dialog_ = CreateMainWindowIndirectParam(&t, host_, DialogDefaultProc, 0);
        ASSERT_NE(dialog_, HWND_INVALID);
    }
    void TearDown() override {
        if (IsMainWindow(dialog_)) DestroyMainWindowIndirect(dialog_);
        DialogBoxTest::TearDown();
    }
    void Key(int key) { SendMessage(dialog_, WMSG_KEY_DOWN, static_cast<WPARAM>(key), 0); }
    HWND Item(int id) { return GetDlgItem(dialog_, id); }

    std::vector<ControlTemplate> controls_;
    HWND dialog_ = HWND_INVALID;
};

TEST_F(DialogKeysTest, ArrowsSkipStaticsDisabledAndHiddenControlsAndWrap) {
    Build(true);
    struct Case {
        int from, key, to;
    } const cases[] = {
        {11, kKeyDown, 15}, {15, kKeyRight, 2}, {2, kKeyDown, 11}, // wraps forwards
        {11, kKeyUp, 2},    {2, kKeyLeft, 15},  {15, kKeyUp, 11},
        {11, 178, 15},      {15, 179, 11},    // the remote's step keys
        {12, kKeyDown, 12}, {12, kKeyUp, 12}, // a focused static keeps the arrows
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " " << c.key);
        SetFocusChild(Item(c.from));
        Key(c.key);
        EXPECT_EQ(GetFocusChild(dialog_), Item(c.to));
    }
}

TEST_F(DialogKeysTest, AControlThatTakesKeysKeepsThem) {
    Build(true);
    for (DWORD code : {DLG_CODE_WANT_ARROWS, DLG_CODE_WANT_ALL_KEYS}) {
        static DWORD answer;
        answer = code;
        const HWND a = Item(11);
        const WNDPROC old = SetWindowCallbackProc(a, [](HWND w, int m, WPARAM wp, LPARAM lp) {
            if (m == WMSG_GET_DLG_CODE) return static_cast<LRESULT>(answer);
            return ButtonCtrlProc(w, m, wp, lp);
        });
        SetFocusChild(a);
        Key(kKeyDown);
        Key(kKeyEsc);
        EXPECT_EQ(GetFocusChild(dialog_), a);
        EXPECT_TRUE(IsMainWindow(dialog_));
        SetWindowCallbackProc(a, old);
    }
}

TEST_F(DialogBoxTest, EscEndsThroughCancelOrAsksTheProcedureToClose) {
    struct Case {
        bool cancel;
        int result;
    } const cases[] = {{true, 2}, {false, 77}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cancel);
        static bool closeSeen;
        closeSeen = false;
        Opened().clear();
        Steps().push_back([] { SendMessage(Opened().back(), WMSG_KEY_DOWN, kKeyEsc, 0); });
        // Without Cancel the close request reaches the procedure, which ends it.
        Steps().push_back([] {
            if (IsMainWindow(Opened().back())) EndDialog(Opened().back(), 77);
        });
        const ControlTemplate cancel[] = {{"button", kPush, 10, 10, 80, 26, 2, "Cancel", 0, 0}};
        const ControlTemplate other[] = {{"button", kPush, 10, 10, 80, 26, 9, "Other", 0, 0}};
        DialogTemplate t = Template(c.cancel ? cancel : other, 1);
        SetMsgBoxState(1);
        EXPECT_EQ(DialogBoxIndirectParam(
                      &t, host_,
                      [](HWND d, int m, WPARAM w, LPARAM l) -> LRESULT {
                          if (m == WMSG_CLOSE) closeSeen = true;
                          return ScriptedProc(d, m, w, l);
                      },
                      0),
                  c.result);
        EXPECT_EQ(closeSeen, !c.cancel);
        EXPECT_EQ(GetMsgBoxState(), 0);
        Steps().clear();
    }
}

TEST_F(DialogBoxTest, NumbersTextsAndChecksOfChildren) {
    const ControlTemplate controls[] = {
        {"static", 0x08000000u, 10, 10, 200, 20, 21, "", 0, 0},
        {"button", 0x08000000u | BUTTON_TYPE_AUTO_CHECKBOX, 10, 40, 200, 20, 22, "Check", 0, 0},
    };
    DialogTemplate t = Template(controls, 2);
    const HWND d = CreateMainWindowIndirectParam(&t, host_, DialogDefaultProc, 0);
    ASSERT_NE(d, HWND_INVALID);
    struct Case {
        const char* text;
        BOOL isUnsigned;
        long value;
        BOOL ok;
    } const cases[] = {
        {"-42", 0, -42, 1}, {"0x1F", 0, 31, 1},
        {"017", 1, 15, 1},  {"-1", 1, static_cast<long>(~0ul), 1},
        {"abc", 0, 0, 0},   {"", 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_TRUE(SetDlgItemText(d, 21, c.text));
        BOOL ok = -1;
        EXPECT_EQ(GetDlgItemInt(d, 21, &ok, c.isUnsigned), c.value);
        EXPECT_EQ(ok, c.ok);
    }
    EXPECT_TRUE(SetDlgItemInt(d, 21, -7, 1));
    int length = 0;
    char* text = GetDlgItemText2(d, 21, &length);
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text, "-7");
    EXPECT_EQ(length, 2);
    free(text);
    EXPECT_EQ(GetDlgItemText2(d, 99, &length), nullptr);
    EXPECT_EQ(length, -1);
    EXPECT_EQ(SendDlgItemMessage(d, 99, WMSG_GET_TEXT_LENGTH, 0, 0), -1);

    CheckDlgButton(d, 22, 5); // a two-state box folds any state to 1
    EXPECT_EQ(IsDlgButtonChecked(d, 22), 1);
    CheckDlgButton(d, 22, 0);
    EXPECT_EQ(IsDlgButtonChecked(d, 22), 0);
    EXPECT_EQ(IsDlgButtonChecked(d, 99), -1);
    DestroyMainWindowIndirect(d);
}

// Ends with the id of the button pressed.
LRESULT EndsByButtonProc(HWND d, int m, WPARAM w, LPARAM l) {
    if (m == WMSG_COMMAND) {
        EndDialog(d, static_cast<int>(w & 0xFFFF));
        return 0;
    }
    return ScriptedProc(d, m, w, l);
}

// A dialog without an owner is a main window without a host; keys and the
// mouse end it like any other.
TEST_F(DialogBoxTest, ADialogWithoutAnOwnerAnswersKeysAndTheMouse) {
    const ControlTemplate buttons[] = {{"button", kPush, 10, 10, 80, 26, 1, "OK", 0, 0},
                                       {"button", kPush, 100, 10, 80, 26, 2, "Cancel", 0, 0}};
    // A click in the middle of a button of the open dialog.
    auto click = [](int id) {
        return [id](HWND d) {
            RECT rc{};
            GetWindowRect(GetDlgItem(d, id), &rc);
            int x = (rc.left + rc.right) / 2, y = (rc.top + rc.bottom) / 2;
            ClientToScreen(d, &x, &y);
            PushClick(x, y);
        };
    };
    struct Case {
        const char* what;
        std::function<void(HWND)> act;
        int result;
    } const cases[] = {
        {"Esc", [](HWND) { PushKey(SDL_SCANCODE_ESCAPE); }, 2},
        {"a click on OK", click(1), 1},
        {"a click on Cancel", click(2), 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Opened().clear();
        Steps().push_back([&c] { c.act(Opened().back()); });
        DialogTemplate t = Template(buttons, 2);
        EXPECT_EQ(DialogBoxIndirectParam(&t, HWND_NULL, EndsByButtonProc, 0), c.result);
        EXPECT_EQ(Opened().size(), 1u);
        Steps().clear();
    }
    // The invalid handle is still refused.
    DialogTemplate t = Template(buttons, 2);
    EXPECT_EQ(DialogBoxIndirectParam(&t, HWND_INVALID, ScriptedProc, 0), -1);
}

} // namespace
} // namespace dialogs_test
