// Mouse acceleration pairs: validation, the start-up read and later changes.
#include <sys/stat.h>

#include <string>
#include <vector>

#include "base/config.h"
#include "gui/kernel/mouse_settings.h"
#include "support/etc_fixture.h"

namespace {

using etc_test::WriteFile;

// Checks which scale and threshold pairs are accepted, and how the live pair and its changed mark
// react to the start-up read and to later changes. The fixture writes a configuration file and
// resolves the paths to it; a test then loads the settings and reads back the shared state.
struct Pair {
    int scale;
    int threshold;
};

std::pair<int, int> Live() {
    // No expected pair holds -1, so a value left unwritten by GetMouseSpeed fails the comparison.
    int s = -1, t = -1;
    GetMouseSpeed(&s, &t);
    return {s, t};
}

TEST(MouseSpeed, OnlyTheFourPairsAreValid) {
    const std::vector<Pair> valid = {{1, 0}, {3, 5}, {4, 7}, {6, 10}};
    // {3, 7} and {6, 5} mix halves of valid pairs and {10, 6} is one swapped, so checking each
    // number alone is not enough. {2, 3} is refused although the start-up read falls back to it.
    const std::vector<Pair> invalid = {{2, 3}, {0, 0}, {1, 1}, {3, 7}, {6, 5}, {-1, 0}, {10, 6}};
    for (const Pair& p : valid)
        EXPECT_EQ(IsValidMouseSpeed(p.scale, p.threshold), 1) << p.scale << "," << p.threshold;
    for (const Pair& p : invalid)
        EXPECT_EQ(IsValidMouseSpeed(p.scale, p.threshold), 0) << p.scale << "," << p.threshold;
}

class MouseSettingsTest : public etc_test::PoolsTest {
  protected:
    void SetUp() override {
        etc_test::PoolsTest::SetUp();
        ASSERT_EQ(mkdir(dir_.File("conf").c_str(), 0755), 0);
        SetResourceRoot(dir_.Path().c_str());
    }
    void TearDown() override {
        UnloadConfigs();
        // These settings outlive the fixture object, so they are cleared here before another test
        // runs.
        SetResourceRoot(nullptr);
        ETCFILEPATH[0] = '\0';
        AUXSETCFILEPATH[0] = '\0';
        etc_test::PoolsTest::TearDown();
    }
    void UseConfig(const std::string& mouse) {
        WriteFile(dir_.File("conf/1024x768.cfg"), "[system]\ngal_engine=windib\n" + mouse);
        // A failed ASSERT_EQ leaves only this helper; the calling test still runs on.
        ASSERT_EQ(ResolveConfigPaths(), 1);
    }
};

struct LoadCase {
    const char* name;
    std::string mouse;
    std::pair<int, int> expected;
};

TEST_F(MouseSettingsTest, StartUpReadKeepsValidPairsOnly) {
    const std::vector<LoadCase> cases = {
        {"slowest", "[mouse]\nmou_scale=1\nmou_thresh=0\n", {1, 0}},
        {"fastest", "[mouse]\nmou_scale=6\nmou_thresh=10\n", {6, 10}},
        {"hexadecimal", "[mouse]\nmou_scale=0x4\nmou_thresh=7\n", {4, 7}},
        {"invalid_pair", "[mouse]\nmou_scale=3\nmou_thresh=7\n", {2, 3}},
        {"missing_threshold", "[mouse]\nmou_scale=3\n", {2, 3}},
        {"missing_section", "", {2, 3}},
        {"out_of_range", "[mouse]\nmou_scale=99999999999\nmou_thresh=5\n", {2, 3}},
    };
    for (const LoadCase& c : cases) {
        SCOPED_TRACE(c.name);
        UseConfig(c.mouse);
        SetMouseSpeed(3, 5); // a changed mark that the start-up read clears
        LoadMouseSettings();
        EXPECT_EQ(Live(), c.expected);
        EXPECT_FALSE(IsMouseSpeedChanged());
    }
}

TEST_F(MouseSettingsTest, StartUpReadUsesTheLoadedConfiguration) {
    UseConfig("[mouse]\nmou_scale=4\nmou_thresh=7\n");
    ASSERT_TRUE(LoadMainConfig());
    // The file now says {1, 0} while the loaded configuration holds {4, 7}, so the result shows
    // which of them was read.
    WriteFile(dir_.File("conf/1024x768.cfg"), "[mouse]\nmou_scale=1\nmou_thresh=0\n");
    LoadMouseSettings();
    EXPECT_EQ(Live(), std::make_pair(4, 7));
}

TEST_F(MouseSettingsTest, ChangesMarkTheSettingsChanged) {
    UseConfig("[mouse]\nmou_scale=1\nmou_thresh=0\n");
    LoadMouseSettings();
    EXPECT_EQ(SetMouseSpeed(2, 3), 0);
    EXPECT_EQ(Live(), std::make_pair(1, 0));
    EXPECT_FALSE(IsMouseSpeedChanged());

    EXPECT_EQ(SetMouseSpeed(6, 10), 1);
    EXPECT_EQ(Live(), std::make_pair(6, 10));
    EXPECT_TRUE(IsMouseSpeedChanged());
    ClearMouseSpeedChanged();
    EXPECT_FALSE(IsMouseSpeedChanged());
    EXPECT_EQ(SetMouseSpeed(6, 10), 1); // the same pair again still counts as a change
    EXPECT_TRUE(IsMouseSpeedChanged());
}

TEST_F(MouseSettingsTest, ShippedConfigurationGivesAValidPair) {
    SetResourceRoot(OV_RES_ROOT);
    ASSERT_EQ(ResolveConfigPaths(), 1);
    LoadMouseSettings();
    const auto [scale, threshold] = Live();
    // The fallback {2, 3} is itself invalid, so shipped settings that are missing or mismatched
    // fail here instead of passing on the default.
    EXPECT_EQ(IsValidMouseSpeed(scale, threshold), 1);
}

} // namespace
