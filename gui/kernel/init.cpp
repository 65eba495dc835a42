// Toolkit start-up and shut-down: InitGUI runs its steps in a fixed order and
// reports the first that fails by its number; TerminateGUI takes it all down.
#include "ov/gui.h"

#include <pthread.h>
#include <semaphore.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <clocale>
#include <cstring>
#include <mutex>
#include <string>

#include "base/clock.h"
#include "base/startup_fault.h"
#include "gui/kernel/class_registry.h"
#include "gui/gdi/device_context.h"
#include "gui/gdi/fonts.h"
#include "gui/kernel/app_services.h"
#include "gui/kernel/clipboard.h"
#include "base/config.h"
#include "gui/kernel/desktop.h"
#include "gui/kernel/desktop_zorder.h"
#include "gui/kernel/display_state.h"
#include "gui/kernel/init.h"
#include "gui/kernel/message_queue.h"
#include "gui/kernel/message_trace.h"
#include "gui/kernel/mouse_settings.h"
#include "gui/kernel/refresh.h"
#include "base/thread_util.h"
#include "gui/kernel/timer.h"
#include "gui/kernel/window_manager_services.h"
#include "ov/fixstr.h"
#include "ov/region.h"
#include "ov/video.h"
#include "ov/window.h"
#include "ov/paint.h"
#include "gui/engine/input_engine.h"
#include "gui/engine/screen_start.h"
#include "host/host_window.h"
#include "gui/kernel/accelerators.h"
#include "gui/kernel/cursor_internal.h"
#include "gui/kernel/events.h"
#include "gui/kernel/system_resources.h"
#include "gui/kernel/window_resource.h"
#include "ov/keyboard.h"
#include "gui/gdi/glyph.h"

extern "C" {
WNDPROC __ov_def_proc[3];
}

namespace {

// Code of a fixed-string heap that cannot be created: any non-zero value that
// no other step uses.
constexpr int kFixStrFailure = 4;

// What start-up has made, so that shut-down (also after a failed start-up)
// releases exactly that.
struct StartState {
    bool fixStr = false;
    bool screen = false;
    bool configs = false;
    bool fonts = false;
    bool gdi = false;
    bool resources = false;
    bool input = false;
    bool cursors = false;
    bool menus = false;
    bool classes = false;
    bool accelerators = false;
    bool desktopSetUp = false;
    bool notifyHeap = false;
    bool threadMap = false;
    bool refreshQueue = false;
} g_state;

// Dirty rectangles of the (never started) refresh thread, main and auxiliary.
std::array<RECT, 2> g_dirtyRects;
std::array<std::mutex, 2> g_dirtyLocks;

struct ServiceThreads {
    pthread_t event{};
    bool eventRunning = false;
    std::atomic<bool> stopEvent{false};
    pid_t eventPid = 0;
    pid_t keyPid = 0;
} g_threads;

// The four toolkit locks are mutexes with static lifetime in their own
// parts; start-up and shut-down only mark them.
bool g_toolkitLocks = false;

void DestroyToolkitLocks() {
    g_toolkitLocks = false;
}

// Queried as the middleware expects at start-up; nothing of it is used.
void QueryHardwareDescription() {
    const int outputs = DeviceServices().hardware_output_count();
    for (int i = 1; i <= outputs; ++i)
        DeviceServices().hardware_output_count();
}

// A failed start-up takes down everything its earlier steps made (g_state
// says what: the input and video engines, the fonts, the heaps, the classes
// registered so far, the resource tables, ...) and reports the step, so a
// program that ends on it leaves nothing behind; a TerminateGUI after it
// finds nothing left to do.
int FailStartUp(int code) {
    TerminateGUI(0);
    return code;
}

bool LoadConfiguration() {
    if (!ResolveAndLoadMainConfig() || !InitClipBoards()) return false;
    g_state.configs = true;
    return true;
}

bool LoadLanguage() {
    if (AreLanguageTablesLoaded()) {
        SetSystemInfoLanguage(SettingsLanguageId(DisplaySettings));
        if (!ReloadLanguageResources()) return false;
    }
    return LoadLanguageBoxNames() != 0;
}

int InitWithoutGui() {
    if (!CreateFixStrPools()) return FailStartUp(kFixStrFailure);
    g_state.fixStr = true;
    if (!LoadConfiguration()) return FailStartUp(1);
    if (!LoadWindowResources()) return FailStartUp(2);
    g_state.resources = true;
    if (!LoadLanguage()) return FailStartUp(2);
    return 0;
}

// The event thread, running once start->Finish() has returned.
bool BeginEventThread(HandshakeStart* start) {
    g_threads.stopEvent = false;
    g_threads.eventRunning = start->Begin(&g_threads.event, EventLoop, false);
    return g_threads.eventRunning;
}

void StopEventThread() {
    if (!g_threads.eventRunning) return;
    g_threads.stopEvent = true;
    // The loop looks at the flag after each wait: end the wait now.
    InterruptInputEngineWaitForStop();
    pthread_join(g_threads.event, nullptr);
    g_threads.eventRunning = false;
}

// The key thread (it only notes its process), done once start->Finish() has
// returned.
bool BeginKeyThread(HandshakeStart* start) {
    pthread_t key;
    return start->Begin(&key, KeyLoop, true);
}

bool SetUpDesktop() {
    InitDesktopZOrderState();
    g_state.desktopSetUp = true;
    if (!LoadSystemBitmapsAndIcons()) return false;
    if (HasTwoGuiOutputs() && CurrentDisplayIndex == MainDisplayIndex) {
        CurrentDisplayIndex = AuxDisplayIndex;
        const bool ok = LoadSystemBitmapsAndIcons() != 0;
        CurrentDisplayIndex = MainDisplayIndex;
        if (!ok) return false;
    }
    return LoadMainWindowMetrics() != 0;
}

void PostEvent(int source) {
    LowLevelEvent event{};
    if (ReadLowLevelEvent(&event, source)) PostLowLevelEvent(&event);
}

} // namespace

// ---- Service threads.

void* EventLoop(void* handshake) {
    const ClockThread timed;
    g_threads.eventPid = getpid();
    sem_post(static_cast<sem_t*>(handshake));
    // Stopped by shut-down through a flag, so it never outlives the input engine.
    while (!g_threads.stopEvent.load()) {
        const int ready = WaitInputEngine(7, InputEventTimeoutMs());
        if (ready < 0) continue;
        if (ready == 0) {
            PostEvent(0); // auto-repeat and long press
            continue;
        }
        for (int source : {1, 4, 2})
            if (ready & source) PostEvent(source);
    }
    return nullptr;
}

void* KeyLoop(void* handshake) {
    g_threads.keyPid = getpid();
    sem_post(static_cast<sem_t*>(handshake));
    return nullptr;
}

void* RefreshLoop(void*) {
    while (GetPreviewWindow(CurrentDisplayIndex) != __ov_hwnd_desktop) {
        for (int slot = 0; slot < 2; ++slot) {
            std::lock_guard guard(g_dirtyLocks[slot]);
            RECT& rc = g_dirtyRects[slot];
            if (rc.right <= rc.left || rc.bottom <= rc.top) continue;
            int x = rc.left, y = rc.top, w = rc.right - rc.left, h = rc.bottom - rc.top;
            const int display = slot == 0 ? MainDisplayIndex : AuxDisplayIndex;
            if (SetPixelAlign(display, &x, &y, &w, &h, 8)) rc = RECT{0, 0, 0, 0};
        }
        usleep(10000);
    }
    return nullptr;
}

int StartGuiThreads() {
    if (!SetUpDesktop()) return 0;
    InitNotifyBlockHeap();
    g_state.notifyHeap = true;
    CreateThreadMap();
    g_state.threadMap = true;
    for (int slot = 0; slot < 2; ++slot) {
        std::lock_guard guard(g_dirtyLocks[slot]);
        g_dirtyRects[slot] = RECT{0, 0, 0, 0};
    }
    // Nothing works without the desktop; the others only add to it. They
    // start side by side: each start waits mostly for another processor to
    // take up the new thread.
    if (!StartDesktopThread()) return 0;
    HandshakeStart timer, event, key;
    BeginTimerThread(&timer);
    BeginEventThread(&event);
    BeginKeyThread(&key);
    timer.Finish();
    event.Finish();
    key.Finish();
    return 1;
}

// ---- Start-up.

extern "C" int BeginGUI(int, const char**) {
    g_toolkitLocks = true;
    ClearStartupFault();
    InitLanguageMasks();
    if (HasNoGuiOutput()) return InitWithoutGui();

    if (CurrentDisplayIndex >= 0 && CurrentDisplayIndex <= 3)
        AppServices().refresh_display_context(CurrentDisplayIndex);
    {
        DisplaySettingsRecord device;
        memset(&device, 0, sizeof device);
        DeviceServices().get_output_config(0, &device);
        memset(&DisplaySettings, 0, sizeof DisplaySettings);
        SetSettingsLanguageId(DisplaySettings, SettingsLanguageId(device));
        memset(MenuTransparencyRecords, 0, sizeof MenuTransparencyRecords);
    }
    QueryHardwareDescription();
    if (!CreateFixStrPools()) return FailStartUp(kFixStrFailure);
    g_state.fixStr = true;
    // The locale is set once, before the screen starts: SDL switches it for
    // a while as it starts on the host thread, and two threads must never
    // set it at once.
    static std::once_flag localeSet;
    std::call_once(localeSet, [] { setlocale(LC_ALL, "C"); });
    // The window comes up while the steps below run, and while the caller
    // makes and draws its first windows: what is presented meanwhile waits
    // for it (AwaitGUIWindow says whether it came).
    // The frame's clear to the key colour goes on beside the steps that
    // only read and load; it is finished before anything is drawn.
    if (BeginScreenClearingBeside() != 0) return FailStartUp(1);
    g_state.screen = true;

    __ov_def_proc[0] = MainWindowDefaultProc;
    __ov_def_proc[1] = DialogServices().dialog_default_proc;
    __ov_def_proc[2] = ControlDefaultProc;

    if (!LoadConfiguration()) return FailStartUp(3);
    LoadMouseSettings();
    if (!InitFonts()) return FailStartUp(5);
    g_state.fonts = true;
    if (!SetUpGDI()) return FailStartUp(6);
    g_state.gdi = true;
    if (!LoadWindowElementColors()) return FailStartUp(7);
    if (!LoadExtraColors()) return FailStartUp(8);
    if (!ImeServices().init_ime_table_list()) return FailStartUp(9);
    if (!LoadWindowResources()) return FailStartUp(10);
    g_state.resources = true;
    FinishScreenClear();

    // Stock bitmaps are decoded when a control first asks for one.
    if (!InitLowLevelEvents()) return FailStartUp(11);
    g_state.input = true;
    if (!InitCursors()) return FailStartUp(12);
    g_state.cursors = true;
    if (!MenuServices().init_menu_heaps()) return FailStartUp(13);
    g_state.menus = true;
    g_state.classes = true;
    if (!RegisterControlClasses()) return FailStartUp(14);
    if (!InitAccelerators()) return FailStartUp(15);
    g_state.accelerators = true;
    if (!StartGuiThreads()) return FailStartUp(16);
    if (!WarmUpFontCache()) return FailStartUp(17);
    if (!CreateRefreshQueue()) return FailStartUp(17);
    g_state.refreshQueue = true;

    SetKeyboardLayout("default");
    SetCursorEx(GetSystemCursor(0), 1);
    SetCursorPos(g_rcScr.right / 2, g_rcScr.bottom / 2);
    ResetLiveViewRepaintMark(MainDisplayIndex, 0);
    ResetLiveViewRepaintMark(AuxDisplayIndex, 0);
    // The loaded configuration stays until TerminateGUI: every later look-up
    // reads it instead of opening the file again.
    for (MenuTransparency& m : MenuTransparencyRecords) {
        m.changed[1] = m.changed[2] = 1;
        m.alpha = 255;
    }
    if (!LoadLanguage()) return FailStartUp(17);
    return 0;
}

extern "C" int AwaitGUIWindow(void) {
    // A start-up without a screen has no window to wait for.
    if (!g_state.screen || AwaitScreenWindow() == 0) return 0;
    const int code = FailStartUp(1);
    // Noted last, as the cause: what a loader noted meanwhile (an optional
    // look-up that missed) is not why the start-up failed.
    const std::string why = "no display to show it on (" + ov_host::HostWindowFault() + ")";
    NoteStartupFault("window", ov_host::kWindowTitle, why.c_str());
    return code;
}

extern "C" int InitGUI(int argc, const char** argv) {
    if (const int code = BeginGUI(argc, argv); code != 0) return code;
    return AwaitGUIWindow();
}

// ---- Shut-down.

extern "C" void TerminateGUI(int code) {
    // The service windows' threads go first, while everything they use is
    // still there.
    ImeServices().stop_service_windows();
    // The desktop ends once its last main window is gone (a negative code does
    // not wait for that); either way the join is bounded.
    StopEventThread();
    // The timer thread wakes the desktop's and every window's queue: it goes
    // before the desktop frees its queue. The desktop's quit waits on window
    // removals, not on ticks, so its waits still end.
    StopTimerThread();
    StopDesktopThread(code >= 0);
    DestroyToolkitLocks();

    // Every font goes first, the language-box fonts before the device fonts
    // their instances come from; the GDI shut-down then finds them gone.
    if (g_state.fonts) TerminateFonts();
    if (g_state.gdi || g_state.fonts) ShutDownGDI();
    if (g_state.gdi) DestroyClipRectHeap();
    g_state.gdi = g_state.fonts = false;
    if (g_state.cursors) FreeCursors();
    g_state.cursors = false;
    if (g_state.input) TerminateInputEngine();
    g_state.input = false;
    QuitVideoEngine();
    g_state.screen = false;
    if (g_state.resources) FreeWindowResources();
    g_state.resources = false;
    // The timer thread is already gone; its slots go with the queues.
    TimerShutdown();
    if (g_state.threadMap) DestroyThreadMap();
    g_state.threadMap = false;
    if (g_state.desktopSetUp) {
        FreeSystemBitmapsAndIcons();
        DestroyDesktopZOrderState();
    }
    g_state.desktopSetUp = false;
    if (g_state.notifyHeap) DestroyNotifyBlockHeap();
    g_state.notifyHeap = false;
    if (g_state.accelerators) DestroyAcceleratorHeaps();
    g_state.accelerators = false;
    if (g_state.classes) FreeControlClasses();
    g_state.classes = false;
    if (g_state.menus) MenuServices().destroy_menu_heaps();
    g_state.menus = false;
    if (g_state.refreshQueue) DestroyRefreshQueue();
    g_state.refreshQueue = false;
    FreeClipBoards();
    UnloadConfigs();
    g_state.configs = false;
    if (g_state.fixStr) DestroyFixStrPools();
    g_state.fixStr = false;
}

extern "C" void ExitGUISafely(int code) {
    TerminateGUI(code < 0 ? code : -code);
}
