// The shared disk state: finding a disk, reading the disk table, the busy
// bracket round disk operations and the disk mode's bandwidth refusal.
#include <string>

#include "app/common/disks.h"
#include "app/core/live_view.h"
#include "base/display_model.h"
#include "ov/cursor.h"
#include "support/box_script.h"

namespace dialogs_test {
namespace {

// Checks the disk helpers against made-up disks and a replaceable disk source. A source is a set
// of function pointers installed with set_disk_source; the tests put in their own functions, call
// the helper and return to the simulated recorder with null. The fixture tests need the host
// window and the scripted boxes, because the bracket changes the cursor and flags and the refusal
// opens a message box.
TEST(Disks, FindsTheFirstDiskOfAnIdWithinTheCount) {
    const disk_record disks[] = {{0, 1}, {1, 0}, {1, 1}, {1, 0}};
    // Disks 1 and 3 in the list are equal and the lower index wins. Id 3 sits at index 2, so a
    // count of 2 hides it and the answer is -1.
    struct Case {
        int id, count, index;
    } const cases[] = {{1, 4, 0}, {2, 4, 1}, {3, 4, 2}, {3, 2, -1}, {0, 4, -1}, {1, 0, -1}};
    for (const Case& c : cases)
        EXPECT_EQ(find_disk_index(c.id, c.count, disks), c.index) << c.id << " in " << c.count;
    EXPECT_EQ(find_disk_index(1, 4, nullptr), -1);
}

// A disk source answering with a count and a result of the test's choice.
struct FakeList {
    // Static, because a source holds plain function pointers that cannot carry an object; a test
    // sets both values before it reads.
    static inline int32_t count = 0;
    static inline int result = 0;
    static int List(disk_table_record* out) {
        out->count = count;
        // Written even when the result is a failure, so a capacity of 0 afterwards shows that the
        // reader cleared the table.
        out->disks[0].capacity_mb = 500;
        return result;
    }
};
constexpr disk_source kFake{FakeList::List, sim_get_disk_op_progress, sim_get_idle_bandwidth};

TEST(Disks, TheTableCountStaysWithinTheTableAndAFailedReadLeavesNoDisk) {
    set_disk_source(&kFake);
    // A count above kDiskMax is cut to it and a negative one becomes 0, while a failed read gives
    // -1, which keeps it apart from an empty table.
    struct Case {
        int32_t count;
        int result;
        int32_t kept;
        uint32_t capacity;
    } const cases[] = {
        {3, 0, 3, 500}, {kDiskMax + 1, 0, kDiskMax, 500}, {-7, 0, 0, 500}, {3, -1, -1, 0}};
    for (const Case& c : cases) {
        FakeList::count = c.count;
        FakeList::result = c.result;
        disk_table_record table{};
        read_disk_table(&table);
        EXPECT_EQ(table.count, c.kept) << c.count << ", " << c.result;
        EXPECT_EQ(table.disks[0].capacity_mb, c.capacity);
    }
    set_disk_source(nullptr);
    disk_table_record table{};
    // A leftover count that the failed read has to replace with -1.
    table.count = 5;
    read_disk_table(&table);
    EXPECT_EQ(table.count, -1) << "the simulated recorder reads no disk";
}

class DiskBracketTest : public BoxScriptTest {};

TEST_F(DiskBracketTest, HoldsTheFlagsAndTheBusyCursorAndGivesThemBack) {
    for (const int display : {MainDisplayIndex, AuxDisplayIndex}) {
        SCOPED_TRACE(display);
        {
            // The bracket works by lifetime: its constructor sets the flags and the cursor, and
            // the closing brace runs the destructor that puts them back before the checks below.
            disk_busy_bracket busy(display);
            EXPECT_EQ(GetPowerKeyDownFlag(), 1);
            EXPECT_EQ(OutputSwitchAllowed.load(), 0);
            // The idle-close flag is kept per display; the power key and output switch values are
            // read without one, hence the run for both displays.
            EXPECT_EQ(get_idle_close_flag(display), 0);
            EXPECT_EQ(GetCurrentCursor(), GetSystemCursor(IDC_WAIT));
        }
        EXPECT_EQ(GetPowerKeyDownFlag(), 0);
        EXPECT_EQ(OutputSwitchAllowed.load(), 1);
        EXPECT_EQ(get_idle_close_flag(display), 1);
        EXPECT_EQ(GetCurrentCursor(), GetSystemCursor(IDC_ARROW));
    }
}

TEST_F(DiskBracketTest, TheBandwidthRefusalShowsTheIdleRates) {
    struct Rates {
        static int Read(idle_bandwidth_record* out) {
            *out = idle_bandwidth_record{};
            out->receive_mbps = 10;
            out->send_mbps = 0;
            return 0;
        }
    };
    const disk_source rates{FakeList::List, sim_get_disk_op_progress, Rates::Read};
    set_disk_source(&rates);
    // Registered before the call that opens the box; the text is read from it after that call has
    // returned.
    Seen* s = Expect(0);
    show_bandwidth_refusal(host_, MainDisplayIndex, "disk_advance");
    EXPECT_EQ(s->text, std::string(Caption("disk_advance", "err_bandwidth")) +
                           "\nIdle receive bandwidth: 10Mbps\nIdle send bandwidth: 0bps");
    set_disk_source(nullptr);

    // A translation that asks for another argument is shown as it stands.
    CaptionSwap odd("disk_advance", "idle_send", "Send %d");
    s = Expect(0);
    show_bandwidth_refusal(host_, MainDisplayIndex, "disk_advance");
    // Searches for this one line, since the receive line now carries the simulator's rates and not
    // the 10 Mbps from above.
    EXPECT_NE(s->text.find("\nSend %d"), std::string::npos) << s->text;
}

} // namespace
} // namespace dialogs_test
