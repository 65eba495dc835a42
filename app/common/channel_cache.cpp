/*
 * Keeps two parallel blocks indexed by channel: edited records with their flag words, and the same
 * channels' records as read. store and copy_fields set the modified flag; load and the slot loop
 * of write_modified pass over slots where it is 0, and clear drops it with the data. Slot access
 * goes through has_slot, so a failed allocation or a channel out of range ends in null or false.
 */
#include "app/common/channel_cache.h"

#include <strings.h>

#include <algorithm>
#include <cstring>

// The destructor releases both blocks with std::free, so an allocate passed in must return memory
// that free accepts, zeroed so that each slot starts unmodified.
channel_edit_cache::channel_edit_cache(size_t record_size, allocator allocate)
    : record_size_(record_size) {
    block_ =
        static_cast<uint8_t*>(allocate(kChannelCacheSlots, channel_cache_slot_size(record_size_)));
    if (block_) read_block_ = static_cast<uint8_t*>(allocate(kChannelCacheSlots, record_size_));
    // Without both blocks there is no slot.
    if (!read_block_) {
        std::free(block_);
        block_ = nullptr;
    }
}

channel_edit_cache::~channel_edit_cache() {
    if (block_) explicit_bzero(block_, kChannelCacheSlots * channel_cache_slot_size(record_size_));
    if (read_block_) explicit_bzero(read_block_, kChannelCacheSlots * record_size_);
    std::free(block_);
    std::free(read_block_);
}

// With a 100-byte record a slot takes 108 bytes: channel 3 starts at byte 216, its modified flag
// at 316 and its spare word at 320.
uint8_t* channel_edit_cache::slot(int channel) const {
    if (!has_slot(channel)) return nullptr;
    return block_ + static_cast<size_t>(channel - 1) * channel_cache_slot_size(record_size_);
}

uint8_t* channel_edit_cache::read_slot(int channel) const {
    if (!has_slot(channel)) return nullptr;
    return read_block_ + static_cast<size_t>(channel - 1) * record_size_;
}

// Testing block_ alone is enough for read_block_ too, since the constructor keeps both or neither.
bool channel_edit_cache::has_slot(int channel) const {
    return block_ && channel >= 1 && channel <= kChannelCacheSlots;
}

// The flag words follow the record, which may leave them unaligned: they are
// copied, never cast.
bool channel_edit_cache::modified(int channel) const {
    if (!has_slot(channel)) return false;
    int32_t flag = 0;
    std::memcpy(&flag, slot(channel) + record_size_, sizeof flag);
    return flag != 0;
}

bool channel_edit_cache::was_read(int channel) const {
    if (!has_slot(channel)) return false;
    int32_t spare = 0;
    std::memcpy(&spare, slot(channel) + record_size_ + sizeof spare, sizeof spare);
    return spare != 0;
}

const void* channel_edit_cache::record(int channel) const {
    return slot(channel);
}

const void* channel_edit_cache::as_read(int channel) const {
    return read_slot(channel);
}

bool channel_edit_cache::store(int channel, const void* record, const void* as_read, bool read) {
    uint8_t* s = slot(channel);
    if (!s || !record) return false;
    // memmove allows a caller to pass back pointers obtained from record or as_read, which point
    // into these same blocks.
    std::memmove(read_slot(channel), as_read ? as_read : record, record_size_);
    std::memmove(s, record, record_size_);
    const int32_t words[2] = {1, read ? 1 : 0};
    std::memcpy(s + record_size_, words, sizeof words);
    return true;
}

bool channel_edit_cache::load(int channel, void* out, bool* read, void* as_read) const {
    if (!out || !modified(channel)) return false;
    std::memcpy(out, slot(channel), record_size_);
    if (read) *read = was_read(channel);
    if (as_read) std::memcpy(as_read, read_slot(channel), record_size_);
    return true;
}

bool channel_edit_cache::copy_fields(int channel, const void* from, const record_bytes* fields,
                                     size_t count) {
    uint8_t* s = slot(channel);
    if (!s || !from) return false;
    const auto* source = static_cast<const uint8_t*>(from);
    for (size_t i = 0; i < count; ++i) {
        const record_bytes& f = fields[i];
        // Skipping a field that starts past the record also keeps the subtraction below from
        // wrapping. A field that runs over the end is cut: first 96, count 8 in a 100-byte record
        // copies 4 bytes.
        if (f.first >= record_size_) continue;
        std::memcpy(s + f.first, source + f.first, std::min(f.count, record_size_ - f.first));
    }
    const int32_t modifiedFlag = 1;
    std::memcpy(s + record_size_, &modifiedFlag, sizeof modifiedFlag);
    return true;
}

void channel_edit_cache::clear(int channel) {
    if (uint8_t* s = slot(channel)) {
        // explicit_bzero is not optimised away as a plain memset may be. The flag lies inside the
        // wiped range, so the slot becomes unmodified in the same step.
        explicit_bzero(s, channel_cache_slot_size(record_size_));
        explicit_bzero(read_slot(channel), record_size_);
    }
}

void channel_edit_cache::clear_channels(int channels) {
    for (int c = 1; c <= std::min(channels, kChannelCacheSlots); ++c)
        clear(c);
}

cache_write_result channel_edit_cache::write_modified(int current, const void* current_record,
                                                      const void* current_as_read,
                                                      bool current_read, int channels,
                                                      const writer& write) {
    cache_write_result first;
    auto put = [&](int channel, const void* record, const void* read_as, bool read) {
        const int code = write(channel, record, read_as, read);
        // Only the first failure is recorded; later ones still return false, so their slots are
        // kept.
        if (code != 0 && first.code == 0) first = cache_write_result{code, channel};
        return code == 0;
    };
    if (current > 0 && current_record) {
        if (put(current, current_record, current_as_read, current_read))
            clear(current);
        else
            store(current, current_record, current_as_read, current_read);
    }
    for (int c = 1; c <= std::min(channels, kChannelCacheSlots); ++c) {
        // The current channel was handled above from the page's own record, and its slot may hold
        // an older copy.
        if (c == current || !modified(c)) continue;
        if (put(c, record(c), as_read(c), was_read(c))) clear(c);
    }
    return first;
}
