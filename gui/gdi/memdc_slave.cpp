// Slave screens: screen DCs over a second video engine's screen. Nothing in
// the toolkit makes one; they are offered to applications.
#include "gui/gdi/memdc.h"
#include "ov/video.h"

extern "C" HDC InitSlaveScreen(const char* engine, const char* mode) {
    DeviceContext* dc = NewDCRecord();
    if (!dc) return HDC_INVALID;
    Surface* screen = InitSlaveVideo(engine, mode);
    if (!screen) {
        FreeDCRecord(dc);
        return HDC_INVALID;
    }
    SetUpScreenDC(dc, screen);
    return HandleOfDC(dc);
}

// The main screen DC is a screen DC too, but it is static and its engine is
// the toolkit's own: it is never taken down here. A slave screen is known by
// the engine device of its own behind its surface.
extern "C" void TerminateSlaveScreen(HDC handle) {
    if (handle == HDC_SCREEN) return;
    DeviceContext* dc = DCFromHandle(handle);
    if (!dc || dc == &ScreenDC || dc->kind != kKindScreenDC) return;
    Surface* screen = dc->surface;
    if (!screen || !screen->device || screen == ScreenSurface ||
        screen->device == CurrentVideoDevice)
        return;
    QuitSlaveVideoDevice(screen->device);
    FreeDCRecord(dc);
}
