// Refresh rectangles and the refresh queue, handled on the timer thread once
// per tick; the tick is also where a requested output switch is performed.
#include "gui/kernel/refresh.h"

#include <algorithm>
#include <mutex>

#include "gui/kernel/display_state.h"
#include "gui/kernel/message_queue.h"
#include "gui/kernel/window_record.h"

std::atomic<MessageQueue*> g_refreshQueue{nullptr};

namespace {

// Guards g_refreshRects only; g_pendingRefreshWindow is used by HandleRefreshMsgs alone, outside
// this lock.
std::mutex RefreshLock;
RECT g_refreshRects[2]; // [0] main display, [1] auxiliary display
HWND g_pendingRefreshWindow = 0;

// Inverted on purpose, so the min/max union in SendRefreshMessage needs no first-time case: on a
// 1280x720 display it is {1280, 720, 0, 0}, and a first request from (10, 20) to (110, 70) yields
// exactly {10, 20, 110, 70}.
RECT EmptyRefreshRect(int display) {
    int w = 0, h = 0;
    GetDisplayScreenSize(display, &w, &h);
    return RECT{w, h, 0, 0};
}

// The main index is tested first, so when both indexes are equal slot 0 serves both; an unknown
// index gives -1.
int SlotOf(int display) {
    if (display == MainDisplayIndex) return 0;
    if (display == AuxDisplayIndex) return 1;
    return -1;
}

bool IsMainWindowHandle(HWND h) {
    return IsValidWindowHandle(h) && WindowFromHandle(h)->kind == kKindMainWindow;
}

} // namespace

int CreateRefreshQueue() {
    MessageQueue* queue = NewMessageQueue();
    g_refreshQueue = queue;
    return queue ? 1 : 0;
}

void DestroyRefreshQueue() {
    DeleteMessageQueue(g_refreshQueue.exchange(nullptr));
}

void SetAllRefreshRects(const RECT& rc) {
    std::lock_guard guard(RefreshLock);
    g_refreshRects[0] = g_refreshRects[1] = rc;
}

RECT GetRefreshRect(int display) {
    std::lock_guard guard(RefreshLock);
    int slot = SlotOf(display);
    return slot < 0 ? RECT{0, 0, 0, 0} : g_refreshRects[slot];
}

extern "C" int HandleRefreshMsgs(void) {
    {
        std::lock_guard guard(RefreshLock);
        g_refreshRects[0] = EmptyRefreshRect(MainDisplayIndex);
        g_refreshRects[1] = EmptyRefreshRect(AuxDisplayIndex == MainDisplayIndex ? MainDisplayIndex
                                                                                 : AuxDisplayIndex);
    }
    if (MessageQueue* queue = g_refreshQueue) {
        std::lock_guard guard(queue->lock);
        while (queue->state & QS_NOTIFY) {
            NotifyNode* node = queue->notifyHead;
            if (!node) {
                queue->state &= ~QS_NOTIFY;
                break;
            }
            if (node->msg.message != WMSG_REFRESH_REQUEST) break;
            // A later request replaces an earlier one, so only the last valid main window stays
            // pending.
            if (IsMainWindowHandle(node->msg.hwnd)) g_pendingRefreshWindow = node->msg.hwnd;
            queue->notifyHead = node->next;
            // Without this the tail would still point at the node freed below.
            if (!queue->notifyHead) queue->notifyTail = nullptr;
            BlockDataFree(&NotifyBlockHeap, node);
        }
    }
    // The exchange takes the request and clears it in one step, so one made during the switch
    // waits for the next tick. RefreshLock must be free here: the output switch uses
    // SetAllRefreshRects, which locks it, and a std::mutex cannot be locked twice by one thread.
    if (OutputSwitchPending.exchange(0)) SwitchDispDev();
    // The handle may have gone stale since an earlier tick, so it is checked again before its
    // record is touched.
    if (g_pendingRefreshWindow && IsMainWindowHandle(g_pendingRefreshWindow)) {
        auto* main = static_cast<MainWindowRecord*>(WindowFromHandle(g_pendingRefreshWindow));
        if (main->refreshPending) {
            main->refreshPending = 0;
            g_pendingRefreshWindow = 0;
        }
    }
    return 0;
}

extern "C" int SendRefreshMessage(HWND window, int message, WPARAM wParam, LPARAM lParam) {
    const int x1 = static_cast<int> LOWORD(wParam), y1 = static_cast<int>(HIWORD(wParam));
    const int x2 = static_cast<int> LOWORD(lParam), y2 = static_cast<int>(HIWORD(lParam));
    std::lock_guard guard(RefreshLock);
    int slot = SlotOf(GetWindowDisplay(window));
    if (slot >= 0) {
        RECT& rc = g_refreshRects[slot];
        rc = {std::min(rc.left, x1), std::min(rc.top, y1), std::max(rc.right, x2),
              std::max(rc.bottom, y2)};
    }
    return 0;
}
