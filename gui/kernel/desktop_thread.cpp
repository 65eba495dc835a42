// The desktop thread: its loop, start-up, and the bounded shut-down that
// frees its queue.
#include "gui/kernel/desktop.h"

#include <strings.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <ctime>

#include "gui/kernel/class_registry.h"
#include "base/config.h"
#include "gui/kernel/desktop_ops.h"
#include "gui/kernel/desktop_zorder.h"
#include "gui/kernel/display_state.h"
#include "gui/kernel/message_queue.h"
#include "gui/kernel/message_trace.h"
#include "gui/kernel/popup_stack.h"
#include "gui/kernel/window_drag.h"
#include "base/thread_util.h"
#include "gui/kernel/timer.h"
#include "gui/kernel/window_manager_services.h"
#include "gui/kernel/app_services.h"
#include "ov/bitmap.h"
#include "ov/dc.h"
#include "ov/fixstr.h"
#include "ov/rect.h"
#include "ov/video.h"
#include "gui/kernel/default_proc.h"
#include "ov/paint.h"
#include "gui/kernel/input_routing.h"
#include "gui/kernel/system_resources.h"
#include "gui/kernel/desktop_internal.h"

namespace {

char g_desktopCaption[] = "THE DESKTOP WINDOW";

// How long the shut-down waits for the last main window to go, then for a
// forced quit to be taken.
constexpr int kQuitGraceMs = 3000;
constexpr int kForcedQuitMs = 2000;

// Sent by SettleDesktop; the loop answers it itself, the procedure never
// sees it.
constexpr int kSettleMessage = 0x7FFF0D01;

bool ListsEmpty() {
    ZOrderInfo* current = CurrentDisplayZOrder();
    return TopMostZOrder.first == nullptr && (!current || current->first == nullptr);
}

} // namespace

DesktopThread g_thread;

int DesktopQuit() {
    if (!ListsEmpty()) return 0;
    if (!g_thread.quitDone) {
        ReleaseDesktopResources();
        g_thread.quitDone = true;
        PostQuitMessage(HandleOf(&DesktopWindow));
    }
    return 1;
}

// ---- The thread.

namespace {

void ServeDesktopMessage(HWND desktop, const MessageRecord& msg);

// Handles what the queue holds and what that adds, without waiting for more;
// a quit stays for the loop.
void DrainDesktopQueue(HWND desktop) {
    MessageQueue* queue = g_desktopThreadRecord->queue;
    for (;;) {
        if (queue->state.load() & QS_QUIT) return;
        MessageRecord msg;
        if (!PeekMessageEx(&msg, desktop, 0, 0, FALSE, 1)) {
            if (msg.message == WMSG_QUIT) PostQuitMessage(desktop);
            return;
        }
        ServeDesktopMessage(desktop, msg);
    }
}

void ServeDesktopMessage(HWND desktop, const MessageRecord& msg) {
    auto* sync = static_cast<SyncMessageRecord*>(msg.syncRecord);
    LRESULT result = -2;
    if (msg.hwnd != HWND_INVALID) {
        if (msg.message == kSettleMessage) {
            DrainDesktopQueue(desktop);
            result = 0;
        } else {
            RunIdleBookkeeping(Now());
            result = DesktopWindowProc(desktop, msg.message, msg.wParam, msg.lParam);
        }
    }
    if (sync) CompleteSyncMessage(sync, result);
}

} // namespace

void* DesktopMain(void* handshake) {
    ThreadRecord* record = CreateThreadRecord();
    if (!record) {
        // The starter must not wait for ever: it sees the missing queue.
        sem_post(static_cast<sem_t*>(handshake));
        return nullptr;
    }
    SetDataType(&DesktopWindow, kDataTypeLive);
    DesktopWindow.kind = kKindDesktop;
    DesktopWindow.proc = DesktopWindowProc;
    DesktopWindow.caption = g_desktopCaption;
    DesktopWindow.font = nullptr;
    DesktopWindow.mainWindow = &DesktopWindow;
    DesktopWindow.queue = record->queue;
    DesktopWindow.ownerThread = pthread_self();
    DesktopWindow.threadRecord = record;
    DesktopWindow.clipInfo = &DesktopClipInfo;
    DesktopWindow.window = DesktopWindow.client = g_rcScr;
    record->rootWindow = HandleOf(&DesktopWindow);
    g_desktopThreadRecord = record;
    g_desktopQueue = record->queue;
    g_desktopThreadId = pthread_self();
    g_desktopThreadKnown.store(true, std::memory_order_release);
    std::atomic_ref(__ov_hwnd_desktop).store(HandleOf(&DesktopWindow));

    const HWND desktop = __ov_hwnd_desktop;
    DesktopWindowProc(desktop, WMSG_DESKTOP_START, 0, 0);
    PostMessage(desktop, WMSG_ERASE_DESKTOP, 0, 0);
    // The idle hooks go in before the handshake, so that the desktop is
    // complete when its starter goes on.
    SendMessage(desktop, WMSG_SET_MOUSE_HOOK, desktop, reinterpret_cast<LPARAM>(IdleHook));
    SendMessage(desktop, WMSG_SET_KEY_HOOK, desktop, reinterpret_cast<LPARAM>(IdleHook));
    sem_post(static_cast<sem_t*>(handshake));

    const int64_t start = Now();
    g_idle = DesktopIdleState{start, start, start, false, false, false};

    MessageRecord msg;
    while (PeekMessageEx(&msg, desktop, 0, 0, TRUE, 1))
        ServeDesktopMessage(desktop, msg);
    // A forced quit skips the quit message's own clean-up.
    ReleaseDesktopResources();
    return nullptr;
}

void SettleDesktop() {
    if (!g_thread.running || pthread_equal(pthread_self(), g_thread.thread)) return;
    SendMessage(HandleOf(&DesktopWindow), kSettleMessage, 0, 0);
}

bool IsDesktopThreadRunning() {
    return g_thread.running;
}
bool DesktopEndedByQuitMessage() {
    return g_thread.quitDone;
}

bool StartDesktopThread() {
    if (g_thread.running) return true;
    g_thread.ownsZOrderState = !IsDesktopZOrderStateReady();
    InitDesktopZOrderState();
    g_thread.quitRequested = false;
    g_thread.quitDone = false;
    g_serviceWindows.softKeyboard = 0;
    g_serviceWindows.bubbleTip = HWND_INVALID;
    g_serviceWindows.clipBox = HWND_INVALID;
    g_serviceWindows.spare = HWND_INVALID;
    g_inputState = DesktopInputState{};
    g_keyHook = g_mouseHook = MsgHook{};
    g_ime = ImeState{};
    g_caret = CaretBlink{};
    HandshakeStart start;
    const bool started = start.Begin(&g_thread.thread, DesktopMain, false);
    start.Finish();
    if (started && !g_desktopQueue) pthread_join(g_thread.thread, nullptr);
    g_thread.running = started && g_desktopQueue != nullptr;
    return g_thread.running;
}

namespace {

// Shut-down bounds are real time, whatever the process clock does, so that a
// test that stopped the clock still shuts down. (The real-time join is the
// one the thread sanitizer understands.)
bool TimedJoin(pthread_t thread, int ms) {
    timespec deadline;
    clock_gettime(CLOCK_REALTIME, &deadline);
    deadline.tv_sec += ms / 1000;
    deadline.tv_nsec += static_cast<long>(ms % 1000) * 1000000L;
    if (deadline.tv_nsec >= 1000000000L) {
        deadline.tv_sec++;
        deadline.tv_nsec -= 1000000000L;
    }
    int rc;
    while ((rc = pthread_timedjoin_np(thread, nullptr, &deadline)) == EINTR) {
    }
    return rc == 0;
}

// Senders still waiting on the desktop get -1 once its loop has ended.
void AnswerPendingSends(MessageQueue* queue) {
    std::lock_guard guard(queue->lock);
    for (SyncMessageRecord* sync = queue->syncHead; sync;) {
        SyncMessageRecord* next = sync->next;
        CompleteSyncMessage(sync, -1);
        sync = next;
    }
    queue->syncHead = queue->syncTail = nullptr;
}

} // namespace

void StopDesktopThread(bool waitForWindows) {
    if (!g_thread.running) return;
    const HWND desktop = HandleOf(&DesktopWindow);
    if (pthread_equal(pthread_self(), g_thread.thread)) {
        // Called on the desktop thread itself: end its loop, nothing to join.
        PostQuitMessage(desktop);
        return;
    }
    // The timer thread stops waking a desktop that is going away.
    g_desktopQueue = nullptr;
    bool joined = false;
    if (waitForWindows) {
        g_thread.quitRequested = true;
        PostMessage(desktop, WMSG_DESKTOP_QUIT, 0, 0);
        joined = TimedJoin(g_thread.thread, kQuitGraceMs);
    }
    if (!joined) {
        // Windows that never go (service windows, the live view) must not
        // keep the toolkit from shutting down.
        PostQuitMessage(desktop);
        joined = TimedJoin(g_thread.thread, kForcedQuitMs);
    }
    g_thread.running = false;
    SetDataType(&DesktopWindow, 0);
    std::atomic_ref(__ov_hwnd_desktop).store(0);
    if (!joined) {
        pthread_detach(g_thread.thread);
        return; // its queue stays: the thread may still read it
    }
    g_desktopThreadKnown.store(false, std::memory_order_release);
    ThreadRecord* record = g_desktopThreadRecord;
    g_desktopThreadRecord = nullptr;
    if (record) {
        AnswerPendingSends(record->queue);
        FreeWindowQueue(record);
    }
    if (g_thread.ownsZOrderState) DestroyDesktopZOrderState();
    g_thread.ownsZOrderState = false;
}
