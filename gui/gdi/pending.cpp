// Seams: calls that the built drawing parts already make into parts that are
// not built yet. Each has its final name and its simplest success answer; the
// work that builds the real one removes it from here.
#include <mutex>

#include "gui/gdi/dc_services.h"
#include "gui/gdi/device_context.h"
#include "ov/video.h"

// ---- Cursor: no pointer is drawn yet. The two phases keep the lock order
// (screen lock, then cursor lock) and push the drawn area to the host.
std::mutex CursorLock;

void ProtectCursorArea(DeviceContext* dc, int phase) {
    const bool screen = dc->surface == ScreenSurface;
    if (phase == 0) {
        if (screen) CursorLock.lock();
        return;
    }
    const RECT& r = dc->outputRect;
    UpdateSurfaceRect(dc->surface, r.left, r.top, r.right - r.left, r.bottom - r.top);
    if (screen) CursorLock.unlock();
}

const uint8_t* GetPixelUnderCursor(int, int, uint32_t*) {
    return nullptr;
}

// ---- Text core: no glyph buffer exists yet.
void FreeGlyphBuffers() {}

// ---- GIF decoder: not built yet. Its registry slot exists; every GIF is
// refused as data the decoder cannot start on.
#include <cstdlib>

#include "gui/gdi/image_codecs.h"

void* GifInit(RWStream*, MyBitmap*, PaletteEntry*) {
    return nullptr;
}
int GifLoad(RWStream*, void*, MyBitmap*, ImageRowCallback, void*) {
    return IMAGE_ERR_GIF_START;
}
void GifCleanup(void* context) {
    free(context);
}
int GifCheck(RWStream*) {
    return 0;
}
