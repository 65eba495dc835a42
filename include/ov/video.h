/* Video engines and the screen: the engine record, screen set-up, the push of
   changed rectangles to the display, palettes and the standard pixels. */
#ifndef OV_VIDEO_H
#define OV_VIDEO_H

#include "ov/pixelformat.h"
#include "ov/surface.h"
#include "ov/types.h"

/* Puts display hardware behind a record of function pointers, so that screen set-up, palettes and
   rectangle pushes need not know which engine runs. A VideoEngineEntry describes an engine and
   creates its VideoEngineDevice, whose callbacks take that device as first argument. The main
   screen works through the shared CurrentVideoDevice and ScreenSurface, and so needs InitScreen
   before use. Calls for a second screen take or return their device or surface explicitly instead
   of relying on those globals. */
OV_BEGIN_DECLS

/* engine_caps bits */
#define VIDEO_CAP_HW_BLIT 0x200
#define VIDEO_CAP_HW_BLIT_KEY 0x400
#define VIDEO_CAP_HW_BLIT_ALPHA 0x800
#define VIDEO_CAP_SW_TO_HW_BLIT 0x1000
#define VIDEO_CAP_SW_TO_HW_BLIT_KEY 0x2000
#define VIDEO_CAP_SW_TO_HW_BLIT_ALPHA 0x4000
#define VIDEO_CAP_HW_FILL 0x8000

/* list_modes answer meaning "any size". */
#define VIDEO_ANY_MODE ((SurfaceRect**)-1)

typedef struct VideoEngineDevice VideoEngineDevice;

/* The callbacks get the device back as first argument, so an engine keeps its own state in
   private_data rather than in globals. */
struct VideoEngineDevice {
    const char* device_name;
    int (*video_init)(VideoEngineDevice* device, PixelFormat* screen_format);
    /* The answer can be VIDEO_ANY_MODE, which is the address -1 and not a list: compare with it
       before reading through the pointer. */
    SurfaceRect** (*list_modes)(VideoEngineDevice* device, PixelFormat* format, uint32_t flags);
    Surface* (*set_video_mode)(VideoEngineDevice* device, Surface* screen, int width, int height,
                               int bits_per_pixel, uint32_t flags);
    int (*set_colors)(VideoEngineDevice* device, int first, int count, PaletteEntry* colors);
    /* Each rectangle holds a position and a size, not right and bottom edges: {10, 20, 30, 40}
       ends before column 40 and row 60. */
    void (*update_rects)(VideoEngineDevice* device, int count, SurfaceRect* rects);
    void (*video_quit)(VideoEngineDevice* device);
    /* An OR of VIDEO_CAP_* bits: hardware blits plus hardware fills give 0x200 | 0x8000 = 0x8200. */
    uint32_t engine_caps;
    PixelFormat* screen_format;
    int (*alloc_hw_surface)(VideoEngineDevice* device, Surface* surface);
    int (*check_hw_blit)(VideoEngineDevice* device, Surface* src, Surface* dst);
    int (*fill_hw_rect)(VideoEngineDevice* device, Surface* surface, SurfaceRect* rect,
                        uint32_t pixel);
    int (*set_hw_color_key)(VideoEngineDevice* device, Surface* surface, uint32_t key);
    int (*set_hw_alpha)(VideoEngineDevice* device, Surface* surface, uint8_t alpha);
    void (*free_hw_surface)(VideoEngineDevice* device, Surface* surface);
    int (*set_gamma_ramp)(VideoEngineDevice* device, uint16_t* ramp); /* never filled */
    int (*get_gamma_ramp)(VideoEngineDevice* device, uint16_t* ramp); /* never filled */
    Surface* screen_surface;
    Palette* physical_palette; /* made on the first physical-only palette change */
    int32_t handles_any_size;
    void* private_data;
    void (*delete_device)(VideoEngineDevice* device);
};

typedef struct VideoEngineEntry {
    const char* name;
    const char* description;
    /* Separate from create, so an engine can be asked about without building a device. */
    int (*available)(void);
    VideoEngineDevice* (*create)(int index);
} VideoEngineEntry;

typedef struct ScreenSize {
    int32_t width;
    int32_t height;
} ScreenSize;

extern VideoEngineDevice* CurrentVideoDevice;
extern Surface* ScreenSurface;
extern ScreenSize MainScreenSize;

/* One more than the highest index, SYSPIXEL_BLACK (16); a new standard pixel needs this raised
   with it. */
#define SYS_PIXEL_COUNT 17
extern PaletteEntry SysPixelColor[SYS_PIXEL_COUNT];
extern uint32_t SysPixelIndex[SYS_PIXEL_COUNT];

/* 0; -13 the engine did not start; -23 no screen mode; -20 the mode was not set. */
int InitScreen(void);
int InitVideoEngine(const char* name);
VideoEngineDevice* CreateVideoDevice(const char* name);
int CheckScreenMode(int width, int height, int depth, uint32_t flags);
int FindNearestScreenMode(int* width, int* height, int* depth, uint32_t flags);
Surface* SetScreenMode(int width, int height, int depth);
void ClearScreenToKeyColor(Surface* screen);
void UpdateSurfaceRect(Surface* surface, int x, int y, int w, int h);
/* Takes no count, unlike the engine's update_rects. */
void UpdateSurfaceRects(Surface* surface, SurfaceRect* rect);
/* Logical changes bump the surface's format_version, the number a BlitPlan also records. */
void SetLogicalColors(Surface* surface, PaletteEntry* colors, int first, int count);
int SetPhysicalColors(Surface* surface, PaletteEntry* colors, int first, int count);
int SetSurfacePalette(Surface* surface, int which, PaletteEntry* colors, int first, int count);
void QuitVideoEngine(void);
int GetScreenModeFromHost(int* width, int* height, int* depth);
int GetMouseState(void);

/* A second screen on an engine of its own; mode text "<w>x<h>-<depth>". */
Surface* InitSlaveVideo(const char* engine, const char* mode);
Surface* CreateSlaveScreenSurface(VideoEngineDevice* device, int depth, uint32_t r_mask,
                                  uint32_t g_mask, uint32_t b_mask);
Surface* SetSlaveScreenMode(VideoEngineDevice* device, int width, int height, int depth);
int FindNearestSlaveScreenMode(VideoEngineDevice* device, int* width, int* height, int* depth);
/* InitSlaveVideo returns a surface, not a device; the surface's device field leads to the engine
   to pass here. */
void QuitSlaveVideoDevice(VideoEngineDevice* device);
void FreeSlaveScreenSurface(Surface* surface);

/* The windib engine. */
VideoEngineDevice* CreateWindibDevice(int index);
void DeleteWindibDevice(VideoEngineDevice* device);

OV_END_DECLS

#endif
