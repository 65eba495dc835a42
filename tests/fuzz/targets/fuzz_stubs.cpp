// What the decoders ask of the rest of the toolkit, answered for a build of
// the decoders alone: no screen (full colour), the platform of this system,
// and no GIF decoder.
#include "gui/gdi/image_codecs.h"
#include "gui/kernel/display_state.h"

void PresetImageDepth(MyBitmap* mybitmap, PaletteEntry*) {
    mybitmap->depth = 32;
}

int GetPlatformKind() {
    return 3;
}

void* GifInit(RWStream*, MyBitmap*, PaletteEntry*) {
    return nullptr;
}
int GifLoad(RWStream*, void*, MyBitmap*, ImageRowCallback, void*) {
    return IMAGE_ERR_GIF_START;
}
void GifCleanup(void*) {}
int GifCheck(RWStream*) {
    return 0;
}
