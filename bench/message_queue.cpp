// Message-queue costs beside the plain primitives they are built from.
#include <benchmark/benchmark.h>
#include <semaphore.h>

#include <deque>
#include <future>
#include <mutex>
#include <thread>

#include "support/test_windows.h"
#include "ov/message.h"

namespace {

LRESULT Answer(HWND, int, WPARAM wParam, LPARAM) {
    return static_cast<int>(wParam) + 1;
}

void BM_PostAndPeekSameThread(benchmark::State& state) {
    ov_test::MessageLayer layer;
    HWND w = ov_test::MakeBareMainWindow(Answer);
    MessageRecord msg;
    for (auto _ : state) {
        PostMessage(w, WMSG_USER, 1, 2);
        PeekMessage(&msg, w, 0, 0, 1);
        benchmark::DoNotOptimize(msg);
    }
    ov_test::FreeBareWindow(w);
}
BENCHMARK(BM_PostAndPeekSameThread);

// Reference: the same record through a locked deque.
void BM_ReferenceLockedDeque(benchmark::State& state) {
    std::mutex lock;
    std::deque<MessageRecord> queue;
    MessageRecord msg = {0, WMSG_USER, 1, 2, 0, nullptr};
    for (auto _ : state) {
        {
            std::lock_guard g(lock);
            queue.push_back(msg);
        }
        std::lock_guard g(lock);
        msg = queue.front();
        queue.pop_front();
        benchmark::DoNotOptimize(msg);
    }
}
BENCHMARK(BM_ReferenceLockedDeque);

void BM_CrossThreadSendRoundTrip(benchmark::State& state) {
    ov_test::MessageLayer layer;
    std::promise<HWND> made;
    std::thread owner([&made] {
        HWND w = ov_test::MakeBareMainWindow(Answer);
        made.set_value(w);
        MessageRecord msg;
        while (GetMessage(&msg, w))
            DispatchMessage(&msg);
        ov_test::FreeBareWindow(w);
    });
    HWND w = made.get_future().get();
    for (auto _ : state)
        benchmark::DoNotOptimize(SendMessage(w, WMSG_USER, 1, 0));
    PostQuitMessage(w);
    owner.join();
}
BENCHMARK(BM_CrossThreadSendRoundTrip)->UseRealTime();

// Reference: two semaphores bouncing between two threads.
void BM_ReferenceSemaphorePingPong(benchmark::State& state) {
    sem_t ping, pong;
    sem_init(&ping, 0, 0);
    sem_init(&pong, 0, 0);
    bool stop = false;
    std::thread other([&] {
        for (;;) {
            sem_wait(&ping);
            if (stop) break;
            sem_post(&pong);
        }
    });
    for (auto _ : state) {
        sem_post(&ping);
        sem_wait(&pong);
    }
    stop = true;
    sem_post(&ping);
    other.join();
    sem_destroy(&ping);
    sem_destroy(&pong);
}
BENCHMARK(BM_ReferenceSemaphorePingPong)->UseRealTime();

} // namespace
