/*
 * Checks the structures beneath the message calls: the ring that holds posted messages, the
 * merging of mouse moves for the desktop, the posted flag, and the map from thread ids to thread
 * records. A last test covers which display a window is reported on. Some tests go through
 * PostMessage and PeekMessage, while others read or change the queue's positions and flags
 * directly to reach a state the calls would not show. The fixture supplies one main window, whose
 * queue belongs to the test's thread.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "gui/kernel/display_state.h"
#include "gui/kernel/message_queue.h"
#include "gui/kernel/window_record.h"
#include "support/recorder.h"
#include "support/test_windows.h"

using namespace ov_test;

namespace {

class MessageQueueTest : public ::testing::Test {
  protected:
    void SetUp() override { window = MakeBareMainWindow(RecordingProc); }
    void TearDown() override { FreeBareWindow(window); }
    // Outlives the window: it is constructed before SetUp and destroyed after TearDown.
    MessageLayer layer;
    HWND window = 0;
};

// Whoever posts, to the main window or to one of its controls (which share
// its queue): 63 posts are kept, each further one is refused with -2 and
// lost, and once one is taken one more is kept, in order behind the others.
TEST_F(MessageQueueTest, RingHoldsSixtyThreeMessages) {
    const HWND control = MakeBareControl(window, RecordingProc);
    struct Case {
        const char* name;
        bool otherThread;
        HWND to;
    } const cases[] = {
        {"this thread to the window", false, window},
        {"this thread to a control", false, control},
        {"another thread to the window", true, window},
        {"another thread to a control", true, control},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto post = [&](WPARAM i) {
            if (!c.otherThread) return PostMessage(c.to, WMSG_USER, i, 0);
            int answer = 0;
            // Joining at once keeps the posts in sequence, though each comes from a new thread.
            std::thread([&] { answer = PostMessage(c.to, WMSG_USER, i, 0); }).join();
            return answer;
        };
        for (int i = 0; i < 63; ++i)
            ASSERT_EQ(post(i), 0) << i;
        // 0 to 62 fill the ring, so 63 is refused. Taking 0 makes room for 64, and 65 is refused
        // again. What remains is 1 to 62 followed by 64, which is 63 messages.
        EXPECT_EQ(post(63), -2);
        MessageRecord msg;
        ASSERT_EQ(PeekMessage(&msg, window, 0, 0, 1), 1);
        EXPECT_EQ(msg.wParam, 0u);
        EXPECT_EQ(post(64), 0);
        EXPECT_EQ(post(65), -2);
        std::vector<WPARAM> order;
        // Reading until nothing is left also gives the next case an empty ring.
        while (PeekMessage(&msg, window, 0, 0, 1)) {
            EXPECT_EQ(msg.hwnd, c.to);
            order.push_back(msg.wParam);
        }
        ASSERT_EQ(order.size(), 63u);
        EXPECT_EQ(order.front(), 1u);
        EXPECT_EQ(order.back(), 64u) << "the ring wrapped in order";
    }
    FreeBareWindow(control);
}

// Posters racing for the last places: every post answered 0 arrives once,
// and no post answered -2 does.
TEST_F(MessageQueueTest, PostsRacingForAFullRingArriveExactlyWhenAccepted) {
    // 160 posts compete for 63 places and nobody reads until all posters have finished, so exactly
    // 97 are refused.
    constexpr int kPosters = 4, kEach = 40;
    // char, not bool: vector<bool> packs neighbours into shared words, so threads writing
    // different elements would race.
    std::vector<std::vector<char>> accepted(kPosters, std::vector<char>(kEach, 0));
    std::vector<std::thread> posters;
    for (int p = 0; p < kPosters; ++p)
        posters.emplace_back([&, p] {
            for (int i = 0; i < kEach; ++i) {
                const int answer = PostMessage(window, WMSG_USER, WPARAM(p), LPARAM(i));
                EXPECT_TRUE(answer == 0 || answer == -2) << answer;
                accepted[size_t(p)][size_t(i)] = answer == 0;
            }
        });
    for (std::thread& t : posters)
        t.join();
    std::vector<std::vector<char>> arrived(kPosters, std::vector<char>(kEach, 0));
    MessageRecord msg;
    int count = 0;
    while (PeekMessage(&msg, window, 0, 0, 1)) {
        // Asserted, not just expected, because both values are used as indexes below.
        ASSERT_LT(msg.wParam, WPARAM(kPosters));
        ASSERT_LT(msg.lParam, LPARAM(kEach));
        EXPECT_FALSE(arrived[msg.wParam][size_t(msg.lParam)]) << "arrived twice";
        arrived[msg.wParam][size_t(msg.lParam)] = 1;
        ++count;
    }
    EXPECT_EQ(count, 63) << "the ring was filled";
    // Comparing the whole tables catches both faults: an accepted post that was lost and a refused
    // one that arrived.
    EXPECT_EQ(arrived, accepted);
}

struct Move {
    int message;
    WPARAM keys;
    LPARAM position;
};

// Count of ring slots used and their lParams after posting to the desktop.
std::vector<LPARAM> PostToDesktop(MessageQueue* queue, const std::vector<Move>& moves) {
    for (const Move& m : moves) {
        MessageRecord rec = {__ov_hwnd_desktop, m.message, m.keys, m.position, 0, nullptr};
        // A move that is merged into an earlier slot still counts as posted and returns 1.
        EXPECT_EQ(PostToQueue(queue, &rec), 1);
    }
    std::vector<LPARAM> slots;
    // Walks the slots without taking them, with the modulo carrying the index past the ring's end.
    for (int i = queue->readPos; i != queue->writePos; i = (i + 1) % queue->ringSize)
        slots.push_back(queue->ring[i].lParam);
    return slots;
}

TEST_F(MessageQueueTest, MouseMovesToTheDesktopAreMerged) {
    struct Case {
        std::vector<Move> moves;
        std::vector<LPARAM> slots;
    };
    // A message 4 overwrites the newest slot if that also holds a 4 with the same keys, and the
    // latest position wins. In the second case the keys change from 0 to 1, so 1 keeps its slot,
    // and 3 then replaces 2. In the third, the message 1 in between ends the run, so only 3 is
    // replaced, by 4. Message 1 itself is not merged.
    const std::vector<Case> cases = {
        {{{4, 0, 1},
          {4, 0, 2},
          {4, 0, 3},
          {4, 0, 4},
          {4, 0, 5},
          {4, 0, 6},
          {4, 0, 7},
          {4, 0, 8},
          {4, 0, 9},
          {4, 0, 10}},
         {10}},
        {{{4, 0, 1}, {4, 1, 2}, {4, 1, 3}}, {1, 3}},
        {{{4, 0, 1}, {1, 0, 2}, {4, 0, 3}, {4, 0, 4}}, {1, 2, 4}},
        {{{1, 0, 1}, {1, 0, 2}}, {1, 2}},
    };
    for (const auto& c : cases) {
        // A queue of its own for each case, so the slots of one cannot merge with the next.
        MessageQueue* queue = NewMessageQueue();
        EXPECT_EQ(PostToDesktop(queue, c.moves), c.slots);
        DeleteMessageQueue(queue);
    }
}

TEST_F(MessageQueueTest, MouseMovesToOtherWindowsAreNotMerged) {
    PostMessage(window, WMSG_MOUSE_MOVE, 0, 1);
    PostMessage(window, WMSG_MOUSE_MOVE, 0, 2);
    MessageQueue* q = GetWindowQueue(window);
    // The plain difference counts slots only while the ring has not wrapped, which two posts to a
    // new window do not cause.
    EXPECT_EQ(q->writePos - q->readPos, 2);
}

TEST_F(MessageQueueTest, StalePostedFlagIsClearedByTheNextRead) {
    MessageQueue* q = GetWindowQueue(window);
    // Sets the flag with no message behind it. The peek must find nothing and clear it, or the
    // queue would go on claiming a post.
    q->state |= QS_POSTED;
    MessageRecord msg;
    EXPECT_EQ(PeekMessage(&msg, window, 0, 0, 1), 0);
    EXPECT_EQ(q->state & QS_POSTED, 0u);
}

TEST_F(MessageQueueTest, ThreadMapFindsEachThreadsRecordAndTheDesktop) {
    ThreadRecord* mine = GetThreadQueue(pthread_self());
    ASSERT_NE(mine, nullptr);
    EXPECT_EQ(mine->rootWindow, window);
    EXPECT_EQ(GetThreadQueue(g_desktopThreadId), g_desktopThreadRecord);

    ThreadRecord* other = nullptr;
    pthread_t otherId;
    std::thread t([&] {
        // The map is keyed by thread id, so the id is taken on the thread that creates the record.
        otherId = pthread_self();
        other = CreateThreadRecord();
    });
    t.join();
    // The thread has already ended, yet its entry is still found; FreeWindowQueue is what removes
    // it.
    EXPECT_EQ(GetThreadQueue(otherId), other);
    FreeWindowQueue(other);
    EXPECT_EQ(GetThreadQueue(otherId), nullptr);
}

TEST_F(MessageQueueTest, DestroyingTheMapFreesEveryEntryOfABucket) {
    ThreadRecord records[3] = {};
    // The map already holds entries from the fixture, so the checks are relative to this count.
    const int before = g_threadMap->entryCount;
    // Keys 64 apart share a bucket.
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(AddThreadMapEntry(0x1000 + 64 * i, &records[i]), 0);
    EXPECT_EQ(g_threadMap->entryCount, before + 3);
    // Key 0x1000 is already present, so the entry count stays the same and its value changes from
    // the first record to the third.
    ASSERT_EQ(AddThreadMapEntry(0x1000, &records[2]), 0) << "replaces the value";
    EXPECT_EQ(g_threadMap->entryCount, before + 3);
    // The function returns the place that points to the entry, hence the extra dereference.
    EXPECT_EQ((*FindThreadMapSlot(g_threadMap, 0x1000))->value, &records[2]);
    // The fixture's teardown destroys the map; the sanitizer reports any entry left behind.
}

TEST_F(MessageQueueTest, WindowDisplayWithOneOutputIsTheCurrentDisplay) {
    HWND control = MakeBareControl(window, RecordingProc);
    // Null and invalid handles are included: they also get the current display instead of an error
    // value.
    for (HWND w : {window, control, __ov_hwnd_desktop, HWND_NULL, HWND_INVALID})
        EXPECT_EQ(GetWindowDisplay(w), CurrentDisplayIndex);
    FreeBareWindow(control);
}

} // namespace
