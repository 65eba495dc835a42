#include "app/common/captions.h"

#include "base/display_model.h"
#include "ov/resource.h"

const char* find_caption(const char* section, const char* key) {
    ControlResource* r = nullptr;
    if (!section || !key || !GetControlResource(section, key, &r) || !r || !r->caption)
        return nullptr;
    return r->caption;
}

bool is_rtl_text_language() {
    return SystemInfo.language == 31 || SystemInfo.language == 56;
}
