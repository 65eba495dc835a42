#include "main/simulator_main.h"

#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <thread>

#include "app/core/live_view.h"
#include "base/display_model.h"
#include "ov/gui.h"
#include "ov/keyboard.h"
#include "ov/message.h"
#include "ov/window.h"
#include "sim/device.h"
#include "sim/user_table.h"

int simulator_main(int, char**, char**) {
    if (zaduv_get_dev_ability() != 0)
        printf("abilit error\n");
    else
        printf(":%d\n", g_dev_ability->cvbs_out);

    // Before any toolkit thread exists, so no lock is needed.
    CurrentDisplayIndex = 2;
    MainDisplayIndex = 2;
    AuxDisplayIndex = 1;

    printf("~~~~~~~~~~~~InitGUI Start!\n");
    fflush(stdout);
    if (InitGUI(0, nullptr) != 0) return 1;
    printf("~~~~~~~~~~~~InitGUI End!\n");
    fflush(stdout);
    // The configuration is loaded: the administrator's password is hashed
    // and its text wiped beside the rest of the start-up, since the hash
    // takes long by design and the live view does not need it (a login in
    // the meantime waits for it). At the lowest priority, so that on a busy
    // machine the first screen goes first. Joined when the program ends.
    std::jthread hashing([] {
        setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 19);
        sim_user_table_start();
    });

    uint8_t guiOn = 0;
    sim_get_gui_flag(&guiOn);
    if (guiOn == 0) return 0;

    MainWindowCreateInfo info;
    init_preview_create_info(&info);
    const HWND window = CreateMainWindow(&info);
    if (window == HWND_INVALID) {
        printf("Create Preview Window Failure!\n");
        fflush(stdout);
        return 3;
    }

    MessageRecord msg;
    while (PeekMessageEx(&msg, window, 0, 0, 1, 1)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    MainWindowThreadCleanup(window);
    TerminateGUI(0);
    return 0;
}
