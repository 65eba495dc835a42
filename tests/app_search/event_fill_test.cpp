// The event search's combo fills on the real captions: each fill's rows and
// values, the event types the recorder supports, the smart rules by IP
// channels and plate feature, and a missing combo box left alone.
#include <string>
#include <vector>

#include "app/search/event_fill.h"
#include "sim/device.h"
#include "support/box_script.h"

namespace dialogs_test {
namespace {

// An extra bit in features1 that must leave the rule list unchanged. The IP cases set it with and
// without the plate bit, and the plate row follows the plate bit alone.
constexpr uint32_t kOtherFeature = 0x80;

using Fill = void (*)(HWND, intptr_t);

class EventFillTest : public BoxScriptTest {
  protected:
    // Drops the captions and keeps the row values in box order, so a test of order and membership
    // needs no caption text.
    static std::vector<int> ValuesOf(HWND combo) {
        std::vector<int> values;
        for (const auto& item : ItemsOf(combo))
            values.push_back(item.first);
        return values;
    }
};

TEST_F(EventFillTest, TimesOfferEveryRow) {
    struct Case {
        const char* name;
        Fill fill;
        Items items;
    } const cases[] = {
        {"pre-event",
         search_event_fill_ahead,
         {{5, "5s"},
          {10, "10s"},
          {30, "30s"},
          {60, "1min"},
          {120, "2min"},
          {300, "5min"},
          {600, "10min"}}},
        {"post-event",
         search_event_fill_delay,
         {{5, "5s"},
          {10, "10s"},
          {30, "30s"},
          {60, "1min"},
          {120, "2min"},
          {300, "5min"},
          {600, "10min"},
          {65535, "Max"}}},
    };
    // One box serves all the cases, so each fill after the first meets the rows of the case before
    // and has to replace them.
    const HWND combo = Combo();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.fill(host_, kComboId);
        EXPECT_EQ(ItemsOf(combo), c.items);
        // A second fill replaces the rows rather than adding to them.
        c.fill(host_, kComboId);
        EXPECT_EQ(ItemsOf(combo), c.items);
    }
}

// Bit n offers value 0x1001 + n. 0x86 has bits 1, 2 and 7, giving 4098, 4099 and 4104. The third
// case sets bits 0, 3, 4, 6, 7 and 8, of which 3, 4 and 7 give rows 4100, 4101 and 4104.
TEST_F(EventFillTest, EventTypesFollowTheRecorder) {
    struct Case {
        const char* name;
        uint32_t types; // bit n: event type 0x1001 + n
        Items items;
    } const cases[] = {
        {"none", 0, {}},
        {"alarm input, motion and smart",
         0x86,
         {{4098, "Alarm Input"}, {4099, "Motion"}, {4104, "Smart Event"}}},
        {"ATM, POS and smart; other bits offer nothing",
         0x1 | 0x8 | 0x10 | 0x40 | 0x80 | 0x100,
         {{4100, "ATM"}, {4101, "POS"}, {4104, "Smart Event"}}},
        {"every type",
         0xFFFFFFFFu,
         {{4098, "Alarm Input"},
          {4099, "Motion"},
          {4100, "ATM"},
          {4101, "POS"},
          {4104, "Smart Event"}}},
    };
    const HWND combo = Combo();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        custom_.event_types = c.types;
        // The fill takes no ability argument, so the case's types reach it through this global.
        g_dev_ability = &custom_;
        search_event_fill_event_types(host_, kComboId);
        EXPECT_EQ(ItemsOf(combo), c.items);
    }
}

TEST_F(EventFillTest, RuleTypesFollowTheChannelsAndFeatures) {
    const std::vector<int> basic = {0, 1, 2};
    // The order is part of the expectation: the values are not sorted, and 5 comes right after 0.
    const std::vector<int> withIp = {0, 5, 1, 2, 9, 10, 11, 16, 13, 12, 14, 15, 3, 4, 6, 7, 8};
    std::vector<int> withPlates = withIp;
    // Value 17 goes in third, after 0 and 5. Without IP channels the plate feature adds no row, as
    // the second case shows.
    withPlates.insert(withPlates.begin() + 2, 17);
    struct Case {
        const char* name;
        int ip;
        uint32_t features;
        std::vector<int> values;
    } const cases[] = {
        {"no IP channels", 0, 0, basic},
        {"no IP channels, plate feature", 0, SIM_FEATURE_PLATES, basic},
        {"IP channels", 8, kOtherFeature, withIp},
        {"IP channels and the plate feature", 8, SIM_FEATURE_PLATES | kOtherFeature, withPlates},
    };
    const HWND combo = Combo();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UseChannels(4, c.ip);
        custom_.features1 = c.features;
        search_event_fill_rule_types(host_, kComboId);
        EXPECT_EQ(ValuesOf(combo), c.values);
    }
    // The box still holds the last case's rows, IP channels with plates, so the captions of its
    // first three can be checked here.
    const Items items = ItemsOf(combo);
    // Stops the test before begin() + 3 could run past the end of a shorter list.
    ASSERT_GE(items.size(), 3u);
    const Items first = {{0, "All"}, {5, "Face Detection"}, {17, "Plate Recognition"}};
    EXPECT_EQ(Items(items.begin(), items.begin() + 3), first);
}

TEST_F(EventFillTest, RowsWithoutACaptionAreLeftOut) {
    const HWND combo = Combo();
    // The pre-event fill takes its 30 second caption from a delay_value key. With that caption
    // null, row 30 drops out and the other six keep their values and order.
    CaptionSwap gone("typecfg", "delay_value_30", nullptr);
    search_event_fill_ahead(host_, kComboId);
    EXPECT_EQ(ValuesOf(combo), (std::vector<int>{5, 10, 60, 120, 300, 600}));
}

TEST_F(EventFillTest, AMissingComboIsLeftAlone) {
    const HWND combo = Combo();
    search_event_fill_ahead(host_, kComboId);
    // The first call names a combo id that is not there, the second a host that is not a window.
    // The seven pre-event rows must remain; a post-event fill reaching the box would leave eight.
    for (Fill fill : {search_event_fill_event_types, search_event_fill_rule_types,
                      search_event_fill_ahead, search_event_fill_delay}) {
        fill(host_, kComboId + 1);
        fill(HWND_INVALID, kComboId);
    }
    EXPECT_EQ(ValuesOf(combo).size(), 7u);
}

} // namespace
} // namespace dialogs_test
