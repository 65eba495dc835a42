/*
 * Finds layout records and bitmaps by section and name, asking the auxiliary output's layout first
 * unless the source is main, and the main layout unless it is aux.
 */
#include "app/common/layout.h"

#include "base/display_model.h"

layout_source layout_source_for(int display, layout_source kind) {
    return IsAuxOutput(display) ? kind : layout_source::main;
}

const ControlResource* layout_record(const char* section, const char* key, layout_source from) {
    if (!section || !key) return nullptr;
    ControlResource* r = nullptr;
    if (from != layout_source::main) {
        if (GetAuxControlResource(section, key, &r) == 1 && r) return r;
        // A key the auxiliary layout lacks ends here for aux; only aux_or_main goes on to the main
        // record.
        if (from == layout_source::aux) return nullptr;
    }
    return GetControlResource(section, key, &r) == 1 ? r : nullptr;
}

bool layout_bitmap(const char* section, const char* name, Bitmap* out, layout_source from) {
    if (!out) return false;
    if (section && name) {
        if (from != layout_source::main && GetAuxBitmapResource(section, name, out)) return true;
        if (from != layout_source::aux && GetBitmapResource(section, name, out)) return true;
    }
    *out = Bitmap{};
    return false;
}
