// The thumbnail page's first-frame loader: pictures written by its worker and
// read only once marked ready, a stop that waits for the worker while it is
// still loading, and a loader dropped mid-load (a window closing) that never
// leaves the worker writing into freed buffers.
#include <chrono>
#include <memory>

#include "app/search/first_frame_loader.h"
#include "tests/app_search/test_files.h"
#include "tests/app_search/test_threads.h"
#include "tests/dialogs/dialogs_fixture.h"

namespace dialogs_test {
namespace {

using search_test::Files;

using search_test::kThreads;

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
    loader.reset(); // stops and joins; the block goes with the last holder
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
