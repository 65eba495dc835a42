// What the decoders ask of the rest of the toolkit, answered for a build of
// the decoders alone: no screen (full colour) and the platform of this system.
#include "gui/gdi/image_codecs.h"
#include "gui/kernel/display_state.h"

void PresetImageDepth(MyBitmap* mybitmap, PaletteEntry*) {
    mybitmap->depth = 32;
}

int GetPlatformKind() {
    return 3;
}
