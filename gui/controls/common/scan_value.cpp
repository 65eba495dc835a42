/*
 * Reads a number back with sscanf, using the control's printf format after its widths, flags and
 * precision are stripped, so "%02d" scans as "%d".
 */
#include "gui/controls/common/scan_value.h"

#include <cstdio>
#include <cstring>

namespace ctrl {

namespace {

constexpr size_t kScanFormatBytes = 32;

// The same conversions without the width, flags and precision.
void ScanFormat(const char* format, char* out, size_t size) {
    size_t o = 0;
    bool conversion = false;
    // A "%%" writes two characters in one pass, so the bound keeps room for both and the
    // terminator.
    for (const char* p = format; *p && o + 2 < size; ++p) {
        if (conversion && std::strchr("0123456789-+ #.", *p)) continue;
        conversion = *p == '%' && p[1] != '%';
        out[o++] = *p;
        if (*p == '%' && p[1] == '%') out[o++] = *++p;
    }
    out[o] = '\0';
}

} // namespace

bool ScanPrintedValue(const char* text, const char* format, int* value) {
    if (!text || !format || format[0] == '\0') return false;
    char scan[kScanFormatBytes];
    ScanFormat(format, scan, sizeof scan);
    return std::sscanf(text, scan, value) == 1;
}

} // namespace ctrl
