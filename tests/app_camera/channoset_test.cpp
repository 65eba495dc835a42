// The channel-number chooser: its boxes six to a row in an area that shrinks
// to them or scrolls, the boxes of channels already added checked and
// disabled, the all box, the mask OK hands back, and Cancel.
#include "app/camera/channoset.h"

#include <string>
#include <vector>

#include "ipc_dialog_script.h"
#include "ov/ctrl/button.h"
#include "ov/ctrl/scrollwnd.h"

namespace dialogs_test {
namespace {

// Opens the channel-number chooser with a chosen channel count and added mask, plays a list of
// steps against it and checks the layout, the check marks and the mask it hands back. Input and
// output travel through globals: Run fills channoset_count and channoset_mask before the dialog is
// created, and Result reads channoset_result after Run has returned. The steps see the live
// controls, so they copy what they find into locals captured by reference, and the expectations
// follow after Run. Each script ends with a command or message that closes the dialog.
class ChannoTest : public IpcDialogTest<channoset_window> {
  protected:
    // Splits the 64-bit mask into two 32-bit words, low channels first: bit 35 becomes bit 3 of
    // word 1. The tests expect 1 back after OK and 0 after Cancel or a close.
    int Run(int count, uint64_t added, std::vector<Step> steps) {
        channoset_count = count;
        channoset_mask[0] = static_cast<uint32_t>(added);
        channoset_mask[1] = static_cast<uint32_t>(added >> 32);
        return DialogScriptTest::Run(std::move(steps),
                                     [](HWND host) { return channoset_create(host, 0); });
    }
    // The boxes, the all box included, are looked up through the scroll area by id, so this needs
    // the area to exist; with a count of 0 it does not.
    static HWND Box(intptr_t id) {
        return static_cast<HWND>(SendMessage(Item(kChannoAreaId), SCROLLWND_GET_CONTROL, id, 0));
    }
    static bool Checked(intptr_t id) { return SendMessage(Box(id), BUTTON_GET_CHECK, 0, 0) == 1; }
    // Flips the check mark first and then sends the click notification to the dialog, so that the
    // dialog finds the new state when it handles the click.
    static void Click(intptr_t id) {
        const HWND box = Box(id);
        SendMessage(box, BUTTON_SET_CHECK, Checked(id) ? 0 : 1, 0);
        SendMessage(Dialog(), WMSG_CONTAINER_CMD, MAKEWPARAM(id, BUTTON_NOTE_CLICKED),
                    static_cast<LPARAM>(box));
    }
    // The high word is widened before the shift, since shifting a 32-bit value by 32 is undefined.
    static uint64_t Result() { return uint64_t{channoset_result[1]} << 32 | channoset_result[0]; }
};

TEST_F(ChannoTest, TheBoxesLieSixToARowInAnAreaThatFitsThemOrScrolls) {
    const ControlResource* cell = layout_record("channoset", "channo_chan");
    const ControlResource* rect = layout_record("channoset", "channo_chkbox_rect");
    ASSERT_TRUE(cell && rect);
    struct Case {
        int count;
        int boxes;
        int rows;
    } const cases[] = {{0, 0, 0},   {1, 1, 1},    {6, 6, 1},   {7, 7, 2},
                       {12, 12, 2}, {64, 64, 11}, {70, 64, 11}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        // extra starts out true so that its check fails unless the step really looked for a 65th
        // box.
        bool area = false, scrolls = false, extra = true;
        int height = 0, boxes = 0, lastX = -1, lastY = -1;
        Run(c.count, 0,
            {[&] {
                 area = IsWindow(Item(kChannoAreaId));
                 if (!area) return;
                 RECT rc{};
                 GetWindowRect(Item(kChannoAreaId), &rc);
                 height = rc.bottom - rc.top;
                 scrolls = (GetWindowStyle(Item(kChannoAreaId)) & WSTYLE_VSCROLL) != 0;
                 // Ids run on from the first box, so the count stops at the first id without a
                 // window.
                 while (IsWindow(Box(kChannoFirstBoxId + boxes)))
                     ++boxes;
                 if (boxes > 0) {
                     RECT b{};
                     GetWindowRect(Box(kChannoFirstBoxId + boxes - 1), &b);
                     GetWindowRect(Box(kChannoFirstBoxId), &rc);
                     // Measured from the first box, so the area's own position drops out. For 64
                     // boxes the last has index 63: column 63 % 6 = 3, row 10.
                     lastX = (b.left - rc.left) / cell->w;
                     lastY = (b.top - rc.top) / cell->h;
                 }
                 extra = IsWindow(Box(kChannoFirstBoxId + 64));
             },
             Command(DIALOG_ID_CANCEL)});
        EXPECT_EQ(area, c.count > 0);
        if (c.count == 0) continue;
        EXPECT_EQ(boxes, c.boxes);
        EXPECT_EQ(lastX, (c.boxes - 1) % kChannoColumns);
        EXPECT_EQ(lastY, c.rows - 1);
        EXPECT_FALSE(extra);
        const int needed = cell->y + cell->h * c.rows + 10;
        // A content height equal to the layout rectangle's already counts as too tall and scrolls.
        if (needed < rect->h) {
            EXPECT_EQ(height, std::max(needed + 12, 72));
            EXPECT_FALSE(scrolls);
        } else {
            EXPECT_EQ(height, rect->h);
            EXPECT_TRUE(scrolls);
        }
    }
}

TEST_F(ChannoTest, AddedChannelsAreCheckedAndDisabledAndOkHandsBackEveryCheckedBox) {
    struct Case {
        int count;
        uint64_t added;
        // False only where every channel in the count is already added, which leaves the all box
        // nothing to change.
        bool allEnabled;
        uint64_t ok; // the mask OK hands back untouched
    } const cases[] = {
        {2, 0b10, true, 0b11},
        {2, 0b11, false, 0b11},
        {8, 0, true, 0xFF},
        {40, uint64_t{1} << 35, true, (uint64_t{1} << 40) - 1},
        {64, ~uint64_t{0}, false, ~uint64_t{0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        std::vector<bool> checked, enabled;
        bool all = false, allEnabled = false, cancelFocused = false;
        EXPECT_EQ(Run(c.count, c.added,
                      {[&] {
                           for (int i = 0; i < c.count; ++i) {
                               checked.push_back(Checked(kChannoFirstBoxId + i));
                               enabled.push_back(IsWindowEnabled(Box(kChannoFirstBoxId + i)));
                           }
                           all = Checked(kChannoAllId);
                           allEnabled = IsWindowEnabled(Box(kChannoAllId));
                           cancelFocused = Focused(DIALOG_ID_CANCEL);
                       },
                       Command(DIALOG_ID_OK)}),
                  1);
        for (int i = 0; i < c.count; ++i) {
            EXPECT_TRUE(checked[i]) << i;
            // A set bit in the added mask means a disabled box: with 0b10, box 0 is enabled and
            // box 1 is not.
            EXPECT_EQ(enabled[i], ((c.added >> i) & 1) == 0) << i;
        }
        EXPECT_TRUE(all);
        EXPECT_EQ(allEnabled, c.allEnabled);
        EXPECT_TRUE(cancelFocused);
        EXPECT_EQ(Result(), c.ok);
    }
}

TEST_F(ChannoTest, TheAllBoxSetsEveryBoxAndCancelChoosesNothing) {
    // Clearing the all box clears the boxes of added channels too.
    EXPECT_EQ(Run(4, 0b0011, {[] { Click(kChannoAllId); }, Command(DIALOG_ID_OK)}), 1);
    // OK with nothing checked still returns 1; only the mask is empty.
    EXPECT_EQ(Result(), 0u);
    // Setting it again checks them all.
    EXPECT_EQ(
        Run(4, 0b0011,
            {[] { Click(kChannoAllId); }, [] { Click(kChannoAllId); }, Command(DIALOG_ID_OK)}),
        1);
    EXPECT_EQ(Result(), 0b1111u);
    // A channel cleared clears the all box.
    bool all = true;
    EXPECT_EQ(Run(4, 0,
                  {[] { Click(kChannoFirstBoxId + 2); }, [&] { all = Checked(kChannoAllId); },
                   Command(DIALOG_ID_OK)}),
              1);
    EXPECT_FALSE(all);
    // Box index 2 of four is cleared, so 0b1111 loses bit 2.
    EXPECT_EQ(Result(), 0b1011u);
    // Cancel, and a close from elsewhere, choose nothing.
    EXPECT_EQ(Run(4, 0, {Command(DIALOG_ID_CANCEL)}), 0);
    // The run before ended with 0b1011, so 0 here shows that no earlier mask survives a Cancel.
    EXPECT_EQ(Result(), 0u);
    EXPECT_EQ(Run(4, 0, {[] { SendMessage(Dialog(), WMSG_CLOSE, 0, 0); }}), 0);
    EXPECT_EQ(Result(), 0u);
}

TEST_F(ChannoTest, LooksLikeARecorderDialogInBothLanguages) {
    struct Case {
        int language;
        const char* name;
    } const cases[] = {{1, "channoset_en"}, {2, "channoset_zh"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RestartIn(c.language);
        ov_test::RgbImage image;
        // Mask 0b101 puts disabled boxes 0 and 2 beside enabled ones in one picture, which is
        // taken before Cancel closes the dialog.
        Run(16, 0b101, {Picture(c.name, &image), Command(DIALOG_ID_CANCEL)});
        ov_test::ExpectMatchesGolden(c.name, image);
    }
}

} // namespace
} // namespace dialogs_test
