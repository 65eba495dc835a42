#include "main/simulator_main.h"

#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <mutex>
#include <stop_token>
#include <string>
#include <thread>

#include "app/core/live_view.h"
#include "base/display_model.h"
#include "base/startup_fault.h"
#include "host/host_window.h"
#include "ov/gui.h"
#include "ov/keyboard.h"
#include "ov/message.h"
#include "ov/window.h"
#include "sim/device.h"
#include "sim/user_table.h"

namespace {

// The steps of InitGUI by the code it answers when one fails (index = code).
constexpr const char* kStartUpSteps[] = {
    "",
    "screen or configuration paths",
    "window resources",
    "configuration",
    "fixed-string pools",
    "fonts",
    "graphics device",
    "window element colours",
    "extra colours",
    "input-method tables",
    "window resources",
    "input events",
    "cursors",
    "menu heaps",
    "control classes",
    "accelerators",
    "desktop (system bitmaps and metrics)",
    "font cache and language",
    "live view pictures",
};
// The start-up's own step after InitGUI's: the pictures the live view cannot
// be shown without.
constexpr int kLiveViewPicturesStep = 18;

const char* StartUpStep(int code) {
    if (code <= 0 || code >= static_cast<int>(std::size(kStartUpSteps))) return "unknown step";
    return kStartUpSteps[code];
}

// Returns once the start-up's first screen is on the window (presents have
// begun and none came for a while), when the program ends, or after a bound.
void WaitForTheFirstScreen(const std::stop_token& stop) {
    constexpr auto kLook = std::chrono::milliseconds(50);
    constexpr int kQuietLooks = 4;
    constexpr int kMostLooks = 60;
    std::mutex lock;
    std::condition_variable_any wake;
    std::unique_lock hold(lock);
    // Counted from here: presents made before this start-up do not count.
    const uint64_t before = ov_host::GetPresentStats().count;
    uint64_t last = before;
    int quiet = 0;
    for (int look = 0; look < kMostLooks && quiet < kQuietLooks; ++look) {
        if (wake.wait_for(hold, stop, kLook, [] { return false; }) || stop.stop_requested()) return;
        const uint64_t count = ov_host::GetPresentStats().count;
        quiet = count > before && count == last ? quiet + 1 : 0;
        last = count;
    }
}

} // namespace

void report_start_up_failure(int code) {
    const std::string fault = StartupFaultText();
    fprintf(stderr, "InitGUI failed in step \"%s\" (code %d)%s%s\n", StartUpStep(code), code,
            fault.empty() ? "" : ": ", fault.c_str());
    fflush(stderr);
}

int simulator_main(int, char**, char**) {
    if (zaduv_get_dev_ability() != 0)
        printf("abilit error\n");
    else
        printf(":%d\n", g_dev_ability->cvbs_out);

    // Before any toolkit thread exists, so no lock is needed.
    CurrentDisplayIndex = 2;
    MainDisplayIndex = 2;
    AuxDisplayIndex = 1;

    uint8_t guiOn = 0;
    sim_get_gui_flag(&guiOn);

    printf("~~~~~~~~~~~~InitGUI Start!\n");
    fflush(stdout);
    // The host window comes up while the start-up runs and the live view's
    // pictures are decoded.
    int code = BeginGUI(0, nullptr);
    if (code == 0) {
        const bool pictures = guiOn == 0 || prepare_live_view() == 0;
        code = AwaitGUIWindow();
        if (code == 0 && !pictures) {
            TerminateGUI(0);
            code = kLiveViewPicturesStep;
        }
    }
    if (code != 0) {
        report_start_up_failure(code);
        // The window may still be coming up on the host thread: the process
        // must not end beneath the display's library.
        ov_host::EndHostWindow();
        return 1;
    }
    printf("~~~~~~~~~~~~InitGUI End!\n");
    fflush(stdout);
    // The configuration is loaded: the administrator's password is hashed
    // and its text wiped beside the rest of the start-up, since the hash
    // takes long by design and the live view does not need it (a login in
    // the meantime hashes it itself). Only once the first screen is shown:
    // its memory-hungry work would take a core from the start-up. At the
    // lowest priority; joined (and done, if not yet) when the program ends.
    std::jthread hashing([](std::stop_token stop) {
        setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 19);
        WaitForTheFirstScreen(stop);
        sim_user_table_start();
    });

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
