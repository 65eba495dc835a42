// Task and thread starters, interface names and the time of day.
#include <gtest/gtest.h>

#include <pthread.h>
#include <semaphore.h>
#include <sys/time.h>

#include <atomic>
#include <cstring>
#include <ctime>

#include "sim/netport_names.h"
#include "sim/device.h"
#include "sim/time_of_day.h"

namespace {

struct Seen {
    sem_t done;
    std::atomic<bool> ran{false};
    void* argument = reinterpret_cast<void*>(1);
    size_t stack = 0;
    int detach = -1;
} g_seen;

void* Worker(void* argument) {
    pthread_attr_t attr;
    if (pthread_getattr_np(pthread_self(), &attr) == 0) {
        pthread_attr_getstacksize(&attr, &g_seen.stack);
        pthread_attr_getdetachstate(&attr, &g_seen.detach);
        pthread_attr_destroy(&attr);
    }
    g_seen.argument = argument;
    g_seen.ran = true;
    sem_post(&g_seen.done);
    return nullptr;
}

TEST(Starters, TaskCreationStartsNothing) {
    g_seen.ran = false;
    int task[4] = {};
    EXPECT_EQ(sim_create_task(task, task, 50, 0x40000, Worker, 1, task), -1);
    EXPECT_FALSE(g_seen.ran);
}

TEST(Starters, ThreadIsDetachedWithNullArgumentAndBigStack) {
    sem_init(&g_seen.done, 0, 0);
    int slot = 0;
    EXPECT_EQ(sim_create_thread("gui_pthread_formating", 50, 0x1000, Worker, &slot), 0);
    timespec until;
    clock_gettime(CLOCK_REALTIME, &until);
    until.tv_sec += 10;
    ASSERT_EQ(sem_timedwait(&g_seen.done, &until), 0);
    EXPECT_TRUE(g_seen.ran);
    EXPECT_EQ(g_seen.argument, nullptr);
    EXPECT_GE(g_seen.stack, 256u * 1024u);
    EXPECT_EQ(g_seen.detach, PTHREAD_CREATE_DETACHED);
    sem_destroy(&g_seen.done);
    EXPECT_EQ(sim_create_thread(nullptr, 50, 0x40000, nullptr, nullptr), -1);
}

TEST(NetportNames, KindsAndPorts) {
    struct Case {
        int kind, port, result;
        const char* name;
    };
    const Case cases[] = {
        {0, 1, 0, "eth0"},   {5, 2, 0, "eth1"},    {1, 2, 0, "poe1"},
        {6, 1, 0, "poe0"},   {2, 1, 0, "bond0"},   {7, 2, 0, "bond1"},
        {3, 1, 0, "ppp0"},   {8, 2, 0, "ppp1"},    {4, 1, -1, nullptr},
        {9, 1, -1, nullptr}, {-1, 1, -1, nullptr}, {2, -2147483647 - 1, 0, "bond-2147483649"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << "/" << c.port);
        char buffer[SIM_NETPORT_NAME_SIZE] = "unchanged";
        EXPECT_EQ(format_netport_name(c.kind, c.port, buffer), c.result);
        EXPECT_STREQ(buffer, c.name ? c.name : "unchanged");
    }
    EXPECT_EQ(format_netport_name(0, 1, nullptr), -1);

    char buffer[SIM_NETPORT_NAME_SIZE] = "unchanged";
    EXPECT_EQ(zaduv_get_netport_path(1, 2, buffer), 0);
    EXPECT_STREQ(buffer, "poe1");
    strcpy(buffer, "unchanged");
    EXPECT_EQ(zaduv_get_netport_path(1, 3, buffer), -1);
    EXPECT_STREQ(buffer, "unchanged");
}

TEST(TimeOfDay, LocalTimeInSecondsAndWholeMilliseconds) {
    // Read from the clock the call reads: time() may take a coarser one,
    // which lags it by up to a tick across a second's turn.
    const auto seconds = [] {
        timeval tv{};
        gettimeofday(&tv, nullptr);
        return tv.tv_sec;
    };
    time_of_day now{};
    const time_t before = seconds();
    EXPECT_EQ(sim_get_time_of_day(&now), 0);
    const time_t after = seconds();
    EXPECT_GE(now.seconds, static_cast<long>(before));
    EXPECT_LE(now.seconds, static_cast<long>(after));
    EXPECT_GE(now.microseconds, 0);
    EXPECT_LT(now.microseconds, 1000000);
    EXPECT_EQ(now.microseconds % 1000, 0);
    EXPECT_EQ(sim_get_time_of_day(nullptr), -1);
}

} // namespace
