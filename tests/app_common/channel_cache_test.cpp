// The per-channel edit cache: slots of a record's size, a load that prefers
// a modified slot, the fields a copy carries, Apply's order and what it
// keeps of a failed write, and a page without a cache.
#include "app/common/channel_cache.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

// A small record: a name the copy leaves, and settings it carries.
struct Record {
    char name[6];
    uint8_t settings[3];
};
// Both members are byte arrays, so there is no padding: the settings begin at byte 6, and the
// nine-byte memcmp below covers the whole record.
static_assert(sizeof(Record) == 9);
// One run of bytes, given as offset and length: 6 and 3 cover the settings and leave out the name.
// It must follow any change to Record's layout.
constexpr record_bytes kSettings[] = {{6, 3}};

Record Make(const char* name, uint8_t v) {
    Record r{};
    // Copies at most five characters; the record was zeroed before, so the sixth byte still ends
    // the string when the name is longer.
    std::strncpy(r.name, name, sizeof r.name - 1);
    r.settings[0] = r.settings[1] = r.settings[2] = v;
    return r;
}

// Takes the place of the cache's allocator, with calloc's parameters, and always fails.
void* NoMemory(size_t, size_t) {
    return nullptr;
}

// What Apply wrote, in order: channel, first settings byte, read mark.
struct Write {
    int channel;
    int value;
    bool read;
    bool operator==(const Write&) const = default;
};

TEST(ChannelCache, SlotsAreZeroedAndHoldChannelsOneToNinetySix) {
    channel_edit_cache cache(sizeof(Record));
    ASSERT_TRUE(cache.allocated());
    // The slot is eight bytes larger than the 3440-byte record it is asked for.
    EXPECT_EQ(channel_cache_slot_size(3440), 3448u);
    for (const int c : {1, 50, kChannelCacheSlots}) {
        SCOPED_TRACE(c);
        EXPECT_TRUE(cache.has_slot(c));
        EXPECT_FALSE(cache.modified(c));
        EXPECT_FALSE(cache.was_read(c));
        EXPECT_EQ(std::memcmp(cache.record(c), std::array<uint8_t, 9>{}.data(), 9), 0);
    }
    // Zero, a negative number and the first number past the slots: store refuses each of them and
    // record gives null.
    for (const int c : {0, -1, kChannelCacheSlots + 1}) {
        SCOPED_TRACE(c);
        const Record r = Make("x", 1);
        EXPECT_FALSE(cache.has_slot(c));
        EXPECT_FALSE(cache.store(c, &r, nullptr, true));
        EXPECT_EQ(cache.record(c), nullptr);
    }
}

TEST(ChannelCache, ALoadTakesOnlyAModifiedSlot) {
    channel_edit_cache cache(sizeof(Record));
    Record out = Make("page", 9);
    EXPECT_FALSE(cache.load(3, &out));
    EXPECT_STREQ(out.name, "page"); // untouched
    const Record edited = Make("cam3", 4);
    ASSERT_TRUE(cache.store(3, &edited, nullptr, false));
    // Starts as true because the slot was stored with false: the value checked below can only come
    // from load.
    bool read = true;
    ASSERT_TRUE(cache.load(3, &out, &read));
    EXPECT_STREQ(out.name, "cam3");
    EXPECT_EQ(out.settings[2], 4);
    EXPECT_FALSE(read);
    cache.clear(3);
    EXPECT_FALSE(cache.load(3, &out));
}

TEST(ChannelCache, ClearingReachesTheRecordersChannelsOnly) {
    channel_edit_cache cache(sizeof(Record));
    const Record r = Make("c", 1);
    for (const int c : {1, 12, 13, 96})
        cache.store(c, &r, nullptr, true);
    cache.clear_channels(12);
    EXPECT_FALSE(cache.modified(1));
    EXPECT_FALSE(cache.modified(12));
    EXPECT_TRUE(cache.modified(13));
    EXPECT_TRUE(cache.was_read(96));
    cache.clear_channels(500); // beyond the slots: every slot
    EXPECT_FALSE(cache.modified(96));
}

TEST(ChannelCache, ACopyCarriesItsFieldsOntoTheTargetsOwnRecord) {
    channel_edit_cache cache(sizeof(Record));
    const Record target = Make("door", 1);
    cache.store(5, &target, nullptr, true);
    const Record page = Make("yard", 7);
    // Slot 5 already holds the target's own record, while slot 6 has never been stored. The same
    // copy serves both and marks both as modified, since load accepts them afterwards.
    ASSERT_TRUE(cache.copy_fields(5, &page, kSettings, std::size(kSettings)));
    ASSERT_TRUE(cache.copy_fields(6, &page, kSettings, std::size(kSettings)));
    Record out{};
    ASSERT_TRUE(cache.load(5, &out));
    EXPECT_STREQ(out.name, "door");
    EXPECT_EQ(out.settings[0], 7);
    EXPECT_TRUE(cache.was_read(5));
    // A slot never read keeps its empty name and no read mark.
    ASSERT_TRUE(cache.load(6, &out));
    EXPECT_STREQ(out.name, "");
    EXPECT_EQ(out.settings[2], 7);
    EXPECT_FALSE(cache.was_read(6));
}

TEST(ChannelCache, ApplyWritesTheCurrentChannelThenTheOthersInOrder) {
    struct Case {
        std::string name;
        std::vector<int> failing; // channels whose write fails
        std::vector<Write> writes;
        // The first failure in the order of writing: with 2 and 12 failing it is code -1 for
        // channel 2.
        cache_write_result first;
        std::vector<int> still_modified;
    };
    const std::vector<Case> cases = {
        {"all taken", {}, {{7, 70, true}, {2, 20, true}, {9, 90, false}, {12, 120, true}}, {}, {}},
        {"two fail",
         {2, 12},
         {{7, 70, true}, {2, 20, true}, {9, 90, false}, {12, 120, true}},
         {-1, 2},
         {2, 12}},
        {"the current fails",
         {7},
         {{7, 70, true}, {2, 20, true}, {9, 90, false}, {12, 120, true}},
         {-1, 7},
         {7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        channel_edit_cache cache(sizeof(Record));
        // Slots 2, 9, 12 and 40 (beyond the recorder's 12 channels) were
        // edited; 7 is the current channel, whose stale slot Apply replaces.
        for (const auto& [channel, read] :
             {std::pair{12, true}, std::pair{2, true}, std::pair{9, false}, std::pair{40, true},
              std::pair{7, true}}) {
            // Ten times the channel identifies the slot in the list of writes: 2 gives 20 and 12
            // gives 120. For 40 the product 400 does not fit a byte and becomes 144.
            const Record r = Make("c", static_cast<uint8_t>(channel * 10 % 256));
            cache.store(channel, &r, nullptr, read);
        }
        const Record current = Make("now", 70);
        std::vector<Write> writes;
        // The current channel 7 goes first although 2 is lower; the slots then follow by rising
        // channel and not in the order they were stored, which was 12, 2, 9.
        const cache_write_result first =
            cache.write_modified(7, &current, nullptr, true, 12,
                                 [&](int channel, const void* record, const void*, bool read) {
                                     const auto* r = static_cast<const Record*>(record);
                                     writes.push_back({channel, r->settings[0], read});
                                     // The write is noted before the failure is returned, which is
                                     // why the expected list is the same in all three cases: a
                                     // failure does not stop the later channels.
                                     for (int f : c.failing)
                                         if (f == channel) return -1;
                                     return 0;
                                 });
        EXPECT_EQ(writes, c.writes);
        EXPECT_EQ(first.code, c.first.code);
        EXPECT_EQ(first.channel, c.first.channel);
        std::vector<int> modified;
        for (int ch = 1; ch <= 12; ++ch)
            if (cache.modified(ch)) modified.push_back(ch);
        // A successful write clears the slot's modified mark and a failed one keeps it, so the
        // edit is not lost. This holds for the current channel too: when 7 fails, its slot stays
        // modified.
        EXPECT_EQ(modified, c.still_modified);
        EXPECT_TRUE(cache.modified(40)); // not the recorder's channel: left alone
    }
}

TEST(ChannelCache, WithoutItsBlockOnlyTheCurrentChannelIsWritten) {
    channel_edit_cache cache(sizeof(Record), NoMemory);
    EXPECT_FALSE(cache.allocated());
    const Record r = Make("c", 3);
    EXPECT_FALSE(cache.store(1, &r, nullptr, true));
    EXPECT_FALSE(cache.copy_fields(2, &r, kSettings, std::size(kSettings)));
    Record out{};
    EXPECT_FALSE(cache.load(1, &out));
    cache.clear_channels(12);
    std::vector<int> written;
    const cache_write_result first = cache.write_modified(
        4, &r, nullptr, true, 12, [&](int channel, const void*, const void*, bool) {
            written.push_back(channel);
            // A code other than -1, to show that the callback's value comes back unchanged with
            // the channel beside it.
            return 5;
        });
    EXPECT_EQ(written, std::vector<int>{4});
    EXPECT_EQ(first.code, 5);
    EXPECT_EQ(first.channel, 4);
}

} // namespace
