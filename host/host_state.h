// State shared by the host thread and the frame-buffer code (internal to host/).
#pragma once

#include <SDL.h>
#include <pthread.h>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace ov_host {

// Stopping: the window is being closed (EndHostWindow); nothing more is asked
// of the host thread.
enum class HostStatus { NotStarted, Starting, Running, Stopping, Failed };

struct HostTask {
    std::function<void()> work;
    bool done = false;
};

struct HostState {
    // Guards status, tasks and wakePosted; never held while SDL runs a call.
    std::mutex lock;
    std::condition_variable changed;
    HostStatus status = HostStatus::NotStarted;
    std::vector<HostTask*> tasks;
    bool wakePosted = false;
    Uint32 wakeEventType = 0;
    // Drivers without a wake-up of their own (the headless dummy driver) wait
    // on `changed` for requests and poll SDL's queue in between.
    bool pollEvents = false;
    pthread_t thread{};
    // Set once the running window shows its first surface.
    bool surfaceShown = false;
    // Set by the host thread as the last thing it does before it returns.
    bool threadEnded = false;
    // Why the last window could not be made, in SDL's words (empty once one
    // was).
    std::string fault;

    // Owned by the host thread.
    SDL_Window* window = nullptr;
    uint8_t* frame = nullptr;
};

// Lives until the process ends: the host thread may still run while static
// objects are destroyed at exit.
HostState& State();

bool OnHostThread();
// Runs work on the host thread and waits for it; false when there is no
// running host thread (work did not run).
bool RunOnHostThread(const std::function<void()>& work);

// Host-thread side of the frame buffer.
void PaintWholeFrame();
// Shows the window's own surface as SDL made it (black).
void ShowBlankWindow();
// The same for a window just made: its surface's pages are made present
// while the display takes its first update.
void ShowFirstBlankWindow();
// An expose: the whole frame again, or a request for it to the frame client.
void ExposeFrame();

} // namespace ov_host
