// A channel settings page's edit cache: the channels edited during one visit
// of the page, so that choosing another channel keeps the edits and Apply
// writes them all. Slot i holds channel i + 1: a copy of the page's record,
// then a modified flag and a spare word, which marks a record that came from
// the recorder (a copy target that could not be read is written without the
// fields only a read gives, such as its name). A slot whose modified flag is
// 0 holds nothing of value. Beside each slot the cache keeps the channel's
// record as read (as the page showed it before any edit): a save writes only
// what differs from it (app/common/record_write.h). Both blocks are wiped
// when the cache goes: a record may hold a password.
//
// The block is allocated zeroed with the page; when that fails every slot is
// absent and every operation skips it, so the page stays usable: edits of a
// channel are then kept only until another channel is chosen.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <functional>

constexpr int kChannelCacheSlots = 96;

// A slot's bytes for a record of record_size bytes.
constexpr size_t channel_cache_slot_size(size_t record_size) {
    return record_size + 2 * sizeof(int32_t);
}

// Bytes first .. first + count - 1 of a record: the fields a copy carries.
struct record_bytes {
    size_t first;
    size_t count;
};

// The first write that failed (code 0: none failed) and its channel.
struct cache_write_result {
    int code = 0;
    int channel = 0;
};

class channel_edit_cache {
  public:
    // calloc's shape; tests pass one that fails.
    using allocator = void* (*)(size_t count, size_t size);

    explicit channel_edit_cache(size_t record_size, allocator allocate = std::calloc);
    ~channel_edit_cache();
    channel_edit_cache(const channel_edit_cache&) = delete;
    channel_edit_cache& operator=(const channel_edit_cache&) = delete;

    bool allocated() const { return block_ != nullptr; }
    size_t record_size() const { return record_size_; }

    // Channel 1 .. kChannelCacheSlots of an allocated cache has a slot.
    bool has_slot(int channel) const;
    bool modified(int channel) const;
    // The slot's record came from the recorder (or from a record that did).
    bool was_read(int channel) const;
    // The slot's record, and the channel's record as read; null without a
    // slot.
    const void* record(int channel) const;
    const void* as_read(int channel) const;

    // Copies record, and the channel's record as read (as_read; null: record
    // itself), into the channel's slot and marks it modified; read marks
    // where it came from. False without a slot.
    bool store(int channel, const void* record, const void* as_read, bool read);
    // A modified slot's record into out (its record as read into as_read,
    // its read mark into *read, each when given); false, out untouched, when
    // the slot is absent or not modified.
    bool load(int channel, void* out, bool* read = nullptr, void* as_read = nullptr) const;
    // Copies the fields of from into the channel's slot and marks it
    // modified; the rest of the slot stays. False without a slot.
    bool copy_fields(int channel, const void* from, const record_bytes* fields, size_t count);
    // Zeroes the slot (record, flag and spare word).
    void clear(int channel);
    // Zeroes the slots of channels 1 .. channels.
    void clear_channels(int channels);

    // Apply: write(current, current_record, current_as_read, current_read)
    // first (channel 0 or less: none), then each other modified slot of
    // channels 1 .. channels in ascending order. Every write is made; a
    // written slot is cleared, a failed one stays modified (the current
    // channel's record is stored in its slot), so a later Apply tries it
    // again. write answers 0 or the recorder's code. The first failure.
    using writer =
        std::function<int(int channel, const void* record, const void* as_read, bool read)>;
    cache_write_result write_modified(int current, const void* current_record,
                                      const void* current_as_read, bool current_read, int channels,
                                      const writer& write);

  private:
    uint8_t* slot(int channel) const;
    uint8_t* read_slot(int channel) const;

    size_t record_size_;
    uint8_t* block_ = nullptr;
    uint8_t* read_block_ = nullptr; // the records as read, record_size_ each
};
