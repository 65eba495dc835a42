// IP cameras on a default password and the requests that give them the
// recorder's password.
#include "sim/camera_passwords.h"

#include <cstddef>
#include <cstring>
#include <mutex>

namespace {

// The layout is fixed byte by byte: a field added or resized in these records stops the build
// here.
static_assert(sizeof(default_password_cameras) == 48);
static_assert(offsetof(default_password_cameras, channels) == 8);
static_assert(offsetof(default_password_cameras, count) == 40);
static_assert(offsetof(camera_password_sync, channels) == 8);
static_assert(offsetof(camera_password_sync, password) == 40);

// Guards the four variables below; they change together, so a reader sees the set, its count and
// the last request in step.
std::mutex g_lock;
big_bit g_defaults{};
int32_t g_count = 0;
bool g_synced = false;
sim::CameraPasswordSync g_last{};

// Adds up the answers of big_bit_check, so the sum is a count only while that answers 0 or 1 for a
// bit.
int32_t CountOf(const big_bit& set) {
    int32_t n = 0;
    for (uint32_t i = 0; i < BIG_BIT_BITS; ++i)
        n += big_bit_check(&set, i);
    return n;
}

} // namespace

namespace sim {

void SetDefaultPasswordCameras(const big_bit& channels, int32_t count) {
    std::lock_guard<std::mutex> hold(g_lock);
    // The count is stored as given and not compared with the set; the next accepted sync replaces
    // it with a real count.
    g_defaults = channels;
    g_count = count;
}

bool LastCameraPasswordSync(CameraPasswordSync* out) {
    std::lock_guard<std::mutex> hold(g_lock);
    // Filled even when the answer is false; out then holds the empty record.
    if (out) *out = g_last;
    return g_synced;
}

void ForgetCameraPasswords() {
    std::lock_guard<std::mutex> hold(g_lock);
    big_bit_zero(&g_defaults);
    g_count = 0;
    g_synced = false;
    // The hash is wiped before the record is replaced by an empty one.
    WipeSecret(g_last.hash.data(), g_last.hash.size());
    g_last = CameraPasswordSync{};
}

} // namespace sim

extern "C" {

int sim_get_default_password_cameras(default_password_cameras* out) {
    if (!out) return -1;
    memset(out, 0, sizeof *out);
    std::lock_guard<std::mutex> hold(g_lock);
    out->channels = g_defaults;
    out->count = g_count;
    return 0;
}

int sim_sync_camera_password(const camera_password_sync* request) {
    // The checks and the hashing come before the lock and before any change, so a refused request
    // leaves the earlier one in place.
    if (!request || big_bit_empty(&request->channels)) return -1;
    // Bounded by the field's size, as a password may fill the field with no terminating zero.
    const size_t length = strnlen(request->password, sizeof request->password);
    if (length == 0) return -1;
    sim::PasswordHash hash{};
    if (!sim::HashPassword(request->password, length, &hash)) return -1;
    std::lock_guard<std::mutex> hold(g_lock);
    // Kept as the recorder keeps it: the hash, never the text.
    g_last.request = camera_password_sync{};
    // Copied field by field, because assigning the whole request would bring the password text
    // along.
    g_last.request.login = request->login;
    g_last.request.channels = request->channels;
    g_last.hash = hash;
    sim::WipeSecret(hash.data(), hash.size());
    g_synced = true;
    // The cameras given the password no longer use their default one.
    for (int i = 0; i < BIG_BIT_WORDS; ++i)
        g_defaults.word[i] &= ~request->channels.word[i];
    // Counted anew from the set: with cameras 1, 2 and 3 set and a given count of 9, a sync for
    // camera 2 leaves a count of 2.
    g_count = CountOf(g_defaults);
    return 0;
}

} // extern "C"
