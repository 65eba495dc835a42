// The host thread: creates the window, runs the SDL event loop, serves the
// requests of other threads (frame-buffer changes, presents) and ends the
// process when the window is closed.
#include <strings.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>

#include "base/thread_util.h"
#include "host/host_input.h"
#include "host/host_state.h"
#include "host/host_window.h"

namespace ov_host {

namespace {

// How long the loop waits for events before it looks at requests anyway, in
// case a wake-up event could not be queued.
constexpr int kIdleWaitMs = 50;
// How often the polling loop looks at SDL's queue (pushed events only).
constexpr auto kPollInterval = std::chrono::milliseconds(4);

void EndProcessOnClose() {
    fflush(nullptr);
    // _exit rather than exit: the toolkit's threads are still running, and
    // static destructors must not run underneath them.
    _exit(0);
}

void RunPendingTasks() {
    HostState& s = State();
    std::vector<HostTask*> batch;
    {
        std::lock_guard guard(s.lock);
        s.wakePosted = false;
        batch.swap(s.tasks);
    }
    if (batch.empty()) return;
    for (HostTask* task : batch)
        task->work();
    {
        std::lock_guard guard(s.lock);
        for (HostTask* task : batch)
            task->done = true;
    }
    s.changed.notify_all();
}

void HandleWindowEvent(const SDL_WindowEvent& ev) {
    switch (ev.event) {
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            ExposeFrame();
            break;
        case SDL_WINDOWEVENT_CLOSE:
            EndProcessOnClose();
            break;
        default:
            break;
    }
}

void HandleEvent(const SDL_Event& ev) {
    switch (ev.type) {
        case SDL_QUIT:
            EndProcessOnClose();
            break;
        case SDL_WINDOWEVENT:
            HandleWindowEvent(ev.window);
            break;
        default:
            // Key, button, motion and wheel events become input-engine records.
            QueueSdlInputEvent(&ev);
            break;
    }
}

// Drivers that show nothing ("evdev" is the dummy one with evdev input): used
// only when SDL_VIDEODRIVER names them, so a start without a display fails
// instead of running unseen for ever.
bool IsHeadlessDriver(const char* name) {
    return strcasecmp(name, "offscreen") == 0 || strcasecmp(name, "dummy") == 0 ||
           strcasecmp(name, "evdev") == 0;
}

// Starts SDL video on the driver the user named, else on the first driver
// that reaches a real display.
bool StartVideo() {
    const char* asked = getenv("SDL_VIDEODRIVER");
    if (asked && *asked) return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    bool started = false;
    for (int i = 0; !started && i < SDL_GetNumVideoDrivers(); ++i) {
        const char* name = SDL_GetVideoDriver(i);
        if (!name || IsHeadlessDriver(name)) continue;
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, name, SDL_HINT_OVERRIDE);
        started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    }
    // A later start must again see what SDL_VIDEODRIVER says by then.
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    return started;
}

// A window that comes up under the display's pointer is told where the
// pointer is, as a move; the toolkit's pointer starts where the toolkit puts
// it all the same, until the user moves it.
void NotePointerUnderWindow(SDL_Window* window) {
    int x = 0, y = 0, left = 0, top = 0;
    SDL_GetGlobalMouseState(&x, &y);
    SDL_GetWindowPosition(window, &left, &top);
    x -= left;
    y -= top;
    if (x >= 0 && y >= 0 && x < kClientWidth && y < kClientHeight) NotePointerUnderNewWindow(x, y);
}

bool CreateHostWindow() {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // The plain software frame buffer: rectangle updates go straight to the
    // window and never wait for a vertical blank.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    if (!StartVideo()) return false;
    HostState& s = State();
    s.wakeEventType = SDL_RegisterEvents(1);
    s.window = SDL_CreateWindow(kWindowTitle, 0, 0, kClientWidth, kClientHeight, SDL_WINDOW_SHOWN);
    if (!s.window || s.wakeEventType == static_cast<Uint32>(-1)) {
        if (s.window) SDL_DestroyWindow(s.window);
        s.window = nullptr;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    SDL_ShowCursor(SDL_DISABLE);
    const char* driver = SDL_GetCurrentVideoDriver();
    s.pollEvents = driver && strcmp(driver, "dummy") == 0;
    if (!s.pollEvents) NotePointerUnderWindow(s.window);
    return true;
}

void WaitForWork() {
    HostState& s = State();
    if (s.pollEvents) {
        std::unique_lock lk(s.lock);
        s.changed.wait_for(lk, kPollInterval, [&] { return !s.tasks.empty(); });
        lk.unlock();
        SDL_Event ev;
        while (SDL_PollEvent(&ev))
            HandleEvent(ev);
        return;
    }
    SDL_Event ev;
    if (SDL_WaitEventTimeout(&ev, kIdleWaitMs)) {
        do {
            HandleEvent(ev);
        } while (SDL_PollEvent(&ev));
    }
}

// The host thread's last steps: once it says so, the process may end
// beneath it without it being inside SDL or the display's library.
void* EndHostThread(HostStatus status) {
    // SDL keeps its error text per thread and frees it only for threads it
    // started itself.
    SDL_TLSCleanup();
    HostState& s = State();
    std::lock_guard guard(s.lock);
    s.status = status;
    s.threadEnded = true;
    s.changed.notify_all();
    return nullptr;
}

// Closes the window and stops SDL video, on the host thread. Work asked
// for before the stop is done first; none can be asked for after it.
void* CloseHostWindow() {
    RunPendingTasks();
    HostState& s = State();
    SDL_DestroyWindow(s.window);
    s.window = nullptr;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return EndHostThread(HostStatus::NotStarted);
}

bool StopAsked() {
    HostState& s = State();
    std::lock_guard guard(s.lock);
    return s.status == HostStatus::Stopping;
}

void* HostThreadMain(void*) {
    HostState& s = State();
    const bool created = CreateHostWindow();
    if (!created) {
        {
            const char* why = SDL_GetError();
            std::lock_guard guard(s.lock);
            s.fault = why && *why ? why : "no video driver started";
        }
        // A line of its own: what the start-up says next must not run on.
        printf("Couldn't create window\n");
        fflush(stdout);
        return EndHostThread(HostStatus::Failed);
    }
    {
        std::lock_guard guard(s.lock);
        s.fault.clear();
        s.status = HostStatus::Running;
        s.changed.notify_all();
    }
    // The window's own black surface first, never the frame, which may be
    // in the middle of its first drawing (its owner presents it); the
    // display's slow first update then holds up no drawing thread.
    ShowFirstBlankWindow();
    // The window's coming up is handled before any frame is shown: its first
    // expose then asks for no whole frame, since the window shows what it
    // would (the frame's drawn parts are presented on their own).
    SDL_Event ev;
    while (SDL_PollEvent(&ev))
        HandleEvent(ev);
    {
        std::lock_guard guard(s.lock);
        s.surfaceShown = true;
        s.changed.notify_all();
    }
    for (;;) {
        WaitForWork();
        RunPendingTasks();
        if (StopAsked()) return CloseHostWindow();
    }
}

} // namespace

HostState& State() {
    static HostState* state = new HostState;
    return *state;
}

bool OnHostThread() {
    HostState& s = State();
    std::lock_guard guard(s.lock);
    return s.status == HostStatus::Running && pthread_equal(s.thread, pthread_self());
}

bool RunOnHostThread(const std::function<void()>& work) {
    if (OnHostThread()) {
        work();
        return true;
    }
    HostState& s = State();
    HostTask task{work};
    bool wake = false, notify = false;
    Uint32 wakeType = 0;
    {
        // A window on its way is waited for, so that nothing asked of it
        // meanwhile (a present) is lost.
        std::unique_lock lk(s.lock);
        s.changed.wait(lk, [&] { return s.status != HostStatus::Starting; });
        if (s.status != HostStatus::Running) return false;
        s.tasks.push_back(&task);
        wake = !s.wakePosted && !s.pollEvents;
        s.wakePosted = true;
        wakeType = s.wakeEventType;
        notify = s.pollEvents;
    }
    // Told once the lock is free: woken under it, the host thread would
    // only wait again for the lock.
    if (notify) s.changed.notify_all();
    if (wake) {
        SDL_Event ev{};
        ev.type = wakeType;
        SDL_PushEvent(&ev);
    }
    std::unique_lock lk(s.lock);
    s.changed.wait(lk, [&] { return task.done; });
    return true;
}

namespace {

// SDL's input-method support connects to the session bus as the window is
// made. Where no bus is known (no DBUS_SESSION_BUS_ADDRESS and no bus in the
// user's runtime directory), D-Bus forks a launcher to look for one, which
// starts a bus for the display if there is none. The simulator needs no bus,
// and a fork beside the start-up's other threads can leave its child hung on
// a lock one of them held (seen with the sanitizers' allocator). There, no
// bus is used. Done before the first host thread, while the process has few
// threads that could read the environment meanwhile.
void UseNoUnknownSessionBus() {
    if (getenv("DBUS_SESSION_BUS_ADDRESS")) return;
    const char* runtime = getenv("XDG_RUNTIME_DIR");
    if (runtime && *runtime && access((std::string(runtime) + "/bus").c_str(), F_OK) == 0) return;
    setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 0);
}

} // namespace

int BeginHostWindow() {
    static std::once_flag busChecked;
    std::call_once(busChecked, UseNoUnknownSessionBus);
    HostState& s = State();
    std::unique_lock lk(s.lock);
    // A window being closed goes first.
    s.changed.wait(lk, [&] { return s.status != HostStatus::Stopping; });
    if (s.status == HostStatus::Running || s.status == HostStatus::Starting) return 0;
    s.status = HostStatus::Starting;
    s.surfaceShown = false;
    s.threadEnded = false;
    if (StartServiceThread(&s.thread, HostThreadMain, nullptr, true) != 0) {
        s.status = HostStatus::Failed;
        return -1;
    }
    return 0;
}

int AwaitHostWindow() {
    HostState& s = State();
    std::unique_lock lk(s.lock);
    s.changed.wait(lk, [&] { return s.status != HostStatus::Starting; });
    return s.status == HostStatus::Running ? 0 : -1;
}

void EndHostWindow() {
    HostState& s = State();
    bool running = false;
    {
        std::unique_lock lk(s.lock);
        s.changed.wait(lk, [&] { return s.status != HostStatus::Starting; });
        if (s.status == HostStatus::Stopping) s.changed.wait(lk, [&] { return s.threadEnded; });
        running = s.status == HostStatus::Running;
    }
    // Any other state has no host thread left (it says Failed as it ends).
    if (!running) return;
    RunOnHostThread([] {
        HostState& state = State();
        std::lock_guard guard(state.lock);
        state.status = HostStatus::Stopping;
    });
    std::unique_lock lk(s.lock);
    s.changed.wait(lk, [&] { return s.threadEnded; });
}

int StartHostWindow() {
    if (BeginHostWindow() != 0) return -1;
    return AwaitHostWindow();
}

bool HostWindowStarting() {
    HostState& s = State();
    std::lock_guard guard(s.lock);
    return s.status == HostStatus::Starting;
}

namespace {

// s.lock held.
bool SurfaceComing(const HostState& s) {
    return s.status == HostStatus::Starting || (s.status == HostStatus::Running && !s.surfaceShown);
}

} // namespace

void AwaitHostSurface() {
    HostState& s = State();
    std::unique_lock lk(s.lock);
    s.changed.wait(lk, [&] { return !SurfaceComing(s); });
}

bool HostSurfaceComing() {
    HostState& s = State();
    std::lock_guard guard(s.lock);
    return SurfaceComing(s);
}

bool TakeQueuedHostEvents() {
    return RunOnHostThread([] {
        SDL_Event ev;
        while (SDL_PollEvent(&ev))
            HandleEvent(ev);
    });
}

std::string HostWindowFault() {
    HostState& s = State();
    std::lock_guard guard(s.lock);
    return s.fault;
}

bool HostWindowExists() {
    HostState& s = State();
    std::lock_guard guard(s.lock);
    return s.status == HostStatus::Running;
}

void GetHostClientSize(int* width, int* height) {
    *width = kClientWidth;
    *height = kClientHeight;
}

int HostPixelDepth() {
    return kFrameDepth;
}

bool QueryHostWindow(WindowInfo* info) {
    return RunOnHostThread([info] {
        HostState& s = State();
        info->title = SDL_GetWindowTitle(s.window);
        SDL_GetWindowSize(s.window, &info->clientWidth, &info->clientHeight);
        info->resizable = (SDL_GetWindowFlags(s.window) & SDL_WINDOW_RESIZABLE) != 0;
        info->cursorShown = SDL_ShowCursor(SDL_QUERY) == SDL_ENABLE;
    });
}

} // namespace ov_host
