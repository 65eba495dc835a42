#include "sim/demo.h"

#include <cstdio>

#include "gui/kernel/desktop.h"
#include "gui/kernel/message_queue.h"
#include "gui/kernel/timer.h"
#include "ov/fixstr.h"

int ov_demo_main(int, char**) {
    printf("nvrsim: toolkit core demonstration (the recorder screens are not built yet)\n");
    if (!CreateFixStrPools()) {
        printf("fixed-string heap: out of memory\n");
        return 1;
    }
    InitNotifyBlockHeap();
    CreateThreadMap();
    if (!StartDesktopThread() || !StartTimerThread()) {
        printf("service threads did not start\n");
        return 1;
    }
    printf("desktop and timer threads running; tick count %u\n", GetTickCount());
    for (int i = 1; i <= 5; ++i) {
        struct timespec ts = {0, 200 * 1000 * 1000};
        nanosleep(&ts, nullptr);
        printf("tick count after %d ms: %u\n", i * 200, GetTickCount());
    }
    StopDesktopThread();
    TimerShutdown();
    DestroyThreadMap();
    DestroyNotifyBlockHeap();
    DestroyFixStrPools();
    printf("stopped cleanly\n");
    return 0;
}
