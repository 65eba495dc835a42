// The host window: one SDL2 window titled "VorGUI" with a fixed 1024 x 768
// client area, run by its own thread, showing a top-down 32-bit frame buffer
// (0xFF0000, 0xFF00, 0xFF) that the toolkit draws into directly.
//
// Only the host thread calls SDL video and event functions (the one exception
// is the SDL_PushEvent that wakes it, which SDL allows from any thread). The
// host thread never takes a toolkit lock, so a drawing thread holding one may
// wait for it. Closing the window flushes the output streams and ends the
// process with code 0.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ov_host {

inline constexpr int kClientWidth = 1024;
inline constexpr int kClientHeight = 768;
inline constexpr int kFrameDepth = 32;
inline constexpr char kWindowTitle[] = "VorGUI";

struct Rect {
    int x;
    int y;
    int w;
    int h;
};

// Starts the host thread and its window; once the window exists, later calls
// answer 0 at once (one window per process). When the window cannot be made,
// prints the line "Couldn't create window" to standard output and returns -1
// (HostWindowFault says why); a later call tries again. The same as
// BeginHostWindow and then AwaitHostWindow.
int StartHostWindow();
// Starts the host thread, which makes the window, without waiting for it
// (-1 only when the thread cannot start). Meanwhile the frame buffer can be
// made and drawn into; whatever else needs the window waits for it.
int BeginHostWindow();
// Waits until a window begun is there (0) or could not be made (-1).
int AwaitHostWindow();
// Before the process ends early (a failed start-up): waits for a window still
// being made, then closes it and stops SDL video, and returns once the host
// thread has ended, so that nothing of SDL or the display's library runs while
// the process tears down. A later StartHostWindow makes a new window.
void EndHostWindow();
// Why the last window begun could not be made, in the video library's words;
// empty when it was made or none was begun.
std::string HostWindowFault();
bool HostWindowExists();
// Whether the window begun is still being made (a present would wait for it).
bool HostWindowStarting();
// Waits until a window being made is there and shows its first (blank)
// surface, which a present waits for; at once when there is none coming.
void AwaitHostSurface();
// Whether a window begun does not show its first surface yet (AwaitHostSurface
// would wait).
bool HostSurfaceComing();

// The client area, which is also the frame buffer's size.
void GetHostClientSize(int* width, int* height);
// Bits per pixel of the frame buffer.
int HostPixelDepth();

// Replaces the frame buffer with a new zero-filled one and returns it (null
// when no window was begun); pitch receives its bytes per row.
uint8_t* CreateFrameBuffer(int* pitch);
// Frees the frame buffer; the window keeps what it last showed.
void ReleaseFrameBuffer();
// The current frame buffer, or null.
uint8_t* FrameBufferPixels();

// A small picture laid over the window where it meets the rectangles a
// present copies (the pointer, which the frame itself never holds): 0x00RRGGBB
// values, box.w a row.
struct Overlay {
    Rect box;
    const uint32_t* pixels;
};

// Copies the rectangles of the frame buffer to the window, then the overlay
// (when given) where it meets them; they are on screen when the call returns.
// The key colour (0xFF00FF) lets the video plane beneath through, and the
// window has none: it shows black there.
// Callable from any thread; parts outside the frame are ignored. Never waits
// for a vertical blank. The host thread reads the frame and the overlay only
// during this call, so a caller that keeps drawing threads out (the toolkit's
// screen lock) keeps the copy whole.
void Present(const Rect* rects, int count, const Overlay* overlay = nullptr);

// A toolkit that draws into the frame from its own threads takes over when
// the frame is read: from then on an expose only asks for the whole frame
// (TakeWholeFrameRequest) instead of copying it on the host thread, and
// ReadWindowPixels first calls flush on the calling thread, so that drawing
// still waiting for its present is seen. Null gives both back to the host.
void SetFrameClient(void (*flush)());
// True once after an expose while a frame client is set.
bool TakeWholeFrameRequest();

// Presents so far and the rectangles of the last one (for tests and
// diagnostics).
struct PresentStats {
    uint64_t count = 0;
    std::vector<Rect> last;
};
PresentStats GetPresentStats();
// Called on the host thread by every present, after the copy, with what the
// window then shows (laid out as the frame is) and the rectangles copied (for
// tests and diagnostics); null removes it.
using PresentWatch = void (*)(const uint8_t* shown, int pitch, const Rect* rects, int count);
void SetPresentWatch(PresentWatch watch);

// What the window is, as the host reports it (for tests and diagnostics).
struct WindowInfo {
    std::string title;
    int clientWidth = 0;
    int clientHeight = 0;
    bool resizable = false;
    bool cursorShown = true;
};
bool QueryHostWindow(WindowInfo* info);
// Reads back what the window shows in the area as 0xRRGGBB values, row by row.
bool ReadWindowPixels(const Rect& area, uint32_t* out);

} // namespace ov_host
