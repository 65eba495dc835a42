#include "app/common/captions.h"

#include "ov/resource.h"

const char* find_caption(const char* section, const char* key) {
    ControlResource* r = nullptr;
    if (!section || !key || !GetControlResource(section, key, &r) || !r || !r->caption)
        return nullptr;
    return r->caption;
}
