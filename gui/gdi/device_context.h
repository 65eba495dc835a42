// The device-context record and the drawing protocol shared by everything that
// draws through a DC (pixels, lines, shapes, fills, blits, text).
//
// Every drawing call: LockDCWindowClip (window DCs: the window's clip lock,
// effective region brought up to date) -> coordinates to screen, current
// pixel, pixel step, clip cursor and output rectangle -> BeginDCDraw (the
// display's screen lock) -> pixel operations limited to the effective region
// and the output rectangle -> EndDCDraw (the output rectangle marked for the
// next present) -> the clip lock released. The scopes below do this in that
// order and undo it in reverse.
#pragma once

#include <cstdint>
#include <mutex>

#include "gui/engine/screen_updates.h"
#include "gui/gdi/window_services.h"
#include "ov/dc.h"
#include "ov/pixelformat.h"
#include "ov/region.h"
#include "ov/surface.h"

struct DeviceContext;

constexpr uint16_t kDataTypeDC = 8;
constexpr uint16_t kKindScreenDC = 129;
constexpr uint16_t kKindWindowDC = 130;
constexpr uint16_t kKindMemoryDC = 131;
constexpr int kDCPoolSize = 16;
constexpr int kRampSize = 17;

// The five pixel operations of a DC; coordinates are screen (device) ones.
struct DCPixelOps {
    void (*moveTo)(DeviceContext* dc, int x, int y);
    void (*step)(DeviceContext* dc, int n);
    void (*putPixel)(DeviceContext* dc);
    void (*putRun)(DeviceContext* dc, int n);
    void (*putRunFromSource)(DeviceContext* dc, const uint8_t* src, int n);
};

struct DeviceContext {
    uint16_t dataType; // kDataTypeDC
    uint16_t kind;     // kKindScreenDC, kKindWindowDC or kKindMemoryDC
    int inUse;
    HWND window;
    Surface* surface;
    uint32_t attr[10]; // DC_ATTR_* order
    POINT penPos;
    POINT lastTextPos;
    LogFont* font;
    POINT viewportOrigin;
    POINT viewportExtent;
    POINT windowOrigin;
    POINT windowExtent;
    int rop;
    int pixelStep;
    uint8_t* writePos;
    uint32_t keyPixel;
    uint32_t curPixel;
    const ClipRect* clipCursor;
    RECT outputRect; // screen coordinates
    DCPixelOps ops;
    uint32_t colorRamp[kRampSize];
    uint32_t alphaRamp[kRampSize];
    PixelFormat* alphaFormat; // owned
    ClipRegion localClip;     // DC coordinates (window DCs)
    ClipRegion effClip;       // screen coordinates
    int clientFlag;
    RECT devRect; // screen coordinates
    WindowClipInfo* clipInfo;
    uint32_t clipAge;

    // The buffer the pixel operations write: chosen for the DC's display by
    // BeginDCDraw (and LockDC), together with the screen lock it took.
    uint8_t* buffer;
    int pitch;
    int lockedSlot;    // 0 main, 1 auxiliary
    bool pixelsLocked; // between a successful LockDC and its UnlockDC
};

extern DeviceContext ScreenDC;

// A DC handle as a record: 0 is the screen DC; -1, records that are not DCs
// and pool DCs that are not handed out give null.
DeviceContext* DCFromHandle(HDC handle);
inline HDC HandleOfDC(const DeviceContext* dc) {
    return dc == &ScreenDC ? HDC_SCREEN : reinterpret_cast<HDC>(dc);
}
inline bool IsWindowDC(const DeviceContext* dc) {
    return dc->kind == kKindWindowDC;
}
inline bool IsMemoryDC(const DeviceContext* dc) {
    return dc->kind == kKindMemoryDC;
}

// Set-up of the DC machinery.
int SetUpGDI();
void ShutDownGDI();
void SetUpScreenDC(DeviceContext* dc, Surface* surface);
void SetUpWindowDC(DeviceContext* dc, HWND window, int clientFlag);

// The display index a DC draws to, and the lock (the engine's, of its slot)
// and buffer of a display.
int GetDCDisplay(const DeviceContext* dc);
std::mutex& ScreenLockOf(int display);
// 0 for the main display, 1 for any other.
int DisplaySlotOf(int display);
// The main buffer (with its pitch) for MainDisplayIndex, the auxiliary one otherwise.
uint8_t* DisplayBufferOf(const Surface* surface, int display, int* pitch);

// Clip upkeep (window DCs).
int IsDCWindowVisible(const DeviceContext* dc);
// The window's visible-area record (null when it has none); what window DCs
// read under its lock.
WindowClipInfo* ClipInfoOfWindow(HWND window);
// Called with the window's clip lock held.
int UpdateDCClipRegion(DeviceContext* dc, int force);
// Binds a window DC to its window's visible area: clip info, age, device
// rectangle and effective region (takes the clip lock itself).
void ResetWindowDCClip(DeviceContext* dc, int clientFlag);

// The DC with its window's clip lock held and its region valid, or null with
// nothing held.
DeviceContext* LockDCWindowClip(HDC handle);
void UnlockDCWindowClip(DeviceContext* dc);

// 0 with the screen lock held, -1 when the output rectangle, cut to the
// effective region, is empty (nothing held).
int BeginDCDraw(DeviceContext* dc);
// Marks the output rectangle of a screen DC for the next present and lets the
// screen lock go.
void EndDCDraw(DeviceContext* dc);
// Before pixels are read out of a DC (output rectangle set); finished with
// EndDCRead. -1 (nothing held) when the DC's display has no buffer.
int BeginDCRead(DeviceContext* dc);
void EndDCRead(DeviceContext* dc);

void LogicalToDevice(const DeviceContext* dc, int* x, int* y);
void DeviceToLogical(const DeviceContext* dc, int* x, int* y);

// Pixel operations (pixel_ops.cpp).
void SelectPixelOps(DeviceContext* dc);
void SetDCPixel(DeviceContext* dc, int x, int y, uint32_t pixel);
// One point in screen coordinates with the current pixel, inside a drawing call.
void PlotDCPixel(DeviceContext* dc, int x, int y);
uint32_t GetPixelCore(DeviceContext* dc, int x, int y);
// The pixel at a screen point of the DC; 0 outside its device rectangle.
uint32_t ReadDCPixel(DeviceContext* dc, int x, int y);

// Attributes (dc_attributes.cpp).
int EnsureDCAlphaFormat(DeviceContext* dc);
void PrepareTextColorRamp(DeviceContext* dc);
void PrepareTextAlphaRamp(DeviceContext* dc);
// The system font a new DC on the display starts with.
LogFont* DefaultDCFont(int display);

// Clipped runs of the lines and shapes (lines.cpp); screen coordinates.
const ClipRect* FindClipBand(DeviceContext* dc, int y);
int ClipHRun(const RECT* box, int* x, int* y, int* count);
void DrawClippedHLine(DeviceContext* dc, int x1, int x2, int y);
void DrawClippedVLine(DeviceContext* dc, int y1, int y2, int x);
void LineGeneratorCore(DeviceContext* dc, int x0, int y0, int x1, int y1);

// A drawing call's hold on a DC: the clip lock of window DCs, released at the
// end of the scope.
class DCClipScope {
  public:
    explicit DCClipScope(HDC handle) : dc_(LockDCWindowClip(handle)) {}
    ~DCClipScope() {
        if (dc_) UnlockDCWindowClip(dc_);
    }
    DCClipScope(const DCClipScope&) = delete;
    DCClipScope& operator=(const DCClipScope&) = delete;
    DeviceContext* get() const { return dc_; }
    explicit operator bool() const { return dc_ != nullptr; }

  private:
    DeviceContext* dc_;
};

// BeginDCDraw .. EndDCDraw.
class DCDrawScope {
  public:
    explicit DCDrawScope(DeviceContext* dc) : dc_(dc), ok_(BeginDCDraw(dc) == 0) {}
    ~DCDrawScope() {
        if (ok_) EndDCDraw(dc_);
    }
    DCDrawScope(const DCDrawScope&) = delete;
    DCDrawScope& operator=(const DCDrawScope&) = delete;
    explicit operator bool() const { return ok_; }

  private:
    DeviceContext* dc_;
    bool ok_;
};
