// The modal-dialog launcher with the window's state, and the procedure tail
// of dialogs and modeless windows.
#include "app/common/modal_dialog.h"

#include <string>

#include "app/common/window_state.h"
#include "app/common/window_tail.h"
#include "tests/app_common/blocks_fixture.h"

namespace dialogs_test {
namespace {

struct Seen {
    int erased = 0;
    int forgotten = 0;
};
Seen g_seen;

struct DialogState {
    int created = 0;     // the state was there at WMSG_CREATE
    LPARAM param = 0;    // the init message's lParam
    RECT rc{};           // the window's rectangle when it started
    std::string caption; // its caption
};

void Erase(HWND, HDC, const RECT*) {
    ++g_seen.erased;
}
void Forget(HWND) {
    ++g_seen.forgotten;
}

constexpr window_tail kTail{window_kind::modal_dialog, Erase, Forget, true};

LRESULT Proc(HWND dialog, int message, WPARAM wParam, LPARAM lParam) {
    DialogState* s = window_state<DialogState>(dialog);
    if (RunStep(dialog, message)) return 0;
    switch (message) {
        case WMSG_CREATE:
            if (s) ++s->created;
            break;
        case WMSG_INIT_DIALOG:
            s->param = lParam;
            GetWindowRect(dialog, &s->rc);
            s->caption = GetWindowCaption(dialog) ? GetWindowCaption(dialog) : "";
            PostNextStep(dialog);
            return 0;
        default:
            break;
    }
    return window_tail_proc(kTail, dialog, message, wParam, lParam);
}

constexpr modal_dialog kDialog{kBlocksSection, "win_blocktest", Proc};

class ModalDialogTest : public BlocksTest {
  protected:
    void SetUp() override {
        BlocksTest::SetUp();
        g_seen = Seen{};
    }
};

TEST_F(ModalDialogTest, RunsCentredWithItsStateUntilItsCloseCode) {
    DialogState state;
    HWND seen = HWND_INVALID;
    Steps().push_back([&] {
        seen = GetActiveWindow();
        SendMessage(seen, WMSG_ERASE_BACKGROUND, 0, 0);
        // A close with a code (the desktop's close-all) ends the dialog with it.
        SendMessage(seen, WMSG_CLOSE, 0, CLOSE_ALL_CODE);
    });
    const int result = run_modal_dialog(kDialog, host_, state, MainDisplayIndex, 123);
    EXPECT_EQ(result, CLOSE_ALL_CODE);
    EXPECT_EQ(state.created, 1);
    EXPECT_EQ(state.param, 123);
    EXPECT_EQ(state.caption, "Blocks");
    // 600 x 460, centred on the 1024 x 768 screen.
    EXPECT_EQ(state.rc.left, 212);
    EXPECT_EQ(state.rc.top, 154);
    EXPECT_EQ(state.rc.right - state.rc.left, 600);
    EXPECT_EQ(state.rc.bottom - state.rc.top, 460);
    EXPECT_EQ(g_seen.erased, 1);
    // Forgotten at the close and at the destruction.
    EXPECT_EQ(g_seen.forgotten, 2);
    EXPECT_NE(seen, HWND_INVALID);
}

TEST_F(ModalDialogTest, AWindowWithoutItsKeyIsEmptyAtTheOrigin) {
    const DialogTemplate t =
        centred_dialog_template(nullptr, MainDisplayIndex, kModalDialogStyle, kModalDialogExStyle);
    EXPECT_EQ(t.w, 0);
    EXPECT_EQ(t.x, 0);
    EXPECT_STREQ(t.caption, "");
    EXPECT_EQ(t.dwStyle, kModalDialogStyle);
}

// A modeless window: its state made at the creation and freed at the
// destruction; its close destroys it.
struct WindowState {
    int value = 0;
};
WindowState* g_freed = nullptr;

LRESULT ModelessProc(HWND window, int message, WPARAM wParam, LPARAM lParam) {
    static constexpr window_tail kModeless{window_kind::main_window, Erase, Forget};
    switch (message) {
        case WMSG_CREATE:
            new_window_state<WindowState>(window);
            break;
        case WMSG_DESTROY:
            g_freed = window_state<WindowState>(window);
            delete_window_state<WindowState>(window);
            break;
        default:
            break;
    }
    return window_tail_proc(kModeless, window, message, wParam, lParam);
}

TEST_F(ModalDialogTest, AModelessWindowIsDestroyedByItsClose) {
    MainWindowCreateInfo info{};
    info.dwStyle = WSTYLE_VISIBLE;
    info.spCaption = "";
    info.MainWindowProc = ModelessProc;
    info.hHosting = host_;
    info.lx = 100;
    info.ty = 100;
    info.rx = 300;
    info.by = 200;
    const HWND window = CreateMainWindow(&info);
    ASSERT_NE(window, HWND_INVALID);
    WindowState* state = window_state<WindowState>(window);
    ASSERT_NE(state, nullptr);
    SendMessage(window, WMSG_ERASE_BACKGROUND, 0, 0);
    EXPECT_EQ(g_seen.erased, 1);
    SendMessage(window, WMSG_CLOSE, 0, 0);
    Pump();
    // Destroyed: its state freed at the destruction, the window forgotten.
    EXPECT_EQ(g_freed, state);
    EXPECT_EQ(g_seen.forgotten, 2);
}

} // namespace
} // namespace dialogs_test
