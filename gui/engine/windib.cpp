// The "windib" video engine: the screen lives in the host window's frame
// buffer; changed rectangles join the pending list and reach the window with
// its next flush (gui/engine/screen_updates.h).
#include <cstdio>
#include <cstdlib>

#include "gui/engine/screen_updates.h"
#include "host/host_window.h"
#include "ov/video.h"

namespace {

struct WindibData {
    uint8_t* frame;    // the host frame buffer while a mode is set
    void* hostPalette; // never made: colour changes go to the frame's table only
};

// The device whose screen the host window shows; the window is one per
// process, so a second windib device cannot start while one holds it.
VideoEngineDevice* g_windowOwner = nullptr;

int ProbeHostPixelFormat() {
    const int depth = ov_host::HostPixelDepth();
    switch (depth) {
        case 8:
        case 15:
        case 16:
        case 24:
        case 32:
            return depth;
        default:
            return 0;
    }
}

int InitWindibVideo(VideoEngineDevice* dev, PixelFormat* format) {
    if (g_windowOwner && g_windowOwner != dev) return -1;
    // The window comes up beside the rest of the start-up; AwaitScreenWindow
    // says whether it came.
    if (ov_host::BeginHostWindow() < 0) return -1;
    g_windowOwner = dev;
    const int depth = ProbeHostPixelFormat();
    format->bits_per_pixel = static_cast<uint8_t>(depth);
    switch (depth) {
        case 8:
            format->bytes_per_pixel = 1;
            break;
        case 15:
            format->bytes_per_pixel = 2;
            format->r_mask = 0x7C00;
            format->g_mask = 0x3E0;
            format->b_mask = 0x1F;
            break;
        case 16:
            format->bytes_per_pixel = 2;
            format->r_mask = 0xF800;
            format->g_mask = 0x7E0;
            format->b_mask = 0x1F;
            break;
        case 24:
        case 32:
            format->bytes_per_pixel = 4;
            format->r_mask = 0xFF0000;
            format->g_mask = 0xFF00;
            format->b_mask = 0xFF;
            break;
        default:
            break;
    }
    return 0;
}

SurfaceRect** ListWindibModes(VideoEngineDevice*, PixelFormat*, uint32_t) {
    return VIDEO_ANY_MODE;
}

void UpdateWindibRects(VideoEngineDevice*, int count, SurfaceRect* rects) {
    MarkScreenUpdate(rects, count);
}

Surface* SetWindibVideoMode(VideoEngineDevice* dev, Surface* surface, int, int, int depth,
                            uint32_t) {
    ov_host::GetHostClientSize(&surface->width, &surface->height);
    surface->flags = 0;
    surface->plane_pitch = surface->width;
    auto* data = static_cast<WindibData*>(dev->private_data);
    int pitch = 0;
    // Replaces any earlier frame buffer.
    data->frame = ov_host::CreateFrameBuffer(&pitch);
    if (!data->frame) return nullptr;
    surface->pixels = data->frame;
    surface->pitch = pitch;
    dev->update_rects = UpdateWindibRects;
    StartScreenUpdates(data->frame, pitch, surface->width, surface->height);
    if (depth <= 8) surface->flags |= SURFACE_HW_PALETTE;
    return surface;
}

int SetWindibColors(VideoEngineDevice* dev, int, int, PaletteEntry*) {
    // The frame buffer is 32-bit, so it has no colour table to change; the
    // whole screen is shown again as the palette change requires. Only
    // marked: the caller may hold the screen lock that a flush takes.
    const Surface* screen = dev->screen_surface;
    if (screen && screen->pixels) {
        const SurfaceRect whole{0, 0, screen->width, screen->height};
        MarkScreenUpdate(&whole, 1);
    }
    return 1;
}

void QuitWindibVideo(VideoEngineDevice* dev) {
    if (g_windowOwner != dev) return;
    // What is still pending goes to the window first: it keeps the last
    // picture (a window that never came gets nothing, and the frame still goes).
    StopScreenUpdates();
    if (dev->screen_surface) dev->screen_surface->pixels = nullptr; // the frame belongs to the host
    static_cast<WindibData*>(dev->private_data)->frame = nullptr;
    ov_host::ReleaseFrameBuffer();
    // The window itself stays until the process ends.
    g_windowOwner = nullptr;
}

int AllocWindibSurface(VideoEngineDevice*, Surface*) {
    return -1;
}
void FreeWindibSurface(VideoEngineDevice*, Surface*) {}

} // namespace

VideoEngineDevice* CreateWindibDevice(int) {
    auto* dev = static_cast<VideoEngineDevice*>(calloc(1, sizeof(VideoEngineDevice)));
    auto* data = static_cast<WindibData*>(calloc(1, sizeof(WindibData)));
    if (!dev || !data) {
        free(dev);
        free(data);
        fputs("Out of memory", stderr);
        return nullptr;
    }
    dev->private_data = data;
    dev->video_init = InitWindibVideo;
    dev->list_modes = ListWindibModes;
    dev->set_video_mode = SetWindibVideoMode;
    dev->set_colors = SetWindibColors;
    dev->video_quit = QuitWindibVideo;
    dev->alloc_hw_surface = AllocWindibSurface;
    dev->free_hw_surface = FreeWindibSurface;
    dev->delete_device = DeleteWindibDevice;
    return dev;
}

void DeleteWindibDevice(VideoEngineDevice* dev) {
    if (!dev) return;
    if (g_windowOwner == dev) g_windowOwner = nullptr;
    free(dev->private_data);
    free(dev);
}
