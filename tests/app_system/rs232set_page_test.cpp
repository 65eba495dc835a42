// The RS-232 page: its speed list from the recorder's rate mask (or every
// rate when the recorder does not say), the record's list positions shown
// and saved, the reboot question a new use asks, and the recorder's
// refusals.
#include <string>
#include <utility>
#include <vector>

#include "tests/app_system/maint_fixture.h"

namespace maint_test {
namespace {

using Items = std::vector<std::pair<int, std::string>>;

class Rs232PageTest : public MaintTest {
  protected:
    void WithPage(const std::function<void(HWND tab)>& body) {
        WithTab(kSystemArea, kRs232Entry, 0, body);
    }
};

// The items a speed list should hold, each with its rate id as the value. The ids index kTexts
// directly, so they must lie between 0 and 14.
Items Rates(std::vector<int> ids) {
    static const char* const kTexts[] = {"50",    "75",    "110",   "150",   "300",
                                         "600",   "1200",  "2400",  "4800",  "9600",
                                         "19200", "38400", "57600", "76800", "115200"};
    Items items;
    for (int id : ids)
        items.emplace_back(id, kTexts[id]);
    return items;
}

TEST_F(Rs232PageTest, TheSpeedListFollowsTheRecordersMaskOrOffersEveryRate) {
    // Bit n of the mask offers rate id n: 0x200 is bit 9, "9600", and 0x5ff0 is bits 4 to 12 and
    // 14. The refused case keeps the model's mask, so its full list shows that a mask is not used
    // when the call fails.
    struct Case {
        const char* what;
        uint32_t mask;
        bool refused;
        Items items;
    } const cases[] = {
        // The model: "300" to "57600" and "115200", no "76800".
        {"the model", 0x5ff0, false, Rates({4, 5, 6, 7, 8, 9, 10, 11, 12, 14})},
        {"one rate", 0x200, false, Rates({9})},
        {"every rate", 0x7fff, false, Rates({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14})},
        {"refused", 0x5ff0, true, Rates({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Maint().baud_mask = c.mask;
        Maint().baud_refused = c.refused;
        WithPage([&](HWND tab) { EXPECT_EQ(ItemsOf(tab, kRs232SpeedId), c.items); });
    }
}

TEST_F(Rs232PageTest, TheOtherListsAndAZeroRecordsFirstItems) {
    // Gathered while the page is open and compared after it has closed. Position gives the place
    // in the list, which is not always the item's value.
    Items data, stop, parity, flow, use;
    std::vector<int> positions;
    WithPage([&](HWND tab) {
        data = ItemsOf(tab, kRs232DataBitsId);
        stop = ItemsOf(tab, kRs232StopBitsId);
        parity = ItemsOf(tab, kRs232ParityId);
        flow = ItemsOf(tab, kRs232FlowId);
        use = ItemsOf(tab, kRs232UseId);
        for (intptr_t id : {kRs232SpeedId, kRs232DataBitsId, kRs232StopBitsId, kRs232ParityId,
                            kRs232FlowId, kRs232UseId})
            positions.push_back(Position(tab, id));
        EXPECT_FALSE(Enabled(tab, kPageApplyId));
    });
    EXPECT_EQ(data, (Items{{0, "5"}, {1, "6"}, {2, "7"}, {3, "8"}}));
    EXPECT_EQ(stop, (Items{{0, "1"}, {1, "2"}}));
    EXPECT_EQ(parity, (Items{{0, Caption("rs232set", "noset")},
                             {1, Caption("rs232set", "odd")},
                             {2, Caption("rs232set", "even")}}));
    EXPECT_EQ(flow, (Items{{0, Caption("rs232set", "noset")},
                           {1, Caption("rs232set", "softcontrol")},
                           {2, Caption("rs232set", "hardcontrol")}}));
    // The values of this list start at 1, so a record holding 0 is shown as the item with value 1:
    // the record stores the position, not the value.
    EXPECT_EQ(use, (Items{{1, Caption("rs232set", "232forparam")},
                          {2, Caption("rs232set", "transparent")}}));
    // Six zeros, one for each list. For the speed that means the first rate offered, "300" in the
    // model's list, not rate id 0.
    EXPECT_EQ(positions, std::vector<int>(6, 0));
}

// The stored bytes are the lists' positions; the rest of the record stays
// as the recorder has it.
TEST_F(Rs232PageTest, TheSettingsGoToTheRecorderAsPositionsOverItsOwnRecord) {
    // Position 5 of the offered ids 4, 5, 6, 7, 8, 9, 10, 11, 12, 14 is id 9.
    Maint().rs232.settings.speed = 5; // "9600" in the model's list
    Maint().rs232.settings.use = 1;
    // Marker bytes in parts of the record the page has no control for; they must come back
    // unchanged in the write.
    Maint().rs232.settings.rest6[0] = 0xAB;
    Maint().rs232.head[3] = 0xCD;
    int shownSpeed = -1;
    std::vector<std::string> opened;
    WithPage([&](HWND tab) {
        shownSpeed =
            static_cast<int>(SendDlgItemMessage(tab, kRs232SpeedId, COMBO_GET_CUR_INDEX, 0, 0));
        // Choose takes list positions on this page, and the last of the ten offered rates is at
        // position 9.
        Choose(tab, kRs232SpeedId, 9); // "115200", rate id 14
        Choose(tab, kRs232DataBitsId, 3);
        Choose(tab, kRs232StopBitsId, 1);
        Choose(tab, kRs232ParityId, 2);
        Choose(tab, kRs232FlowId, 1);
        EXPECT_TRUE(Enabled(tab, kPageApplyId));
        opened = Boxes([&] { Command(tab, kPageApplyId); });
        EXPECT_FALSE(Enabled(tab, kPageApplyId));
    });
    EXPECT_EQ(shownSpeed, 9); // the item of rate id 9, "9600"
    EXPECT_TRUE(opened.empty()) << "no new use: no question";
    ASSERT_EQ(Maint().rs232_writes.size(), 1u);
    const rs232_config& w = Maint().rs232_writes[0];
    // This 9 is the position of "115200", while the 9 in shownSpeed is the rate id of "9600". Had
    // the page saved the id, the value here would be 14.
    EXPECT_EQ(w.settings.speed, 9);
    EXPECT_EQ(w.settings.data_bits, 3);
    EXPECT_EQ(w.settings.stop_bits, 1);
    EXPECT_EQ(w.settings.parity, 2);
    EXPECT_EQ(w.settings.flow, 1);
    EXPECT_EQ(w.settings.use, 1);
    EXPECT_EQ(w.settings.rest6[0], 0xAB);
    EXPECT_EQ(w.head[3], 0xCD);
}

TEST_F(Rs232PageTest, ANewUseAsksFirstWithBoxesCountedAsOpen) {
    struct Case {
        const char* what;
        int answer;
        size_t writes;
        bool apply_after;
    } const cases[] = {
        {"no", 'n', 0, true},
        {"yes", 'y', 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Maint().rs232_writes.clear();
        // A fresh record puts the use back at 0, so choosing position 1 is a new use in both
        // cases.
        Maint().rs232 = rs232_config{};
        // -1 is neither flag value, so a step that never ran would not pass for an answer.
        int flagDuringQuestion = -1;
        std::vector<std::string> opened;
        bool applyAfter = false;
        WithPage([&](HWND tab) {
            Choose(tab, kRs232UseId, 1);
            // Queued before Apply is pressed, because the flag has to be read while the question
            // is open, before Command returns.
            Steps().push_back([&] { flagDuringQuestion = GetPowerKeyDownFlag(); });
            opened = Boxes([&] { Command(tab, kPageApplyId); }, {c.answer});
            applyAfter = Enabled(tab, kPageApplyId);
        });
        EXPECT_EQ(flagDuringQuestion, 1);
        // The flag must drop again once the box has closed, whichever answer was given.
        EXPECT_EQ(GetPowerKeyDownFlag(), 0);
        EXPECT_EQ(opened, std::vector<std::string>{Caption("rs232set", "param_reboot")});
        // After "no" nothing is written and Apply stays enabled, so the user can still save the
        // edit; after "yes" there is one write and Apply is disabled.
        EXPECT_EQ(Maint().rs232_writes.size(), c.writes);
        EXPECT_EQ(applyAfter, c.apply_after);
    }
}

TEST_F(Rs232PageTest, RefusalsAreReportedAndTheEditsStay) {
    struct Case {
        const char* what;
        int read_answer; // the fresh read before the write
        int write_answer;
        size_t writes;
        std::string box;
    } const cases[] = {
        {"the write refused", 0, -1, 1, SaveFailed(-1)},
        // Nothing is written over a record that could not be read afresh.
        {"the record unreadable", -1, 0, 0, Caption("commons", "getsettingshint")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Maint().rs232_writes.clear();
        std::vector<std::string> opened;
        bool applyAfter = false;
        int speedAfter = -1;
        WithPage([&](HWND tab) {
            // The answers are changed only once the page is open, so its first read succeeds and
            // the failure falls on Apply alone.
            Maint().rs232_read_answer = c.read_answer;
            Maint().rs232_write_answer = c.write_answer;
            Choose(tab, kRs232SpeedId, 2);
            opened = Boxes([&] { Command(tab, kPageApplyId); });
            applyAfter = Enabled(tab, kPageApplyId);
            speedAfter = Position(tab, kRs232SpeedId);
        });
        // Put back so that the failing read does not reach the opening of another page.
        Maint().rs232_read_answer = 0;
        EXPECT_EQ(opened, std::vector<std::string>{c.box});
        EXPECT_EQ(Maint().rs232_writes.size(), c.writes);
        EXPECT_TRUE(applyAfter);
        EXPECT_EQ(speedAfter, 2);
    }
}

// The simulated recorder gives no record and takes none: the page shows
// the first of every list, and Apply, whose fresh read fails, says the
// settings could not be read.
TEST_F(Rs232PageTest, TheSimulatedRecorderRefusesTheSave) {
    // Takes the double out; it is installed again at the end, so the fixture finishes with it in
    // place.
    Remove();
    std::vector<std::string> opened;
    WithPage([&](HWND tab) {
        // The rates are still known without the double, so the list is the model's ten and not the
        // full fifteen.
        EXPECT_EQ(ItemsOf(tab, kRs232SpeedId), Rates({4, 5, 6, 7, 8, 9, 10, 11, 12, 14}));
        EXPECT_EQ(Position(tab, kRs232UseId), 0);
        Choose(tab, kRs232StopBitsId, 1);
        opened = Boxes([&] { Command(tab, kPageApplyId); });
    });
    EXPECT_EQ(opened, std::vector<std::string>{Caption("commons", "getsettingshint")});
    Install();
}

} // namespace
} // namespace maint_test
