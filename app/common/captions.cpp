/*
 * Looks up a caption in the layout table and tells whether the current language index reads right
 * to left.
 */
#include "app/common/captions.h"

#include "app/common/layout.h"
#include "base/display_model.h"

const char* find_caption(const char* section, const char* key) {
    const ControlResource* r = layout_record(section, key);
    return r ? r->caption : nullptr;
}

bool is_rtl_text_language() {
    return SystemInfo.language == 31 || SystemInfo.language == 56;
}
