// Video engines and the screen: choosing and starting the engine, the screen
// mode, pushing changed rectangles to the display, palettes, shut-down.
#include <strings.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "gui/engine/format_version.h"
#include "gui/engine/palette_util.h"
#include "base/display_model.h"
#include "gui/engine/display_buffer.h"
#include "gui/engine/screen_start.h"
#include "gui/engine/screen_updates.h"
#include "host/host_window.h"
#include "ov/video.h"

// Set by InitVideoEngine before the engine's own start, so that a failed start can be taken down
// by QuitVideoEngine, which sets it back to null.
VideoEngineDevice* CurrentVideoDevice = nullptr;
// The same surface as the device's screen_surface, not a second one to free: QuitVideoEngine
// releases it through the device and clears this pointer.
Surface* ScreenSurface = nullptr;
// The host window's client size is fixed, so it holds before the engine starts too.
ScreenSize MainScreenSize = {ov_host::kClientWidth, ov_host::kClientHeight};

PaletteEntry SysPixelColor[SYS_PIXEL_COUNT] = {
    {255, 0, 255, 0},   {0, 0, 128, 0},   {0, 128, 0, 0},     {0, 128, 128, 0},   {128, 0, 0, 0},
    {128, 0, 128, 0},   {128, 128, 0, 0}, {128, 128, 128, 0}, {192, 192, 192, 0}, {0, 0, 255, 0},
    {0, 255, 0, 0},     {0, 255, 255, 0}, {255, 0, 0, 0},     {255, 0, 255, 0},   {255, 255, 0, 0},
    {255, 255, 255, 0}, {0, 0, 0, 0},
};
// SysPixelColor mapped to the format of the screen set by BeginScreenClearingBeside, entry for
// entry; not filled before that.
uint32_t SysPixelIndex[SYS_PIXEL_COUNT];

namespace engine {

// The caller owns the result and releases it with FreePalette. Null means either an empty request
// or no memory; if only the colour array fails, the half-made palette is freed here.
Palette* CopyPalette(const PaletteEntry* colors, int count) {
    if (count <= 0) return nullptr;
    auto* p = static_cast<Palette*>(calloc(1, sizeof(Palette)));
    if (!p) return nullptr;
    p->colors = static_cast<PaletteEntry*>(malloc(size_t(count) * sizeof(PaletteEntry)));
    if (!p->colors) {
        free(p);
        return nullptr;
    }
    memcpy(p->colors, colors, size_t(count) * sizeof(PaletteEntry));
    p->count = count;
    return p;
}

void FreePalette(Palette* palette) {
    if (!palette) return;
    free(palette->colors);
    free(palette);
}

// A start outside the palette changes nothing, and a range past its end is cut: 10 colours from
// entry 250 of 256 store 6.
void StoreColors(Palette* palette, const PaletteEntry* colors, int first, int count) {
    if (first < 0 || first >= palette->count || count <= 0) return;
    count = std::min(count, palette->count - first);
    // Callers may pass the palette's own array. Storing it onto itself is skipped, and memmove
    // allows for ranges that overlap.
    if (colors != palette->colors + first)
        memmove(palette->colors + first, colors, size_t(count) * sizeof(PaletteEntry));
}

} // namespace engine

namespace {

// The search stops at the entry with a null name, so that entry must stay last.
const VideoEngineEntry kVideoEngines[] = {
    {"windib", "Win95/98/NT/2000 GDI", GetMouseState, CreateWindibDevice},
    {nullptr, nullptr, nullptr, nullptr},
};

// Depths tried for a requested depth, by its bytes per pixel; the first cell
// is the requested depth itself.
constexpr int kDepthPreference[4][7] = {
    {0, 8, 16, 15, 32, 24, 0},
    {0, 16, 15, 32, 24, 8, 0},
    {0, 24, 32, 16, 15, 8, 0},
    {0, 32, 16, 15, 24, 8, 0},
};

// The null pointer matters as much as the release: SetSurfacePalette makes a new copy only when it
// finds none.
void FreePhysicalPalette(VideoEngineDevice* dev) {
    engine::FreePalette(dev->physical_palette);
    dev->physical_palette = nullptr;
}

// VIDEO_ANY_MODE is a marker and not a list, so it must be compared before the loop reads entries.
// The device needs its screen surface here, so a mode has to be looked up before SetMode detaches
// that surface.
bool DepthSupported(int width, int height, int depth, uint32_t flags) {
    VideoEngineDevice* dev = CurrentVideoDevice;
    if (!dev || !dev->screen_surface || !dev->list_modes) return false;
    PixelFormat format{};
    format.bits_per_pixel = static_cast<uint8_t>(depth);
    SurfaceRect** modes = dev->list_modes(dev, &format, flags);
    if (!modes) return false;
    if (modes == VIDEO_ANY_MODE || dev->handles_any_size) return true;
    for (; *modes; ++modes) {
        if ((*modes)->w == width && (*modes)->h == height) return true;
    }
    return false;
}

} // namespace

// Also the windib entry's availability test.
int GetMouseState(void) {
    return 1;
}

// A given name is compared without regard to case and only over the entry's own length, so
// "WINDIB2" also selects windib. A named engine that fails to start ends the search; without a
// name the next available one is tried.
VideoEngineDevice* CreateVideoDevice(const char* name) {
    const VideoEngineEntry* chosen = nullptr;
    VideoEngineDevice* dev = nullptr;
    for (const VideoEngineEntry* e = kVideoEngines; e->name; ++e) {
        if (name) {
            if (strncasecmp(e->name, name, strlen(e->name)) == 0 && e->available()) {
                chosen = e;
                dev = e->create(0);
                break;
            }
        } else if (e->available()) {
            dev = e->create(0);
            if (dev) {
                chosen = e;
                break;
            }
        }
    }
    if (!dev) return nullptr;
    dev->device_name = chosen->name;
    dev->screen_surface = nullptr;
    dev->physical_palette = nullptr;
    dev->engine_caps = 0;
    dev->screen_format = nullptr;
    return dev;
}

// A running engine is shut down first. Once the new device is current, each failure goes through
// QuitVideoEngine, so no half-started device stays behind.
int InitVideoEngine(const char* name) {
    if (CurrentVideoDevice) QuitVideoEngine();
    VideoEngineDevice* dev = CreateVideoDevice(name);
    if (!dev) return -1;
    CurrentVideoDevice = dev;
    dev->screen_surface = nullptr;
    PixelFormat format{};
    if (dev->video_init(dev, &format) < 0) {
        QuitVideoEngine();
        return -1;
    }
    // An empty 0 x 0 surface that carries the depth and masks reported by the engine; SetMode
    // later hands it to the engine to be given a size and pixels.
    Surface* screen = CreateSurface(0, 0, 0, format.bits_per_pixel, format.r_mask, format.g_mask,
                                    format.b_mask, 0);
    if (!screen) {
        QuitVideoEngine();
        return -1;
    }
    screen->device = dev;
    dev->screen_surface = screen;
    dev->screen_format = screen->format;
    ov_host::GetHostClientSize(&MainScreenSize.width, &MainScreenSize.height);
    return 0;
}

void QuitVideoEngine(void) {
    // The clear writes into the screen's pixels from its own thread, so it must end before the
    // engine lets the frame go.
    FinishScreenClear();
    VideoEngineDevice* dev = CurrentVideoDevice;
    if (!dev) return;
    // Called while the screen is still attached: the windib engine reaches the surface through the
    // device to take away the pixels, which belong to the host.
    if (dev->video_quit) dev->video_quit(dev);
    Surface* screen = dev->screen_surface;
    dev->screen_surface = nullptr; // detached, so FreeSurface releases it
    if (screen == ScreenSurface) ScreenSurface = nullptr;
    FreeSurface(screen);
    FreePhysicalPalette(dev);
    CurrentVideoDevice = nullptr;
    dev->delete_device(dev);
}

// Returns the first supported depth, or 0. The range test keeps the table index within 0 to 3:
// depth 15 gives (15 + 7) / 8 - 1 = 1, depth 24 gives 2.
int CheckScreenMode(int width, int height, int depth, uint32_t flags) {
    if (depth < 8 || depth > 32 || width == 0 || height == 0) return 0;
    int row[7];
    std::copy(std::begin(kDepthPreference[(depth + 7) / 8 - 1]),
              std::end(kDepthPreference[(depth + 7) / 8 - 1]), row);
    // Written into a copy, as the table is shared. A request for 16 tries 16, 16, 15, 32, 24 and
    // 8, and the closing 0 ends the loop.
    row[0] = depth;
    for (int i = 0; row[i] != 0; ++i) {
        if (DepthSupported(width, height, row[i], flags)) return row[i];
    }
    return 0;
}

// Only the depth can be replaced; width and height are read and left as they are. On 0 nothing has
// changed.
int FindNearestScreenMode(int* width, int* height, int* depth, uint32_t flags) {
    const int d = CheckScreenMode(*width, *height, *depth, flags);
    if (d == 0) return 0;
    *depth = d;
    return 1;
}

namespace engine {

// The palette step shared by the screen and the slave screens.
void LoadModePalette(VideoEngineDevice* dev, Surface* mode) {
    PixelFormat* f = mode->format;
    if (!f->palette) return;
    if (f->bits_per_pixel == 8) Fill332Palette(f->palette->colors);
    f->palette_is_332 = 1;
    if (dev->set_colors) dev->set_colors(dev, 0, f->palette->count, f->palette->colors);
}

} // namespace engine

namespace {

// The key-colour clear of the screen that the start-up's BeginScreen left to
// run beside it; joined before anything draws on the screen or frees it.
// Started, joined and looked at by the starting thread only.
std::thread g_screenClear;

// SetScreenMode; with clearLater given, a mode of just the size asked for is
// not cleared, and *clearLater says so (the caller clears it).
Surface* SetMode(int width, int height, int depth, bool* clearLater) {
    VideoEngineDevice* dev = CurrentVideoDevice;
    if (!dev || !dev->screen_surface) return nullptr;
    uint32_t flags = SURFACE_HW_PALETTE;
    // Depth 0 asks for the screen's present depth.
    if (depth == 0) {
        depth = dev->screen_format->bits_per_pixel;
        flags |= SURFACE_ANY_FORMAT;
    }
    if (!FindNearestScreenMode(&width, &height, &depth, flags)) return nullptr;
    if (depth > 8) flags &= ~uint32_t(SURFACE_HW_PALETTE);
    // The physical colours belong to the previous mode; kept, they would stand in for those of the
    // new one.
    FreePhysicalPalette(dev);

    Surface* record = dev->screen_surface;
    // Detached during the change and put back if it fails, so the device keeps its surface and
    // QuitVideoEngine can still free it.
    dev->screen_surface = nullptr;
    Surface* mode = dev->set_video_mode(dev, record, width, height, depth, flags);
    dev->screen_surface = mode ? mode : record;
    // A larger mode is accepted and narrowed below; a smaller one is refused.
    if (!mode || mode->width < width || mode->height < height) return nullptr;

    engine::LoadModePalette(dev, mode);
    // Offset and clip cover the whole mode before the clear, which draws through them.
    mode->offset = 0;
    mode->clip_rect = SurfaceRect{0, 0, mode->width, mode->height};
    // Cleared later the clip is the same, the mode's size being the one
    // asked for.
    const bool later = clearLater && mode->width == width && mode->height == height;
    if (clearLater) *clearLater = later;
    if (!later) ClearScreenToKeyColor(mode);
    // Narrowed only after the clear: if 1024 x 768 was given for 800 x 600, the clear runs under
    // the larger clip and later drawing under the smaller one.
    mode->width = width;
    mode->height = height;
    mode->clip_rect = SurfaceRect{0, 0, width, height};
    dev->screen_format = mode->format;
    mode->device = dev;
    return mode;
}

} // namespace

Surface* SetScreenMode(int width, int height, int depth) {
    return SetMode(width, height, depth, nullptr);
}

// The key is mapped through the screen's own format, so it suits the depth that was set. With two
// outputs each is filled over its own extent. At start-up this may run on the clearing thread.
void ClearScreenToKeyColor(Surface* screen) {
    const uint32_t key = MapRGBColor(screen->format, 255, 0, 255);
    SurfaceRect extent{0, 0, 0, 0};
    GetScreenExtentEx(MainDisplayIndex, &extent.w, &extent.h);
    FillSurfaceRect(screen, &extent, key, MainDisplayIndex);
    if (HasTwoGuiOutputs()) {
        extent = SurfaceRect{0, 0, 0, 0};
        GetScreenExtentEx(AuxDisplayIndex, &extent.w, &extent.h);
        FillSurfaceRect(screen, &extent, key, AuxDisplayIndex);
    }
}

// Width or height 0 stands for the whole surface, not for the rest of it: x 10 with width 0 on a
// surface 640 wide reaches 650 and is dropped. The sums are 64-bit so that they can't wrap.
void UpdateSurfaceRect(Surface* surface, int x, int y, int w, int h) {
    if (!surface || !surface->device || !surface->device->update_rects) return;
    if (w == 0) w = surface->width;
    if (h == 0) h = surface->height;
    // A rectangle past the edge is dropped, not cut.
    if (1LL * x + w > surface->width || 1LL * y + h > surface->height) return;
    SurfaceRect rect{x, y, w, h};
    UpdateSurfaceRects(surface, &rect);
}

void UpdateSurfaceRects(Surface* surface, SurfaceRect* rect) {
    if (!surface || !surface->device || !surface->device->update_rects) return;
    surface->device->update_rects(surface->device, 1, rect);
}

void SetLogicalColors(Surface* surface, PaletteEntry* colors, int first, int count) {
    Palette* palette = surface->format->palette;
    if (!palette) return;
    engine::StoreColors(palette, colors, first, count);
    // The new version and the dropped plan go with the stored colours; otherwise a blit planned
    // for the old colours could go on being used.
    surface->format_version = engine::NextFormatVersion();
    InvalidateBlitPlan(surface->map);
}

// Changes what the device shows and leaves the surface's own palette alone. Returns 0 if there is
// no device or it takes no colours.
int SetPhysicalColors(Surface* surface, PaletteEntry* colors, int first, int count) {
    VideoEngineDevice* dev = surface->device;
    if (!dev) return 0;
    if (dev->physical_palette) engine::StoreColors(dev->physical_palette, colors, first, count);
    return dev->set_colors ? dev->set_colors(dev, first, count, colors) : 0;
}

// Bit 1 of which sets the logical colours, bit 2 the physical ones. Without a device the physical
// bit is dropped, so the device is never null in that branch; on a device without a hardware
// palette both are set together.
int SetSurfacePalette(Surface* surface, int which, PaletteEntry* colors, int first, int count) {
    if (!CurrentVideoDevice) return 0;
    if (!surface->device)
        which &= ~2;
    else if (!(surface->flags & SURFACE_HW_PALETTE))
        which |= 3;
    PixelFormat* f = surface->format;
    if (!f->palette) return 0;
    int result = 1;
    // Colours past the end are cut, and the result reports it: 10 colours from entry 250 at 8 bits
    // set 6 and return 0.
    const int room = (1 << f->bits_per_pixel) - first;
    if (count > room) {
        count = room;
        result = 0;
    }
    if (which & 1) SetLogicalColors(surface, colors, first, count);
    if (which & 2) {
        VideoEngineDevice* dev = surface->device;
        // When only the physical colours change, they part from the logical ones, so a copy of the
        // logical palette is made first to hold them.
        if (!dev->physical_palette && !(which & 1))
            dev->physical_palette = engine::CopyPalette(f->palette->colors, f->palette->count);
        if (!SetPhysicalColors(surface, colors, first, count)) result = 0;
    }
    f->palette_is_332 = 0;
    return result;
}

// An unknown display leaves both values untouched, so callers should set them beforehand.
void GetDisplayScreenSize(int display, int* width, int* height) {
    if (!width || !height) return;
    if (display == MainDisplayIndex) {
        *width = MainScreenSize.width;
        *height = MainScreenSize.height;
    } else if (display == AuxDisplayIndex) {
        // The auxiliary display has no place in the host window.
        *width = 0;
        *height = 0;
    }
}

int GetScreenModeFromHost(int* width, int* height, int* depth) {
    if (!width || !height || !depth) return 0;
    *depth = GetBitsPerPixelForBytes(GetPlatformKind());
    GetDisplayScreenSize(MainDisplayIndex, width, height);
    return 1;
}

// The window comes up beside the engine, so its success is known only after the wait; if it
// failed, the engine already started is shut down again.
int InitScreen(void) {
    const int begun = BeginScreen();
    if (begun != 0) return begun;
    const int awaited = AwaitScreenWindow();
    if (awaited != 0) QuitVideoEngine();
    return awaited;
}

int AwaitScreenWindow(void) {
    return ov_host::AwaitHostWindow() == 0 ? 0 : -13;
}

// Joins the clear, so the screen is fully cleared when this returns.
int BeginScreen(void) {
    const int begun = BeginScreenClearingBeside();
    FinishScreenClear();
    return begun;
}

// May be called repeatedly: a thread never started or already joined is not joinable, and the call
// returns at once.
void FinishScreenClear(void) {
    if (g_screenClear.joinable()) g_screenClear.join();
}

int BeginScreenClearingBeside(void) {
    // Needed before the assignment below too, since assigning to a std::thread that is still
    // joinable ends the process.
    FinishScreenClear();
    if (InitVideoEngine("windib") != 0) {
        QuitVideoEngine();
        return -13;
    }
    int width = 0, height = 0, depth = 0;
    if (!GetScreenModeFromHost(&width, &height, &depth)) {
        QuitVideoEngine();
        return -23;
    }
    bool clearLater = false;
    ScreenSurface = SetMode(width, height, depth, &clearLater);
    if (!ScreenSurface) {
        QuitVideoEngine();
        return -20;
    }
    // Done after the mode is set, because the pixel values depend on the screen's format.
    for (int i = 0; i < SYS_PIXEL_COUNT; ++i) {
        const PaletteEntry& c = SysPixelColor[i];
        SysPixelIndex[i] = MapRGBColor(ScreenSurface->format, c.r, c.g, c.b);
    }
    // The cleared screen is not shown on its own: the key colour lets the
    // video plane through, and the host window has none beneath it. Writing
    // the whole frame takes milliseconds (its first writes most of all), in
    // which the caller goes on with what does not draw.
    if (clearLater) {
        // The thread takes the pointer by value and so does not read the global.
        Surface* screen = ScreenSurface;
        g_screenClear = std::thread([screen] { ClearScreenToKeyColor(screen); });
    }
    return 0;
}
