// The control-row table: controls made from a layout section (labels, option
// tables, foot rows, groups, a missing key), and bound rows shown from and
// collected into a record.
#include "app/common/control_rows.h"

#include <cstring>
#include <string>

#include "app/common/foot_buttons.h"
#include "app/common/labelled_controls.h"
#include "ov/ctrl/button.h"
#include "ov/ctrl/combobox.h"
#include "ov/ctrl/edit.h"
#include "ov/ctrl/static.h"
#include "ov/ctrl/trackbar.h"
#include "tests/app_common/blocks_fixture.h"

namespace dialogs_test {
namespace {

struct Record {
    uint8_t enabled;
    int32_t mode;
    char name[8];
    uint16_t level;
    int8_t offset;
    uint32_t guard; // no row writes it
};

constexpr DWORD kShown = WSTYLE_CHILD | WSTYLE_VISIBLE;
constexpr intptr_t kEnableId = 40, kModeId = 41, kNameId = 42, kLevelId = 43, kCountId = 44,
                   kPictureId = 45, kAbsentId = 46;
constexpr uint32_t kMainGroup = 1, kPictureGroup = 2;
constexpr option_entry kModes[] = {{"mode_a", 3}, {"mode_b", 7}};

control_row PictureRow() {
    control_row row{"picture", BUTTON_CLASS_NAME, kPictureId, kShown | BUTTON_TYPE_IMAGE};
    row.text = "";
    row.groups = kPictureGroup;
    return row;
}

const control_row kRows[] = {
    {"enable",
     BUTTON_CLASS_NAME,
     kEnableId,
     kShown | BUTTON_TYPE_AUTO_CHECKBOX,
     0,
     false,
     {},
     ROW_FIELD(Record, enabled, row_value::check)},
    {"mode",
     COMBOBOX_CLASS_NAME,
     kModeId,
     kShown | COMBO_MODE_DROPDOWN,
     0,
     true,
     {kModes, 2, nullptr},
     ROW_FIELD(Record, mode, row_value::choice)},
    {"name",
     EDIT_CLASS_NAME,
     kNameId,
     kShown,
     0,
     true,
     {},
     ROW_FIELD(Record, name, row_value::text)},
    {"level",
     TRACKBAR_CLASS_NAME,
     kLevelId,
     kShown,
     0,
     false,
     {},
     ROW_FIELD(Record, level, row_value::position)},
    {"count",
     EDIT_CLASS_NAME,
     kCountId,
     kShown,
     0,
     false,
     {},
     ROW_FIELD(Record, offset, row_value::number)},
    {"absent", BUTTON_CLASS_NAME, kAbsentId, kShown},
    PictureRow(),
    foot_button("ok", DIALOG_ID_OK),
    foot_button("cancel", DIALOG_ID_CANCEL),
};
const row_table kTable = row_table_of(kBlocksSection, kRows);

std::string TextOf(HWND w) {
    char text[64] = {};
    GetWindowText(w, text, sizeof text);
    return text;
}

class ControlRowsTest : public BlocksTest {
  protected:
    HWND Item(intptr_t id) { return GetDlgItem(page_, id); }
    int ClientBottom() {
        RECT client{};
        GetClientRect(page_, &client);
        return client.bottom;
    }
};

TEST_F(ControlRowsTest, MakesEachRowWhoseKeyTheLayoutHas) {
    // Every row but the one whose key is missing.
    EXPECT_EQ(create_rows(page_, kTable), 8);
    EXPECT_FALSE(IsWindow(Item(kAbsentId)));
    // At the key's rectangle with the key's caption.
    const HWND enable = Item(kEnableId);
    ASSERT_TRUE(IsWindow(enable));
    EXPECT_EQ(TextOf(enable), "Enable");
    const RECT rc = RectOf(enable);
    EXPECT_EQ(rc.left, 20);
    EXPECT_EQ(rc.top, 20);
    EXPECT_EQ(rc.right - rc.left, 200);
    // A labelled row: the caption goes to the label, the row is split by the share.
    const HWND label = Item(kModeId + kLabelIdOffset);
    ASSERT_TRUE(IsWindow(label));
    EXPECT_EQ(TextOf(label), "Mode");
    EXPECT_EQ(RectOf(Item(kModeId)).left, 20 + 400 * load_ctrl_scale() / 10);
    // The option table's captions, with their values.
    EXPECT_EQ(SendDlgItemMessage(page_, kModeId, COMBO_GET_COUNT, 0, 0), 2);
    SendDlgItemMessage(page_, kModeId, COMBO_SET_CUR_INDEX, 7, 0);
    EXPECT_EQ(SendDlgItemMessage(page_, kModeId, COMBO_GET_CUR_INDEX, 0, 0), 7);
    // A picture row has no text.
    EXPECT_EQ(TextOf(Item(kPictureId)), "");
    // Foot rows: the key's x and size, in the band of a main output.
    const RECT ok = RectOf(Item(DIALOG_ID_OK));
    EXPECT_EQ(ok.left, 380);
    EXPECT_EQ(ok.top, ClientBottom() - 45);
    EXPECT_EQ(RectOf(Item(DIALOG_ID_CANCEL)).top, ClientBottom() - 45);
}

TEST_F(ControlRowsTest, ACreationMakesItsGroupsAndGivesTheirDataAndStyles) {
    // A row in no group named belongs to every group: the main group's
    // creation leaves out only the picture.
    row_creation how;
    how.groups = kMainGroup;
    EXPECT_EQ(create_rows(page_, kTable, how), 7);
    EXPECT_FALSE(IsWindow(Item(kPictureId)));
    DestroyAllControls(page_);
    // The picture's creation gives it its picture.
    static Bitmap picture{};
    how.groups = kPictureGroup;
    how.add_data = [](HWND, const control_row& row) -> uintptr_t {
        return row.id == kPictureId ? reinterpret_cast<uintptr_t>(&picture) : 0;
    };
    EXPECT_EQ(create_rows(page_, kTable, how), 8);
    EXPECT_EQ(GetWindowAdditionalData(Item(kPictureId)), reinterpret_cast<uintptr_t>(&picture));
    EXPECT_EQ(GetWindowAdditionalData(Item(kEnableId)), 0u);
    DestroyAllControls(page_);
    // A creation may add style bits of its own to a row.
    how.add_data = nullptr;
    how.extra_style = [](HWND, const control_row& row) -> DWORD {
        return row.id == kLevelId ? WSTYLE_DISABLED : 0;
    };
    create_rows(page_, kTable, how);
    EXPECT_FALSE(IsWindowEnabled(Item(kLevelId)));
    EXPECT_TRUE(IsWindowEnabled(Item(kEnableId)));
    DestroyAllControls(page_);
    // One row is made whatever its groups; a missing key makes none.
    EXPECT_NE(create_row(page_, kTable, PictureRow()), HWND_INVALID);
    EXPECT_EQ(create_row(page_, kTable, kRows[5]), HWND_INVALID);
    EXPECT_EQ(find_row(kTable, kNameId), &kRows[2]);
    EXPECT_EQ(find_row(kTable, 999), nullptr);
}

TEST_F(ControlRowsTest, AShiftMovesTheLayoutRowsButNotTheFootRows) {
    create_rows(page_, kTable);
    const RECT name = RectOf(Item(kNameId));
    const RECT ok = RectOf(Item(DIALOG_ID_OK));
    DestroyAllControls(page_);
    row_creation how;
    how.shift = -20;
    create_rows(page_, kTable, how);
    EXPECT_EQ(RectOf(Item(kNameId)).top, name.top - 20);
    EXPECT_EQ(RectOf(Item(kNameId + kLabelIdOffset)).top, name.top - 20);
    EXPECT_EQ(RectOf(Item(DIALOG_ID_OK)).top, ok.top);
}

TEST_F(ControlRowsTest, FootButtonsSitHigherOnAMainOutput) {
    struct Case {
        int display;
        int inset;
    } const cases[] = {{2, 45}, {3, 45}, {1, 40}, {0, 40}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.display);
        EXPECT_EQ(foot_inset(c.display), c.inset);
        EXPECT_EQ(foot_button_y(page_, c.display), ClientBottom() - c.inset);
        const control_row row = foot_button("ok", DIALOG_ID_OK);
        const HWND ok = create_row(page_, kTable, row, 0, c.display);
        ASSERT_NE(ok, HWND_INVALID);
        EXPECT_EQ(RectOf(ok).top, ClientBottom() - c.inset);
        EXPECT_EQ(TextOf(ok), "OK");
        DestroyWindow(ok);
    }
    // Without a display named, the current one's band.
    CurrentDisplayIndex = 1;
    const HWND ok = create_row(page_, kTable, foot_button("ok", DIALOG_ID_OK));
    EXPECT_EQ(RectOf(ok).top, ClientBottom() - 40);
}

TEST_F(ControlRowsTest, BoundRowsShowAndCollectTheRecord) {
    ASSERT_EQ(create_rows(page_, kTable), 8);
    SendDlgItemMessage(page_, kLevelId, TRACKBAR_SET_RANGE, 0, 100);
    Record shown{1, 7, "abc", 60, -5, 0xA5A5A5A5u};
    show_rows(page_, kTable, &shown);
    EXPECT_EQ(SendDlgItemMessage(page_, kEnableId, BUTTON_GET_CHECK, 0, 0), 1);
    EXPECT_EQ(SendDlgItemMessage(page_, kModeId, COMBO_GET_CUR_INDEX, 0, 0), 7);
    EXPECT_EQ(TextOf(Item(kNameId)), "abc");
    EXPECT_EQ(SendDlgItemMessage(page_, kLevelId, TRACKBAR_GET_POS, 0, 0), 60);
    EXPECT_EQ(TextOf(Item(kCountId)), "-5");

    // The user's edits, collected: a text longer than its field is cut to
    // the field's full width (no terminator); the field no row names keeps
    // its value.
    SendDlgItemMessage(page_, kEnableId, BUTTON_SET_CHECK, 0, 0);
    SendDlgItemMessage(page_, kModeId, COMBO_SET_CUR_INDEX, 3, 0);
    SetWindowText(Item(kNameId), "abcdefghijk");
    SendDlgItemMessage(page_, kLevelId, TRACKBAR_SET_POS, 25, 0);
    SetWindowText(Item(kCountId), "-128");
    Record collected = shown;
    collect_rows(page_, kTable, &collected);
    EXPECT_EQ(collected.enabled, 0);
    EXPECT_EQ(collected.mode, 3);
    EXPECT_EQ(std::string(collected.name, sizeof collected.name), "abcdefgh");
    // A field as wide as itself is shown whole, and taken back as it was.
    show_rows(page_, kTable, &collected);
    EXPECT_EQ(TextOf(Item(kNameId)), "abcdefgh");
    SetWindowText(Item(kNameId), "ab");
    collect_rows(page_, kTable, &collected);
    EXPECT_EQ(std::string(collected.name, sizeof collected.name), std::string("ab\0\0\0\0\0\0", 8));
    EXPECT_EQ(collected.level, 25);
    EXPECT_EQ(collected.offset, -128);
    EXPECT_EQ(collected.guard, 0xA5A5A5A5u);
}

TEST_F(ControlRowsTest, RowsWithoutAControlAreLeftAlone) {
    // Only the check box exists: the other bound fields keep their values.
    ASSERT_NE(create_row(page_, kTable, kRows[0]), HWND_INVALID);
    Record record{1, 7, "abc", 60, -5, 1};
    show_rows(page_, kTable, &record);
    SendDlgItemMessage(page_, kEnableId, BUTTON_SET_CHECK, 0, 0);
    collect_rows(page_, kTable, &record);
    EXPECT_EQ(record.enabled, 0);
    EXPECT_EQ(record.mode, 7);
    EXPECT_STREQ(record.name, "abc");
    EXPECT_EQ(record.offset, -5);
}

// Fields of every width and sign, and a value that accessors keep as a bit.
struct Wide {
    int8_t s8;
    uint8_t u8;
    int16_t s16;
    uint16_t u16;
    int32_t s32;
    uint32_t u32;
    int64_t s64;
    uint32_t flags;
};

TEST(ControlRowFields, NumbersOfEveryWidthAndSign) {
    struct Case {
        row_binding bind;
        int64_t written;
        int64_t read;
    } const cases[] = {
        {ROW_FIELD(Wide, s8, row_value::spin), -3, -3},
        {ROW_FIELD(Wide, s8, row_value::spin), 200, -56},
        {ROW_FIELD(Wide, u8, row_value::spin), 200, 200},
        {ROW_FIELD(Wide, s16, row_value::spin), -30000, -30000},
        {ROW_FIELD(Wide, u16, row_value::spin), 65535, 65535},
        {ROW_FIELD(Wide, s32, row_value::spin), -2000000000, -2000000000},
        {ROW_FIELD(Wide, u32, row_value::spin), 4000000000LL, 4000000000LL},
        {ROW_FIELD(Wide, s64, row_value::spin), -(1LL << 40), -(1LL << 40)},
        // Text and unbound rows carry no number.
        {ROW_FIELD(Wide, u32, row_value::none), 5, 0},
        {row_accessors(
             row_value::check,
             [](const void* r) -> int64_t { return (static_cast<const Wide*>(r)->flags >> 4) & 1; },
             [](void* r, int64_t v) {
                 auto* w = static_cast<Wide*>(r);
                 w->flags = (w->flags & ~0x10u) | (v ? 0x10u : 0u);
             }),
         1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bind.offset);
        Wide w{};
        std::memset(&w, 0x5A, sizeof w);
        const Wide before = w;
        write_row_field(c.bind, &w, c.written);
        EXPECT_EQ(read_row_field(c.bind, &w), c.read);
        // Nothing beyond the field changed.
        const auto* a = reinterpret_cast<const unsigned char*>(&w);
        const auto* b = reinterpret_cast<const unsigned char*>(&before);
        for (size_t i = 0; i < sizeof w; ++i) {
            const bool inField = c.bind.get
                                     ? i >= offsetof(Wide, flags) && i < sizeof w
                                     : i >= c.bind.offset && i < c.bind.offset + c.bind.width;
            if (!inField || c.bind.value == row_value::none) EXPECT_EQ(a[i], b[i]) << i;
        }
    }
}

} // namespace
} // namespace dialogs_test
