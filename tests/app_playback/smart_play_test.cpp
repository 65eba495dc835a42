// The smart-play settings dialog: the speeds the model offers, the seconds
// before and after a hit checked against 0..600 with the range box, and
// Cancel leaving the stored settings alone.
#include <string>
#include <vector>

#include "app/playback/smart_play.h"
#include "ov/ctrl/button.h"
#include "ov/ctrl/combobox.h"
#include "ov/dialog.h"
#include "playback_fixture.h"

namespace playback_test {
namespace {

constexpr intptr_t kPrev = 17539, kDelay = 17540, kOk = DIALOG_ID_OK, kCancel = DIALOG_ID_CANCEL;
constexpr intptr_t kSpeed = 17538;

class SmartPlayTest : public PlaybackTest {
  protected:
    void SetUp() override {
        PlaybackTest::SetUp();
        playback_reset_smart_play();
    }
    static HWND Dialog() { return GetActiveWindow(); }
    // Opens the dialog over the host and runs the steps in its loop; the
    // dialog is closed after the last one.
    void Open(std::vector<std::function<void()>> steps) {
        Steps().clear();
        for (auto& s : steps)
            Steps().push_back(std::move(s));
        Steps().push_back([this] {
            if (Dialog() != host_) SendMessage(Dialog(), WMSG_CLOSE, 0, 0);
        });
        PostNextStep(host_);
        EXPECT_EQ(smartset_open(host_), 0);
        Pump();
        Steps().clear();
    }
};

TEST_F(SmartPlayTest, TheSecondsMustLieInTheRange) {
    struct Case {
        const char* prev;
        const char* delay;
        bool box;
        int storedPrev, storedDelay;
    } const cases[] = {
        {"600", "0", false, 600, 0}, {"601", "5", true, 5, 5}, {"-1", "5", true, 5, 5},
        {"5", "601", true, 5, 5},    {"", "7", false, 0, 7},   {"abc", "12", false, 0, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.prev) + " " + c.delay);
        playback_reset_smart_play();
        Box box;
        bool open = false;
        HWND dialog = 0;
        Open({[&] {
                  dialog = Dialog();
                  SetDlgItemText(Dialog(), kPrev, c.prev);
                  SetDlgItemText(Dialog(), kDelay, c.delay);
                  PostNextStep(host_); // a range box runs its own loop
                  SendMessage(Dialog(), WMSG_COMMAND, kOk, 0);
              },
              [&] {
                  // The range box over the dialog, if one came.
                  const HWND active = GetActiveWindow();
                  box.shown = active != dialog && active != host_ && IsMainWindow(active);
                  if (box.shown) SendMessage(active, WMSG_KEY_DOWN, SCANCODE_ESCAPE, 0);
              },
              [&] { open = GetActiveWindow() == dialog; }});
        EXPECT_EQ(box.shown, c.box);
        if (c.box) EXPECT_TRUE(open); // a refused value keeps the dialog open
        EXPECT_EQ(smart_play_values().prev, c.storedPrev);
        EXPECT_EQ(smart_play_values().delay, c.storedDelay);
    }
}

TEST_F(SmartPlayTest, TheModelOffersItsSpeedsAndCancelKeepsTheSettings) {
    std::vector<int> values;
    Open({[&] {
              const HWND combo = GetDlgItem(Dialog(), kSpeed);
              for (const auto& item : ItemsOf(combo))
                  values.push_back(item.first);
              SendMessage(combo, COMBO_SET_CUR_INDEX, 5, 0);
              SendDlgItemMessage(Dialog(), 17536, BUTTON_SET_CHECK, 1, 0);
              SetDlgItemText(Dialog(), kPrev, "30");
          },
          [] { SendMessage(Dialog(), WMSG_COMMAND, kCancel, 0); }});
    // The model's lowest speed (5) leaves the maximum out.
    EXPECT_EQ(values, (std::vector<int>{5, 6, 7, 8, 9}));
    const smart_play_settings& s = smart_play_values();
    EXPECT_EQ(s.jump, 0);
    EXPECT_EQ(s.speed, 9);
    EXPECT_EQ(s.prev, 5);
    EXPECT_EQ(s.delay, 5);
}

} // namespace
} // namespace playback_test
