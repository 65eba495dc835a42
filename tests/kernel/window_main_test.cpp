// Main windows: creation, hosting, queries, destruction and window threads.
#include <pthread.h>
#include <semaphore.h>

#include <atomic>
#include <cstring>
#include <vector>

#include "gui/kernel/display_state.h"
#include "ov/fixstr.h"
#include "window_fixture.h"

namespace wm_test {
namespace {

using MainWindowTest = WindowTest;

TEST_F(MainWindowTest, CreatedWindowIsListedActiveAndBoundToThisThread) {
    const HWND w = Make({10, 20, 110, 220});
    ASSERT_NE(w, HWND_INVALID);
    EXPECT_TRUE(IsWindow(w));
    EXPECT_TRUE(IsMainWindow(w));
    EXPECT_FALSE(IsControl(w));
    EXPECT_EQ(GetMainWindowHandle(w), w);
    EXPECT_EQ(GetParent(w), HWND_NULL);
    // No host was given and the thread has no earlier window, so the desktop becomes the host.
    EXPECT_EQ(GetHosting(w), __ov_hwnd_desktop);
    EXPECT_EQ(GetMainWinThread(w), static_cast<uint64_t>(pthread_self()));
    EXPECT_EQ(WindowFromHandle(w)->window.left, 10);
    EXPECT_EQ(WindowFromHandle(w)->window.bottom, 220);
    EXPECT_EQ(ListWindows(MainZOrder), std::vector<HWND>{w});
    EXPECT_EQ(ActiveWindow(), w);
    EXPECT_STREQ(WindowFromHandle(w)->caption, "window");

    // Creation messages in order, on this thread.
    auto seen = Log::Get().Take();
    std::vector<int> order;
    // Other messages are left out, so the list fixes only the relative order of these four. Unlike
    // a control, a main window gets its size messages before WMSG_CREATE.
    for (const Seen& s : seen)
        if (s.window == w && (s.message == WMSG_NC_CREATE || s.message == WMSG_SIZE_CHANGING ||
                              s.message == WMSG_CHANGE_SIZE || s.message == WMSG_CREATE))
            order.push_back(s.message);
    EXPECT_EQ(order, (std::vector<int>{WMSG_NC_CREATE, WMSG_SIZE_CHANGING, WMSG_CHANGE_SIZE,
                                       WMSG_CREATE}));
    EXPECT_EQ(Count(seen, w, WMSG_NC_PAINT), 1);
    // The frame was painted during creation, but activation and showing are reported through the
    // queue. The Take above emptied the log, so the counts below cover only what this pump
    // delivers.
    Pump();
    seen = Log::Get().Take();
    ASSERT_EQ(Count(seen, w, WMSG_ACTIVE), 1);
    EXPECT_EQ(Only(seen, w, WMSG_ACTIVE)[0].wParam, 1u);
    EXPECT_EQ(Count(seen, w, WMSG_SHOW_WINDOW), 1);
}

TEST_F(MainWindowTest, SecondWindowOfAThreadIsHostedByTheFirstAndSharesItsQueue) {
    const HWND first = Make({0, 0, 100, 100});
    const HWND second = Make({50, 50, 150, 150});
    const HWND third = Make({60, 60, 160, 160});
    // Make passes 0 as the host, and the thread's first window steps in. The third window is
    // hosted by the first as well, not by the second.
    EXPECT_EQ(GetHosting(second), first);
    EXPECT_EQ(GetFirstHosted(first), second);
    EXPECT_EQ(GetNextHosted(first, HWND_NULL), GetFirstHosted(first));
    EXPECT_EQ(GetNextHosted(first, second), third);
    EXPECT_EQ(GetNextHosted(first, third), HWND_NULL);
    // The third window is not hosted by the second, so this is an error (HWND_INVALID) and not the
    // end of a list (HWND_NULL).
    EXPECT_EQ(GetNextHosted(second, third), HWND_INVALID);
    EXPECT_EQ(GetWindowQueue(second), GetWindowQueue(first));
}

TEST_F(MainWindowTest, HostingByAControlMeansHostingByItsMainWindow) {
    const HWND host = Make({0, 0, 300, 300});
    WindowClassInfo cls{};
    cls.spClassName = "hostpart";
    cls.WinProc = TestProc;
    ASSERT_TRUE(RegisterWindowClass(&cls));
    const HWND control =
        CreateWindowEx("hostpart", "c", WSTYLE_VISIBLE, 0, 1, 0, 0, 10, 10, host, 0);
    ASSERT_NE(control, HWND_INVALID);
    const HWND hosted = Make({20, 20, 80, 80}, WSTYLE_VISIBLE, 0, control);
    // The control was named as the host, but its main window is recorded instead.
    EXPECT_EQ(GetHosting(hosted), host);
    // Has to come before the class is unregistered, since a living control would keep the class in
    // use.
    Destroy(host); // takes the control and the hosted window with it
    EXPECT_TRUE(UnregisterWindowClass("hostpart"));
}

TEST_F(MainWindowTest, RefusedCreationLeavesNothingAndTheQueueStillWorks) {
    const HWND first = Make({0, 0, 100, 100});
    for (int refused : {WMSG_NC_CREATE, WMSG_CREATE}) {
        SCOPED_TRACE(refused);
        // Tries a refusal at each of the two creation messages. The failed window must vanish from
        // the z-order and from the hosted list of the first.
        Log::Get().Answer(refused, 1);
        EXPECT_EQ(Make({10, 10, 50, 50}), HWND_INVALID);
        Log::Get().Answer(refused, 0);
        EXPECT_EQ(ListWindows(MainZOrder), std::vector<HWND>{first});
        EXPECT_EQ(GetFirstHosted(first), HWND_NULL);
    }
    Pump();
    Log::Get().Take();
    // The refused windows would have shared this thread's queue. The post shows that undoing their
    // creation did not take the queue away from the first window, which still uses it.
    ASSERT_EQ(PostMessage(first, WMSG_USER, 7, 8), 0);
    Pump();
    auto seen = Only(Log::Get().Take(), first, WMSG_USER);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].wParam, 7u);
}

TEST_F(MainWindowTest, RefusedCreationOfAThreadsFirstWindowReleasesItsQueue) {
    Log::Get().Answer(WMSG_CREATE, 1);
    EXPECT_EQ(Make({0, 0, 10, 10}), HWND_INVALID);
    Log::Get().Answer(WMSG_CREATE, 0);
    // No other window of this thread needs the queue, so nothing of it may remain, unlike in the
    // test before, where an earlier window keeps it.
    EXPECT_EQ(GetThreadQueue(pthread_self()), nullptr);
}

TEST_F(MainWindowTest, DestroyingAHostDestroysHostedWindowsAndEndsHostedDialogs) {
    const HWND host = Make({0, 0, 300, 300});
    const HWND hosted = Make({10, 10, 100, 100});
    const HWND dialog = Make({20, 20, 120, 120});
    // Hosted by the second window and not by the first, which makes the hosting a tree of two
    // levels: host over hosted and dialog, hosted over nested.
    const HWND nested = Make({30, 30, 60, 60}, WSTYLE_VISIBLE, 0, hosted);
    ASSERT_EQ(GetHosting(nested), hosted);
    // Answers WMSG_IS_DIALOG itself and hands everything else to TestProc, so the window counts as
    // a dialog while its WMSG_DESTROY still reaches the log.
    WindowFromHandle(dialog)->proc = [](HWND w, int m, WPARAM wp, LPARAM lp) {
        return m == WMSG_IS_DIALOG ? 1 : TestProc(w, m, wp, lp);
    };
    Log::Get().Take();
    Destroy(host);
    auto seen = Log::Get().Take();
    std::vector<HWND> destroyed;
    for (const Seen& s : seen)
        if (s.message == WMSG_DESTROY) destroyed.push_back(s.window);
    // A host gets its message before the windows it hosts, and each branch is finished before the
    // next begins: nested comes before dialog, although it was created later.
    EXPECT_EQ(destroyed, (std::vector<HWND>{host, hosted, nested, dialog}));
    EXPECT_TRUE(ListWindows(MainZOrder).empty());
    EXPECT_EQ(ActiveWindow(), HWND_NULL);
    // All of these windows are already gone, so the list is emptied to keep TearDown from
    // destroying them again.
    windows_.made.clear();
}

TEST_F(MainWindowTest, DestroyRefusalsChangeNothing) {
    const HWND w = Make({0, 0, 10, 10});
    EXPECT_FALSE(DestroyMainWindow(HWND_NULL));
    EXPECT_FALSE(DestroyMainWindow(HWND_INVALID));
    EXPECT_FALSE(DestroyMainWindow(__ov_hwnd_desktop));
    // A nonzero answer to WMSG_DESTROY is a veto. It is taken back right after the attempt, so
    // that TearDown can still destroy the window.
    Log::Get().Answer(WMSG_DESTROY, 1);
    EXPECT_FALSE(DestroyMainWindow(w));
    Log::Get().Answer(WMSG_DESTROY, 0);
    EXPECT_TRUE(IsWindow(w));
    EXPECT_EQ(ListWindows(MainZOrder), std::vector<HWND>{w});
}

TEST_F(MainWindowTest, QueriesRefuseBadHandles) {
    const HWND w = Make({0, 0, 10, 10});
    // The desktop handle is special: it is not a window to IsWindow, yet GetMainWindowHandle
    // accepts it and returns it unchanged.
    EXPECT_FALSE(IsWindow(__ov_hwnd_desktop));
    EXPECT_EQ(GetMainWindowHandle(__ov_hwnd_desktop), __ov_hwnd_desktop);
    EXPECT_EQ(GetMainWindowHandle(HWND_INVALID), HWND_INVALID);
    // A bad handle gives HWND_INVALID, whereas a valid main window answers HWND_NULL because it
    // has no parent.
    EXPECT_EQ(GetParent(HWND_NULL), HWND_INVALID);
    EXPECT_EQ(GetHosting(__ov_hwnd_desktop), HWND_INVALID);
    EXPECT_EQ(GetFirstHosted(HWND_INVALID), HWND_INVALID);
    EXPECT_EQ(GetNextChild(w, HWND_INVALID), HWND_INVALID);
    EXPECT_EQ(GetNextChild(__ov_hwnd_desktop, HWND_NULL), HWND_INVALID);
    // Three results are possible, so the value must not be used as a plain truth value: -1 for a
    // bad handle, 0 for no dialog, nonzero for a dialog.
    EXPECT_EQ(IsDialog(HWND_NULL), -1);
    EXPECT_EQ(IsDialog(w), 0);
    EXPECT_EQ(WaitMainWindowClose(__ov_hwnd_desktop, nullptr), -1);
    EXPECT_EQ(GetMainWinThread(HWND_INVALID), 0u);
    EXPECT_STREQ(GetClassName(w), "MAINWINDOW");
    EXPECT_STREQ(GetClassName(__ov_hwnd_desktop), "ROOTWINDOW");
    EXPECT_EQ(GetClassName(HWND_NULL), nullptr);
}

TEST_F(MainWindowTest, DesignCoordinatesAreScaledForTheAuxiliaryOutput) {
    const DWORD scaleY = WEXSTYLE_SCALE_Y | WEXSTYLE_SCALE_H;
    struct Case {
        int display;
        int videoStandard;
        int top, height;
    } cases[] = {{1, 0, 288, 120}, {1, 1, 240, 100}, {2, 0, 240, 100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.display * 10 + c.videoStandard);
        CurrentDisplayIndex = c.display;
        // Each display has an entry of 32 bytes in the settings, so its index times 32 leads to
        // its own video standard.
        DisplaySettings.bytes[kSettingsDisplayEntry + c.display * 32 + kSettingsVideoStandard] =
            static_cast<uint8_t>(c.videoStandard);
        const HWND w = Make({0, 240, 100, 340}, 0, scaleY);
        // The display and the setting are global and are put back before the ASSERT, which would
        // otherwise leave them changed for later tests.
        CurrentDisplayIndex = MainDisplayIndex;
        DisplaySettings.bytes[kSettingsDisplayEntry + c.display * 32 + kSettingsVideoStandard] = 0;
        ASSERT_NE(w, HWND_INVALID);
        EXPECT_EQ(WindowFromHandle(w)->window.top, c.top);
        EXPECT_EQ(WindowFromHandle(w)->window.bottom - WindowFromHandle(w)->window.top, c.height);
        // The window was created while this display was current, so the display is made current
        // again for the destruction.
        CurrentDisplayIndex = c.display;
        Destroy(w);
        CurrentDisplayIndex = MainDisplayIndex;
    }
}

TEST_F(MainWindowTest, OverPreviewWindowCoversTheScreenHasATwinAndCannotBeDestroyed) {
    // The rectangle asked for is ignored, and creation writes the one it used back into info: 704
    // x 576 there, while the window record holds 1024 x 768.
    MainWindowCreateInfo info = ov_test::MainWindowInfo({5, 6, 10, 10}, TestProc, "live",
                                                        WSTYLE_VISIBLE, WEXSTYLE_OVER_PREVIEW);
    // Created directly and not through Make, since the fixture's list would try to destroy it in
    // the ordinary way, which this kind of window refuses.
    const HWND live = CreateMainWindow(&info);
    ASSERT_NE(live, HWND_INVALID);
    EXPECT_EQ(WindowFromHandle(live)->window.right, 1024);
    EXPECT_EQ(WindowFromHandle(live)->window.bottom, 768);
    EXPECT_EQ(info.lx, 0);
    EXPECT_EQ(info.ty, 0);
    EXPECT_EQ(info.rx, 704);
    EXPECT_EQ(info.by, 576);
    EXPECT_EQ(GetPreviewWindow(MainDisplayIndex), live);
    // Creating one such window also creates a partner in the z-order of the other display.
    const HWND twin = FindPreviewWindowOfOtherDisplay(MainDisplayIndex);
    ASSERT_TRUE(IsMainWindow(twin));
    EXPECT_NE(twin, live);
    EXPECT_EQ(ListWindows(AuxZOrder), std::vector<HWND>{twin});
    EXPECT_FALSE(DestroyMainWindow(live));
    EXPECT_TRUE(IsWindow(live));
    // The preview window itself does not count here; an ordinary window above it does, as the menu
    // shows.
    EXPECT_EQ(IsNoWinsOnPreview(MainDisplayIndex), 1);
    const HWND menu = Make({0, 0, 10, 10});
    EXPECT_EQ(IsNoWinsOnPreview(MainDisplayIndex), 0);
    Destroy(menu);
    Pump();
    // The special release stands in for DestroyMainWindow and runs last, when the menu is gone and
    // its notices are delivered.
    ReleaseOverPreviewWindow(live);
}

// ---- Window threads.

struct ThreadJob {
    // Posted once window and stack are filled in. These are plain fields, so the test may read
    // them only after waiting on this semaphore.
    sem_t created;
    // Posted after the thread has cleaned up its window, which tells the test that nothing of it
    // is left to wait for.
    sem_t finish;
    HWND window = 0;
    size_t stack = 0;
    std::atomic<int> messages{0};
};

// Creates a window, runs its message loop and cleans up, all on the one thread, because a main
// window is bound to the thread that creates it.
void* WindowThread(void* arg) {
    auto* job = static_cast<ThreadJob*>(arg);
    pthread_attr_t attr;
    pthread_getattr_np(pthread_self(), &attr);
    pthread_attr_getstacksize(&attr, &job->stack);
    pthread_attr_destroy(&attr);

    MainWindowCreateInfo info = ov_test::MainWindowInfo({0, 0, 50, 50}, TestProc, "thread window");
    job->window = CreateMainWindow(&info);
    // Posted even when creation failed, so the waiting test wakes up and can check the handle.
    sem_post(&job->created);
    if (job->window == HWND_INVALID) return nullptr;
    // Runs its loop until the test asks it to close.
    MessageRecord msg;
    while (GetMessage(&msg, job->window)) {
        job->messages++;
        if (msg.message == WMSG_CLOSE) {
            // WMSG_CLOSE is handled here and not dispatched. The loop has to end at once, since
            // the window it reads messages for no longer exists.
            DestroyMainWindow(job->window);
            break;
        }
        DispatchMessage(&msg);
    }
    // Cleanup follows the destruction and precedes the post, so the test finds the shared lists
    // already settled.
    MainWindowThreadCleanup(job->window);
    sem_post(&job->finish);
    return nullptr;
}

TEST_F(MainWindowTest, WindowsAreCreatedAndDestroyedOnSeveralThreads) {
    constexpr int kThreads = 6;
    // Created at full size and never resized: the threads hold pointers to the elements, and
    // semaphores and atomics cannot be moved.
    std::vector<ThreadJob> jobs(kThreads);
    for (ThreadJob& job : jobs) {
        sem_init(&job.created, 0, 0);
        sem_init(&job.finish, 0, 0);
        pthread_t thread;
        ASSERT_EQ(CreateThreadForMainWindow(&thread, nullptr, WindowThread, &job), 0);
    }
    std::vector<HWND> windows;
    for (ThreadJob& job : jobs) {
        sem_wait(&job.created);
        ASSERT_NE(job.window, HWND_INVALID);
        // No attributes were passed, so the stack of at least 256 KB has to come from
        // CreateThreadForMainWindow itself.
        EXPECT_GE(job.stack, 256u * 1024u);
        windows.push_back(job.window);
    }
    EXPECT_EQ(ListWindows(MainZOrder).size(), static_cast<size_t>(kThreads));
    // Compares every pair, 15 for six threads: each thread has its own queue, while windows of one
    // thread share theirs.
    for (size_t i = 0; i < windows.size(); ++i)
        for (size_t j = i + 1; j < windows.size(); ++j)
            EXPECT_NE(GetWindowQueue(windows[i]), GetWindowQueue(windows[j]));
    // All are asked to close before any is waited for, so the destructions can overlap on their
    // threads.
    for (HWND w : windows)
        ASSERT_EQ(PostMessage(w, WMSG_CLOSE, 0, 0), 0);
    for (ThreadJob& job : jobs) {
        sem_wait(&job.finish);
        sem_destroy(&job.created);
        sem_destroy(&job.finish);
    }
    EXPECT_TRUE(ListWindows(MainZOrder).empty());
    EXPECT_EQ(ActiveWindow(), HWND_NULL);
}

} // namespace
} // namespace wm_test
