// The playback window's timers, its private messages and the keys that act
// on the playing video: typed channel numbers, the thumbnail timer, the
// day the time bar shows, the end of a played day, clips and tags.
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "app/playback/clips.h"
#include "app/playback/mode_switch.h"
#include "app/playback/playback_controls.h"
#include "app/playback/start_play.h"
#include "app/playback/thumbnail.h"
#include "app/playback/window_messages.h"
#include "ov/bitmap.h"
#include "ov/ctrl/static.h"
#include "ov/dc.h"
#include "ov/paint.h"
#include "ov/timer.h"
#include "playback_fixture.h"
#include "support/image_files.h"

namespace playback_test {
namespace {

// Playing channel 2 in general mode, so a switch to another channel starts.
void PlayChannelTwo(int d) {
    playback_state& s = playback_state_of(d);
    s.mode = kModeGeneral;
    s.playing_count = 1;
    s.playing_channels[0] = 2;
    playback_set_pane_state(d, 1, kPanePlaying);
}

class WindowMessagesTest : public PlaybackTest {
  protected:
    void TearDown() override {
        reset_playback_thumbs();
        PlaybackTest::TearDown();
    }
};

// A number typed with the first digit key of the panel or of the remote
// switches the channel played: at once when two digits complete it, else
// when the entry's timer fires; the other digit keys do nothing here.
TEST_F(WindowMessagesTest, DigitKeysSwitchTheChannelPlayed) {
    struct Case {
        const char* name;
        int pane;
        int zoom;
        std::vector<int> keys;
        bool waits;      // the entry's timer runs after the keys
        const char* box; // what the box says, "" for none
    };
    const std::string failed = Caption("playback", "playback_err_fail");
    const std::vector<Case> cases = {
        {"stopped", kPaneStopped, 0, {131}, false, ""},
        {"zoomed", kPanePlaying, 1, {131}, false, ""},
        {"one digit waits for the timer", kPanePlaying, 0, {131}, true, failed.c_str()},
        {"two digits complete a number", kPanePlaying, 0, {131, 131}, false, failed.c_str()},
        {"the remote's first digit", kPanePlaying, 0, {194}, true, failed.c_str()},
        {"the remote's later digits are ignored", kPanePlaying, 0, {195}, false, ""},
        {"the panel's later digits are ignored", kPanePlaying, 0, {139}, false, ""},
    };
    std::vector<std::function<void()>> steps;
    std::vector<Box> boxes(cases.size());
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        steps.push_back([this, &c] {
            const int d = MainDisplayIndex;
            PlayChannelTwo(d);
            playback_set_pane_state(d, 1, c.pane);
            playback_state_of(d).zoom_active = c.zoom;
            PostNextStep(host_); // a failure box runs a loop of its own
            for (int key : c.keys)
                Key(key);
            EXPECT_EQ(IsTimerInstalled(Screen(), kTimerDigitEntry) != 0, c.waits) << c.name;
            playback_state_of(d).zoom_active = 0;
            if (c.waits) SendMessage(Screen(), WMSG_TIMER, kTimerDigitEntry, 0);
        });
        steps.push_back([&boxes, i] {
            boxes[i] = CloseBox();
            EXPECT_FALSE(IsTimerInstalled(Screen(), kTimerDigitEntry));
            digit_entry_reset(Screen());
        });
    }
    RunFromMenu(kModeGeneral, std::move(steps));
    for (size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(boxes[i].shown, *cases[i].box != '\0') << cases[i].name;
        EXPECT_EQ(boxes[i].text, cases[i].box) << cases[i].name;
    }
}

// Each tick of the thumbnail timer refreshes the picture the bar asked for
// (none in this system, so it hides) or counts; ten ticks of a playing
// screen without the pointer on the bar hide it.
TEST_F(WindowMessagesTest, TheThumbnailTimerRefreshesAndHides) {
    struct Case {
        const char* name;
        int enabled, refresh, hover, pane, ticks;
        bool visible;
        int ticksAfter;
    } const cases[] = {
        {"off outside general mode", 0, 1, 0, kPanePlaying, 3, true, 3},
        {"a refresh finds no picture", 1, 1, 0, kPanePlaying, 5, false, 0},
        {"stopped counts", 1, 0, 0, kPaneStopped, 9, true, 10},
        {"the tenth tick playing hides", 1, 0, 0, kPanePlaying, 9, false, 0},
        {"the pointer on the bar keeps it", 1, 0, 1, kPanePlaying, 9, true, 10},
    };
    RunFromMenu(kModeGeneral, {[&] {
                    const int d = MainDisplayIndex;
                    const HWND thumb = Control(kIdThumbnail);
                    ASSERT_TRUE(IsWindow(thumb));
                    for (const Case& c : cases) {
                        ShowWindow(thumb, SW_SHOW);
                        playback_slot_write(d)->thumb_enabled = c.enabled;
                        playback_set_pane_state(d, 1, c.pane);
                        playback_thumb_state& t = *playback_thumb_state_of(d);
                        t.refresh_now = c.refresh;
                        t.hover = c.hover;
                        t.ticks = c.ticks;
                        SendMessage(Screen(), WMSG_TIMER, kTimerThumbnail, 0);
                        EXPECT_EQ(IsWindowVisible(thumb) != 0, c.visible) << c.name;
                        EXPECT_EQ(t.ticks, c.ticksAfter) << c.name;
                    }
                    ShowWindow(thumb, SW_HIDE);
                }});
}

// The thumbnail belongs to general mode on the playback screen: its timer
// and flag follow the mode switch, and full screen or the live view put the
// flag off.
TEST_F(WindowMessagesTest, TheThumbnailFollowsTheMode) {
    RunFromMenu(kModeGeneral, {[] {
                    const int d = MainDisplayIndex;
                    const HWND w = Screen();
                    struct Step {
                        int mode;
                        bool on;
                    } const modes[] = {{kModeGeneral, true},
                                       {kModeEvent, false},
                                       {kModeSmart, false},
                                       {kModeGeneral, true}};
                    EXPECT_TRUE(IsTimerInstalled(w, kTimerThumbnail));
                    EXPECT_EQ(playback_slot_read(d).thumb_enabled, 1);
                    for (const Step& s : modes) {
                        playback_switch_mode(d, w, s.mode);
                        EXPECT_EQ(IsTimerInstalled(w, kTimerThumbnail) != 0, s.on) << s.mode;
                        EXPECT_EQ(playback_slot_read(d).thumb_enabled, s.on ? 1 : 0) << s.mode;
                    }
                    playback_state_of(d).full_screen = 1;
                    EXPECT_EQ(playback_update_thumb_flag(d, kModeGeneral), 1);
                    EXPECT_EQ(playback_slot_read(d).thumb_enabled, 0);
                    playback_state_of(d).full_screen = 0;
                    set_preview_mode(d, PREVIEW_MODE_LIVE);
                    playback_update_thumb_flag(d, kModeGeneral);
                    EXPECT_EQ(playback_slot_read(d).thumb_enabled, 0);
                    set_preview_mode(d, PREVIEW_MODE_PLAYBACK);
                }});
}

// What the picture request was asked and how it answers.
struct PictureReply {
    int code = 0;
    int kind = SIM_PICTURE_PIXELS;
    std::vector<playback_request> asked;
};
PictureReply* g_picture = nullptr;

int AnswerPicture(playback_request* r) {
    g_picture->asked.push_back(*r);
    if (g_picture->code != 0) return g_picture->code;
    *r->answer_kind = g_picture->kind;
    if (g_picture->kind == SIM_PICTURE_LOADED) {
        const ov_test::Bytes bmp = ov_test::Bmp24(ov_test::RgbImage(4, 3, 0x336699));
        LoadBitmapFromMem(HDC_SCREEN, r->bitmap, bmp.data(), bmp.size(), "bmp");
    }
    return 0;
}

// The picture under the pointer comes from the recorder's picture request:
// loaded into the thumbnail's record, or as pixels in the screen's buffer;
// without a picture the thumbnail hides. The request names the channel,
// the record mode, the time and today's day.
TEST_F(WindowMessagesTest, TheThumbnailShowsTheRecordersPicture) {
    struct Case {
        const char* name;
        int channel, code, kind;
        bool asked, shown, loaded;
        uint32_t width;
    } const cases[] = {
        {"a loaded picture", 2, 0, SIM_PICTURE_LOADED, true, true, true, 4},
        {"pixels in the buffer", 3, 0, SIM_PICTURE_PIXELS, true, true, false, 240},
        {"a loaded picture again", 2, 0, SIM_PICTURE_LOADED, true, true, true, 4},
        {"the request fails", 2, -1, 0, true, false, false, 0},
        {"an answer without a picture", 2, 0, 7, true, false, false, 0},
        {"a channel the recorder lacks", 13, 0, SIM_PICTURE_PIXELS, false, false, false, 0},
    };
    PictureReply reply;
    g_picture = &reply;
    playback_set_picture_fetch(AnswerPicture);
    const uint8_t* buffer = nullptr;
    RunFromMenu(kModeGeneral, {[&] {
                    const int d = MainDisplayIndex;
                    buffer = playback_thumb_buffer();
                    ASSERT_NE(buffer, nullptr);
                    search_set_record_mode(d, kRecordModeDrawFrame);
                    const HWND thumb = Control(kIdThumbnail);
                    int64_t start = 0, end = 0;
                    playback_local_day(2026, 12, 15, &start, &end);
                    for (const Case& c : cases) {
                        reply.code = c.code;
                        reply.kind = c.kind;
                        reply.asked.clear();
                        ShowWindow(thumb, SW_HIDE);
                        playback_thumb_show(d, c.channel, start + 3600, 100);
                        ASSERT_EQ(reply.asked.size(), c.asked ? 1u : 0u) << c.name;
                        const playback_thumb_state& t = *playback_thumb_state_of(d);
                        EXPECT_EQ(IsWindowVisible(thumb) != 0, c.shown) << c.name;
                        EXPECT_EQ(t.loaded != 0, c.loaded) << c.name;
                        if (c.shown) {
                            const auto* image = reinterpret_cast<const Bitmap*>(
                                SendMessage(thumb, STATIC_GET_IMAGE, 0, 0));
                            EXPECT_EQ(image, &t.picture) << c.name;
                            EXPECT_EQ(t.picture.width, c.width) << c.name;
                            RECT rc{};
                            GetWindowRect(thumb, &rc);
                            EXPECT_EQ(rc.left, 100) << c.name;
                            EXPECT_EQ(rc.right - rc.left, 128) << c.name;
                            EXPECT_EQ(rc.bottom - rc.top, 104) << c.name;
                        }
                        if (!c.asked) continue;
                        const playback_request& r = reply.asked[0];
                        EXPECT_EQ(r.channel, c.channel) << c.name;
                        EXPECT_EQ(r.record_mode, kRecordModeDrawFrame) << c.name;
                        EXPECT_EQ(r.extra, start + 3600) << c.name;
                        EXPECT_EQ(r.start, start) << c.name;
                        EXPECT_EQ(r.end, end) << c.name;
                        EXPECT_EQ(r.type, 255) << c.name;
                        EXPECT_EQ(r.picture, buffer) << c.name;
                    }
                }});
    EXPECT_EQ(playback_thumb_buffer(), nullptr) << "the buffer goes with the window";
    g_picture = nullptr;
}

// The simulated recorder has no picture: the thumbnail stays hidden.
TEST_F(WindowMessagesTest, TheRecorderGivesNoThumbnail) {
    RunFromMenu(kModeGeneral, {[&] {
                    const HWND thumb = Control(kIdThumbnail);
                    ShowWindow(thumb, SW_SHOW);
                    playback_thumb_show(MainDisplayIndex, 1, FixedToday(), 100);
                    EXPECT_FALSE(IsWindowVisible(thumb));
                }});
}

// The thumbnail stands centred over the pointer, inside the screen.
TEST_F(WindowMessagesTest, TheThumbnailStaysInsideTheScreen) {
    RunFromMenu(kModeGeneral, {[] {
                    const HWND w = Screen();
                    RECT bar{};
                    ASSERT_TRUE(GetWindowRect(Control(kIdTimeBar), &bar));
                    const int left = bar.left, half = playback_thumb_width() / 2;
                    struct Case {
                        int x, expected;
                    } const cases[] = {{half - left, 0},
                                       {half - left + 1, 1},
                                       {500 - left, 500 - half},
                                       {1024 - half - left, 1024 - 2 * half},
                                       {1024 - left, 1024 - 2 * half}};
                    for (const Case& c : cases)
                        EXPECT_EQ(playback_thumb_x(MainDisplayIndex, w, c.x), c.expected) << c.x;
                }});
}

// Message 2073 makes the day of a time (its UTC date) the day the bar shows.
TEST_F(WindowMessagesTest, SetDayShowsTheWholeCalendarDay) {
    const char* zone = getenv("TZ");
    const std::string saved = zone ? zone : "";
    setenv("TZ", "UTC", 1);
    tzset();
    constexpr int64_t kMarch15 = 1773532800; // 2026-03-15 00:00:00 UTC
    const int64_t times[] = {kMarch15, kMarch15 + 48000, kMarch15 + 86399};
    RunFromMenu(kModeGeneral, {[&] {
                    const int d = MainDisplayIndex;
                    for (int64_t t : times) {
                        *play_window_of(d) = {};
                        SendMessage(Screen(), kMsgSetDay, static_cast<WPARAM>(d),
                                    static_cast<LPARAM>(t));
                        EXPECT_EQ(play_window_of(d)->start, kMarch15) << t;
                        EXPECT_EQ(play_window_of(d)->end, kMarch15 + 86399) << t;
                    }
                }});
    if (zone)
        setenv("TZ", saved.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

// The end of a played day: with no later day holding records (the recorder
// keeps none) the day played stays as it was, in every mode.
TEST_F(WindowMessagesTest, TheDayEndWithoutRecordsKeepsTheDay) {
    RunFromMenu(kModeGeneral, {[] {
                    const int d = MainDisplayIndex;
                    for (int mode : {kModeGeneral, kModeEvent, kModeDevice}) {
                        playback_state_of(d).mode = mode;
                        search_set_time_range(d, 1000, 2000);
                        *play_window_of(d) = {1000, 2000};
                        playback_slot_write(d)->day_start = 1000;
                        playback_set_pane_time(d, 1, 1773580800);
                        SendMessage(Screen(), kMsgDayEnd, static_cast<WPARAM>(d), 0);
                        int64_t start = 0, end = 0;
                        search_get_time_range(d, &start, &end);
                        EXPECT_EQ(start, 1000) << mode;
                        EXPECT_EQ(end, 2000) << mode;
                        EXPECT_EQ(play_window_of(d)->start, 1000) << mode;
                        EXPECT_EQ(playback_slot_read(d).day_start, 1000) << mode;
                    }
                    playback_state_of(d).mode = kModeGeneral;
                }});
}

TEST_F(WindowMessagesTest, TheSummaryRangeNeedsATimeChannelsAndSmartHits) {
    struct Case {
        const char* name;
        int64_t start, end;
        int channels;
        bool day;
        int code;
    } const cases[] = {
        {"no first day", 0, 100, 1, false, kSearchErrTime},
        {"reversed", 100, 0, 1, true, kSearchErrTime},
        {"no channel", 0, 100, 0, true, kSearchErrNoChannel},
        {"more channels than the recorder", 0, 100, kSearchChannelMax, true, kSearchErrNoChannel},
        {"no smart hits", 0, 100, 1, true, kSummaryErrNoSmart},
    };
    const int d = MainDisplayIndex;
    for (const Case& c : cases) {
        search_state& s = search_state_of(d);
        s.start_time = c.start;
        s.end_time = c.end;
        s.channel_count = c.channels;
        int64_t day = c.start;
        EXPECT_EQ(playback_check_summary_range(d, c.day ? &day : nullptr), c.code) << c.name;
        // The summary play's start checks its range first.
        playback_state_of(d).mode = kModeSummary;
        if (c.day) EXPECT_EQ(playback_start_request(d), c.code) << c.name;
    }
}

// The clip key starts a clip (refused: the recorder answers as to a user
// without the right) or stops one, only where the screen has clips.
TEST_F(WindowMessagesTest, TheClipKeyStartsOrStopsAClip) {
    struct Case {
        const char* name;
        int mode, pane, clip;
        const char* section;
        const char* key; // null: no box
    } const cases[] = {
        {"start", kModeGeneral, kPanePlaying, 0, "commons", "permission"},
        {"stop", kModeGeneral, kPanePlaying, 1, "playback", "stopclip_err_fail"},
        {"stopped", kModeGeneral, kPaneStopped, 0, nullptr, nullptr},
        {"no clips in smart mode", kModeSmart, kPanePlaying, 0, nullptr, nullptr},
        {"no clips from devices", kModeDevice, kPanePlaying, 0, nullptr, nullptr},
    };
    std::vector<Box> boxes(std::size(cases));
    std::vector<std::function<void()>> steps;
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        steps.push_back([this, &c] {
            const int d = MainDisplayIndex;
            playback_state_of(d).mode = c.mode;
            playback_state_of(d).clip_active = c.clip;
            playback_set_pane_state(d, 1, c.pane);
            PostNextStep(host_);
            Key(SCANCODE_NVR_EDIT);
        });
        steps.push_back([&boxes, i] {
            boxes[i] = CloseBox();
            playback_state_of(MainDisplayIndex).clip_active = 0;
            playback_state_of(MainDisplayIndex).mode = kModeGeneral;
        });
    }
    RunFromMenu(kModeGeneral, std::move(steps));
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        EXPECT_EQ(boxes[i].shown, c.key != nullptr) << c.name;
        if (c.key) EXPECT_EQ(boxes[i].text, Caption(c.section, c.key)) << c.name;
    }
}

TEST_F(WindowMessagesTest, ClipErrorsNameTheirCause) {
    struct Case {
        int code;
        std::string text;
    } const cases[] = {
        {static_cast<int>(kClipErrLimit), "At most 1000 clips can be saved."},
        {static_cast<int>(kClipErrNoPermission), Caption("commons", "permission")},
        {-1, Caption("playback", "startclip_err_fail")},
    };
    for (const Case& c : cases) {
        dialogs_test::Seen* seen = Expect(0);
        playback_report_clip_error(host_, c.code);
        Drain();
        EXPECT_TRUE(seen->shown) << c.code;
        EXPECT_EQ(seen->text, c.text) << c.code;
    }
}

} // namespace
} // namespace playback_test
