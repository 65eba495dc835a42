// The encoding page's snapshot tab and More dialog: the snapshot tab keeps
// every channel's edits until Apply, copies them to the chosen channels and
// reports a refused save; More edits a working copy of the channel's record
// parameters (pre- and post-record, expiry, redundancy, audio, stream) that
// reaches the recorder with the channel's save.
#include "app/common/labelled_controls.h"
#include "app/common/layout.h"
#include "app/core/event_hooks.h"
#include "app/record/encode_lists.h"
#include "app/record/encodeset_page.h"
#include "encode_double.h"
#include "encode_fixture.h"

namespace record_test {
namespace {

constexpr intptr_t kPreRecordId = 18464;
constexpr intptr_t kPostRecordId = 18465;
constexpr intptr_t kDaysId = 18466;
constexpr intptr_t kRedundantId = 18467;
constexpr intptr_t kAudioId = 18468;
constexpr intptr_t kStreamId = 18469;
constexpr intptr_t kEventResolution = kEncodePicResolutionId + kEncodePicEventOffset;
constexpr intptr_t kEventInterval = kEncodePicIntervalId + kEncodePicEventOffset;

constexpr int kSnapshotTab = 1; // on a recorder without sub-streams
constexpr int kSubTab = 1;
constexpr intptr_t Sub(intptr_t continuous) {
    return continuous + kSubColumnOffset;
}

class EncodeTabsTest : public RecordPageTest {
  protected:
    void WithSnapshotTab(const std::function<void(settings_page&)>& body) {
        WithPage(kEncodeEntry, [&](settings_page& record) {
            settings_page* s = Tab(record, kSnapshotTab);
            ASSERT_NE(s, nullptr);
            ASSERT_EQ(s->part, &encodeset_pic_part);
            body(*s);
        });
    }
    // Opens More from the record tab and runs body inside it.
    void WithMore(settings_page& record, const std::function<void(HWND)>& body) {
        InDialog([&] { Command(record, kEncodeMoreId); }, body);
    }
};

void OfferPictures(EncodeDouble& d) {
    EncodeDouble::FillList(d.pictures.items, SIM_PIC_CAPABILITY_ITEMS, 4, 1, "P");
}

TEST_F(EncodeTabsTest, SnapshotTabKeepsEveryChannelsEditsUntilApply) {
    EncodeDouble d;
    OfferPictures(d);
    d.channel(2).snapshot.timing = snapshot_capture{2, 60, {}, 5};
    WithSnapshotTab([&](settings_page& s) {
        EXPECT_EQ(Items(s.page, kEncodePicResolutionId), (std::vector<int>{1, 2, 3, 4}));
        Choose(s, kEncodePicIntervalId, 600);
        Choose(s, kEncodePicChannelId, 2);
        Pump(); // the channel shown, as a user sees it before the next choice
        EXPECT_TRUE(d.writes.empty()); // switching saves nothing
        EXPECT_EQ(Value(s.page, kEncodePicResolutionId), 2);
        EXPECT_EQ(Value(s.page, kEncodePicQualityId), 60);
        Choose(s, kEventResolution, 3);
        Choose(s, kEncodePicChannelId, 1);
        EXPECT_EQ(Value(s.page, kEncodePicIntervalId), 600);
        Choose(s, kEncodePicChannelId, 2);
        EXPECT_EQ(Value(s.page, kEventResolution), 3);
        Command(s, kPageApplyId);
        EXPECT_FALSE(Enabled(s.page, kPageApplyId));
    });
    EXPECT_EQ(d.writes, (std::vector<std::string>{"snapshot 2", "snapshot 1"}));
    EXPECT_EQ(d.channel(1).snapshot.timing.interval, 600u);
    EXPECT_EQ(d.channel(2).snapshot.event.resolution, 3);
    EXPECT_EQ(d.channel(2).snapshot.timing.quality, 60);
}

TEST_F(EncodeTabsTest, ARefusedSnapshotSaveKeepsTheEdits) {
    EncodeDouble d;
    OfferPictures(d);
    d.snapshot_result[1] = -1;
    WithSnapshotTab([&](settings_page& s) {
        Choose(s, kEventInterval, 86400);
        EXPECT_EQ(ItemText(s.page, kEventInterval, 9), find_caption("typecfg", "interval_24h"));
        EXPECT_EQ(BoxOf([&] { Command(s, kPageApplyId); }), find_caption("commons", "savefailed"));
        EXPECT_TRUE(Enabled(s.page, kPageApplyId));
        EXPECT_EQ(Value(s.page, kEventInterval), 86400);
        d.snapshot_result[1] = 0;
        Command(s, kPageApplyId);
    });
    EXPECT_EQ(d.channel(1).snapshot.event.interval, 86400u);
}

TEST_F(EncodeTabsTest, SnapshotCopyCarriesTheSettingsToTheChosenChannels) {
    EncodeDouble d;
    OfferPictures(d);
    static event_hooks events = kEventStandIn;
    events.copy_to_channels = [](HWND, int, int mode, big_bit* chosen) {
        EXPECT_EQ(mode, 1);
        big_bit_set(chosen, 1); // channels 2 and 4
        big_bit_set(chosen, 3);
    };
    set_event_hooks(&events);
    WithSnapshotTab([&](settings_page& s) {
        Choose(s, kEncodePicQualityId, 40);
        Command(s, kPageCopyId);
        Command(s, kPageApplyId);
    });
    set_event_hooks(nullptr);
    EXPECT_EQ(d.writes, (std::vector<std::string>{"snapshot 1", "snapshot 2", "snapshot 4"}));
    for (int c : {1, 2, 4})
        EXPECT_EQ(d.channel(c).snapshot.timing.quality, 40) << c;
}

// On the simulated recorder: channels switch without saving; Apply says
// "savefailed" and keeps the edits.
TEST_F(EncodeTabsTest, SnapshotTabOnTheSimulatedRecorder) {
    WithSnapshotTab([&](settings_page& s) {
        Choose(s, kEncodePicQualityId, 80);
        Choose(s, kEncodePicChannelId, 3);
        EXPECT_EQ(s.channel, 3);
        Choose(s, kEncodePicChannelId, 1);
        EXPECT_EQ(Value(s.page, kEncodePicQualityId), 80);
        EXPECT_EQ(BoxOf([&] { Command(s, kPageApplyId); }), find_caption("commons", "savefailed"));
        EXPECT_EQ(Value(s.page, kEncodePicQualityId), 80);
    });
}

// The snapshot tab says when its first channel cannot be read, and stays on
// it with the controls as made.
TEST_F(EncodeTabsTest, ASnapshotTabWhoseFirstReadFailsSaysSo) {
    EncodeDouble d;
    OfferPictures(d);
    d.snapshot_read = -1;
    std::string box;
    bool first = true;
    d.on_snapshot_read = [&] {
        if (!first) return;
        first = false;
        Steps().push_back([&] { box = CloseBox(); });
        PostNextStep(live_);
    };
    WithSnapshotTab([&](settings_page& s) { EXPECT_EQ(s.channel, 1); });
    Steps().clear();
    EXPECT_EQ(box, find_caption("commons", "getrecordhint"));
}

// A channel with a sub-stream of every option.
void OfferSubStream(EncodeDouble& d, std::initializer_list<int> channels) {
    d.OfferAll();
    for (int c : channels) {
        d.channel(c).sub = 1;
        d.channel(c).set.sub = compression_params{1, 3, 0, 2, 11, 12, {}};
    }
}

TEST_F(EncodeTabsTest, SubStreamTabEditsEachChannelsSubStream) {
    EncodeDouble d;
    OfferSubStream(d, {1, 2});
    d.channel(1).params.expiry = 12; // the channel's own, saved as read
    WithPage(kEncodeEntry, [&](settings_page& record) {
        EXPECT_EQ(TabCount(record), 3);
        settings_page* s = Tab(record, kSubTab);
        ASSERT_NE(s, nullptr);
        ASSERT_EQ(s->part, &encodeset_sub_part);
        EXPECT_EQ(Value(s->page, Sub(kEncodeResolutionId)), 3);
        char hint[64];
        std::snprintf(hint, sizeof hint, find_caption(kEncodesetSection, "sub_recordres"), "720P");
        EXPECT_EQ(Text(s->page, Sub(kEncodeResolutionId) + 256), hint);
        // A channel without a sub-stream is not chosen.
        EXPECT_EQ(BoxOf([&] { Choose(*s, kEncodeSubChannelId, 3); }),
                  find_caption("commons", "chan_not_sup"));
        EXPECT_EQ(s->channel, 1);
        // Constant rate: quality and its label off.
        Choose(*s, Sub(kEncodeRateTypeId), 1);
        EXPECT_FALSE(Enabled(s->page, Sub(kEncodeQualityId)));
        EXPECT_FALSE(Enabled(s->page, Sub(kEncodeQualityId) + 256));
        Choose(*s, Sub(kEncodeRateModeId), 1);
        EXPECT_TRUE(Visible(s->page, kEncodeCustomSubId));
        Type(s->page, kEncodeCustomSubId, "1500");
        // Another channel: the current one is saved at once.
        Choose(*s, kEncodeSubChannelId, 2);
        Pump(); // the channel shown, as a user sees it before the next choice
        EXPECT_EQ(s->channel, 2);
        Choose(*s, Sub(kEncodeFrameRateId), 20);
        Command(*s, kPageApplyId);
        EXPECT_FALSE(Enabled(s->page, kPageApplyId));
    });
    EXPECT_EQ(d.writes, (std::vector<std::string>{"compression 1", "compression 2"}));
    const compression_params& sub = d.channel(1).set.sub;
    EXPECT_EQ(sub.rate_type, 1);
    EXPECT_EQ(sub.bit_rate, encodeset_custom_bitrate_word(1500));
    EXPECT_EQ(d.channel(1).params.expiry, 12u);
    EXPECT_EQ(d.channel(2).set.sub.frame_rate, 20u);
}

// Both tabs write the channel's whole compression set: each lays its own
// streams over the set the recorder holds, whichever tab goes first.
TEST_F(EncodeTabsTest, TheRecordAndSubStreamTabsKeepEachOthersSavedEdits) {
    for (const bool recordFirst : {true, false}) {
        SCOPED_TRACE(recordFirst ? "record tab first" : "sub-stream tab first");
        EncodeDouble d;
        OfferSubStream(d, {1});
        d.channel(1).continuous = 1;
        d.channel(1).set.continuous = compression_params{1, 2, 0, 2, 11, 12, {}};
        WithPage(kEncodeEntry, [&](settings_page& record) {
            settings_page* sub = Tab(record, kSubTab);
            ASSERT_NE(sub, nullptr);
            const auto editRecord = [&] {
                Choose(record, kEncodeResolutionId, 5);
                EXPECT_EQ(BoxOf([&] { Command(record, kPageApplyId); }), "");
            };
            const auto editSub = [&] {
                Choose(*sub, Sub(kEncodeFrameRateId), 20);
                EXPECT_EQ(BoxOf([&] { Command(*sub, kPageApplyId); }), "");
            };
            if (recordFirst) {
                editRecord();
                editSub();
            } else {
                editSub();
                editRecord();
            }
        });
        EXPECT_EQ(d.writes, (std::vector<std::string>{"compression 1", "compression 1"}));
        EXPECT_EQ(d.channel(1).set.continuous.resolution, 5);
        EXPECT_EQ(d.channel(1).set.sub.frame_rate, 20u);
    }
}

// A save whose fresh read fails writes nothing and keeps the edit.
TEST_F(EncodeTabsTest, ARecordTabSaveThatCannotReadTheSetWritesNothing) {
    EncodeDouble d;
    d.OfferAll();
    d.channel(1).continuous = 1;
    WithPage(kEncodeEntry, [&](settings_page& record) {
        Choose(record, kEncodeResolutionId, 5);
        d.compression_read = -1;
        EXPECT_FALSE(BoxOf([&] { Command(record, kPageApplyId); }).empty());
        EXPECT_TRUE(Enabled(record.page, kPageApplyId));
        d.compression_read = 0;
        EXPECT_EQ(BoxOf([&] { Command(record, kPageApplyId); }), "");
    });
    EXPECT_EQ(d.writes, std::vector<std::string>{"compression 1"});
    EXPECT_EQ(d.channel(1).set.continuous.resolution, 5);
}

// A caption used as a format that asks for more than the page passes is
// shown as it stands, never formatted with arguments that are not there.
TEST_F(EncodeTabsTest, AHintCaptionWithAStrayConversionIsShownUnformatted) {
    EncodeDouble d;
    OfferSubStream(d, {1});
    auto* hint = const_cast<ControlResource*>(layout_record(kEncodesetSection, "sub_recordres"));
    ASSERT_NE(hint, nullptr);
    const char* const saved = hint->caption;
    hint->caption = "Up to %s at %s";
    WithPage(kEncodeEntry, [&](settings_page& record) {
        settings_page* s = Tab(record, kSubTab);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(Text(s->page, Sub(kEncodeResolutionId) + 256), "Up to %s at %s");
    });
    hint->caption = saved;
}

TEST_F(EncodeTabsTest, SubStreamSaveCodesFocusTheSubStreamsControls) {
    const struct {
        int code;
        intptr_t focus;
    } cases[] = {{0x20021D, Sub(kEncodeResolutionId)},
                 {0x20021E, Sub(kEncodeFrameRateId)},
                 {0x20021F, Sub(kEncodeBitRateId)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        EncodeDouble d;
        OfferSubStream(d, {1});
        d.compression_result[1] = c.code;
        WithPage(kEncodeEntry, [&](settings_page& record) {
            settings_page* s = Tab(record, kSubTab);
            ASSERT_NE(s, nullptr);
            EXPECT_FALSE(BoxOf([&] { Command(*s, kPageApplyId); }).empty());
            EXPECT_EQ(GetFocusChild(s->page), s->item(c.focus));
        });
    }
}

// The days of expiry: 0 says so, above 750 is refused with the focus on
// the days, anything not all digits keeps the stored expiry.
TEST_F(EncodeTabsTest, MoreChecksTheExpiry) {
    struct Case {
        uint32_t stored;
        const char* typed;
        std::string box;
        bool closes;
        uint32_t expiry;
    };
    const Case cases[] = {
        {30, "0", find_caption(kEncodesetSection, "expiredtime"), true, 0},
        {30, "750", "", true, 750},
        {30, "751", Format(kEncodesetSection, "exceedexpired", 0, 750), false, 30},
        {30, "12a", "", true, 30},
        {30, "", "", true, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        EncodeDouble d;
        d.channel(1).params.expiry = c.stored;
        WithPage(kEncodeEntry, [&](settings_page& s) {
            std::string box;
            WithMore(s, [&](HWND more) {
                SetWindowText(GetDlgItem(more, kDaysId), c.typed);
                Steps().push_front([&] { box = CloseBox(); });
                PostNextStep(live_);
                SendMessage(more, WMSG_COMMAND, DIALOG_ID_OK, 0);
                if (!c.closes) {
                    // Still open, the focus on the days.
                    EXPECT_EQ(GetFocusChild(more), GetDlgItem(more, kDaysId));
                    SendMessage(more, WMSG_COMMAND, DIALOG_ID_CANCEL, 0);
                }
            });
            EXPECT_EQ(box, c.box);
            // OK took the edits (Apply enabled) only when the dialog closed.
            EXPECT_EQ(Enabled(s.page, kPageApplyId), c.closes);
            Command(s, kPageApplyId);
        });
        EXPECT_EQ(d.channel(1).params.expiry, c.expiry);
    }
}

// Audio is offered only with a stream that may carry it.
TEST_F(EncodeTabsTest, MoreOffersAudioOnlyWithAStreamThatCarriesIt) {
    struct Case {
        const char* name;
        int32_t continuous, event;
        int continuousType, eventType;
        bool offered;
    };
    const Case cases[] = {
        {"no stream", 0, 0, 3, 3, false},
        {"both video only", 1, 1, 1, 1, false},
        {"one with audio", 1, 1, 1, 3, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EncodeDouble d;
        d.OfferAll();
        EncodeChannel& ch = d.channel(1);
        ch.continuous = c.continuous;
        ch.event = c.event;
        ch.flags.flag[0] = 1;
        ch.set.continuous.stream_type = static_cast<uint8_t>(c.continuousType);
        ch.set.event.stream_type = static_cast<uint8_t>(c.eventType);
        ch.params.audio = 1;
        WithPage(kEncodeEntry, [&](settings_page& s) {
            WithMore(s, [&](HWND more) {
                EXPECT_EQ(Enabled(more, kAudioId), c.offered);
                EXPECT_EQ(Checked(more, kAudioId), c.offered);
                SendMessage(more, WMSG_COMMAND, DIALOG_ID_OK, 0);
            });
            Command(s, kPageApplyId);
        });
        EXPECT_EQ(d.channel(1).params.audio, c.offered ? 1 : 0);
    }
}

// Every field of More reaches the recorder with the channel's save; Cancel
// keeps the stored values, the audio box's too.
TEST_F(EncodeTabsTest, MoreFieldsGoToTheRecorderWithTheSave) {
    EncodeDouble d;
    d.OfferAll();
    d.redundancy = 1;
    d.channel(1).sub = 1;
    d.channel(1).continuous = 1;
    d.channel(1).set.continuous.stream_type = 3;
    d.channel(1).params.head[0] = 0x5A; // carried
    WithPage(kEncodeEntry, [&](settings_page& s) {
        WithMore(s, [&](HWND more) {
            Click(more, kAudioId);
            SendMessage(more, WMSG_COMMAND, DIALOG_ID_CANCEL, 0);
        });
        EXPECT_FALSE(Enabled(s.page, kPageApplyId));
        WithMore(s, [&](HWND more) {
            EXPECT_FALSE(Checked(more, kAudioId));
            EXPECT_EQ(Items(more, kStreamId), (std::vector<int>{0, 1}));
            Choose(more, kPreRecordId, 7);
            Choose(more, kPostRecordId, 6);
            SetWindowText(GetDlgItem(more, kDaysId), "45");
            Click(more, kRedundantId);
            Click(more, kAudioId);
            Choose(more, kStreamId, 1);
            SendMessage(more, WMSG_COMMAND, DIALOG_ID_OK, 0);
        });
        EXPECT_TRUE(Enabled(s.page, kPageApplyId));
        Command(s, kPageApplyId);
    });
    const record_params& p = d.channel(1).params;
    EXPECT_EQ(std::vector<int>({static_cast<int>(p.pre_record), static_cast<int>(p.post_record),
                                static_cast<int>(p.expiry), p.redundancy, p.audio, p.record_stream,
                                p.head[0]}),
              std::vector<int>({7, 6, 45, 1, 1, 1, 0x5A}));
}

// Without redundancy its row is left out, the days row closes the framed
// group and the rows below move up by its height; without sub-stream
// support only the main stream is offered.
TEST_F(EncodeTabsTest, MoreWithoutRedundancyClosesTheGap) {
    for (int32_t redundancy : {0, 1}) {
        SCOPED_TRACE(redundancy);
        EncodeDouble d;
        d.redundancy = redundancy;
        d.channel(1).params.record_stream = 1;
        WithPage(kEncodeEntry, [&](settings_page& s) {
            WithMore(s, [&](HWND more) {
                EXPECT_EQ(IsWindow(GetDlgItem(more, kRedundantId)) != 0, redundancy != 0);
                const ControlResource* audio = layout_record("encodeset_more", "audiorecord");
                const ControlResource* gap = layout_record("encodeset_more", "redundant");
                ASSERT_TRUE(audio && gap);
                RECT rc{};
                GetWindowRect(GetDlgItem(more, kAudioId), &rc);
                EXPECT_EQ(rc.top, audio->y - (redundancy ? 0 : gap->h));
                // The last row of the framed group takes its bottom corners.
                constexpr DWORD kBottom = WEXSTYLE_CORNER_BOTTOM_RIGHT;
                const HWND days = GetDlgItem(more, kDaysId);
                EXPECT_EQ((GetWindowExStyle(days) & kBottom) != 0, redundancy == 0);
                EXPECT_EQ((GetWindowExStyle(GetDlgItem(more, kDaysId + kLabelIdOffset)) &
                           WEXSTYLE_CORNER_BOTTOM_LEFT) != 0,
                          redundancy == 0);
                if (redundancy)
                    EXPECT_NE(GetWindowExStyle(GetDlgItem(more, kRedundantId)) & kBottom, 0u);
                EXPECT_EQ(Items(more, kStreamId), (std::vector<int>{0}));
                SendMessage(more, WMSG_COMMAND, DIALOG_ID_CANCEL, 0);
            });
        });
    }
}

TEST_F(EncodeTabsTest, SnapshotTabAndMoreLookLikeARecordersInBothLanguages) {
    EncodeDouble d;
    OfferPictures(d);
    d.channel(1).snapshot.timing = snapshot_capture{1, 80, {}, 5};
    d.channel(1).snapshot.event = snapshot_capture{2, 60, {}, 600};
    d.channel(1).params.expiry = 30;
    for (const auto& [language, suffix] : {std::pair{1, "en"}, std::pair{2, "zh"}}) {
        SCOPED_TRACE(suffix);
        DropLiveView();
        RestartIn(language);
        live_ = MakeHost(RECT{0, 0, 1024, 768});
        LogIn(frames_test::kAdmin);
        ov_test::RgbImage snapshot, more;
        WithPage(kEncodeEntry, [&](settings_page& record) {
            WithMore(record, [&](HWND dialog) {
                ov_test::PaintPage(dialog);
                more = ov_test::PagePicture(dialog);
                SendMessage(dialog, WMSG_COMMAND, DIALOG_ID_CANCEL, 0);
            });
            settings_page* s = Tab(record, kSnapshotTab);
            ASSERT_NE(s, nullptr);
            ov_test::PaintPage(record.window);
            snapshot = ov_test::PagePicture(record.window);
        });
        ov_test::ExpectMatchesGolden(std::string("encodeset_snapshot_") + suffix, snapshot);
        ov_test::ExpectMatchesGolden(std::string("encodeset_more_") + suffix, more);
    }
}

} // namespace
} // namespace record_test
