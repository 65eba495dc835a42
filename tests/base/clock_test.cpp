// The process clock stopped and moved by hand: a timed wait ends exactly when
// the clock passes its deadline, a move stops at every deadline on the way in
// order and returns once the woken threads wait again, and the switches keep
// the reading going forwards.
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "base/clock.h"

namespace {

// A thread that wakes every period of the clock and notes the reading, until
// stopped. Stopped and joined before the test moves the clock again, so its
// lock may live on the test's stack.
class Ticker {
  public:
    Ticker(int64_t period, std::vector<std::pair<int64_t, int64_t>>* log, std::mutex* logLock)
        : period_(period), log_(log), logLock_(logLock) {
        // Planned from the reading at the start, before the test moves on.
        next_ = ClockNow() + period_;
        thread_ = std::thread([this] { Run(); });
        std::unique_lock lock(lock_);
        started_.wait(lock, [this] { return waiting_; });
    }
    ~Ticker() {
        {
            std::lock_guard guard(lock_);
            stop_ = true;
        }
        wake_.notify_all();
        thread_.join();
    }

  private:
    void Run() {
        const ClockThread timed;
        std::unique_lock lock(lock_);
        while (!stop_) {
            waiting_ = true;
            started_.notify_all();
            if (ClockWaitUntil(lock, wake_, next_, [this] { return stop_; })) break;
            {
                std::lock_guard guard(*logLock_);
                log_->emplace_back(period_, ClockNow());
            }
            next_ += period_;
        }
    }

    const int64_t period_;
    std::vector<std::pair<int64_t, int64_t>>* log_;
    std::mutex* logLock_;
    int64_t next_ = 0;
    std::mutex lock_;
    std::condition_variable wake_;
    std::condition_variable started_;
    bool waiting_ = false;
    bool stop_ = false;
    std::thread thread_;
};

class ManualClockTest : public ::testing::Test {
  protected:
    void SetUp() override { UseManualClock(); }
    void TearDown() override { UseRealClock(); }
};

TEST_F(ManualClockTest, StandsStillOnAWholeSecond) {
    EXPECT_TRUE(IsClockManual());
    const int64_t start = ClockNow();
    EXPECT_EQ(start % 1000, 0);
    std::vector<int> busy(100000, 1); // time passes meanwhile
    EXPECT_EQ(ClockNow(), start);
    AdvanceManualClock(250);
    EXPECT_EQ(ClockNow(), start + 250);
    AdvanceManualClock(-5);
    EXPECT_EQ(ClockNow(), start + 250) << "never backwards";
}

// The reading of each wake, per ticker: every deadline is met exactly, and
// the stops come in the order of their deadlines across the threads.
TEST_F(ManualClockTest, AMoveStopsAtEveryDeadlineInOrder) {
    const int64_t start = ClockNow();
    std::vector<std::pair<int64_t, int64_t>> log;
    std::mutex logLock;
    {
        Ticker thirty(30, &log, &logLock);
        Ticker fifty(50, &log, &logLock);
        AdvanceManualClock(29);
        EXPECT_TRUE(log.empty()) << "woken before its deadline";
        AdvanceManualClock(121);
        const std::vector<std::pair<int64_t, int64_t>> expected = {
            {30, start + 30},  {50, start + 50},  {30, start + 60},  {30, start + 90},
            {50, start + 100}, {30, start + 120}, {30, start + 150}, {50, start + 150}};
        std::vector<std::pair<int64_t, int64_t>> got = log;
        // Two deadlines at one reading may come in either order.
        ASSERT_EQ(got.size(), expected.size());
        if (got[6].first == 50) std::swap(got[6], got[7]);
        EXPECT_EQ(got, expected);
    }
}

// The settle hook runs once at each stop, after the woken threads have done
// their step.
std::vector<std::pair<int64_t, size_t>>* g_settles = nullptr;
std::vector<std::pair<int64_t, int64_t>>* g_tickLog = nullptr;

void NoteSettle() {
    g_settles->emplace_back(ClockNow(), g_tickLog->size());
}

TEST_F(ManualClockTest, TheSettleStepRunsAtEachStopAfterTheWokenThreads) {
    const int64_t start = ClockNow();
    std::vector<std::pair<int64_t, int64_t>> log;
    std::vector<std::pair<int64_t, size_t>> settles;
    g_tickLog = &log;
    g_settles = &settles;
    std::mutex logLock;
    {
        Ticker forty(40, &log, &logLock);
        AdvanceManualClock(100, NoteSettle);
    }
    // Stops at 40 and 80, then at the target.
    const std::vector<std::pair<int64_t, size_t>> expected = {
        {start + 40, 1}, {start + 80, 2}, {start + 100, 2}};
    EXPECT_EQ(settles, expected);
}

TEST_F(ManualClockTest, AWaitEndsEarlyWhenItsConditionHolds) {
    static std::mutex* lock = new std::mutex;
    static std::condition_variable* wake = new std::condition_variable;
    bool ready = false;
    std::atomic<int> answer{-1};
    std::thread waiter([&] {
        std::unique_lock hold(*lock);
        answer = ClockWaitUntil(hold, *wake, ClockNow() + 1000, [&] { return ready; }) ? 1 : 0;
    });
    {
        std::lock_guard guard(*lock);
        ready = true;
    }
    wake->notify_all();
    waiter.join();
    EXPECT_EQ(answer.load(), 1);
}

TEST(ClockSwitch, TheReadingGoesOnForwardsAcrossSwitches) {
    const uint64_t epoch = ClockEpoch();
    const int64_t real = ClockNow();
    UseManualClock();
    EXPECT_NE(ClockEpoch(), epoch);
    const int64_t stopped = ClockNow();
    EXPECT_GE(stopped, real);
    AdvanceManualClock(5000);
    UseRealClock();
    EXPECT_FALSE(IsClockManual());
    EXPECT_GE(ClockNow(), stopped + 5000);
    EXPECT_EQ(ClockEpoch(), epoch + 2);
}

} // namespace
