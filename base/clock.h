// The process clock. Everything the toolkit times (the tick and the timers,
// double clicks, key repeat, the caret blink, idle time-outs, the present
// tick) reads this clock, and every timed wait of its threads ends by it.
//
// In the program it follows the monotonic clock. A test may stop it (the
// manual clock) and move it on itself: a timed wait then ends exactly when
// the clock is moved past its deadline, and a move returns only once the
// threads it woke are waiting again, so what they do is done by then.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <limits>
#include <mutex>

// A deadline that never comes.
inline constexpr int64_t kClockNever = std::numeric_limits<int64_t>::max();

// Milliseconds on the process clock; it never goes back.
int64_t ClockNow();

// Waits on wake, lock held (and held again on return), until ready() or until
// the clock reaches deadline; answers ready(). ready is called with the lock
// held. The clock wakes the condition variable itself, under that lock, when
// it is moved or switched, so both must live as long as the process.
bool ClockWaitUntil(std::unique_lock<std::mutex>& lock, std::condition_variable& wake,
                    int64_t deadline, const std::function<bool()>& ready);

// Marks the calling thread, for its life or the object's, as one of the
// toolkit's timed threads: a move of the manual clock goes on only while each
// of them waits on the clock, so none is caught half-way through a step.
class ClockThread {
  public:
    ClockThread();
    ~ClockThread();
    ClockThread(const ClockThread&) = delete;
    ClockThread& operator=(const ClockThread&) = delete;
};

// Changes each time the clock switches between real and manual: a thread
// that plans from its last step plans again from ClockNow().
uint64_t ClockEpoch();

// Stops the clock at its reading rounded up to a whole second; from then on
// only AdvanceManualClock moves it. The threads waiting on the clock have
// planned again from that reading when it returns.
void UseManualClock();
// The clock follows the monotonic clock again, on from its reading.
void UseRealClock();
bool IsClockManual();

// Moves the manual clock on by ms (nothing on the real clock), stopping at
// each deadline of a waiting thread on the way. Before each step it waits
// until every timed thread (ClockThread) waits on the clock; at each stop the
// threads it woke run until they wait again (or end); then settle runs, when
// given, before the clock goes on.
void AdvanceManualClock(int64_t ms, void (*settle)() = nullptr);
