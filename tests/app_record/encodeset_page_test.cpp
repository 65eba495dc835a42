// The encoding page's record tab, opened through the record frame: on the
// simulated recorder (no stream, every save refused), and over a recorder
// double: the fills each ability and list gives, the bit-rate word and the
// memory of a column's choice, the column rules and their mirroring by the
// stream kind and the event field flags, the save reporter's codes and
// focus, typed rates that cannot be stored, every field carried to the
// recorder and back, a channel change that saves, Copy, and how it looks.
#include "app/record/encodeset_page.h"

#include "app/core/event_hooks.h"
#include "app/record/encode_columns.h"
#include "app/record/encode_lists.h"
#include "encode_double.h"
#include "encode_fixture.h"

namespace record_test {
namespace {

// Maps a control of the continuous column to its twin in the event column. It is constexpr so that
// the id tables can use it.
constexpr intptr_t Ev(intptr_t id) {
    return id + kEventColumnOffset;
}

// The combos of both columns.
constexpr intptr_t kColumnCombos[] = {
    kEncodeStreamTypeId,     kEncodeResolutionId,   kEncodeRateTypeId,    kEncodeQualityId,
    kEncodeFrameRateId,      kEncodeRateModeId,     kEncodeBitRateId,     Ev(kEncodeStreamTypeId),
    Ev(kEncodeResolutionId), Ev(kEncodeRateTypeId), Ev(kEncodeQualityId), Ev(kEncodeFrameRateId),
    Ev(kEncodeRateModeId),   Ev(kEncodeBitRateId),
};

// A channel with both streams, each field of the event column set by flags.
void BothStreams(EncodeDouble& d, int channel, std::initializer_list<int> ownFields = {}) {
    // Both columns start with stream type 3, resolution 4, rate type 0, quality 2, bit rate 23 and
    // frame rate 25; later expectations rest on these numbers. A field listed in ownFields has its
    // event flag set and does not follow the continuous column. The tests below show flag 3 as
    // quality, 4 as bit rate and 5 as frame rate.
    EncodeChannel& c = d.channel(channel);
    c.continuous = c.event = 1;
    for (int field : ownFields)
        c.flags.flag[field] = 1;
    c.set.continuous = compression_params{3, 4, 0, 2, 23, 25, {}};
    c.set.event = compression_params{3, 4, 0, 2, 23, 25, {}};
}

class EncodesetTest : public RecordPageTest {
  protected:
    void WithRecordTab(const std::function<void(settings_page&)>& body) {
        WithPage(kEncodeEntry, body);
    }
};

// A custom rate is stored as bit 31 plus the rate shifted left by 10. For 4096 that is 0x80000000
// + 0x400000 = 0x80400000. Reading back keeps 17 bits, so 131071 returns whole, 131072 returns 0
// and 200000 returns 200000 - 131072 = 68928.
TEST(EncodeBitRateWord, CustomRatesKeepSeventeenBitsReadBack) {
    const struct {
        uint32_t kbps;
        uint32_t word;
        uint32_t shown;
    } cases[] = {
        {4096, 0x80400000u, 4096},
        {16, 0x80004000u, 16},
        {131071, 0x87FFFC00u, 131071},
        // Above 17 bits the word keeps 21 bits but reads back the low 17.
        {131072, 0x88000000u, 0},
        {200000, 0x8C350000u, 200000 & 0x1FFFF},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kbps);
        const uint32_t word = encodeset_custom_bitrate_word(c.kbps);
        EXPECT_EQ(word, c.word);
        EXPECT_TRUE(encodeset_is_custom_bitrate(word));
        EXPECT_EQ(encodeset_custom_bitrate_kbps(word), c.shown);
        char text[32];
        EXPECT_EQ(format_bitrate_option(word, text, sizeof text), 1);
        // stoul stops at the first character that is not a digit, so a unit after the number would
        // not matter.
        EXPECT_EQ(std::stoul(text), c.shown);
    }
    // A plain list value such as 23 has bit 31 clear, which is what tells the two kinds of bit
    // rate apart.
    EXPECT_FALSE(encodeset_is_custom_bitrate(23));
}

// No EncodeDouble is created here, so the page talks to the simulated recorder.
TEST_F(EncodesetTest, OnTheSimulatedRecorderBothColumnsAreEmptyAndAChangeIsRefused) {
    WithRecordTab([&](settings_page& s) {
        EXPECT_EQ(s.channel, 1);
        for (intptr_t id : kColumnCombos) {
            SCOPED_TRACE(id);
            EXPECT_TRUE(Items(s.page, id).empty());
            EXPECT_FALSE(Enabled(s.page, id));
        }
        // The record and snapshot tabs; no sub-stream tab.
        EXPECT_EQ(TabCount(s), 2);
        // Changing the channel saves the current one first. The save is refused, so both the page
        // state and the channel combo must return to 1.
        const std::string box = BoxOf([&] { Choose(s, kEncodeChannelId, 2); });
        EXPECT_EQ(box, find_caption("commons", "savefailed"));
        EXPECT_EQ(s.channel, 1);
        EXPECT_EQ(Value(s.page, kEncodeChannelId), 1);
        EXPECT_EQ(BoxOf([&] { Command(s, kPageApplyId); }), find_caption("commons", "savefailed"));
    });
}

TEST_F(EncodesetTest, ACombosItemsAreWhatTheRecorderOffers) {
    struct Case {
        const char* name;
        std::function<void(EncodeDouble&)> offer;
        intptr_t id;
        std::vector<int> items;
    };
    // Each case starts with everything offered and all six event fields on their own, then takes
    // away or changes one thing. Mode 0 is the recorder's rate list and mode 1 the custom rate: an
    // unusable list leaves {1}, an invalid custom range leaves {0}.
    const Case cases[] = {
        {"both stream types", [](EncodeDouble&) {}, kEncodeStreamTypeId, {1, 3}},
        {"only video and audio",
         [](EncodeDouble& d) { d.stream_types[1] = 0; },
         kEncodeStreamTypeId,
         {3}},
        {"constant rate only",
         [](EncodeDouble& d) { d.rate_types[0] = 0; },
         kEncodeRateTypeId,
         {1}},
        {"every quality", [](EncodeDouble&) {}, kEncodeQualityId, {0, 1, 2, 3, 4, 5}},
        {"a resolution list not usable",
         [](EncodeDouble& d) { d.resolutions.flag = 1; },
         kEncodeResolutionId,
         {}},
        {"a bit-rate list not usable",
         [](EncodeDouble& d) { d.bitrates.flag = 0; },
         kEncodeRateModeId,
         {1}},
        {"no custom range", [](EncodeDouble& d) { d.custom_valid = 0; }, kEncodeRateModeId, {0}},
        {"a short frame list",
         [](EncodeDouble& d) {
             EncodeDouble::FillList(d.frames.items, SIM_CAPABILITY_ITEMS, 3, 0, "F");
         },
         kEncodeFrameRateId,
         {0, 1, 2}},
        {"WD1 first on a WD1 channel",
         [](EncodeDouble& d) {
             // The list holds 35 and 36, where 36 is the WD1 resolution. Enabled and not listed by
             // the device, it is put in front on a channel whose WD1 flag is set.
             d.wd1_enabled = 1;
             d.channel(1).wd1 = 1;
             EncodeDouble::FillList(d.resolutions.items, SIM_CAPABILITY_ITEMS, 2, 35, "R");
         },
         kEncodeResolutionId,
         {36, 35}},
        {"WD1 listed on a WD1 channel",
         [](EncodeDouble& d) {
             // With wd1_listed set, 36 keeps the place the device's list gives it. The channel's
             // own flag stays 0 here.
             d.wd1_enabled = 1;
             d.wd1_listed = 1;
             EncodeDouble::FillList(d.resolutions.items, SIM_CAPABILITY_ITEMS, 2, 35, "R");
         },
         kEncodeResolutionId,
         {35, 36}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new double for each case, so no case inherits the changes of the one before.
        EncodeDouble d;
        d.OfferAll();
        BothStreams(d, 1, {0, 1, 2, 3, 4, 5});
        // Must run before the page opens, because the combos are filled from the device at that
        // point.
        c.offer(d);
        WithRecordTab([&](settings_page& s) { EXPECT_EQ(Items(s.page, c.id), c.items); });
    }
}

TEST_F(EncodesetTest, CaptionsOfTheFullFrameRateAndTheCustomMode) {
    EncodeDouble d;
    d.OfferAll();
    // Starts the ids at 0, since frame rate 0 is the entry shown with the full-rate caption
    // instead of its device name "F0".
    EncodeDouble::FillList(d.frames.items, SIM_CAPABILITY_ITEMS, 2, 0, "F");
    BothStreams(d, 1);
    WithRecordTab([&](settings_page& s) {
        EXPECT_EQ(ItemText(s.page, kEncodeFrameRateId, 0),
                  find_caption(kEncodesetSection, "frame_full"));
        // Position 1 is the custom mode, whose caption carries custom_min and custom_max. The
        // separate range text below takes its 512 and 4096 from range_min and range_max.
        EXPECT_EQ(ItemText(s.page, kEncodeRateModeId, 1),
                  std::string(find_caption(kEncodesetSection, "maxratemode_custom")) + "(16-8192)");
        EXPECT_EQ(Text(s.page, kEncodeRangeId), "512~4096(Kbps)");
    });
}

// A resolution change refills the column's lists; a mode list left without
// a current item (here only the custom mode is offered) makes the column
// type its rate.
TEST_F(EncodesetTest, ARefillWithoutACurrentModeTypesTheRate) {
    EncodeDouble d;
    d.OfferAll();
    d.bitrates.flag = 0; // the recorder's rates are not usable: custom only
    BothStreams(d, 1, {0, 1, 2, 3, 4, 5});
    WithRecordTab([&](settings_page& s) {
        // The column opens with list value 23, so the typed-rate box is still hidden although only
        // the custom mode is offered. It appears only after the refill.
        ASSERT_FALSE(Visible(s.page, kEncodeCustomContinuousId));
        const std::vector<int> resolutions = Items(s.page, kEncodeResolutionId);
        ASSERT_GE(resolutions.size(), 2u);
        // The offered ids run from 1, so the second one is 2, a real change from the stored 4.
        Choose(s, kEncodeResolutionId, resolutions[1]);
        EXPECT_TRUE(Visible(s.page, kEncodeCustomContinuousId));
        EXPECT_FALSE(Visible(s.page, kEncodeBitRateId));
    });
}

// The custom mode remembers the list's choice and the typed rate per
// column and channel.
TEST_F(EncodesetTest, TheBitRateMemoryOfAColumn) {
    EncodeDouble d;
    d.OfferAll();
    BothStreams(d, 1, {0, 1, 2, 3, 4, 5});
    WithRecordTab([&](settings_page& s) {
        // Both columns start on list value 23; the custom rate first shown for it is 2048.
        ASSERT_EQ(Value(s.page, kEncodeBitRateId), 23);
        Choose(s, kEncodeRateModeId, 1);
        EXPECT_TRUE(Visible(s.page, kEncodeCustomContinuousId));
        EXPECT_FALSE(Visible(s.page, kEncodeBitRateId));
        EXPECT_EQ(Text(s.page, kEncodeCustomContinuousId), "2048");
        // 3000 has to survive a switch to the list and back, just as 23 has to survive the switch
        // to custom.
        Type(s.page, kEncodeCustomContinuousId, "3000");
        Choose(s, kEncodeRateModeId, 0);
        EXPECT_EQ(Value(s.page, kEncodeBitRateId), 23);
        Choose(s, kEncodeRateModeId, 1);
        EXPECT_EQ(Text(s.page, kEncodeCustomContinuousId), "3000");
        // A fresh slot going back to the list chooses "1792".
        Choose(s, Ev(kEncodeRateModeId), 1);
        Choose(s, Ev(kEncodeRateModeId), 0);
        // The event column returns to its own 23, untouched by what was typed in the continuous
        // column.
        EXPECT_EQ(Value(s.page, Ev(kEncodeBitRateId)), 23);
        bitrate_memory_slot fresh{};
        *encodeset_slot(kColumnEvent, 1) = fresh;
        // The mode is already 0, but Choose notifies all the same, so the page runs its mode
        // change again, now with an emptied slot that has no list choice to restore.
        Choose(s, Ev(kEncodeRateModeId), 0);
        EXPECT_EQ(Value(s.page, Ev(kEncodeBitRateId)), kBitRateFallback);
    });
}

// A change in one column reaches the other by the stream kind and the
// event field flag of the field; a carried value leaves its target locked.
TEST_F(EncodesetTest, MirroringByStreamKindAndFieldFlags) {
    // The kind in the names is continuous plus twice event: 1 and 1 give 3, 1 and 0 give 1, 0 and
    // 1 give 2. With kind 3 a continuous change reaches an event field whose flag is clear, and an
    // event change stays where it is. With kind 2 the event column leads, so its stream type 1
    // replaces the 3 in the continuous column.
    struct Case {
        const char* name;
        int32_t continuous, event;
        std::vector<int> own; // event fields set on their own
        intptr_t changed;
        int value;
        intptr_t target;
        int expected;
    };
    const Case cases[] = {
        {"kind 3, flags clear: quality carried",
         1,
         1,
         {},
         kEncodeQualityId,
         4,
         Ev(kEncodeQualityId),
         4},
        {"kind 3, quality own: not carried",
         1,
         1,
         {3},
         kEncodeQualityId,
         4,
         Ev(kEncodeQualityId),
         2},
        {"kind 3, quality own: rate type carried",
         1,
         1,
         {3},
         kEncodeRateTypeId,
         1,
         Ev(kEncodeRateTypeId),
         1},
        {"kind 3: an event change stays",
         1,
         1,
         {0, 1, 2, 3, 4, 5},
         Ev(kEncodeStreamTypeId),
         1,
         kEncodeStreamTypeId,
         3},
        {"kind 1: carried to the event column",
         1,
         0,
         {},
         kEncodeFrameRateId,
         7,
         Ev(kEncodeFrameRateId),
         7},
        {"kind 2: carried to the continuous column",
         0,
         1,
         {0, 1, 2, 3, 4, 5},
         Ev(kEncodeStreamTypeId),
         1,
         kEncodeStreamTypeId,
         1},
        {"kind 3, bit rate carried", 1, 1, {}, kEncodeBitRateId, 25, Ev(kEncodeBitRateId), 25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EncodeDouble d;
        d.OfferAll();
        BothStreams(d, 1, {});
        // Replaces the two stream flags that BothStreams has just set to 1.
        d.channel(1).continuous = c.continuous;
        d.channel(1).event = c.event;
        for (int f : c.own)
            d.channel(1).flags.flag[f] = 1;
        WithRecordTab([&](settings_page& s) {
            // Taken before the change, so the check below can tell that carrying a value into a
            // locked control does not unlock it.
            const bool lockedBefore = !Enabled(s.page, c.target);
            Choose(s, c.changed, c.value);
            EXPECT_EQ(Value(s.page, c.target), c.expected);
            if (lockedBefore) EXPECT_FALSE(Enabled(s.page, c.target));
            EXPECT_TRUE(Enabled(s.page, kPageApplyId));
        });
    }
}

TEST_F(EncodesetTest, ConstantRateDisablesQuality) {
    EncodeDouble d;
    d.OfferAll();
    BothStreams(d, 1, {0, 1, 2, 3, 4, 5});
    // The event quality has its own flag set, so only the constant rate type can be what disables
    // it.
    d.channel(1).set.event.rate_type = 1;
    WithRecordTab([&](settings_page& s) {
        EXPECT_TRUE(Enabled(s.page, kEncodeQualityId));
        EXPECT_FALSE(Enabled(s.page, Ev(kEncodeQualityId)));
        // Every event field is on its own here, so this change stays in the continuous column and
        // each quality follows the rate type beside it.
        Choose(s, kEncodeRateTypeId, 1);
        EXPECT_FALSE(Enabled(s.page, kEncodeQualityId));
        Choose(s, Ev(kEncodeRateTypeId), 0);
        EXPECT_TRUE(Enabled(s.page, Ev(kEncodeQualityId)));
    });
}

TEST_F(EncodesetTest, Smart264LocksTheBitRateOfBothColumns) {
    EncodeDouble d;
    d.OfferAll();
    // Flag 4 alone is set so that the second click can show a mixed result: the event bit rate is
    // released while its range text, tied to the frame rate's flag 5, stays locked.
    BothStreams(d, 1, {4}); // the event bit rate on its own, its frame rate following
    WithRecordTab([&](settings_page& s) {
        const intptr_t locked[] = {kEncodeRateModeId,     kEncodeBitRateId,     kEncodeRangeId,
                                   Ev(kEncodeRateModeId), Ev(kEncodeBitRateId), Ev(kEncodeRangeId)};
        // The first click locks the rate mode, bit rate and range text in both columns. The second
        // must go back to what the field flags allow, not simply enable everything.
        Click(s.page, kEncodeSmart264Id);
        for (intptr_t id : locked)
            EXPECT_FALSE(Enabled(s.page, id)) << id;
        Click(s.page, kEncodeSmart264Id);
        EXPECT_TRUE(Enabled(s.page, kEncodeRateModeId));
        EXPECT_TRUE(Enabled(s.page, Ev(kEncodeRateModeId))); // flag 4
        EXPECT_TRUE(Enabled(s.page, Ev(kEncodeBitRateId)));  // flag 4
        EXPECT_FALSE(Enabled(s.page, Ev(kEncodeRangeId)));   // flag 5 clear
        Command(s, kPageApplyId);
    });
    // The flag is back where it started, yet Apply still writes, and does so exactly once.
    EXPECT_EQ(d.writes, std::vector<std::string>{"compression 1"});
}

TEST_F(EncodesetTest, UncheckingWd1MovesAWd1ColumnToTheFirstResolution) {
    EncodeDouble d;
    d.OfferAll();
    d.wd1_enabled = 1;
    BothStreams(d, 1, {0, 1, 2, 3, 4, 5});
    d.channel(1).wd1 = 1;
    // Only the continuous column stands on WD1; the event column keeps 4, so the test can see
    // which of them moves.
    d.channel(1).set.continuous.resolution = kResolutionWd1;
    WithRecordTab([&](settings_page& s) {
        EXPECT_TRUE(Visible(s.page, kEncodeWd1Id));
        EXPECT_TRUE(Checked(s.page, kEncodeWd1Id));
        EXPECT_EQ(Value(s.page, kEncodeResolutionId), kResolutionWd1);
        Click(s.page, kEncodeWd1Id);
        // The first id offered is 1, and the column goes there. The event column was not on WD1
        // and stays at 4.
        EXPECT_EQ(Value(s.page, kEncodeResolutionId), 1);
        EXPECT_EQ(Value(s.page, Ev(kEncodeResolutionId)), 4);
        // OfferAll gives ids 1 to 48, and leaving out 36 makes 47.
        EXPECT_EQ(Items(s.page, kEncodeResolutionId).size(), 47u); // 36 not listed
    });
}

TEST_F(EncodesetTest, TheReporterShowsEachCodesMessageAndFocus) {
    struct Case {
        int code;
        std::string box;
        intptr_t focus;
    };
    // The same two limits are put into the double below; the box shows what the device reports,
    // not the page's own range text.
    const std::string limits = Format("commons", "save_bitrate_over", 64, 2048);
    const Case cases[] = {
        {kSaveStreamFailed, find_caption("commons", "save_stream_failed"), 0},
        {kSaveResolutionFailed, find_caption("commons", "save_reso_failed"), kEncodeResolutionId},
        {kSaveFrameFailed, find_caption("commons", "save_frame_failed"), kEncodeFrameRateId},
        {kSaveBitRateOver, limits, kEncodeBitRateId},
        {kSaveEventResolutionFailed, find_caption("commons", "save_reso_failed"),
         Ev(kEncodeResolutionId)},
        {kSaveEventBitRateOver, limits, Ev(kEncodeBitRateId)},
        {-1, find_caption("commons", "savefailed"), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EncodeDouble d;
        d.OfferAll();
        BothStreams(d, 1, {0, 1, 2, 3, 4, 5});
        // The code comes back from the write for channel 1, the channel the page opens on.
        d.compression_result[1] = c.code;
        d.limits_lower = 64;
        d.limits_upper = 2048;
        WithRecordTab([&](settings_page& s) {
            Choose(s, kEncodeQualityId, 1);
            EXPECT_EQ(BoxOf([&] { Command(s, kPageApplyId); }), c.box);
            // A focus of 0 means the case makes no claim about where the focus goes.
            if (c.focus) EXPECT_EQ(GetFocusChild(s.page), s.item(c.focus));
            // A failed save keeps Apply enabled, so the pending change can be tried again.
            EXPECT_TRUE(Enabled(s.page, kPageApplyId));
        });
    }
    // Limits that cannot be read: the general failure, the focus moved.
    EncodeDouble d;
    d.OfferAll();
    BothStreams(d, 1, {0, 1, 2, 3, 4, 5});
    d.compression_result[1] = kSaveBitRateOver;
    // Now the save reports a bit rate over the limits, but the call for those limits fails too, so
    // there are no numbers to put in the message.
    d.limits_result = -1;
    WithRecordTab([&](settings_page& s) {
        EXPECT_EQ(BoxOf([&] { Command(s, kPageApplyId); }), find_caption("commons", "savefailed"));
        EXPECT_EQ(GetFocusChild(s.page), s.item(kEncodeBitRateId));
    });
}

// Typed rates the word cannot keep, or the device's range refuses, are
// never stored: the limits box, nothing written.
TEST_F(EncodesetTest, ATypedRateOutsideTheRangeIsRefused) {
    // The custom range offered is 16 to 8192: 8 falls below it, 9000 above it, and 200000 is also
    // too wide for the 17 bits read back. 4096 fits.
    const struct {
        const char* typed;
        bool refused;
    } cases[] = {{"200000", true}, {"8", true}, {"9000", true}, {"4096", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        EncodeDouble d;
        d.OfferAll();
        BothStreams(d, 1, {0, 1, 2, 3, 4, 5});
        WithRecordTab([&](settings_page& s) {
            Choose(s, kEncodeRateModeId, 1);
            Type(s.page, kEncodeCustomContinuousId, c.typed);
            // BoxOf returns an empty string when Apply opens no box, which is how the accepted
            // rate is told from the refused ones.
            const std::string box = BoxOf([&] { Command(s, kPageApplyId); });
            EXPECT_EQ(box.empty(), !c.refused);
            if (c.refused) EXPECT_EQ(GetFocusChild(s.page), s.item(kEncodeCustomContinuousId));
        });
        if (c.refused) {
            // The double logs even the writes it refuses, so an empty list proves the page stopped
            // before calling the device.
            EXPECT_TRUE(d.writes.empty());
        } else {
            // Bit 31 plus 4096 shifted left by 10.
            EXPECT_EQ(d.channel(1).set.continuous.bit_rate, 0x80400000u);
        }
    }
}

TEST_F(EncodesetTest, EveryFieldGoesToTheRecorderAndBack) {
    EncodeDouble d;
    d.OfferAll();
    BothStreams(d, 1, {0, 1, 2, 3, 4, 5});
    // No control used here edits this stream, so its value must pass through the save unchanged.
    d.channel(1).set.second.bit_rate = 0xABCD; // carried
    WithRecordTab([&](settings_page& s) {
        // All event flags are set, so these choices do not spill into the event column, which gets
        // its own changes further down.
        Choose(s, kEncodeStreamTypeId, 1);
        Choose(s, kEncodeResolutionId, 9);
        Choose(s, kEncodeQualityId, 5);
        Choose(s, kEncodeFrameRateId, 12);
        Choose(s, kEncodeBitRateId, 26);
        Choose(s, Ev(kEncodeRateTypeId), 1);
        Choose(s, Ev(kEncodeRateModeId), 1);
        // Above the 4096 of the range text but inside the custom range of 16 to 8192, and it is
        // accepted.
        Type(s.page, kEncodeCustomEventId, "6000");
        Command(s, kPageApplyId);
        // A save that succeeds leaves nothing pending, so Apply is disabled again.
        EXPECT_FALSE(Enabled(s.page, kPageApplyId));
    });
    const compression_set& set = d.channel(1).set;
    EXPECT_EQ(std::vector<int>({set.continuous.stream_type, set.continuous.resolution,
                                set.continuous.quality, static_cast<int>(set.continuous.frame_rate),
                                static_cast<int>(set.continuous.bit_rate)}),
              std::vector<int>({1, 9, 5, 12, 26}));
    EXPECT_EQ(set.event.rate_type, 1);
    // 6000 is 0x1770; shifted left by 10 with bit 31 added, the word is 0x805DC000.
    EXPECT_EQ(set.event.bit_rate, encodeset_custom_bitrate_word(6000));
    EXPECT_EQ(set.second.bit_rate, 0xABCDu);
    // A second opening loads the page from what the double stored. The custom word brings back the
    // typed-rate box, and the constant rate type disables the event quality.
    WithRecordTab([&](settings_page& s) {
        EXPECT_EQ(Value(s.page, kEncodeResolutionId), 9);
        EXPECT_EQ(Value(s.page, kEncodeBitRateId), 26);
        EXPECT_TRUE(Visible(s.page, kEncodeCustomEventId));
        EXPECT_EQ(Text(s.page, kEncodeCustomEventId), "6000");
        EXPECT_FALSE(Enabled(s.page, Ev(kEncodeQualityId)));
    });
}

// A kind-0 channel still collects and saves; a channel change saves the
// current channel at once and, after a success, shows the new one.
TEST_F(EncodesetTest, AChannelChangeSavesAtOnce) {
    EncodeDouble d;
    d.OfferAll();
    // Channel 1 is left without streams, so its combos are empty; leaving it must still write it.
    BothStreams(d, 2, {0, 1, 2, 3, 4, 5});
    WithRecordTab([&](settings_page& s) {
        EXPECT_TRUE(Items(s.page, kEncodeStreamTypeId).empty());
        Choose(s, kEncodeChannelId, 2);
        EXPECT_EQ(s.channel, 2);
        EXPECT_EQ(Value(s.page, kEncodeResolutionId), 4);
        // Set only after the first switch has succeeded, so the refusal hits the move from channel
        // 2 to 3.
        d.compression_result[2] = -1;
        Choose(s, kEncodeQualityId, 0);
        EXPECT_EQ(BoxOf([&] { Choose(s, kEncodeChannelId, 3); }),
                  find_caption("commons", "savefailed"));
        EXPECT_EQ(s.channel, 2);
        EXPECT_EQ(Value(s.page, kEncodeChannelId), 2);
        // The refused edit stays on the page instead of falling back to the stored 2, so the user
        // does not lose it.
        EXPECT_EQ(Value(s.page, kEncodeQualityId), 0);
    });
    // The second entry is the refused write, since the double logs before it answers.
    EXPECT_EQ(d.writes, (std::vector<std::string>{"compression 1", "compression 2"}));
}

// A channel whose settings cannot be read says so with the record area's
// message and leaves the page on the channel it showed.
TEST_F(EncodesetTest, AChannelThatCannotBeReadIsNotShown) {
    EncodeDouble d;
    d.OfferAll();
    BothStreams(d, 2, {0, 1, 2, 3, 4, 5});
    WithRecordTab([&](settings_page& s) {
        // Only channel 2 fails to read; the general answer stays 0, so channel 1 can still be
        // loaded.
        d.compression_read_of[2] = -1;
        EXPECT_EQ(BoxOf([&] { Choose(s, kEncodeChannelId, 2); }),
                  find_caption("commons", "getrecordhint"));
        // Both the state and the combo must name channel 1 again, or later edits would seem to
        // belong to a channel that was never loaded.
        EXPECT_EQ(s.channel, 1);
        EXPECT_EQ(Value(s.page, kEncodeChannelId), 1);
    });
}

// Copy puts the compression set into the chosen channels' entries; Apply
// writes them after the current one.
TEST_F(EncodesetTest, CopyMarksTheChosenChannelsForApply) {
    EncodeDouble d;
    d.OfferAll();
    BothStreams(d, 1, {0, 1, 2, 3, 4, 5});
    d.channel(3).params.expiry = 9; // the target's own parameters stay
    // Static, so the table still exists for as long as set_event_hooks has its address. It starts
    // from kEventStandIn and replaces only the channel picker.
    static event_hooks events = kEventStandIn;
    events.copy_to_channels = [](HWND, int, int mode, big_bit* chosen) {
        EXPECT_EQ(mode, 1);
        // The bits count from 0 and the channels from 1, so bit 2 is channel 3.
        big_bit_set(chosen, 2); // channel 3
    };
    set_event_hooks(&events);
    WithRecordTab([&](settings_page& s) {
        Choose(s, kEncodeQualityId, 5);
        Command(s, kPageCopyId);
        EXPECT_TRUE(Enabled(s.page, kPageApplyId));
        Command(s, kPageApplyId);
    });
    // Taken out again so that later tests do not run with this picker.
    set_event_hooks(nullptr);
    // Copy itself writes nothing. Apply saves the current channel first and the marked one after
    // it.
    EXPECT_EQ(d.writes, (std::vector<std::string>{"compression 1", "compression 3"}));
    // Channel 3 was never given a set, so the 5 can only have come from channel 1. The expiry of 9
    // shows that record parameters are not copied with it.
    EXPECT_EQ(d.channel(3).set.continuous.quality, 5);
    EXPECT_EQ(d.channel(3).params.expiry, 9u);
}

TEST_F(EncodesetTest, LooksLikeARecorderEncodingPageInBothLanguages) {
    // Two device states in two languages give four pictures. Without OfferAll the double offers
    // nothing and the columns are empty.
    for (const bool streams : {false, true}) {
        EncodeDouble d;
        if (streams) {
            d.OfferAll();
            // Only flags 1, 3 and 5 are set, so the event column shows a mix of fields on their
            // own and fields that follow.
            BothStreams(d, 1, {1, 3, 5});
        }
        for (const auto& [language, suffix] : {std::pair{1, "en"}, std::pair{2, "zh"}}) {
            const std::string name =
                std::string(streams ? "encodeset_record_both_" : "encodeset_record_") + suffix;
            SCOPED_TRACE(name);
            // The order matters: the old live view goes before the restart in the other language,
            // then a new host is made and the login repeated, as the page opens over live_ and
            // needs both.
            DropLiveView();
            RestartIn(language);
            live_ = MakeHost(RECT{0, 0, 1024, 768});
            LogIn(frames_test::kAdmin);
            // Declared outside the page's callback, because the comparison runs after the page has
            // closed.
            ov_test::RgbImage picture;
            WithRecordTab([&](settings_page& s) {
                // Painted first, so the picture is taken from a fully drawn page.
                ov_test::PaintPage(s.window);
                picture = ov_test::PagePicture(s.window);
            });
            ov_test::ExpectMatchesGolden(name, picture);
        }
    }
}

} // namespace
} // namespace record_test
