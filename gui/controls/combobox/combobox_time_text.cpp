#include "gui/controls/combobox/combobox_time_text.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>

namespace {

constexpr int kMaxParts = SPINTIME_MAX_FIELDS;
constexpr int kHourEnd = 24;
constexpr int kMinuteMax = 59;

// The fields a separator kind splits a text into.
int PartsOf(int kind) {
    return kind >= 1 && kind <= 3 ? kind + 1 : 0;
}

// One part of a split text: where it starts and how long it is.
struct Part {
    size_t at, length;
};

// Splits text at the kind's separators; the parts found (a missing
// separator ends the text's last part there).
int Split(const char* text, const SpinTimeData& d, std::array<Part, kMaxParts>* parts,
          std::array<int, kMaxParts - 1>* separatorAt) {
    const int want = PartsOf(d.separator_kind);
    const size_t len = std::strlen(text);
    size_t start = 0;
    int n = 0;
    for (; n < want - 1; ++n) {
        const char sep = d.separators[n];
        const char* hit = sep ? std::strchr(text + start, sep) : nullptr;
        if (!hit) break;
        const size_t at = static_cast<size_t>(hit - text);
        (*parts)[static_cast<size_t>(n)] = Part{start, at - start};
        if (separatorAt) (*separatorAt)[static_cast<size_t>(n)] = static_cast<int>(at);
        start = at + 1;
    }
    (*parts)[static_cast<size_t>(n)] = Part{start, len - start};
    return n + 1;
}

// The leading digits of a part as a value (0 when there are none), kept
// within what an int holds.
int ValueOf(const char* text, Part p) {
    long long v = 0;
    for (size_t i = 0; i < p.length && text[p.at + i] >= '0' && text[p.at + i] <= '9'; ++i)
        v = std::min<long long>(v * 10 + (text[p.at + i] - '0'), 1000000000LL);
    return static_cast<int>(v);
}

bool AllDigits(const char* text, Part p) {
    if (p.length == 0) return false;
    for (size_t i = 0; i < p.length; ++i)
        if (text[p.at + i] < '0' || text[p.at + i] > '9') return false;
    return true;
}

// The fields whose maximum the hour before them decides: by index, the hour's
// index, or -1.
int HourOf(int kind, int field) {
    if (kind == 2) return field == 1 || field == 2 ? 0 : -1;
    if (kind == 3) return field == 1 ? 0 : field == 3 ? 2 : -1;
    return -1;
}

} // namespace

bool StepComboTimeField(char* text, size_t size, int caret, bool up, const SpinTimeData& d) {
    const int want = PartsOf(d.separator_kind);
    if (!text || want == 0) return false;
    std::array<Part, kMaxParts> parts{};
    std::array<int, kMaxParts - 1> separatorAt{};
    if (Split(text, d, &parts, &separatorAt) < want) return false;
    int field = 0;
    if (caret < 0) {
        field = 1;
    } else {
        while (field < want - 1 && caret > separatorAt[static_cast<size_t>(field)])
            ++field;
    }
    std::array<int, kMaxParts> v{};
    for (int i = 0; i < want; ++i)
        v[static_cast<size_t>(i)] = ValueOf(text, parts[static_cast<size_t>(i)]);
    const SpinTimeField& f = d.fields[field];
    int& x = v[static_cast<size_t>(field)];
    if (up)
        x = x >= f.max_value ? f.min_value : x + 1;
    else
        x = x <= f.min_value ? f.max_value : x - 1;
    for (int i = 0; i < want; ++i) {
        const int hour = HourOf(d.separator_kind, i);
        if (hour >= 0 && v[static_cast<size_t>(hour)] == kHourEnd) v[static_cast<size_t>(i)] = 0;
    }
    const char* s = d.separators;
    switch (d.separator_kind) {
        case 1:
            std::snprintf(text, size, "%02d%c%02d", v[0], s[0], v[1]);
            break;
        case 2:
            std::snprintf(text, size, "%02d%c%02d%c%02d", v[0], s[0], v[1], s[1], v[2]);
            break;
        default:
            std::snprintf(text, size, "%02d%c%02d%c%02d%c%02d", v[0], s[0], v[1], s[1], v[2], s[2],
                          v[3]);
            break;
    }
    return true;
}

void CommitComboTime(const char* text, SpinTimeData* d) {
    if (!text || !d || PartsOf(d->separator_kind) == 0) return;
    std::array<Part, kMaxParts> parts{};
    const int found = Split(text, *d, &parts, nullptr);
    std::array<int, kMaxParts> stored{};
    for (int i = 0; i < found; ++i) {
        SpinTimeField& f = d->fields[i];
        const int hour = HourOf(d->separator_kind, i);
        if (hour >= 0) f.max_value = stored[static_cast<size_t>(hour)] == kHourEnd ? 0 : kMinuteMax;
        const Part p = parts[static_cast<size_t>(i)];
        int v = ValueOf(text, p);
        if (v > f.max_value || v < f.min_value) {
            v = f.max_value;
            std::snprintf(f.text, sizeof f.text, "%02d", v);
        } else if (!AllDigits(text, p)) {
            // A part that is no number is not kept as the field's text.
            std::snprintf(f.text, sizeof f.text, "%02d", v);
        } else {
            const size_t n = std::min(p.length, sizeof f.text - 1);
            std::memcpy(f.text, text + p.at, n);
            f.text[n] = '\0';
        }
        stored[static_cast<size_t>(i)] = v;
    }
}
