// Waiting in tests: for a state, never for a stretch of time. Settle brings
// the toolkit to rest after input; WaitFor pumps until a state another thread
// makes holds. Both are bounded only to turn a fault into a failure.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <functional>

namespace ov_test {

// How long a test waits for a state before it fails: far beyond what any
// loaded machine needs, so that only a fault reaches it.
inline constexpr std::chrono::milliseconds kWaitBound{30000};

// Handles what the calling thread's queue holds now, without waiting (and
// nothing for a thread without a queue; a quit stays queued); answers how
// many messages it handled that did not come from the passing of time
// (timers, idle ticks, blinks).
int PumpQueue();

// Brings the toolkit's own threads to rest: the events given to the host
// window so far become records, the event thread takes them all and the
// desktop handles what it was posted, so that what they made for the calling
// thread waits in its queue. For a step running inside a modal loop, which
// must leave the handling to that loop. False when that did not happen
// within kWaitBound.
bool SettleOthers();

// Brings the toolkit to rest: SettleOthers, then the calling thread handles
// what reached its queue, round after round until one handles nothing new.
// On the manual clock nothing else moves, so the state is then final. False
// when it did not come to rest within kWaitBound.
bool Settle();

// Looks until pred holds, false when it still does not after bound; for a
// state that other threads make (pred handles this thread's messages itself
// when it must).
bool WaitUntil(const std::function<bool()>& pred, std::chrono::milliseconds bound = kWaitBound);
// The same, handling the calling thread's queue (PumpQueue) before each look.
bool WaitFor(const std::function<bool()>& pred, std::chrono::milliseconds bound = kWaitBound);

// The process clock stopped (base/clock.h) for the life of the object, for
// fixtures that start parts of the toolkit without GuiTest.
class StoppedClock {
  public:
    StoppedClock();
    ~StoppedClock();
    StoppedClock(const StoppedClock&) = delete;
    StoppedClock& operator=(const StoppedClock&) = delete;
};

// Moves the manual clock on by ms for the whole toolkit, settling before and
// after, so that what falls due on the way is handled when it returns.
bool Advance(int64_t ms);

// Whether the thread with this kernel id (gettid) is blocked, as /proc tells:
// for a test that must act only once another thread waits.
bool ThreadBlocked(pid_t tid);

// Waits until the child process pid ends, at most bound, and collects it:
// true with its waitpid status in *status, or false (the child is then
// killed and collected).
bool WaitForChildEnd(pid_t pid, std::chrono::milliseconds bound, int* status);

// For a child process that its parent ends: blocks until then (returns after
// bound, in case the parent is gone).
void WaitToBeEnded(std::chrono::seconds bound);

} // namespace ov_test
