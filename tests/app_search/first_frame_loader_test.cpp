// The thumbnail page's first-frame loader: pictures written by its worker and
// read only once marked ready, one telling for the pictures the window has
// not taken yet, one worker for every page, a stop that waits for the worker
// while it is still loading, and a loader dropped mid-load (a window closing)
// that never leaves the worker writing into freed buffers.
#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include "app/search/first_frame_loader.h"
#include "support/dialogs_fixture.h"
#include "tests/app_search/test_files.h"
#include "tests/app_search/test_threads.h"

namespace dialogs_test {
namespace {

using search_test::Files;

using search_test::kThreads;

// A source whose pictures from index gate on wait until the test raises the
// gate (or the load is cancelled), within a generous bound; waiting holds
// the index it waits at.
std::atomic<int> g_gate{0};
std::atomic<int> g_waiting{-1};
int GatedSource(int index, uint32_t* pixels, int w, int h, const std::atomic<int>& cancel) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    if (index >= g_gate) g_waiting = index;
    while (index >= g_gate && !cancel && std::chrono::steady_clock::now() < deadline)
        std::this_thread::yield();
    if (index >= g_gate) return -1;
    return search_test::FirstFrame(index, pixels, w, h, cancel);
}

// The test's threads, counted.
std::atomic<int> g_started{0};
std::atomic<int> g_joined{0};
int CountedStart(search_routine routine, void* arg, void** handle) {
    ++g_started;
    return search_test::StartThread(routine, arg, handle);
}
void CountedJoin(void* handle) {
    ++g_joined;
    search_test::JoinThread(handle);
}
constexpr search_task_runner kCountedThreads{CountedStart, CountedJoin};

class ThumbLoaderTest : public DialogsTest {
  protected:
    void SetUp() override {
        DialogsTest::SetUp();
        set_search_task_runner(&kThreads);
        set_record_file_source(&search_test::kTestFiles);
        Files().blockFrom = -1;
        Files().pictures = true;
    }
    void TearDown() override {
        set_search_task_runner(nullptr);
        set_record_file_source(nullptr);
        Files().blockFrom = -1;
        Files().pictures = true;
        DialogsTest::TearDown();
    }
    // Handles messages until slots 0 .. n - 1 are ready, within a generous bound.
    bool WaitReady(const first_frame_loader& loader, int n) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        for (;;) {
            int ready = 0;
            while (ready < n && loader.picture(ready))
                ++ready;
            if (ready == n) return true;
            if (std::chrono::steady_clock::now() > deadline) return false;
            Pump();
        }
    }
    // Waits without handling messages until the worker waits at index.
    static bool WaitAtGate(int index) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (g_waiting != index && std::chrono::steady_clock::now() < deadline)
            std::this_thread::yield();
        return g_waiting == index;
    }
    // Waits without handling messages until slot is ready.
    static bool WaitUnpumped(const first_frame_loader& loader, int slot) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!loader.picture(slot) && std::chrono::steady_clock::now() < deadline)
            std::this_thread::yield();
        return loader.picture(slot) != nullptr;
    }
    // Takes the tellings queued for the host; each must name load generation.
    int TakeTellings(int generation) {
        int n = 0;
        MessageRecord msg{};
        while (PeekMessage(&msg, host_, kMsgThumbLoaded, kMsgThumbLoaded, TRUE)) {
            EXPECT_EQ(msg.lParam, generation);
            ++n;
        }
        return n;
    }
};

TEST_F(ThumbLoaderTest, LoadsEveryPictureOfThePage) {
    first_frame_loader loader;
    ASSERT_TRUE(loader.start(host_, 40, kThumbsMax));
    ASSERT_TRUE(WaitReady(loader, kThumbsMax));
    for (int slot = 0; slot < kThumbsMax; ++slot) {
        const uint32_t* p = loader.picture(slot);
        const auto at = [&](int x, int y) {
            return search_test::FramePixel(40 + slot, x, y, kThumbWidth, kThumbHeight);
        };
        EXPECT_EQ(p[0], at(0, 0));
        EXPECT_EQ(p[kThumbPixels - 1], at(kThumbWidth - 1, kThumbHeight - 1));
    }
    EXPECT_EQ(loader.picture(kThumbsMax), nullptr);
    loader.stop();
}

TEST_F(ThumbLoaderTest, PicturesTheWindowHasNotTakenShareOneTelling) {
    struct Step {
        int gate;       // the worker loads up to it and waits there
        uint32_t taken; // the slots the window takes then
    } const steps[] = {{5, 0x1Fu}, {6, 0x20u}, {12, 0xFC0u}};
    g_gate = 0;
    g_waiting = -1;
    first_frame_loader loader;
    ASSERT_TRUE(loader.start(host_, 0, kThumbsMax, GatedSource));
    ASSERT_TRUE(WaitAtGate(0));
    const int generation = loader.generation();
    for (const Step& s : steps) {
        SCOPED_TRACE(s.gate);
        g_waiting = -1;
        g_gate = s.gate;
        ASSERT_TRUE(WaitAtGate(s.gate));
        // However many pictures came since the window last took them: one
        // telling, and they are taken once.
        EXPECT_EQ(TakeTellings(generation), 1);
        EXPECT_EQ(loader.take_ready(generation), s.taken);
        EXPECT_EQ(loader.take_ready(generation), 0u);
    }
    loader.stop(); // cancels the wait at the gate
    EXPECT_EQ(TakeTellings(generation), 0);
}

TEST_F(ThumbLoaderTest, APolledLoadLetsQuickPicturesWaitForALaterTelling) {
    using std::chrono::hours;
    using std::chrono::nanoseconds;
    struct Case {
        const char* name;
        nanoseconds quick; // pictures made within it are quick
        int toldAfterTake; // tellings for the pictures made after the window took
    } const cases[] = {{"every picture quick", hours(1), 0}, {"none quick", nanoseconds(0), 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_gate = 1;
        g_waiting = -1;
        first_frame_loader loader;
        loader.set_tell_rules(c.quick, hours(1));
        ASSERT_TRUE(loader.start(host_, 0, kThumbsMax, GatedSource, true));
        ASSERT_TRUE(WaitAtGate(1));
        const int generation = loader.generation();
        // The page's first picture is told at once, quick or not.
        EXPECT_EQ(TakeTellings(generation), 1);
        EXPECT_EQ(loader.take_ready(generation), 0x1u);
        EXPECT_FALSE(loader.finished(generation));
        g_waiting = -1;
        g_gate = 5;
        ASSERT_TRUE(WaitAtGate(5));
        EXPECT_EQ(TakeTellings(generation), c.toldAfterTake);
        EXPECT_EQ(loader.take_ready(generation), 0x1Eu); // what the window's poll finds
        // The page's end tells whatever still waits, once the load shows finished.
        g_gate = kThumbsMax;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!loader.finished(generation) && std::chrono::steady_clock::now() < deadline)
            std::this_thread::yield();
        ASSERT_TRUE(loader.finished(generation));
        EXPECT_EQ(loader.take_ready(generation), 0xFFFE0u);
        int told = 0;
        while (told == 0 && std::chrono::steady_clock::now() < deadline)
            told = TakeTellings(generation);
        EXPECT_GE(told, 1);
        loader.stop();
    }
}

TEST_F(ThumbLoaderTest, AnEarlierLoadsTellingTakesNothing) {
    first_frame_loader loader;
    ASSERT_TRUE(loader.start(host_, 0, 1));
    const int earlier = loader.generation();
    ASSERT_TRUE(WaitUnpumped(loader, 0));
    // The next page loads files 20 and 21 and waits at 22.
    g_gate = 22;
    g_waiting = -1;
    ASSERT_TRUE(loader.start(host_, 20, 3, GatedSource));
    ASSERT_TRUE(WaitAtGate(22));
    EXPECT_EQ(loader.take_ready(earlier), 0u);
    EXPECT_EQ(loader.take_ready(loader.generation()), 0x3u);
    EXPECT_EQ(loader.picture(0)[0], search_test::FramePixel(20, 0, 0, kThumbWidth, kThumbHeight));
    loader.stop();
    Pump(); // the tellings still queued name a load, never a buffer
}

TEST_F(ThumbLoaderTest, PagesShareOneWorkerUntilTheLoaderStops) {
    set_search_task_runner(&kCountedThreads);
    g_started = g_joined = 0;
    {
        first_frame_loader loader;
        for (const int first : {0, 20, 40}) {
            ASSERT_TRUE(loader.start(host_, first, kThumbsMax));
            ASSERT_TRUE(WaitReady(loader, kThumbsMax));
        }
        EXPECT_EQ(g_started, 1);
        EXPECT_EQ(g_joined, 0);
        loader.stop();
        EXPECT_EQ(g_joined, 1);
        // A page after a stop starts a worker again.
        ASSERT_TRUE(loader.start(host_, 60, 2));
        ASSERT_TRUE(WaitReady(loader, 2));
        EXPECT_EQ(loader.picture(1)[0],
                  search_test::FramePixel(61, 0, 0, kThumbWidth, kThumbHeight));
    }
    EXPECT_EQ(g_started, 2);
    EXPECT_EQ(g_joined, 2);
}

TEST_F(ThumbLoaderTest, StopWaitsForTheWorkerAndKeepsWhatItLoaded) {
    struct Case {
        const char* name;
        int blockFrom; // the first file whose picture waits for the stop
        int loaded;
    } const cases[] = {{"stopped mid-page", 5, 5}, {"stopped before the first", 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Files().blockFrom = c.blockFrom;
        first_frame_loader loader;
        ASSERT_TRUE(loader.start(host_, 0, kThumbsMax));
        ASSERT_TRUE(WaitReady(loader, c.loaded));
        loader.stop();
        for (int slot = 0; slot < kThumbsMax; ++slot)
            EXPECT_EQ(loader.picture(slot) != nullptr, slot < c.loaded) << slot;
    }
}

TEST_F(ThumbLoaderTest, AWindowClosingWhileLoadingFreesNothingTheWorkerUses) {
    Files().blockFrom = 3;
    auto loader = std::make_unique<first_frame_loader>();
    ASSERT_TRUE(loader->start(host_, 0, kThumbsMax));
    ASSERT_TRUE(WaitReady(*loader, 3));
    loader.reset(); // stops and joins the worker before the block goes
    Pump();         // messages still queued name only slots
    // A new page starts cleanly after a stopped one.
    Files().blockFrom = -1;
    first_frame_loader next;
    ASSERT_TRUE(next.start(host_, 20, 2));
    ASSERT_TRUE(WaitReady(next, 2));
    EXPECT_EQ(next.picture(1)[0], search_test::FramePixel(21, 0, 0, kThumbWidth, kThumbHeight));
}

TEST_F(ThumbLoaderTest, WithoutPicturesOrWorkersNothingLoads) {
    Files().pictures = false;
    {
        first_frame_loader loader;
        ASSERT_TRUE(loader.start(host_, 0, 4));
        loader.stop();
        for (int slot = 0; slot < 4; ++slot)
            EXPECT_EQ(loader.picture(slot), nullptr);
    }
    // The recorder's task creation starts nothing.
    set_search_task_runner(nullptr);
    first_frame_loader loader;
    EXPECT_FALSE(loader.start(host_, 0, 4));
    EXPECT_EQ(loader.picture(0), nullptr);
}

} // namespace
} // namespace dialogs_test
