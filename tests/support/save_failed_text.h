// The text of the box a refused save shows for the recorder's code: the code
// in ("commons", "savefailed_code"), or ("commons", "savefailed") for the
// middleware's plain failure -1, which names no cause.
#pragma once

#include <cstdio>
#include <string>

#include "app/common/captions.h"

namespace ov_test {

inline std::string SaveFailedText(int code) {
    if (code == -1) {
        const char* plain = find_caption("commons", "savefailed");
        return plain ? plain : "";
    }
    const char* format = find_caption("commons", "savefailed_code");
    char text[256] = {};
    if (format) std::snprintf(text, sizeof text, format, code);
    return text;
}

} // namespace ov_test
