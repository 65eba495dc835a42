// The message calls: reading a thread's queue, sending, posting, dispatching.
#include <cstring>
#include <ctime>

#include "gui/kernel/display_state.h"
#include "gui/kernel/message_queue.h"
#include "gui/kernel/message_trace.h"
#include "gui/kernel/paint_internal.h"
#include "base/thread_util.h"
#include "gui/kernel/timer.h"
#include "gui/kernel/window_record.h"

namespace {

// Both counters belong to the calling thread alone, so they need no lock. This one goes up when a
// send is queued for the desktop, before any answer has come.
thread_local uint64_t t_desktopRoundTrips = 0;
// Counts returns from sleep in WaitServingSends, also those caused by a surplus semaphore count; a
// send answered before the first sleep adds nothing.
thread_local uint64_t t_answerWaitWakeUps = 0;

// Both bounds are inclusive. 0,0 lets every message through; 5,9 takes 5 to 9; 0,5 and 5,3 take
// nothing, because an open lower bound needs an open upper one too.
bool FilterMatches(int min, int max, int m) {
    if (min > 0) return max >= min && m >= min && m <= max;
    return max <= 0;
}

bool IsMainWindowHandle(HWND h) {
    return IsValidWindowHandle(h) && WindowFromHandle(h)->kind == kKindMainWindow;
}

// The invalid region and the paint work are changed by whichever thread
// invalidates, under the window's invalid-region lock (taken after the queue
// lock, which the peek holds). Work outside the client area (the non-client
// part, the scroll bars) asks for a paint too.
bool WaitsForPaint(WindowRecord* w) {
    // A region without a heap is judged by its list alone: neither the lock, the hint flag nor
    // paintWork is consulted.
    if (!w->invalidRegion.heap) return w->invalidRegion.head != nullptr;
    // A false flag ends the test without the lock, which keeps the walk over many controls cheap.
    // A true flag is only a hint; the region and the paint work decide under the lock.
    if (!w->mayWaitForPaint.load(std::memory_order_acquire)) return false;
    pthread_mutex_lock(&w->invalidLock);
    const bool waits =
        w->invalidRegion.head != nullptr ||
        (w->paintWork & (kPaintWorkNonClient | kPaintWorkNonClientAll | kPaintWorkScrollBars));
    // Cleared while the lock is still held, so an invalidation cannot slip in between the look and
    // the clearing and have its hint wiped.
    if (!waits) w->mayWaitForPaint.store(false, std::memory_order_relaxed);
    pthread_mutex_unlock(&w->invalidLock);
    return waits;
}

// Depth first: the window, then its children in order. A hidden window and
// its controls are passed over: they would draw nothing, and showing them
// invalidates them again.
WindowRecord* FindInControls(WindowRecord* w) {
    if (!(w->style & WSTYLE_VISIBLE)) return nullptr;
    // A parent is returned for as long as it waits itself, so its children get their turn only
    // once its own paint is done.
    if (WaitsForPaint(w)) return w;
    for (WindowRecord* child = w->firstChild; child;
         child = static_cast<ControlRecord*>(child)->nextSibling) {
        if (WindowRecord* found = FindInControls(child)) return found;
    }
    return nullptr;
}

// A main window, its controls and, recursively, its hosted main windows.
WindowRecord* FindHostedWindowNeedingPaint(MainWindowRecord* main) {
    // A hidden main window yields nothing here, yet the windows it hosts are still searched below.
    if (WindowRecord* found = FindInControls(main)) return found;
    for (MainWindowRecord* hosted = main->firstHosted; hosted; hosted = hosted->nextHosted) {
        if (WindowRecord* found = FindHostedWindowNeedingPaint(hosted)) return found;
    }
    return nullptr;
}

int OtherDisplay() {
    return CurrentDisplayIndex == MainDisplayIndex ? AuxDisplayIndex : MainDisplayIndex;
}

// The thread's root window and what hangs under it come first, then the preview window of the
// other display. Without a main window as root, neither is searched.
WindowRecord* FindWindowNeedingPaint(ThreadRecord* thread) {
    HWND start = thread->rootWindow;
    if (!IsMainWindowHandle(start)) return nullptr;
    // On the auxiliary display, a root with this style gives way to the main display's preview
    // window as the starting point; if there is no such window, the root stays.
    if ((WindowFromHandle(start)->exStyle & WEXSTYLE_OVER_PREVIEW) &&
        CurrentDisplayIndex == AuxDisplayIndex) {
        HWND other = FindPreviewWindowOfOtherDisplay(MainDisplayIndex);
        if (IsMainWindowHandle(other)) start = other;
    }
    if (WindowRecord* found = FindHostedWindowNeedingPaint(MainRecordOf(start))) return found;
    HWND preview = FindPreviewWindowOfOtherDisplay(OtherDisplay());
    if (IsMainWindowHandle(preview)) return FindHostedWindowNeedingPaint(MainRecordOf(preview));
    return nullptr;
}

// Equality is tested first because it needs no record and so holds even for a handle that is no
// longer valid. A control's items count as those of its main window. Also handed to
// TimerBitsOfWindows as the test for timers.
bool ItemBelongsTo(HWND item, HWND window) {
    if (item == window) return true;
    return IsValidWindowHandle(item) && !IsDesktopHandle(item) &&
           HandleOf(WindowFromHandle(item)->mainWindow) == window;
}

// Data type 1 or a main window being destroyed (241).
bool IsLiveOrDyingWindow(HWND h) {
    // These two values have no record to read. For any other value the record is read directly, so
    // the caller must pass a handle whose memory still exists.
    if (h == HWND_NULL || h == HWND_INVALID) return false;
    uint16_t type = WindowFromHandle(h)->dataType;
    return type == kDataTypeLive || type == kDataTypeDestroyed;
}

// Skips the validity check that GetWindowQueue makes, so callers must have passed
// IsLiveOrDyingWindow first.
MessageQueue* QueueOfLiveOrDying(HWND h) {
    WindowRecord* main = WindowFromHandle(h)->mainWindow;
    return main ? static_cast<MainWindowRecord*>(main)->queue : nullptr;
}

// Takes the oldest send waiting in the queue and answers it; false when none waits.
bool ServeOneSentMessage(MessageQueue* queue) {
    MessageRecord msg{};
    {
        // The lock covers only the unlinking. The window procedure runs after it is released,
        // since it may send or post to this same queue.
        std::lock_guard guard(queue->lock);
        SyncMessageRecord* sync = queue->syncHead;
        if (!sync) return false;
        queue->syncHead = sync->next;
        if (!queue->syncHead) queue->syncTail = nullptr;
        msg = sync->msg;
        msg.time = 0;
        // The pointer leads back to the record in the blocked sender's stack frame;
        // DispatchMessage answers through it.
        msg.syncRecord = sync;
    }
    DispatchMessage(&msg);
    return true;
}

// A thread with a queue of its own answers the sends that reach it while it
// waits for its own answer: two threads that send to each other (a service
// window asking a control, the control's thread asking the service window)
// can then never wait on each other for ever.
// Asleep, it is woken only by a send or the answer: posts and the like that
// reach it meanwhile wait for its loop, and would cost a wake-up each for
// nothing (the desktop notifies a thread that waits for it to enter a main
// window several times over).
void WaitServingSends(MessageQueue* own, const SyncMessageRecord& sync) {
    while (!sync.answered.load(std::memory_order_acquire)) {
        if (ServeOneSentMessage(own)) continue;
        // The answer may have arrived while the queue was being looked at; this second look saves
        // a sleep.
        if (sync.answered.load(std::memory_order_acquire)) break;
        // While this is set, WakeQueueOwnerForLoop posts nothing. Sends and answers use
        // WakeQueueOwner, which posts regardless. A skipped wake-up loses no message, because the
        // peek looks through the queue before it sleeps.
        own->waitingForAnswer.store(true);
        SemWaitRetrying(&own->wake);
        own->waitingForAnswer.store(false);
        ++t_answerWaitWakeUps;
    }
}

// Queues a record for the window's owner and blocks until it is answered. SendMessage comes here
// when the calling thread does not own the window, or when the window has no main window, which
// ends in -1.
LRESULT SendSyncMessage(HWND window, int message, WPARAM wParam, LPARAM lParam) {
    MessageQueue* queue = GetWindowQueue(window);
    if (!queue) return -1;
    if (queue == g_desktopQueue.load(std::memory_order_relaxed)) ++t_desktopRoundTrips;
    ThreadRecord* self = GetThreadQueue(pthread_self());
    // Null when the thread has no queue, or when the target queue is its own; the sender then just
    // blocks on the record's semaphore and serves no sends meanwhile.
    MessageQueue* own = self && self->queue != queue ? self->queue : nullptr;
    // The record lives in this stack frame while the receiver's queue links to it, so the function
    // must not return before the receiver has finished with it.
    SyncMessageRecord sync{};
    sync.msg = {window, message, wParam, lParam, 0, nullptr};
    sync.result = -2;
    sync.senderQueue = own;
    sem_init(&sync.done, 0, 0);
    {
        std::lock_guard guard(queue->lock);
        if (queue->syncHead)
            queue->syncTail->next = &sync;
        else
            queue->syncHead = &sync;
        queue->syncTail = &sync;
        queue->state |= QS_SYNC;
    }
    // The unconditional wake is needed here: the receiver may itself be asleep waiting for an
    // answer, and must get up to serve this send.
    WakeQueueOwner(queue);
    if (own) WaitServingSends(own, sync);
    // Needed even after the answered flag was seen. CompleteSyncMessage still touches the record
    // after storing that flag, and returning on the flag alone would end the record's life under
    // it.
    SemWaitRetrying(&sync.done);
    sem_destroy(&sync.done);
    return sync.result;
}

} // namespace

// Answers waiting sends until the queue has none, including those that arrive meanwhile, and
// returns how many. QS_SYNC may stay set; the next peek that finds the list empty clears it.
int ServeSentMessages(void) {
    ThreadRecord* self = GetThreadQueue(pthread_self());
    if (!self || !self->queue) return 0;
    int count = 0;
    while (ServeOneSentMessage(self->queue))
        ++count;
    return count;
}

void CompleteSyncMessage(SyncMessageRecord* sync, LRESULT result) {
    // Read out first, as the record may vanish as soon as the semaphore at the end is posted.
    MessageQueue* sender = sync->senderQueue;
    sync->result = result;
    // Stored after the result and before the wake-up, so that a sender roused through its own
    // queue finds the flag set instead of going back to sleep for good.
    sync->answered.store(true, std::memory_order_release);
    if (sender) WakeQueueOwner(sender);
    // Must stay the last access to the record: the sender may return and release its stack frame
    // at once.
    sem_post(&sync->done);
}

uint64_t DesktopRoundTrips() {
    return t_desktopRoundTrips;
}

uint64_t AnswerWaitWakeUps() {
    return t_answerWaitWakeUps;
}

// Searches the windows themselves and does not consult QS_PAINT, so the answer does not depend on
// a paint having been posted.
bool CallingThreadHasPaintDue() {
    ThreadRecord* thread = GetThreadQueue(pthread_self());
    return thread && thread->queue && FindWindowNeedingPaint(thread) != nullptr;
}

// Runs the procedure on the calling thread whichever thread owns the window, with no queue, trace
// or disabled check. A result of -1 may mean there is no procedure, or come from the procedure
// itself.
LRESULT CallWindowProcDirect(HWND window, int message, WPARAM wParam, LPARAM lParam) {
    if (!IsValidWindowHandle(window) || !WindowFromHandle(window)->proc) return -1;
    return WindowFromHandle(window)->proc(window, message, wParam, lParam);
}

extern "C" {

// Serves the calling thread's queue in a fixed order: quit, sends, notifications, posted messages,
// paint, timers. The window argument does not narrow the search; it selects desktop or ordinary
// handling and is stamped on some messages. Returns 0 both for a quit, with WMSG_QUIT in msg, and
// for nothing found, with msg zeroed.
int PeekMessageEx(MessageRecord* msg, HWND window, int min, int max, BOOL wait, UINT remove) {
    if (!msg || !(IsDesktopHandle(window) || IsMainWindowHandle(window))) return 0;
    ThreadRecord* thread = GetThreadQueue(pthread_self());
    if (!thread || !thread->queue) return 0;
    MessageQueue* queue = thread->queue;
    const bool desktop = IsDesktopHandle(window);
    memset(msg, 0, sizeof *msg);

    std::unique_lock lock(queue->lock);
    for (;;) {
        // Tested ahead of the filter, so a quit gets through whatever range was asked for.
        if (queue->state & QS_QUIT) {
            *msg = {window, WMSG_QUIT, 0, 0, 0, nullptr};
            // One quit is taken per call. After two PostQuitMessage calls the count goes 2, 1, 0,
            // and the flag falls only with the second removal.
            if (remove && --queue->quitCount <= 0) {
                queue->quitCount = 0;
                queue->state &= ~QS_QUIT;
            }
            return 0;
        }

        if (queue->state & QS_SYNC) {
            if (SyncMessageRecord* sync = queue->syncHead) {
                *msg = sync->msg;
                msg->time = 0;
                msg->syncRecord = sync;
                // Only the oldest send is offered. One outside the range holds back those behind
                // it, so sends keep their order.
                if (FilterMatches(min, max, sync->msg.message)) {
                    if (remove) {
                        // Once unlinked, the record is reachable only through msg->syncRecord. The
                        // caller has to dispatch the message, or the sender stays blocked.
                        queue->syncHead = sync->next;
                        if (!queue->syncHead) queue->syncTail = nullptr;
                    }
                    return 1;
                }
            } else {
                // Flags are cleared here, lazily, because other takers such as ServeOneSentMessage
                // empty the list without touching them.
                queue->state &= ~QS_SYNC;
            }
        }

        if (queue->state & QS_NOTIFY) {
            if (NotifyNode* node = queue->notifyHead) {
                *msg = node->msg;
                msg->syncRecord = nullptr;
                if (FilterMatches(min, max, node->msg.message)) {
                    if (remove) {
                        queue->notifyHead = node->next;
                        if (!queue->notifyHead) queue->notifyTail = nullptr;
                        // The node can go back to the heap because its message was already copied
                        // to the caller.
                        BlockDataFree(&NotifyBlockHeap, node);
                    }
                    return 1;
                }
            } else {
                queue->state &= ~QS_NOTIFY;
            }
        }

        if (queue->state & QS_POSTED) {
            if (queue->readPos != queue->writePos) {
                const MessageRecord& oldest = queue->ring[queue->readPos];
                *msg = oldest;
                msg->syncRecord = nullptr;
                if (FilterMatches(min, max, oldest.message)) {
                    if (remove) {
                        TraceTakenMessage(oldest.hwnd, oldest.message, queue->readPos,
                                          queue->writePos);
                        // Wraps at the end of the ring: with a size of 8, position 7 is followed
                        // by 0. Equal read and write positions mean empty.
                        queue->readPos = (queue->readPos + 1) % queue->ringSize;
                    }
                    return 1;
                }
            } else {
                queue->state &= ~QS_POSTED;
            }
        }

        if ((queue->state & QS_PAINT) && FilterMatches(min, max, WMSG_PAINT)) {
            *msg = {0, WMSG_PAINT, 0, 0, 0, nullptr};
            if (desktop) {
                msg->hwnd = window;
                if (remove) queue->state &= ~QS_PAINT;
                return 1;
            }
            // Removal leaves QS_PAINT set on this path. Paints keep coming, one window at a time,
            // until the search finds none waiting and the flag is dropped below.
            if (WindowRecord* found = FindWindowNeedingPaint(thread)) {
                msg->hwnd = HandleOf(found);
                // Points at the live bounding rectangle inside the window record, not at a copy,
                // so it changes with the region.
                msg->lParam = reinterpret_cast<LPARAM>(&found->invalidRegion.rcBound);
                TracePaintMessage(msg->hwnd);
                return 1;
            }
            queue->state &= ~QS_PAINT;
        }

        const uint32_t timers = queue->timerMask.load();
        if (timers && FilterMatches(min, max, WMSG_TIMER)) {
            // The desktop gets one message for all its due timers; ordinary threads get one per
            // timer slot.
            if (desktop) {
                *msg = {window, WMSG_TIMER, 0, 0, 0, nullptr};
                if (remove) queue->timerMask.store(0);
                return 1;
            }
            // The lowest set bit goes first: a mask of 10 (binary 1010) yields slot 1, and
            // removing it leaves 8 for a later call.
            const int slot = __builtin_ctz(timers);
            HWND owner = 0;
            int id = 0;
            GetTimerSlotInfo(slot, &owner, &id);
            *msg = {owner, WMSG_TIMER, static_cast<WPARAM>(id), 0, 0, nullptr};
            // Clears just this slot atomically, so bits set by another thread since the load
            // survive.
            if (remove) queue->timerMask.fetch_and(~(1u << slot));
            return 1;
        }

        // Wipes any candidate copied above that failed the filter, so the caller is not left with
        // a message or sync record that is still queued.
        memset(msg, 0, sizeof *msg);
        if (!wait) return 0;
        // Posters need this lock, so it cannot be held during the sleep. A wake-up posted between
        // the unlock and the wait stays in the semaphore's count and is not lost.
        lock.unlock();
        SemWaitRetrying(&queue->wake);
        lock.lock();
    }
}

int GetMessage(MessageRecord* msg, HWND window) {
    return PeekMessageEx(msg, window, 0, 0, 1, 1);
}

int PeekMessage(MessageRecord* msg, HWND window, int min, int max, UINT remove) {
    return PeekMessageEx(msg, window, min, max, 0, remove);
}

namespace {
// The caller must hold the queue lock. Send, notify and posted flags can outlast their messages,
// so the lists are checked too. Paint counts by flag alone, so a peek after a true answer may
// still find nothing to draw.
bool QueueHoldsAnything(MessageQueue* queue) {
    const uint32_t state = queue->state;
    if (state & (QS_QUIT | QS_PAINT)) return true;
    if ((state & QS_SYNC) && queue->syncHead) return true;
    if ((state & QS_NOTIFY) && queue->notifyHead) return true;
    if ((state & QS_POSTED) && queue->readPos != queue->writePos) return true;
    return queue->timerMask.load() != 0;
}
} // namespace

// Returns once the window's queue holds something but takes nothing out; msg is merely zeroed. A
// surplus semaphore count just leads to another look.
int WaitMessage(MessageRecord* msg, HWND window) {
    if (!msg) return 0;
    memset(msg, 0, sizeof *msg);
    MessageQueue* queue = GetWindowQueue(window);
    if (!queue) return 0;
    for (;;) {
        {
            std::lock_guard guard(queue->lock);
            if (QueueHoldsAnything(queue)) return 1;
        }
        SemWaitRetrying(&queue->wake);
    }
}

int PeekPostMessage(MessageRecord* msg, HWND window, int min, int max, UINT remove) {
    if (!msg) return 0;
    MessageQueue* queue = GetWindowQueue(window);
    if (!queue) return 0;
    std::lock_guard guard(queue->lock);
    if (queue->readPos == queue->writePos) return 0;
    const MessageRecord& oldest = queue->ring[queue->readPos];
    // Unlike FilterMatches, a lower bound of 0 with a positive upper one is a real range here: 0,5
    // accepts 0 to 5.
    const bool match = (min == 0 && max == 0) || (oldest.message >= min && oldest.message <= max);
    if (!match) return 0;
    *msg = oldest;
    msg->syncRecord = nullptr;
    if (remove) queue->readPos = (queue->readPos + 1) % queue->ringSize;
    return 1;
}

int HavePendingMessage(HWND window) {
    MessageQueue* queue = nullptr;
    if (window == HWND_NULL) {
        ThreadRecord* thread = GetThreadQueue(pthread_self());
        queue = thread ? thread->queue : nullptr;
    } else {
        queue = GetWindowQueue(window);
    }
    if (!queue) return 0;
    std::lock_guard guard(queue->lock);
    return QueueHoldsAnything(queue) ? 1 : 0;
}

LRESULT SendMessage(HWND window, int message, WPARAM wParam, LPARAM lParam) {
    if (!IsValidWindowHandle(window)) return -1;
    const int trace = TraceSentMessage(window, message, wParam, lParam);
    const WindowRecord* w = WindowFromHandle(window);
    const auto* main = static_cast<const MainWindowRecord*>(w->mainWindow);
    LRESULT result;
    // On the owner's own thread the procedure is called directly, ahead of anything queued and
    // without DispatchMessage's check for disabled windows.
    if (main && pthread_equal(main->ownerThread, pthread_self())) {
        WNDPROC proc = w->proc;
        result = proc ? proc(window, message, wParam, lParam) : -1;
    } else {
        result = SendSyncMessage(window, message, wParam, lParam);
    }
    TraceSentComplete(trace);
    return result;
}

// Returns without waiting for the result: 0 when queued, -1 without a queue, -7 when no block is
// left. The list is separate from the posted ring and is read before it.
int SendNotifyMessage(HWND window, int message, WPARAM wParam, LPARAM lParam) {
    MessageQueue* queue = GetWindowQueue(window);
    if (!queue) return -1;
    auto* node = static_cast<NotifyNode*>(BlockDataAlloc(&NotifyBlockHeap));
    if (!node) return -7;
    node->msg = {window, message, wParam, lParam, 0, nullptr};
    node->next = nullptr;
    // Asked before the message is queued: once it is, its owner may handle it
    // (a close) and free the window at once.
    const bool wake = !IsWindowOfCallingThread(window);
    std::lock_guard guard(queue->lock);
    if (queue->notifyHead)
        queue->notifyTail->next = node;
    else
        queue->notifyHead = node;
    queue->notifyTail = node;
    queue->state |= QS_NOTIFY;
    // Woken under the lock, so the owner cannot have freed the queue yet.
    if (wake) WakeQueueOwnerForLoop(queue);
    return 0;
}

int PostMessage(HWND window, int message, WPARAM wParam, LPARAM lParam) {
    MessageQueue* queue = GetWindowQueue(window);
    if (!queue) return -1;
    // A paint is a flag, not a record: its parameters are dropped, repeated requests merge, and
    // the peek finds the window by searching.
    if (message == WMSG_PAINT) {
        const bool own = IsWindowOfCallingThread(window);
        // Only the owner's peek clears the flag: set, and posted by the owner
        // itself, it stays set until that peek (a list filled row by row asks
        // for its paint once, not per row).
        if (own && (queue->state.load(std::memory_order_relaxed) & QS_PAINT)) return 0;
        {
            std::lock_guard guard(queue->lock);
            queue->state |= QS_PAINT;
        }
        if (!own) WakeQueueOwnerForLoop(queue);
        return 0;
    }
    // Mouse messages are refused for a window that is not on the current display.
    if (message >= WMSG_FIRST_MOUSE && message <= WMSG_LAST_MOUSE &&
        GetWindowDisplay(window) != CurrentDisplayIndex)
        return -27;
    MessageRecord record = {window, message, wParam, lParam, 0, nullptr};
    // PostToQueue fails when the ring is full, which it is with one slot still free, as equal
    // positions mean empty.
    return PostToQueue(queue, &record) ? 0 : -2;
}

// Accepts a main window under destruction as well as a live one.
int PostQuitMessage(HWND window) {
    if (!IsLiveOrDyingWindow(window)) return -1;
    MessageQueue* queue = QueueOfLiveOrDying(window);
    if (!queue) return -1;
    // Asked before the quit is queued: once it is, the owner may end and free
    // the window at once.
    WindowRecord* main = WindowFromHandle(window)->mainWindow;
    const bool wake =
        !pthread_equal(static_cast<MainWindowRecord*>(main)->ownerThread, pthread_self());
    std::lock_guard guard(queue->lock);
    queue->quitCount++;
    queue->state |= QS_QUIT;
    if (wake) WakeQueueOwnerForLoop(queue);
    return 0;
}

LRESULT DispatchMessage(const MessageRecord* msg) {
    if (!msg) return -1;
    auto* sync = static_cast<SyncMessageRecord*>(msg->syncRecord);
    const HWND window = msg->hwnd;
    if (window == HWND_INVALID) {
        // ThrowAwayMessages marks messages with this handle. The dispatcher gets -1, while a
        // waiting sender gets -2.
        if (sync) CompleteSyncMessage(sync, -2);
        return -1;
    }
    if (IsValidWindowHandle(window) && !IsDesktopHandle(window) &&
        (WindowFromHandle(window)->style & WSTYLE_DISABLED)) {
        const int m = msg->message;
        // A disabled window is denied messages 1 to 16, 18 and 19; number 17 still reaches its
        // procedure.
        if ((m >= 1 && m <= 16) || m == 18 || m == 19) {
            if (sync) CompleteSyncMessage(sync, -2);
            return -1;
        }
    }
    WNDPROC proc = IsValidWindowHandle(window) ? WindowFromHandle(window)->proc : nullptr;
    if (!proc) {
        // A cross-thread sender must always be answered, or it would wait for ever.
        if (sync) CompleteSyncMessage(sync, -1);
        return -1;
    }
    // What invalidations left for the paint (non-client part, scroll bars,
    // background) is drawn before the procedure paints the client area.
    if (msg->message == WMSG_PAINT && !IsDesktopHandle(window)) DrawPaintWork(window);
    const LRESULT result = proc(window, msg->message, msg->wParam, msg->lParam);
    if (sync) CompleteSyncMessage(sync, result);
    return result;
}

// Withdraws what is queued for a window and, if it is a main window, for its controls. The count
// returned leaves out timers, and pending quit and paint flags are untouched.
int ThrowAwayMessages(HWND window) {
    if (!IsLiveOrDyingWindow(window)) return -1;
    MessageQueue* queue = QueueOfLiveOrDying(window);
    if (!queue) return -1;
    int count = 0;
    std::lock_guard guard(queue->lock);

    for (NotifyNode* node = queue->notifyHead; node; node = node->next) {
        if (ItemBelongsTo(node->msg.hwnd, window)) {
            // The node stays linked and is still handed out by the peek; DispatchMessage then
            // drops it because of this handle.
            node->msg.hwnd = HWND_INVALID;
            count++;
        }
    }

    // Sends are unlinked and answered at once, since their senders are blocked. Removing B from A,
    // B, C links A to C; removing C makes prev the new tail.
    SyncMessageRecord* prev = nullptr;
    for (SyncMessageRecord* sync = queue->syncHead; sync;) {
        // Read before the record is completed, because its memory may be gone afterwards.
        SyncMessageRecord* next = sync->next;
        if (ItemBelongsTo(sync->msg.hwnd, window)) {
            if (prev)
                prev->next = next;
            else
                queue->syncHead = next;
            if (queue->syncTail == sync) queue->syncTail = prev;
            sync->msg.hwnd = HWND_INVALID;
            count++;
            CompleteSyncMessage(sync, -2); // the record is gone once its sender wakes
        } else {
            prev = sync;
        }
        sync = next;
    }

    // Walks from oldest to newest across the wrap: read 6, write 1 and size 8 visit 6, 7 and 0.
    // Entries are marked in place so the positions stay valid.
    for (int i = queue->readPos; i != queue->writePos; i = (i + 1) % queue->ringSize) {
        if (ItemBelongsTo(queue->ring[i].hwnd, window)) {
            queue->ring[i].hwnd = HWND_INVALID;
            count++;
        }
    }

    const uint32_t mask = queue->timerMask.load();
    if (mask) {
        uint32_t bits = TimerBitsOfWindows(mask, ItemBelongsTo, window);
        queue->timerMask.fetch_and(~bits);
    }
    return count;
}

LRESULT BroadcastMessage(int message, WPARAM wParam, LPARAM lParam) {
    // The desktop receives a pointer to this stack record, which works because SendMessage returns
    // only after the message has been handled.
    MessageRecord record = {0, message, wParam, lParam, 0, nullptr};
    return SendMessage(__ov_hwnd_desktop, WMSG_BROADCAST, 0, reinterpret_cast<LPARAM>(&record));
}

int ReinitDesktopEx(BOOL flag) {
    // Turns the result round: an answer of 0 from the desktop gives 1, and anything else,
    // including a failed send's -1, gives 0.
    return SendMessage(__ov_hwnd_desktop, WMSG_DESKTOP_REINIT, static_cast<WPARAM>(flag), 0) == 0
               ? 1
               : 0;
}

} // extern "C"
