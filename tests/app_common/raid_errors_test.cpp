// RAID result codes: which text each shows, in which kind of box, and the
// two texts that carry a number or the capacity.
#include <cstring>

#include "app/common/raid_errors.h"
#include "support/box_script.h"

namespace dialogs_test {
namespace {

// Drives show_raid_error_box through boxes that are recorded instead of read from the screen. A
// test takes a record from Expect(0) before the call and looks at its text and shown flag after
// it. The plain codes are compared with captions of section raid_errhandle, while codes 109 and
// 124 fill in a number taken from the device ability.
class RaidErrorsTest : public BoxScriptTest {};

TEST_F(RaidErrorsTest, CodesShowTheirTexts) {
    struct Case {
        int code;
        // Codes 0, -7 and 130 expect the text of 105, while code 1 has a key of its own that
        // differs from it only in letter case.
        const char* key;
    } const cases[] = {
        {1, "raid_err_fail"},
        {101, "raid_ERR_NAME_NOT_ONLY"},
        {108, "raid_ERR_PD_COUNT"},
        {123, "raid_ERR_STOPPING_SCANNING_ARRAY"},
        {129, "raid_ERR_QUICK_SETUP_PD_COUNT"},
        {105, "raid_ERR_fail"},
        {0, "raid_ERR_fail"},
        {-7, "raid_ERR_fail"},
        {130, "raid_ERR_fail"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        Seen* s = Expect(0);
        EXPECT_EQ(show_raid_error_box(host_, c.code), MSGBOX_RESULT_OK);
        EXPECT_TRUE(s->shown);
        EXPECT_EQ(s->text, Caption("raid_errhandle", c.key));
        // Without this, a caption missing on both sides would compare equal.
        EXPECT_FALSE(s->text.empty());
    }
}

TEST_F(RaidErrorsTest, FormattedTextsCarryTheDiskSizeAndTheCapacity) {
    custom_.max_capacity_gb = 16384;
    const uint32_t smallestMb = 10 * 1024;
    // 10 * 1024 MB must come out as 10 GB, and the 16384 GB above as 16.0TB, so both are divided
    // by 1024.
    memcpy(custom_.raid + kRaidSmallestDiskOffset, &smallestMb, sizeof smallestMb);
    g_dev_ability = &custom_;

    Seen* s = Expect(0);
    show_raid_error_box(host_, 109);
    EXPECT_EQ(s->text, "The virtual disk must be at least 10 GB.");
    s = Expect(0);
    show_raid_error_box(host_, 124);
    EXPECT_EQ(s->text, "Arrays larger than 16.0TB are not supported.");

    // A translation with other conversions is shown unformatted; a missing one empty.
    {
        CaptionSwap odd("raid_errhandle", "raid_ERR_VD_SMALL", "%s and %d");
        s = Expect(0);
        show_raid_error_box(host_, 109);
        EXPECT_EQ(s->text, "%s and %d");
    }
    CaptionSwap missing("raid_errhandle", "raid_ERR_NOT_SUPPORT_16T", nullptr);
    s = Expect(0);
    show_raid_error_box(host_, 124);
    EXPECT_TRUE(s->shown);
    EXPECT_EQ(s->text, "");
}

TEST_F(RaidErrorsTest, MissingTextsShowNoBox) {
    CaptionSwap missing("raid_errhandle", "raid_ERR_fail", nullptr);
    Seen* s = Expect(0);
    EXPECT_EQ(show_raid_error_box(host_, 105), 0);
    Drain();
    EXPECT_FALSE(s->shown);
}

} // namespace
} // namespace dialogs_test
