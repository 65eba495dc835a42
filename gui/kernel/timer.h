// The timer table, the tick count and the timer thread.
#pragma once

#include <cstdint>

#include "ov/timer.h"

class HandshakeStart;

constexpr int kTimerSlots = 32;
constexpr int64_t kTickMs = 100;          // one cycle of the timer thread
constexpr uint32_t kTickStep = 10;        // 10-ms units per 100-ms cycle
constexpr uint32_t kTickWrap = 10000000u; // the count after this is 0

struct TimerSlot {
    HWND window;
    int id;
    unsigned int interval; // 100-ms steps
    unsigned int count;    // steps since the last firing
};

// Timer thread body; arg is a sem_t* posted once the thread is set up.
void* TimerEntry(void* handshake);
// Starts the timer thread and waits for its handshake; false when it cannot start.
bool StartTimerThread();
// StartTimerThread without the wait, which start->Finish() does (other
// threads may be started meanwhile); true when it runs already.
bool BeginTimerThread(HandshakeStart* start);
// Stops and joins the timer thread (nothing when it is not running); the
// slots stay.
void StopTimerThread();
// Stops and joins the timer thread, frees every slot.
void TimerShutdown();

// One timer cycle: advance the tick, handle refresh requests, wake the desktop.
void AdvanceTimerTick();
// Counts every installed timer one step and raises the due ones (desktop thread).
void FireDueTimers();

// Window and id of slot i, read under the timer lock; false for an empty slot.
bool GetTimerSlotInfo(int slot, HWND* window, int* id);
// Clears in the mask every bit whose slot's window satisfies the predicate.
uint32_t TimerBitsOfWindows(uint32_t mask, bool (*belongs)(HWND, HWND), HWND owner);

// Test hook: sets the tick count.
void SetTickCountForTest(uint32_t ticks);
// Moves the manual process clock (base/clock.h) on by ms for the whole
// toolkit: at each stop the desktop also handles what the woken threads
// posted it, so the timer bits, caret blinks, key repeats and idle messages
// they lead to are queued for their windows when this returns.
void AdvanceToolkitClock(int64_t ms);
