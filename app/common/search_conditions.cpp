/*
 * Keeps the program's one event, picture and face condition, handed out by reference for filling
 * and, for event and face, as whole copies.
 */
#include "app/common/search_conditions.h"

#include <algorithm>
#include <cstring>

namespace {

smart_search_condition g_event{};
picture_search_criteria g_picture{};
face_search_record g_face{};

} // namespace

smart_search_condition& event_search_condition() {
    return g_event;
}

picture_search_criteria& picture_search_condition() {
    return g_picture;
}

face_search_record& face_search_condition() {
    return g_face;
}

// Only sets flags and clears none, so the caller starts from a zeroed array. A count of 100 is cut
// to 64; a negative one sets nothing.
void set_condition_channels(int32_t* flags, const big_bit& set, int count) {
    const int n = std::clamp(count, 0, kConditionChannels);
    for (int i = 0; i < n; ++i)
        if (big_bit_check(&set, static_cast<uint32_t>(i))) flags[i] = 1;
}

extern "C" {

// The destination needs room for the whole record, 2144 bytes.
void event_search_get_condition(void* dst) {
    if (!dst) return;
    std::memset(dst, 0, sizeof g_event);
    std::memcpy(dst, &g_event, sizeof g_event);
}

void face_search_get_condition(void* dst) {
    if (dst) std::memcpy(dst, &g_face, sizeof g_face);
}

} // extern "C"
