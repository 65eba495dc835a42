#include "base/clock.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <utility>
#include <vector>

namespace {

using Steady = std::chrono::steady_clock;

// A thread inside ClockWaitUntil, on its own stack.
struct Sleeper {
    std::mutex* lock;
    std::condition_variable* wake;
    int64_t deadline;
    // Woken by a move or a switch: the clock counts the thread as running
    // until it waits again.
    bool owed = false;
    Sleeper* next = nullptr;
};

struct ClockState {
    std::mutex lock;
    std::condition_variable settled;
    bool manual = false;
    int64_t manualNow = 0;
    // The real reading is the monotonic time since origin plus offset, so
    // that it goes on from a manual reading without a jump back.
    Steady::time_point origin = Steady::now();
    int64_t offset = 0;
    std::atomic<uint64_t> epoch{0};
    Sleeper* sleepers = nullptr;
    // Threads woken by a move or a switch that do not wait yet.
    int owed = 0;
    // Timed threads (ClockThread), and how many of them wait on the clock.
    int timedThreads = 0;
    int timedWaiting = 0;
};

// Lives until the process ends: service threads wait on it to the last.
ClockState& State() {
    static ClockState* state = new ClockState;
    return *state;
}

// How long a move waits for the threads it woke before it says so and goes
// on; far beyond anything they do in one step.
constexpr auto kSettleBound = std::chrono::seconds(60);
// Rounds at one reading before a move goes on regardless (a thread that keeps
// planning a deadline already passed).
constexpr int kMaxRoundsAtOneReading = 1000;

int64_t RealReading(const ClockState& s) {
    using std::chrono::duration_cast;
    using std::chrono::milliseconds;
    return duration_cast<milliseconds>(Steady::now() - s.origin).count() + s.offset;
}

// State lock held.
int64_t Reading(const ClockState& s) {
    return s.manual ? s.manualNow : RealReading(s);
}

// The monotonic time at which the real clock reads deadline (state lock held).
Steady::time_point RealPointOf(const ClockState& s, int64_t deadline) {
    return s.origin + std::chrono::milliseconds(deadline - s.offset);
}

// Woken threads that have left their wait carry what they owe until they
// wait on the clock again, or end.
struct ThreadDebt {
    int count = 0;
    ~ThreadDebt() {
        if (count == 0) return;
        ClockState& s = State();
        std::lock_guard guard(s.lock);
        s.owed -= count;
        count = 0;
        s.settled.notify_all();
    }
};
thread_local ThreadDebt t_debt;
thread_local bool t_timed = false;

// State lock held: the calling thread waits again, so it runs no longer.
void PayDebts(ClockState& s, Sleeper* me) {
    int paid = t_debt.count + (me->owed ? 1 : 0);
    if (paid == 0) return;
    t_debt.count = 0;
    me->owed = false;
    s.owed -= paid;
    s.settled.notify_all();
}

void Unlink(ClockState& s, Sleeper* me) {
    for (Sleeper** link = &s.sleepers; *link; link = &(*link)->next) {
        if (*link == me) {
            *link = me->next;
            return;
        }
    }
}

using Waiters = std::vector<std::pair<std::mutex*, std::condition_variable*>>;

// State lock held: marks the sleepers that pred picks as woken.
template <class Pred> Waiters MarkWoken(ClockState& s, Pred pred) {
    Waiters woken;
    for (Sleeper* sp = s.sleepers; sp; sp = sp->next) {
        if (sp->owed || !pred(*sp)) continue;
        sp->owed = true;
        s.owed++;
        woken.emplace_back(sp->lock, sp->wake);
    }
    return woken;
}

// A sleeper that read the clock before the change holds its lock until it
// waits, so taking the lock first makes sure the wake-up is not lost.
void Wake(const Waiters& woken) {
    for (const auto& [lock, wake] : woken) {
        { std::lock_guard guard(*lock); }
        wake->notify_all();
    }
}

// Every woken thread waits again, and so does every timed thread.
void WaitUntilSettled(ClockState& s) {
    std::unique_lock lock(s.lock);
    const auto settled = [&] { return s.owed <= 0 && s.timedWaiting >= s.timedThreads; };
    if (!s.settled.wait_for(lock, kSettleBound, settled)) {
        fprintf(stderr, "clock: %d woken and %d timed thread(s) did not wait again\n", s.owed,
                s.timedThreads - s.timedWaiting);
        s.owed = 0;
    }
}

// Switches the mode; every waiting thread looks at the clock again before
// this returns.
void Switch(bool manual) {
    ClockState& s = State();
    Waiters woken;
    {
        std::lock_guard guard(s.lock);
        if (s.manual == manual) return;
        const int64_t now = Reading(s);
        if (manual) {
            s.manualNow = (now + 999) / 1000 * 1000;
        } else {
            using std::chrono::duration_cast;
            using std::chrono::milliseconds;
            s.offset = s.manualNow - duration_cast<milliseconds>(Steady::now() - s.origin).count();
        }
        s.manual = manual;
        s.epoch++;
        woken = MarkWoken(s, [](const Sleeper&) { return true; });
    }
    Wake(woken);
    WaitUntilSettled(s);
}

} // namespace

int64_t ClockNow() {
    ClockState& s = State();
    std::lock_guard guard(s.lock);
    return Reading(s);
}

bool ClockWaitUntil(std::unique_lock<std::mutex>& lock, std::condition_variable& wake,
                    int64_t deadline, const std::function<bool()>& ready) {
    ClockState& s = State();
    Sleeper me{lock.mutex(), &wake, deadline};
    {
        std::lock_guard guard(s.lock);
        me.next = s.sleepers;
        s.sleepers = &me;
    }
    bool result = false;
    for (;;) {
        if (ready()) {
            result = true;
            break;
        }
        bool manual = false;
        Steady::time_point until;
        {
            std::lock_guard guard(s.lock);
            if (Reading(s) >= deadline) break;
            PayDebts(s, &me);
            manual = s.manual;
            if (!manual && deadline != kClockNever) until = RealPointOf(s, deadline);
            // Counted from here: the lock it holds keeps a wake-up from being lost.
            if (t_timed) {
                s.timedWaiting++;
                s.settled.notify_all();
            }
        }
        if (manual || deadline == kClockNever)
            wake.wait(lock);
        else
            wake.wait_until(lock, until);
        if (t_timed) {
            std::lock_guard guard(s.lock);
            s.timedWaiting--;
        }
    }
    std::lock_guard guard(s.lock);
    Unlink(s, &me);
    if (me.owed) t_debt.count++;
    return result;
}

ClockThread::ClockThread() {
    ClockState& s = State();
    std::lock_guard guard(s.lock);
    t_timed = true;
    s.timedThreads++;
}

ClockThread::~ClockThread() {
    ClockState& s = State();
    std::lock_guard guard(s.lock);
    t_timed = false;
    s.timedThreads--;
    s.settled.notify_all();
}

uint64_t ClockEpoch() {
    return State().epoch.load();
}

void UseManualClock() {
    Switch(true);
}

void UseRealClock() {
    Switch(false);
}

bool IsClockManual() {
    ClockState& s = State();
    std::lock_guard guard(s.lock);
    return s.manual;
}

void AdvanceManualClock(int64_t ms, void (*settle)()) {
    ClockState& s = State();
    int64_t target = 0;
    {
        std::lock_guard guard(s.lock);
        if (!s.manual || ms < 0) return;
        target = s.manualNow + ms;
    }
    int roundsHere = 0;
    for (;;) {
        // Nothing moves while a timed thread is half-way through a step.
        WaitUntilSettled(s);
        Waiters woken;
        bool done = false;
        {
            std::lock_guard guard(s.lock);
            int64_t stop = target;
            for (const Sleeper* sp = s.sleepers; sp; sp = sp->next)
                if (sp->deadline > s.manualNow && sp->deadline < stop) stop = sp->deadline;
            roundsHere = stop == s.manualNow ? roundsHere + 1 : 0;
            s.manualNow = stop;
            const int64_t now = s.manualNow;
            woken = MarkWoken(s, [now](const Sleeper& sp) { return sp.deadline <= now; });
        }
        Wake(woken);
        WaitUntilSettled(s);
        if (settle) settle();
        {
            // Done at the target once nothing more is due there.
            std::lock_guard guard(s.lock);
            bool due = false;
            for (const Sleeper* sp = s.sleepers; sp && !due; sp = sp->next)
                due = !sp->owed && sp->deadline <= s.manualNow;
            done = s.manualNow >= target && (!due || roundsHere >= kMaxRoundsAtOneReading);
        }
        if (done) break;
    }
}
