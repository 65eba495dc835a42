// Message-queue costs beside the plain primitives they are built from.
//
// SendSameThread: SendMessage to a window of the calling thread against a
// call of the same procedure through its pointer.
// PostDispatch: PostMessage, PeekMessage and DispatchMessage of one message
// against a push and a pop on a locked deque followed by the same call.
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

// A record pushed on and popped off a locked deque.
struct LockedDeque {
    MessageRecord PushPop(const MessageRecord& in) {
        {
            std::lock_guard g(lock);
            queue.push_back(in);
        }
        std::lock_guard g(lock);
        const MessageRecord out = queue.front();
        queue.pop_front();
        return out;
    }
    std::mutex lock;
    std::deque<MessageRecord> queue;
};

// Reference: the same record through a locked deque.
void BM_ReferenceLockedDeque(benchmark::State& state) {
    LockedDeque deque;
    MessageRecord msg = {0, WMSG_USER, 1, 2, 0, nullptr};
    for (auto _ : state) {
        msg = deque.PushPop(msg);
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

// A bare main window of the calling thread on the message layer, and its
// procedure through a pointer the compiler cannot see through, as
// SendMessage finds it in the window record.
struct OwnWindow {
    explicit OwnWindow(WNDPROC proc) : window(ov_test::MakeBareMainWindow(proc)) {
        this->proc = WindowFromHandle(window)->proc;
        benchmark::DoNotOptimize(this->proc);
    }
    ~OwnWindow() { ov_test::FreeBareWindow(window); }
    OwnWindow(const OwnWindow&) = delete;
    OwnWindow& operator=(const OwnWindow&) = delete;

    ov_test::MessageLayer layer;
    HWND window;
    WNDPROC proc;
};

void BM_Goal_SendSameThread_Toolkit(benchmark::State& state) {
    OwnWindow own(Answer);
    WPARAM i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(SendMessage(own.window, WMSG_USER, i++, 0));
}
BENCHMARK(BM_Goal_SendSameThread_Toolkit);

void BM_Goal_SendSameThread_Reference(benchmark::State& state) {
    OwnWindow own(Answer);
    WPARAM i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(own.proc(own.window, WMSG_USER, i++, 0));
}
BENCHMARK(BM_Goal_SendSameThread_Reference);

void BM_Goal_PostDispatch_Toolkit(benchmark::State& state) {
    OwnWindow own(Answer);
    MessageRecord msg;
    for (auto _ : state) {
        PostMessage(own.window, WMSG_USER, 1, 2);
        PeekMessage(&msg, own.window, 0, 0, 1);
        benchmark::DoNotOptimize(DispatchMessage(&msg));
    }
}
BENCHMARK(BM_Goal_PostDispatch_Toolkit);

void BM_Goal_PostDispatch_Reference(benchmark::State& state) {
    OwnWindow own(Answer);
    LockedDeque deque;
    MessageRecord msg = {own.window, WMSG_USER, 1, 2, 0, nullptr};
    for (auto _ : state) {
        msg = deque.PushPop(msg);
        benchmark::DoNotOptimize(own.proc(msg.hwnd, msg.message, msg.wParam, msg.lParam));
    }
}
BENCHMARK(BM_Goal_PostDispatch_Reference);

} // namespace
