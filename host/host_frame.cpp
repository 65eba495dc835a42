// The frame buffer and its copies to the window, all done on the host thread.
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <functional>
#include <thread>
#include <vector>

#include "base/pixel_memory.h"
#include "host/host_state.h"
#include "host/host_window.h"

namespace ov_host {

namespace {

constexpr int kFramePitch = kClientWidth * 4;
constexpr Uint32 kFrameFormat = SDL_PIXELFORMAT_RGB888; // 0x00RRGGBB in 32 bits

// Writes each page of [block, block + size) once with what it holds.
void TouchPages(uint8_t* block, size_t size) {
    constexpr size_t kPage = 4096;
    volatile uint8_t* bytes = block;
    for (size_t at = 0; at < size; at += kPage)
        bytes[at] = bytes[at];
}

// Clips to the frame and to the window surface; false when nothing is left.
bool ClipToWindow(const Rect& in, const SDL_Surface* surface, SDL_Rect* out) {
    const long long right = std::min<long long>({1LL * in.x + in.w, kClientWidth, surface->w});
    const long long bottom = std::min<long long>({1LL * in.y + in.h, kClientHeight, surface->h});
    const long long left = std::max(in.x, 0);
    const long long top = std::max(in.y, 0);
    if (right <= left || bottom <= top) return false;
    *out = SDL_Rect{int(left), int(top), int(right - left), int(bottom - top)};
    return true;
}

// The part of the overlay inside r, written over the window surface (locked).
void LayOverlay(const Overlay& overlay, const SDL_Rect& r, SDL_Surface* surface) {
    const int left = std::max(r.x, overlay.box.x);
    const int top = std::max(r.y, overlay.box.y);
    const int right = std::min(r.x + r.w, overlay.box.x + overlay.box.w);
    const int bottom = std::min(r.y + r.h, overlay.box.y + overlay.box.h);
    if (right <= left || bottom <= top) return;
    const uint32_t* src = overlay.pixels +
                          static_cast<size_t>(top - overlay.box.y) * overlay.box.w +
                          (left - overlay.box.x);
    uint8_t* dst = static_cast<uint8_t*>(surface->pixels) +
                   static_cast<size_t>(top) * surface->pitch +
                   left * surface->format->BytesPerPixel;
    SDL_ConvertPixels(right - left, bottom - top, kFrameFormat, src, overlay.box.w * 4,
                      surface->format->format, dst, surface->pitch);
}

// The frame is laid over a video plane that its key colour lets through; the
// window has none, so what shows there is the plane without video: black.
struct VideoPlaneKey {
    uint32_t colour; // the surface's colour bits
    uint32_t key;    // the key colour in them
    uint32_t plane;  // what the plane shows
};

VideoPlaneKey PlaneKeyOf(const SDL_PixelFormat* f) {
    const uint32_t colour = f->Rmask | f->Gmask | f->Bmask;
    return {colour, SDL_MapRGB(f, 255, 0, 255) & colour, SDL_MapRGB(f, 0, 0, 0)};
}

// n pixels of in written to out (which may be in) with the plane shown where
// the key colour is; kept free of branches so that it runs in vectors.
void ShowPlaneInRow(const uint32_t* in, uint32_t* out, int n, const VideoPlaneKey& k) {
    for (int x = 0; x < n; ++x) {
        const uint32_t p = in[x];
        out[x] = (p & k.colour) == k.key ? k.plane : p;
    }
}

uint32_t* SurfaceRow(SDL_Surface* surface, int x, int y) {
    return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) +
                                       static_cast<size_t>(y) * surface->pitch) +
           x;
}

// Run over the window surface (locked) after the copy and the overlay.
void ShowVideoPlane(const SDL_Rect& r, SDL_Surface* surface) {
    if (surface->format->BytesPerPixel != 4) return;
    const VideoPlaneKey k = PlaneKeyOf(surface->format);
    for (int y = r.y; y < r.y + r.h; ++y) {
        uint32_t* row = SurfaceRow(surface, r.x, y);
        ShowPlaneInRow(row, row, r.w, k);
    }
}

// Whether the window has shown anything of the frame; until then it shows
// its own black surface. Host thread only.
bool g_frameShown = false;

// Host thread only.
void CopyToWindow(const Rect* rects, int count, const Overlay* overlay = nullptr) {
    HostState& s = State();
    SDL_Surface* surface = SDL_GetWindowSurface(s.window);
    if (!surface || !s.frame) return;
    std::vector<SDL_Rect> shown;
    shown.reserve(count);
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
    for (int i = 0; i < count; ++i) {
        SDL_Rect r;
        if (!ClipToWindow(rects[i], surface, &r)) continue;
        const uint8_t* src = s.frame + static_cast<size_t>(r.y) * kFramePitch + r.x * 4;
        if (surface->format->format == kFrameFormat && !(overlay && overlay->pixels)) {
            // The surface has the frame's own format: copy and plane in one pass.
            const VideoPlaneKey k = PlaneKeyOf(surface->format);
            for (int y = 0; y < r.h; ++y)
                ShowPlaneInRow(reinterpret_cast<const uint32_t*>(src + size_t(y) * kFramePitch),
                               SurfaceRow(surface, r.x, r.y + y), r.w, k);
        } else {
            uint8_t* dst = static_cast<uint8_t*>(surface->pixels) +
                           static_cast<size_t>(r.y) * surface->pitch +
                           r.x * surface->format->BytesPerPixel;
            SDL_ConvertPixels(r.w, r.h, kFrameFormat, src, kFramePitch, surface->format->format,
                              dst, surface->pitch);
            if (overlay && overlay->pixels) LayOverlay(*overlay, r, surface);
            ShowVideoPlane(r, surface);
        }
        shown.push_back(r);
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    if (!shown.empty()) {
        SDL_UpdateWindowSurfaceRects(s.window, shown.data(), static_cast<int>(shown.size()));
        g_frameShown = true;
    }
}

std::atomic<void (*)()> g_frameClientFlush{nullptr};
std::atomic<bool> g_wholeFrameWanted{false};

std::mutex g_statsLock;
PresentStats g_stats;

// With OV_PRESENT_LOG naming a file, every present appends a line "<seconds
// of the real-time clock> <area>" to it, so that a start-up can be timed from
// outside the process (tools/startup_goal.sh). Opened at the first present;
// g_statsLock held.
FILE* PresentLog() {
    static FILE* log = [] {
        const char* path = getenv("OV_PRESENT_LOG");
        FILE* f = path && *path ? fopen(path, "a") : nullptr;
        if (f) setvbuf(f, nullptr, _IOLBF, 0);
        return f;
    }();
    return log;
}
std::atomic<PresentWatch> g_presentWatch{nullptr};

// What the window shows in the area, as 0x00RRGGBB rows. Host thread only.
bool CopyFromWindow(const Rect& area, uint32_t* out) {
    SDL_Surface* surface = SDL_GetWindowSurface(State().window);
    if (!surface || area.x < 0 || area.y < 0 || area.w <= 0 || area.h <= 0 ||
        area.x + area.w > surface->w || area.y + area.h > surface->h)
        return false;
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return false;
    const uint8_t* src = static_cast<const uint8_t*>(surface->pixels) +
                         static_cast<size_t>(area.y) * surface->pitch +
                         area.x * surface->format->BytesPerPixel;
    const bool ok = SDL_ConvertPixels(area.w, area.h, surface->format->format, src, surface->pitch,
                                      kFrameFormat, out, area.w * 4) == 0;
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    return ok;
}

// Hands the watch what the window shows after a present. Host thread only.
void ReportToWatch(PresentWatch watch, const Rect* rects, int count) {
    std::vector<uint32_t> shown(size_t(kClientWidth) * kClientHeight);
    if (CopyFromWindow(Rect{0, 0, kClientWidth, kClientHeight}, shown.data()))
        watch(reinterpret_cast<const uint8_t*>(shown.data()), kFramePitch, rects, count);
}

} // namespace

void ExposeFrame() {
    if (g_frameClientFlush.load()) {
        // A drawing thread may be writing the frame: its owner shows it. A
        // window that shows only its black surface already shows what the
        // frame's undrawn parts would, and the drawn parts reach it with
        // their own changes: a whole frame now would show a first screen
        // half drawn.
        if (g_frameShown) g_wholeFrameWanted = true;
        return;
    }
    PaintWholeFrame();
}

void SetFrameClient(void (*flush)()) {
    g_frameClientFlush = flush;
}

bool TakeWholeFrameRequest() {
    return g_wholeFrameWanted.exchange(false);
}

PresentStats GetPresentStats() {
    std::lock_guard guard(g_statsLock);
    return g_stats;
}

void SetPresentWatch(PresentWatch watch) {
    g_presentWatch = watch;
}

void PaintWholeFrame() {
    HostState& s = State();
    if (s.frame) {
        const Rect whole{0, 0, kClientWidth, kClientHeight};
        CopyToWindow(&whole, 1);
    } else {
        ShowBlankWindow();
    }
}

void ShowBlankWindow() {
    HostState& s = State();
    if (SDL_GetWindowSurface(s.window)) SDL_UpdateWindowSurface(s.window);
}

void ShowFirstBlankWindow() {
    HostState& s = State();
    SDL_Surface* surface = SDL_GetWindowSurface(s.window);
    if (!surface || !surface->pixels) return;
    // A new window's first update waits long for the display. Meanwhile each
    // page of the surface is written once, as it is: a first write to a page
    // is costly (in a virtual machine most of all), and the first copy of the
    // frame, which the first screen waits for, then finds them all written.
    // The display only reads the surface, so nothing it shows changes.
    std::thread touch(TouchPages, static_cast<uint8_t*>(surface->pixels),
                      size_t(surface->pitch) * surface->h);
    SDL_UpdateWindowSurface(s.window);
    touch.join();
}

namespace {

// Runs work on the frame where the host thread cannot be reading it: here,
// under the state's lock, while the window is being made or after it could
// not be (the host thread touches the frame only once it runs, and takes that
// lock to start running); else on the running host thread. False when it did
// not run.
bool WithFrame(const std::function<void()>& work) {
    HostState& s = State();
    {
        std::lock_guard guard(s.lock);
        if (s.status == HostStatus::Starting || s.status == HostStatus::Failed) {
            work();
            return true;
        }
    }
    return RunOnHostThread(work);
}

} // namespace

uint8_t* CreateFrameBuffer(int* pitch) {
    uint8_t* made = nullptr;
    // While the window is still coming up, the frame is made at once: the
    // caller can draw its first screen meanwhile. Also when the window could
    // not be made, so that a start-up does not fail otherwise for having been
    // slower than the failure (the wait for the window says it failed).
    WithFrame([&made] {
        HostState& s = State();
        free(s.frame);
        s.frame = static_cast<uint8_t*>(AllocatePixelMemory(size_t(kClientHeight) * kFramePitch));
        made = s.frame;
    });
    if (pitch) *pitch = made ? kFramePitch : 0;
    return made;
}

void ReleaseFrameBuffer() {
    // Also when the window never came: a frame made while it was coming goes.
    WithFrame([] {
        HostState& s = State();
        free(s.frame);
        s.frame = nullptr;
    });
}

uint8_t* FrameBufferPixels() {
    uint8_t* frame = nullptr;
    RunOnHostThread([&frame] { frame = State().frame; });
    return frame;
}

void Present(const Rect* rects, int count, const Overlay* overlay) {
    if (count <= 0 || !rects) return;
    const bool ran = RunOnHostThread([rects, count, overlay] {
        CopyToWindow(rects, count, overlay);
        if (PresentWatch watch = g_presentWatch.load(); watch && State().frame)
            ReportToWatch(watch, rects, count);
    });
    if (!ran) return;
    std::lock_guard guard(g_statsLock);
    g_stats.count++;
    g_stats.last.assign(rects, rects + count);
    if (FILE* log = PresentLog()) {
        timespec now{};
        clock_gettime(CLOCK_REALTIME, &now);
        long long area = 0;
        for (int i = 0; i < count; ++i)
            area += 1LL * rects[i].w * rects[i].h;
        fprintf(log, "%lld.%09ld %lld\n", static_cast<long long>(now.tv_sec), now.tv_nsec, area);
    }
}

bool ReadWindowPixels(const Rect& area, uint32_t* out) {
    // What the toolkit has pending is presented first, once a window still
    // being made is there to take it; the host thread itself never calls up
    // into the toolkit.
    if (!OnHostThread()) {
        AwaitHostSurface();
        if (auto* flush = g_frameClientFlush.load()) flush();
    }
    bool ok = false;
    RunOnHostThread([&] { ok = CopyFromWindow(area, out); });
    return ok;
}

} // namespace ov_host
