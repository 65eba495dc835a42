/*
 * Exercises the calls that post, send, peek at, wait for and dispatch window messages, mostly as
 * seen from the thread that owns the receiving window. A test queues messages for the fixture's
 * window, reads them back on its own thread, and checks return values, order or what the window
 * procedure was given. Where a second thread matters, it either owns a window and runs a loop, or
 * sends to the fixture's window and stays blocked until the test pumps or discards the message.
 * Window procedures cannot capture state, so what they share with a test sits in globals, set
 * before the first message that needs them.
 */
#include <gtest/gtest.h>
#include <semaphore.h>
#include <unistd.h>

#include <unistd.h>

#include <atomic>
#include <cstring>
#include <future>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "gui/kernel/message_queue.h"
#include "gui/kernel/message_trace.h"
#include "gui/kernel/timer.h"
#include "gui/kernel/window_record.h"
#include "support/recorder.h"
#include "support/test_windows.h"
#include "support/wait.h"

using namespace ov_test;

namespace {

constexpr int kUser = WMSG_USER;

// Waits for a state of another thread (support/wait.h).
template <typename F> bool WaitUntil(F cond) {
    // The qualified name matters: a plain WaitUntil here would find this wrapper first and
    // recurse.
    return ov_test::WaitUntil(cond);
}

// True once another thread's send is linked into the window's queue. Tests wait for this before
// going on, because starting the sender thread does not yet mean that its message has arrived. The
// queue's lock is held because the sender changes the list from its own thread.
bool HasSyncPending(HWND window) {
    MessageQueue* q = GetWindowQueue(window);
    std::lock_guard guard(q->lock);
    return q->syncHead != nullptr;
}

// A thread with its own main window that runs a message loop until quit.
class WindowThread {
  public:
    // Returns only after the new thread has made its window, so `window` can be sent to at once.
    explicit WindowThread(WNDPROC proc) {
        std::promise<HWND> made;
        auto ready = made.get_future();
        thread_ = std::thread([proc, &made] {
            // Made on the new thread, not in the constructor's caller, so that this thread's loop
            // is the one that receives and answers its messages.
            HWND w = MakeBareMainWindow(proc);
            made.set_value(w);
            MessageRecord msg;
            // GetMessage returns 0 for a quit, which ends the loop and lets the thread free its
            // own window.
            while (GetMessage(&msg, w))
                DispatchMessage(&msg);
            FreeBareWindow(w);
        });
        window = ready.get();
    }
    // The quit has to be posted before the join, or the loop would not end. The thread must also
    // be able to get back to its loop: if its procedure is still blocked in a send to the
    // destroying thread, the join waits forever.
    ~WindowThread() {
        PostQuitMessage(window);
        thread_.join();
    }
    HWND window;

  private:
    std::thread thread_;
};

class MessageCallsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The recorder is one shared instance, so entries from an earlier test would otherwise be
        // counted in this one.
        MessageRecorder::Instance().Clear();
        window = MakeBareMainWindow(RecordingProc);
    }
    void TearDown() override {
        // Extra windows go in reverse order of creation, and the main window goes last.
        for (auto it = extra.rbegin(); it != extra.rend(); ++it)
            FreeBareWindow(*it);
        FreeBareWindow(window);
    }
    // Makes another main window on the test's own thread and leaves it to TearDown to free.
    HWND Second() {
        extra.push_back(MakeBareMainWindow(RecordingProc));
        return extra.back();
    }
    // As a member it is constructed before SetUp and destroyed after TearDown, so the windows
    // exist only within its lifetime.
    MessageLayer layer;
    HWND window = 0;
    std::vector<HWND> extra;
};

struct FilterCase {
    int min, max;
    int expected; // message number returned, 0 for none
};

TEST_F(MessageCallsTest, FilterRules) {
    // The posted message is 50. Both bounds are inclusive (50..50 matches), and 0,0 means no
    // filter. A minimum of 0 with a maximum of 100 finds nothing, although 1..100 does, and so
    // does a reversed range such as 100..1. The negative pair -5..-1 lets the message through.
    const std::vector<FilterCase> cases = {
        {0, 100, 0},  {1, 100, 50}, {0, 0, 50},   {-5, -1, 50},
        {60, 100, 0}, {100, 1, 0},  {50, 50, 50},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(PostMessage(window, 50, 7, 8), 0);
        MessageRecord msg;
        int got = PeekMessage(&msg, window, c.min, c.max, 1);
        EXPECT_EQ(got ? msg.message : 0, c.expected) << c.min << ".." << c.max;
        // A case whose filter did not match leaves its message queued. Draining without a filter
        // gives the next case an empty queue.
        while (PeekMessage(&msg, window, 0, 0, 1)) {
        }
    }
}

TEST_F(MessageCallsTest, UnmatchedPostedMessageBlocksLaterOnesForAFilteredPeek) {
    PostMessage(window, 500, 0, 0);
    PostMessage(window, 50, 0, 0);
    MessageRecord msg;
    // 500 is the oldest posted message and lies outside 1..100, so the peek gives up there, though
    // 50 behind it would match. After an unfiltered peek removes 500, the same filter finds 50.
    EXPECT_EQ(PeekMessage(&msg, window, 1, 100, 1), 0);
    ASSERT_EQ(PeekMessage(&msg, window, 0, 0, 1), 1);
    EXPECT_EQ(msg.message, 500);
    ASSERT_EQ(PeekMessage(&msg, window, 1, 100, 1), 1);
    EXPECT_EQ(msg.message, 50);
}

TEST_F(MessageCallsTest, PeekOrderIsQuitSyncNotifyPostedPaintTimer) {
    // The kinds are queued in a different order from the one expected: the post goes in first and
    // is read fourth, the quit goes in last and is read first. Arrival order therefore cannot
    // produce the expected result by chance.
    PostMessage(window, kUser + 3, 0, 0);
    SendNotifyMessage(window, kUser + 2, 0, 0);
    // The region points at this local, so it must be unhooked before the test ends; the read loop
    // does that when the paint arrives.
    ClipRect dirty = {{0, 0, 10, 10}, nullptr, nullptr};
    WindowFromHandle(window)->style |= WSTYLE_VISIBLE;
    WindowFromHandle(window)->invalidRegion.head = &dirty;
    WindowFromHandle(window)->invalidRegion.rcBound = dirty.rc;
    PostMessage(window, WMSG_PAINT, 0, 0);
    ASSERT_EQ(SetTimer(window, 0x2000, 0), 1);
    // Setting the bit by hand replaces waiting for a real tick.
    GetWindowQueue(window)->timerMask.fetch_or(1u); // slot 0 fired
    std::atomic<int> sendResult{0};
    std::thread sender([&] { sendResult = SendMessage(window, kUser + 1, 11, 0); });
    // The send must be in the queue before the first peek, or it could turn up late and spoil the
    // order.
    ASSERT_TRUE(WaitUntil([&] { return HasSyncPending(window); }));
    PostQuitMessage(window);

    MessageRecord msg;
    // A quit makes the peek return 0 yet still fills in the message, so it is read on its own
    // here; inside the loop below it would look like an empty queue.
    EXPECT_EQ(PeekMessage(&msg, window, 0, 0, 1), 0);
    EXPECT_EQ(msg.message, WMSG_QUIT);

    std::vector<int> order;
    while (PeekMessage(&msg, window, 0, 0, 1)) {
        order.push_back(msg.message);
        if (msg.message == WMSG_PAINT) {
            EXPECT_EQ(msg.hwnd, window);
            EXPECT_EQ(reinterpret_cast<RECT*>(msg.lParam)->right, 10);
            // Paint is derived from the dirty region, not taken from the queue. With the region
            // still set, each further peek would report paint again and the timer would not get
            // its turn.
            WindowFromHandle(window)->invalidRegion.head = nullptr; // painted
        }
        if (msg.message == WMSG_TIMER) {
            EXPECT_EQ(msg.wParam, 0x2000u);
        }
        // Dispatching the sent message is what answers the sender; without it the join below would
        // not return.
        DispatchMessage(&msg);
    }
    sender.join();
    EXPECT_EQ(sendResult, 0);
    EXPECT_EQ(order, (std::vector<int>{kUser + 1, kUser + 2, kUser + 3, WMSG_PAINT, WMSG_TIMER}));
    KillTimer(window, 0);
}

TEST_F(MessageCallsTest, QuitMessagesAreCounted) {
    PostQuitMessage(window);
    PostQuitMessage(window);
    MessageRecord msg;
    // Two posts must give two quits. Were they merged into one flag, the first call would use it
    // up and the second would have nothing to return for.
    EXPECT_EQ(GetMessage(&msg, window), 0);
    EXPECT_EQ(GetMessage(&msg, window), 0);
    EXPECT_EQ(PeekMessage(&msg, window, 0, 0, 1), 0);
    EXPECT_EQ(HavePendingMessage(window), 0);
}

// Shown windows only: a hidden one (or one under a hidden parent) would draw
// nothing, and showing it invalidates it again.
TEST_F(MessageCallsTest, PaintIsReportedForEachDirtyShownWindowInTurn) {
    HWND control = MakeBareControl(window, RecordingProc);
    HWND hiddenControl = MakeBareControl(window, RecordingProc);
    HWND underHidden = MakeBareControl(hiddenControl, RecordingProc);
    // A second main window on the same thread; its paint is expected from a peek on the first one.
    HWND hosted = Second();
    // hiddenControl is left out on purpose. underHidden has the visible style itself but sits
    // under a hidden parent, so neither of the two may be reported.
    for (HWND h : {window, control, underHidden, hosted})
        WindowFromHandle(h)->style |= WSTYLE_VISIBLE;
    ClipRect a = {{0, 0, 1, 1}, nullptr, nullptr}, b = a, c = a, d = a;
    WindowFromHandle(hiddenControl)->invalidRegion.head = &a;
    WindowFromHandle(underHidden)->invalidRegion.head = &b;
    WindowFromHandle(control)->invalidRegion.head = &c;
    WindowFromHandle(hosted)->invalidRegion.head = &d;
    // One paint post serves all the dirty windows; the peeks below work out which one is next.
    PostMessage(window, WMSG_PAINT, 0, 0);

    MessageRecord msg;
    ASSERT_EQ(PeekMessage(&msg, window, 0, 0, 1), 1);
    EXPECT_EQ(msg.hwnd, control);
    // Emptying the region stands for painting. Otherwise the next peek would report the same
    // control again.
    WindowFromHandle(control)->invalidRegion.head = nullptr;
    ASSERT_EQ(PeekMessage(&msg, window, 0, 0, 1), 1);
    EXPECT_EQ(msg.hwnd, hosted);
    WindowFromHandle(hosted)->invalidRegion.head = nullptr;
    EXPECT_EQ(PeekMessage(&msg, window, 0, 0, 1), 0);
    // Two regions are still dirty here, but both belong to windows that are not shown. The search
    // finds nothing to paint and drops the flag, so the queue does not go on claiming paint work.
    EXPECT_EQ(GetWindowQueue(window)->state & QS_PAINT, 0u);
    WindowFromHandle(hiddenControl)->invalidRegion.head = nullptr;
    WindowFromHandle(underHidden)->invalidRegion.head = nullptr;
    FreeBareWindow(underHidden);
    FreeBareWindow(hiddenControl);
    FreeBareWindow(control);
}

TEST_F(MessageCallsTest, PaintIsNeverStoredInTheRing) {
    // 100 is more than the ring can hold, so stored paints would eventually be refused instead of
    // answered with 0. Equal read and write positions show that the ring is still empty.
    for (int i = 0; i < 100; ++i)
        ASSERT_EQ(PostMessage(window, WMSG_PAINT, 0, 0), 0);
    MessageQueue* q = GetWindowQueue(window);
    EXPECT_EQ(q->readPos, q->writePos);
}

int g_innerResult = 0;
HWND g_inner = 0;
LRESULT OuterProc(HWND, int message, WPARAM, LPARAM) {
    // Sends from inside its own handling of a message, which makes the inner call nested.
    if (message == kUser) g_innerResult = SendMessage(g_inner, kUser + 1, 21, 0);
    return 0;
}
// The answer depends on wParam alone, so a sender can tell whether it got its own answer: 21 gives
// 42.
LRESULT DoublingProc(HWND, int, WPARAM wParam, LPARAM) {
    return static_cast<int>(wParam) * 2;
}

TEST_F(MessageCallsTest, SameThreadSendIsADirectReentrantCall) {
    g_inner = Second();
    WindowFromHandle(g_inner)->proc = DoublingProc;
    WindowFromHandle(window)->proc = OuterProc;
    // Nothing here peeks or dispatches, so a queued send would hang. Instead OuterProc runs inside
    // this call, sends 21 on to g_inner, and has 42 back before the call returns.
    EXPECT_EQ(SendMessage(window, kUser, 0, 0), 0);
    EXPECT_EQ(g_innerResult, 42);
    EXPECT_EQ(HavePendingMessage(window), 0);
}

TEST_F(MessageCallsTest, CrossThreadSendWaitsForTheOwnersAnswer) {
    WindowThread other(DoublingProc);
    // Each round expects a different value, so an answer left over from the round before would be
    // noticed.
    for (int i = 1; i <= 20; ++i)
        EXPECT_EQ(SendMessage(other.window, kUser, i, 0), 2 * i);
}

// The other thread's window asks the sender's window back before it answers.
std::atomic<HWND> g_asker{0};
std::atomic<int> g_askedBack{0};
// For 3, the asker's DoublingProc gives 6 and this returns 7. The count goes up only after the
// send back has returned, so it tells how many round trips are complete.
LRESULT AskBackProc(HWND, int message, WPARAM wParam, LPARAM) {
    if (message != kUser) return 0;
    const LRESULT answer = SendMessage(g_asker, kUser + 1, wParam, 0) + 1;
    g_askedBack.fetch_add(1);
    return answer;
}

TEST_F(MessageCallsTest, AWaitingSenderAnswersWhatIsSentToIt) {
    WindowFromHandle(window)->proc = DoublingProc;
    g_asker = window;
    WindowThread other(AskBackProc);
    // The test's thread runs no loop here. It must serve the send back from within its own wait,
    // or the two threads would wait for each other forever.
    for (int i = 1; i <= 20; ++i)
        EXPECT_EQ(SendMessage(other.window, kUser, i, 0), 2 * i + 1);
    EXPECT_EQ(HavePendingMessage(window), 0);
}

// While the test's thread waits for its send's answer, the other thread posts
// it messages, notifications and a paint, and (when asked) sends it one.
HWND g_waiter = 0;
LRESULT BusyWhileWaitedForProc(HWND, int message, WPARAM wParam, LPARAM) {
    if (message != kUser) return 0;
    MessageQueue* waiter = GetWindowQueue(g_waiter);
    // Holds everything back until the sender is marked as waiting, so that the posts below reach
    // it during the wait. If that does not happen in time, -1 fails the test's check for 7.
    if (!WaitUntil([waiter] { return waiter->waitingForAnswer.load(); })) return -1;
    for (int i = 0; i < 5; ++i) {
        PostMessage(g_waiter, kUser + 2, i, 0);
        SendNotifyMessage(g_waiter, kUser + 3, i, 0);
    }
    PostMessage(g_waiter, WMSG_PAINT, 0, 0);
    if (wParam) SendMessage(g_waiter, kUser + 4, 0, 0);
    return 7;
}

// Only a send or the answer wakes a thread that waits for its answer: what its
// loop reads would wake it for nothing. The loop reads all of it afterwards.
TEST_F(MessageCallsTest, AThreadWaitingForAnAnswerSleepsThroughWhatItsLoopReads) {
    g_waiter = window;
    MessageQueue* own = GetWindowQueue(window);
    WindowThread other(BusyWhileWaitedForProc);
    for (const bool sendBack : {false, true}) {
        SCOPED_TRACE(sendBack ? "with a send back" : "posts only");
        MessageRecorder::Instance().Clear();
        // Each successful sem_trywait takes one count off, so the loop stops at zero.
        while (sem_trywait(&own->wake) == 0) {
        } // earlier wakes not yet waited for
        // The counter keeps running across passes, so only the difference tells what this send
        // caused.
        const uint64_t before = AnswerWaitWakeUps();
        EXPECT_EQ(SendMessage(other.window, kUser, sendBack, 0), 7);
        // The answer; with a send back, that send too unless the answer came
        // before the waiter looked again.
        const uint64_t wakes = AnswerWaitWakeUps() - before;
        if (sendBack)
            EXPECT_TRUE(wakes == 1 || wakes == 2) << wakes;
        else
            EXPECT_EQ(wakes, 1u);
        MessageRecord msg;
        while (PeekMessage(&msg, window, 0, 0, 1))
            DispatchMessage(&msg);
        int posted = 0, notified = 0, sent = 0;
        // A send back is handled during the wait and not by the loop above, but the procedure
        // records it all the same, so it is counted here too.
        for (const Received& r : MessageRecorder::Instance().Take()) {
            posted += r.message == kUser + 2;
            notified += r.message == kUser + 3;
            sent += r.message == kUser + 4;
        }
        EXPECT_EQ(posted, 5);
        EXPECT_EQ(notified, 5);
        EXPECT_EQ(sent, sendBack ? 1 : 0);
    }
}

// Sends from other threads reach the window one at a time, each sender's in
// the order it sent them, and every sender gets its own answers.
std::mutex g_arrivalsLock;
std::vector<std::pair<WPARAM, LPARAM>> g_arrivals;
// Sender 2 with index 7 gets 2007. Indexes stay below 1000, so no two sends share an answer and a
// mixed-up one shows.
LRESULT ArrivalProc(HWND, int message, WPARAM wParam, LPARAM lParam) {
    if (message != kUser) return 0;
    std::lock_guard guard(g_arrivalsLock);
    g_arrivals.emplace_back(wParam, lParam);
    return static_cast<LRESULT>(wParam * 1000 + lParam);
}

TEST_F(MessageCallsTest, SendsFromOtherThreadsStayInTheirOrder) {
    constexpr int kSenders = 3, kEach = 200;
    g_arrivals.clear();
    WindowFromHandle(window)->proc = ArrivalProc;
    std::atomic<int> wrongAnswers{0}, done{0};
    std::vector<std::thread> senders;
    for (int t = 1; t <= kSenders; ++t)
        senders.emplace_back([&, t] {
            for (int i = 0; i < kEach; ++i)
                if (SendMessage(window, kUser, WPARAM(t), i) != LRESULT(t * 1000 + i))
                    wrongAnswers.fetch_add(1);
            // Counted after the sender's last answer, so when all are counted no sender still
            // needs this thread.
            done.fetch_add(1);
        });
    MessageRecord msg;
    // The condition itself does the pumping. The senders are blocked until their messages are
    // dispatched, so merely waiting for the count would never succeed.
    ASSERT_TRUE(WaitUntil([&] {
        while (PeekMessage(&msg, window, 0, 0, 1))
            DispatchMessage(&msg);
        return done.load() == kSenders;
    }));
    for (std::thread& t : senders)
        t.join();
    EXPECT_EQ(wrongAnswers.load(), 0);
    ASSERT_EQ(g_arrivals.size(), size_t(kSenders * kEach));
    // Holds the index expected next from each sender. Senders are numbered from 1, so element 0
    // stays unused.
    std::vector<LPARAM> next(kSenders + 1, 0);
    for (const auto& [sender, index] : g_arrivals)
        ASSERT_EQ(index, next[sender]++) << "sender " << sender;
}

TEST_F(MessageCallsTest, TwoThreadsSendingToEachOtherAtOnceBothGetAnswers) {
    WindowFromHandle(window)->proc = DoublingProc;
    g_asker = window;
    // The counter is a global that other tests also raise, so it is reset before the other thread
    // exists.
    g_askedBack = 0;
    WindowThread other(AskBackProc);
    WindowThread third(DoublingProc);
    // The other window's thread sends to this one while this one sends to it.
    for (int i = 1; i <= 50; ++i) {
        // The post returns at once. While the other thread handles it and sends back here, this
        // thread is already sending kUser + 2 to it, for which AskBackProc returns 0.
        PostMessage(other.window, kUser, i, 0);
        EXPECT_EQ(SendMessage(other.window, kUser + 2, i, 0), 0);
        // A send back may also come in during this wait, and its handling must not be taken for
        // the third thread's answer.
        EXPECT_EQ(SendMessage(third.window, kUser, i, 0), 2 * i);
    }
    // Every posted message asks back once; the other thread must not be left
    // waiting on this one when it is told to quit.
    MessageRecord msg;
    ASSERT_TRUE(WaitUntil([&] {
        while (PeekMessage(&msg, window, 0, 0, 1))
            DispatchMessage(&msg);
        return g_askedBack.load() == 50;
    }));
}

TEST_F(MessageCallsTest, ThrowingAwayReleasesABlockedSenderWithMinusTwo) {
    std::atomic<int> result{0};
    std::thread sender([&] { result = SendMessage(window, kUser, 0, 0); });
    ASSERT_TRUE(WaitUntil([&] { return HasSyncPending(window); }));
    PostMessage(window, kUser + 1, 0, 0);
    SendNotifyMessage(window, kUser + 2, 0, 0);
    // One send, one post and one notification make 3.
    EXPECT_EQ(ThrowAwayMessages(window), 3);
    sender.join();
    EXPECT_EQ(result, -2);

    // Thrown-away items still arrive, addressed to -1, and dispatch as -1.
    MessageRecord msg;
    int seen = 0;
    // Only the post and the notification are left; the send was already finished when its sender
    // was released.
    while (PeekMessage(&msg, window, 0, 0, 1)) {
        EXPECT_EQ(msg.hwnd, HWND_INVALID);
        EXPECT_EQ(DispatchMessage(&msg), -1);
        seen++;
    }
    EXPECT_EQ(seen, 2);
    // The procedure was not called for the discarded messages, nor for the send.
    EXPECT_TRUE(MessageRecorder::Instance().Take().empty());
}

TEST_F(MessageCallsTest, CrossThreadSendToAWindowWithoutProcedureIsAnswered) {
    WindowFromHandle(window)->proc = nullptr;
    std::atomic<int> result{0};
    std::thread sender([&] { result = SendMessage(window, kUser, 0, 0); });
    ASSERT_TRUE(WaitUntil([&] { return HasSyncPending(window); }));
    MessageRecord msg;
    ASSERT_EQ(PeekMessage(&msg, window, 0, 0, 1), 1);
    // The dispatch has no procedure to call but must still finish the send, handing its -1 to the
    // blocked thread. `result` starts at 0, so -1 can only come from that answer.
    EXPECT_EQ(DispatchMessage(&msg), -1);
    sender.join();
    EXPECT_EQ(result, -1);
}

TEST_F(MessageCallsTest, DisabledWindowDropsMouseAndKeyDownButNotKeyUp) {
    WindowFromHandle(window)->style |= WSTYLE_DISABLED;
    struct Case {
        int message;
        int dispatched;
    };
    for (Case c : {Case{WMSG_KEY_DOWN, -1}, Case{WMSG_CHAR, -1}, Case{WMSG_LBUTTON_DOWN, -1},
                   Case{WMSG_KEY_UP, 0}, Case{kUser, 0}}) {
        // Built by hand and dispatched directly, so only DispatchMessage's own rule is tested. -1
        // means dropped; 0 is what RecordingProc returned.
        MessageRecord msg = {window, c.message, 0, 0, 0, nullptr};
        EXPECT_EQ(DispatchMessage(&msg), c.dispatched) << c.message;
    }
    auto got = MessageRecorder::Instance().Take();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].message, WMSG_KEY_UP);
}

TEST_F(MessageCallsTest, InvalidWindowsAreRefused) {
    MessageRecord msg;
    // Calls that deliver something refuse with -1, while those that read report 0, the same as
    // when nothing is found.
    for (HWND bad : {HWND_NULL, HWND_INVALID}) {
        EXPECT_EQ(SendMessage(bad, kUser, 0, 0), -1);
        EXPECT_EQ(PostMessage(bad, kUser, 0, 0), -1);
        EXPECT_EQ(SendNotifyMessage(bad, kUser, 0, 0), -1);
        EXPECT_EQ(PostQuitMessage(bad), -1);
        EXPECT_EQ(ThrowAwayMessages(bad), -1);
        EXPECT_EQ(PeekMessage(&msg, bad, 0, 0, 1), 0);
        EXPECT_EQ(WaitMessage(&msg, bad), 0);
        EXPECT_EQ(PeekPostMessage(&msg, bad, 0, 0, 1), 0);
    }
    EXPECT_EQ(PeekMessage(nullptr, window, 0, 0, 1), 0);
    HWND control = MakeBareControl(window, RecordingProc);
    EXPECT_EQ(PeekMessage(&msg, control, 0, 0, 1), 0) << "controls have no queue of their own";
    FreeBareWindow(control);
}

TEST_F(MessageCallsTest, PeekPostMessageLooksOnlyAtTheOldestPosted) {
    PostMessage(window, 70, 1, 2);
    PostMessage(window, 80, 3, 4);
    MessageRecord msg;
    // The oldest post is 70, so 80..90 finds nothing even though 80 is queued behind it.
    EXPECT_EQ(PeekPostMessage(&msg, window, 80, 90, 1), 0);
    ASSERT_EQ(PeekPostMessage(&msg, window, 60, 75, 1), 1);
    EXPECT_EQ(msg.message, 70);
    // A last argument of 0 leaves the message in place, which is why the next call finds 80 again
    // and only the one after that finds nothing.
    ASSERT_EQ(PeekPostMessage(&msg, window, 0, 0, 0), 1);
    EXPECT_EQ(msg.message, 80);
    EXPECT_EQ(PeekPostMessage(&msg, window, 0, 0, 1), 1);
    EXPECT_EQ(PeekPostMessage(&msg, window, 0, 0, 1), 0);
}

TEST_F(MessageCallsTest, WaitMessageReturnsWhenAnotherThreadPosts) {
    // Taken here because inside the lambda it would name the poster's thread instead of the one
    // that sleeps.
    const pid_t self = gettid();
    std::thread poster([&] {
        // Once this thread is asleep in the wait.
        EXPECT_TRUE(WaitUntil([&] { return ov_test::ThreadBlocked(self); }));
        PostMessage(window, kUser, 0, 0);
    });
    MessageRecord msg;
    EXPECT_EQ(WaitMessage(&msg, window), 1);
    poster.join();
    // WaitMessage reports the message without removing it, so it is still pending.
    EXPECT_EQ(HavePendingMessage(0), 1);
}

// Turns the message trace on for one test and off again after it.
class TraceOn {
  public:
    // SetMessageTrace returns the previous setting, which the destructor puts back, so the trace
    // is not simply switched off if it was already on.
    TraceOn() : was_(SetMessageTrace(true)) {}
    ~TraceOn() { SetMessageTrace(was_); }
    // A copy would restore the setting a second time, and too early or too late.
    TraceOn(const TraceOn&) = delete;
    TraceOn& operator=(const TraceOn&) = delete;

  private:
    bool was_;
};

TEST_F(MessageCallsTest, SendsAreTracedOnlyWhenAsked) {
    // A reference to the live record, so later reads of the counter see the sends made in between.
    const ThreadMessageTrace& trace = ThisThreadMessageTrace();
    const unsigned before = trace.sentCounter;
    SendMessage(window, kUser, 7, 8);
    EXPECT_EQ(trace.sentCounter, before) << "off unless asked";

    TraceOn on;
    SendMessage(window, kUser + 1, 7, 8);
    ASSERT_EQ(trace.sentCounter, before + 1);
    // The counter is a running total and the entries form a ring: the send that raises it from
    // `before` is written at `before` modulo the ring's size.
    const SentTraceEntry& e = trace.sent[before % kSentTraceEntries];
    EXPECT_EQ(e.message, kUser + 1);
    EXPECT_EQ(e.window, window);
    EXPECT_EQ(e.wParam, 7u);
    EXPECT_EQ(e.lParam, 8);
    EXPECT_EQ(e.completed, 1);
    EXPECT_EQ(e.pid, getpid());
}

TEST_F(MessageCallsTest, IdleBroadcastIsNotTraced) {
    TraceOn on;
    const ThreadMessageTrace& trace = ThisThreadMessageTrace();
    const unsigned before = trace.sentCounter;
    BroadcastMessage(WMSG_IDLE, 0, 0);
    EXPECT_EQ(trace.sentCounter, before);
    // An ordinary broadcast does raise the counter, which proves that the trace was on when the
    // idle one left it alone.
    BroadcastMessage(kUser, 0, 0);
    EXPECT_EQ(trace.sentCounter, before + 1);
}

// Each thread writes records of its own: another thread's sends leave the
// calling thread's trace as it was.
TEST_F(MessageCallsTest, EachThreadTracesItsOwnSends) {
    TraceOn on;
    const unsigned mine = ThisThreadMessageTrace().sentCounter;
    unsigned theirs = 0;
    std::thread other([&theirs] {
        // The thread sends to a window of its own, so both sends are direct calls and need no
        // loop.
        const HWND own = MakeBareMainWindow(RecordingProc);
        SendMessage(own, kUser, 0, 0);
        SendMessage(own, kUser, 0, 0);
        theirs = ThisThreadMessageTrace().sentCounter;
        FreeBareWindow(own);
    });
    other.join();
    // A new thread's counter starts at zero, so its total can be checked directly; the calling
    // thread's may already have grown and is compared with its earlier value.
    EXPECT_EQ(theirs, 2u);
    EXPECT_EQ(ThisThreadMessageTrace().sentCounter, mine);
}

} // namespace
