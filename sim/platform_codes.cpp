#include "sim/platform_codes.h"

#include <cstring>

namespace {

// Device codes are measured up to this many characters.
constexpr size_t kCodeMeasure = 24;

bool AllAscii(const char* text, size_t len) {
    for (size_t i = 0; i < len; ++i)
        if (static_cast<unsigned char>(text[i]) >= 0x80) return false;
    return true;
}

bool AllDigits(const char* text, size_t len) {
    for (size_t i = 0; i < len; ++i)
        if (text[i] < '0' || text[i] > '9') return false;
    return true;
}

bool TypeFitsKind(int type, int kind) {
    switch (kind) {
        case 0:
            return type >= 111 && type <= 118;
        case 1:
            return type == 131 || type == 132;
        case 2:
            return type == 134;
        case 3:
            return type == 135;
        default:
            return false;
    }
}

} // namespace

extern "C" {

const platform_param_row platform_param_ranges[PLATFORM_PARAM_KEYS] = {
    {0, 1, 65535, 5060},   {1, 1025, 65535, 5060}, {2, 100, 100000, 3600},
    {3, 30, 100000, 3600}, {4, 5, 3600, 60},       {5, 3, 255, 5},
};

int check_platform_device_code(const char* text, int kind) {
    if (!text || !*text) return 1;
    if (strnlen(text, kCodeMeasure) != PLATFORM_CODE_LEN || !AllDigits(text, PLATFORM_CODE_LEN))
        return 0;
    // Digits 11 to 13 name the type of the coded thing.
    const int type = (text[10] - '0') * 100 + (text[11] - '0') * 10 + (text[12] - '0');
    return TypeFitsKind(type, kind) ? 1 : 0;
}

int check_platform_id20(const char* text) {
    if (!text || !*text) return 1;
    const size_t len = strnlen(text, PLATFORM_CODE_LEN + 1);
    return len == PLATFORM_CODE_LEN && AllAscii(text, len) ? 1 : 0;
}

int check_platform_text31(const char* text) {
    if (!text || !*text) return 1;
    const size_t len = strnlen(text, 32);
    return len < 32 && AllAscii(text, len) ? 1 : 0;
}

int get_platform_param_range(int key, platform_param_range* out) {
    if (!out) return -1;
    if (key >= 0 && key < PLATFORM_PARAM_KEYS) {
        const platform_param_row& row = platform_param_ranges[key];
        out->minimum = row.minimum;
        out->maximum = row.maximum;
        out->default_value = row.default_value;
    }
    return -1;
}

int split_code_and_name(char* text, char* code, char* name) {
    if (!text || !code || !name) return -1;
    const size_t codeLen = strnlen(text, PLATFORM_CODE_LEN);
    memcpy(code, text, codeLen);
    code[codeLen] = '\0';
    name[0] = '\0';
    char* open = strchr(text, '(');
    char* close = open ? strrchr(open, ')') : nullptr;
    if (close) {
        *close = '\0';
        const size_t nameLen = strnlen(open + 1, PLATFORM_NAME_LEN);
        memcpy(name, open + 1, nameLen);
        name[nameLen] = '\0';
    }
    return 0;
}

} // extern "C"
