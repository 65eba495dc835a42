// One tick count and one timer table for the process. The timer thread
// advances the tick every 100 ms of the process clock and wakes the desktop,
// which counts the installed timers and raises a bit in the owner's queue
// when one is due.
#include "gui/kernel/timer.h"

#include <pthread.h>
#include <semaphore.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <mutex>

#include "base/clock.h"
#include "gui/kernel/desktop.h"
#include "gui/kernel/message_queue.h"
#include "gui/kernel/refresh.h"
#include "base/thread_util.h"
#include "gui/kernel/window_record.h"
#include "gui/kernel/app_services.h"

namespace {

// Held by each function that changes a slot. It is not recursive, so code running under it must
// not call a timer function that locks it.
std::mutex TimerLock;
// The slot number is also the bit number in the owner's timerMask: slot 5 raises 1 << 5. With 32
// slots the bits just fill a 32-bit mask, so kTimerSlots cannot grow alone.
TimerSlot* g_slots[kTimerSlots];
std::atomic<uint32_t> g_tickCount{0};

struct TimerThread {
    pthread_t thread{};
    bool running = false;
    std::atomic<bool> stop{false};
    // The clock wakes the thread through these when a test moves it.
    std::mutex sleepLock;
    std::condition_variable sleepWake;
    int pid = 0;
    // When the thread started (seconds and microseconds since the epoch).
    long startedSeconds = 0;
    long startedMicroseconds = 0;
} g_timerThread;

// A window without a main window is refused as well as the desktop and invalid handles.
bool IsTimerTarget(HWND window) {
    return IsValidWindowHandle(window) && !IsDesktopHandle(window) &&
           WindowFromHandle(window)->mainWindow != nullptr;
}

MessageQueue* QueueOfWindow(HWND window) {
    return GetWindowQueue(window);
}

void ClearPendingBit(HWND window, int slot) {
    // An atomic and, so bits raised for other slots at the same moment are kept.
    if (MessageQueue* q = QueueOfWindow(window)) q->timerMask.fetch_and(~(1u << slot));
}

} // namespace

extern "C" DWORD GetTickCount(void) {
    // Counts 10 ms units but moves only once per 100 ms, by 10: after one second it reads 100. It
    // returns to 0 after about 27.8 hours, so a later reading can be smaller than an earlier one.
    return g_tickCount.load(std::memory_order_relaxed);
}

void SetTickCountForTest(uint32_t ticks) {
    g_tickCount = ticks;
}

extern "C" int SetTimer(HWND window, int id, unsigned int interval) {
    if (!IsTimerTarget(window)) return 0;
    std::lock_guard guard(TimerLock);
    int free_slot = -1;
    // The scan goes through the whole table even after a free slot is found, because the same
    // window and id may sit further on: with slot 2 free and the duplicate in slot 7, the call
    // must still answer 0.
    for (int i = 0; i < kTimerSlots; ++i) {
        if (!g_slots[i]) {
            if (free_slot < 0) free_slot = i;
        } else if (g_slots[i]->window == window && g_slots[i]->id == id) {
            return 0;
        }
    }
    if (free_slot < 0) return 0;
    auto* slot = static_cast<TimerSlot*>(malloc(sizeof(TimerSlot)));
    if (!slot) return 0;
    *slot = {window, id, interval, 0};
    g_slots[free_slot] = slot;
    return 1;
}

// An id of 0 or less removes every timer of the window. The handle must still be valid, so a
// window's timers have to be removed before its handle goes.
extern "C" int KillTimer(HWND window, int id) {
    if (!IsValidWindowHandle(window) || IsDesktopHandle(window)) return 0;
    std::lock_guard guard(TimerLock);
    int removed = 0;
    for (int i = 0; i < kTimerSlots; ++i) {
        TimerSlot* slot = g_slots[i];
        if (!slot || slot->window != window || (id > 0 && slot->id != id)) continue;
        // Clears the bit before the slot is given up, or a new timer placed in the same slot would
        // look due at once.
        ClearPendingBit(window, i);
        g_slots[i] = nullptr;
        free(slot);
        removed = 1;
        if (id > 0) break;
    }
    return removed;
}

extern "C" int ResetTimer(HWND window, int id, unsigned int interval) {
    if (!IsValidWindowHandle(window) || IsDesktopHandle(window)) return 0;
    std::lock_guard guard(TimerLock);
    for (int i = 0; i < kTimerSlots; ++i) {
        TimerSlot* slot = g_slots[i];
        if (slot && slot->window == window && slot->id == id) {
            slot->interval = interval;
            // Starting the count again and dropping a pending bit puts the next firing a full new
            // interval away.
            slot->count = 0;
            ClearPendingBit(window, i);
            return 1;
        }
    }
    return 0;
}

extern "C" int IsTimerInstalled(HWND window, int id) {
    std::lock_guard guard(TimerLock);
    for (TimerSlot* slot : g_slots)
        if (slot && slot->window == window && slot->id == id) return 1;
    return 0;
}

extern "C" int HaveFreeTimer(void) {
    for (TimerSlot* slot : g_slots)
        if (!slot) return 1;
    return 0;
}

bool GetTimerSlotInfo(int i, HWND* window, int* id) {
    std::lock_guard guard(TimerLock);
    // A slot number out of range is treated like an empty slot. Both outputs are written in either
    // case, so neither pointer may be null.
    TimerSlot* slot = (i >= 0 && i < kTimerSlots) ? g_slots[i] : nullptr;
    *window = slot ? slot->window : 0;
    *id = slot ? slot->id : 0;
    return slot != nullptr;
}

// Returns the bits of mask whose slot is in use and whose window satisfies belongs; the caller's
// mask is unchanged. For mask 1011 with matches in slots 0 and 3 the result is 1001. The predicate
// runs with TimerLock held.
uint32_t TimerBitsOfWindows(uint32_t mask, bool (*belongs)(HWND, HWND), HWND owner) {
    std::lock_guard guard(TimerLock);
    uint32_t bits = 0;
    for (int i = 0; i < kTimerSlots; ++i)
        if ((mask & (1u << i)) && g_slots[i] && belongs(g_slots[i]->window, owner)) bits |= 1u << i;
    return bits;
}

void FireDueTimers() {
    std::lock_guard guard(TimerLock);
    for (int i = 0; i < kTimerSlots; ++i) {
        TimerSlot* slot = g_slots[i];
        if (!slot) continue;
        slot->count++;
        // With interval 3 the timer fires on the third step. An interval of 0 fires on each step.
        // A timer whose window is no longer a target keeps its slot and is passed over.
        if (slot->count < slot->interval || !IsTimerTarget(slot->window)) continue;
        MessageQueue* queue = QueueOfWindow(slot->window);
        if (!queue) continue;
        // One bit per timer, so firings the owner has not yet handled merge into one.
        queue->timerMask.fetch_or(1u << i);
        WakeQueueOwnerForLoop(queue);
        // Subtracts the interval instead of clearing the count, so steps counted while the window
        // had no queue are kept: a count of 5 with interval 3 leaves 2, and the timer fires again
        // on the next step.
        slot->count -= slot->interval;
    }
}

void AdvanceTimerTick() {
    uint32_t next = g_tickCount.load(std::memory_order_relaxed) + kTickStep;
    // The count reaches 10000000 itself; the step after it gives 0.
    g_tickCount.store(next > kTickWrap ? 0 : next, std::memory_order_relaxed);
    HandleRefreshMsgs();
    if (MessageQueue* desktop = g_desktopQueue) {
        // Stored and not counted: if the desktop falls behind, several ticks appear to it as one.
        desktop->timerMask.store(1u);
        WakeQueueOwnerForLoop(desktop);
    }
}

void* TimerEntry(void* handshake) {
    // Counted before the handshake: a test that moves the clock right after
    // the start waits for the first step to be planned.
    const ClockThread timed;
    g_timerThread.pid = getpid();
    // Reset before the post, so a starter that waited for the handshake sees the new count. The
    // start time is read after the post and may not be there yet at that moment.
    g_tickCount = 0;
    sem_post(static_cast<sem_t*>(handshake));
    DeviceServices().get_time_of_day(&g_timerThread.startedSeconds,
                                     &g_timerThread.startedMicroseconds);
    std::unique_lock lock(g_timerThread.sleepLock);
    uint64_t epoch = ClockEpoch();
    int64_t next = ClockNow() + kTickMs;
    // epoch is captured by reference so that the update in the loop counts. A copy would keep the
    // condition true after the first clock switch, and the loop would never wait again.
    const auto stopOrSwitch = [&epoch] {
        return g_timerThread.stop.load() || ClockEpoch() != epoch;
    };
    while (!g_timerThread.stop.load()) {
        if (ClockWaitUntil(lock, g_timerThread.sleepWake, next, stopOrSwitch)) {
            // Stopped, or the clock switched: steps go on a whole step from now.
            epoch = ClockEpoch();
            next = ClockNow() + kTickMs;
            continue;
        }
        // The step runs without sleepLock, so StopTimerThread can set the flag during a step; the
        // loop then sees it at its next test.
        lock.unlock();
        AdvanceTimerTick();
        lock.lock();
        // Steps keep to the clock; a process stalled for longer than a step
        // does not make them up in a burst.
        const int64_t now = ClockNow();
        next += kTickMs;
        // With next at 1000 and the step done at 1030, the following step is due at 1100. Done at
        // 1250, 1100 is already past and the next one is set to 1350.
        if (next <= now) next = now + kTickMs;
    }
    return nullptr;
}

bool BeginTimerThread(HandshakeStart* start) {
    if (g_timerThread.running) return true;
    // Must be cleared before the thread is created, or a thread started after StopTimerThread
    // would leave its loop at once.
    g_timerThread.stop = false;
    g_timerThread.running = start->Begin(&g_timerThread.thread, TimerEntry, false);
    return g_timerThread.running;
}

bool StartTimerThread() {
    HandshakeStart start;
    const bool ok = BeginTimerThread(&start);
    // Called even if nothing was started, so that start is finished on every path.
    start.Finish();
    return ok;
}

void StopTimerThread() {
    if (!g_timerThread.running) return;
    {
        // Setting the flag under sleepLock keeps the wake-up from being lost between the thread's
        // test of the condition and its sleep.
        std::lock_guard lock(g_timerThread.sleepLock);
        g_timerThread.stop = true;
    }
    g_timerThread.sleepWake.notify_all();
    pthread_join(g_timerThread.thread, nullptr);
    g_timerThread.running = false;
}

void AdvanceToolkitClock(int64_t ms) {
    AdvanceManualClock(ms, SettleDesktop);
}

void TimerShutdown() {
    // The thread is joined before TimerLock is taken, so no tick is running while the slots are
    // freed.
    StopTimerThread();
    std::lock_guard guard(TimerLock);
    // The loop variable is a reference to the table entry, so setting it to null empties the slot;
    // free accepts the entries that are null already.
    for (TimerSlot*& slot : g_slots) {
        free(slot);
        slot = nullptr;
    }
}
