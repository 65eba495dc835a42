// The capability record of the simulated model: layout, values, set-up.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <regex>
#include <string>

#include "sim/device.h"
#include "sim/dev_ability_model.h"
#include "sim/stub_counters.h"

namespace {

// Checks the model's capability record by byte position: null before the first fill, filled once,
// the expected value at each offset, and the values that vary with the device type. Read copies a
// little-endian value of 1, 2 or 4 bytes from a raw offset; memcpy keeps that valid at unaligned
// positions such as 794. The layout test marks the bytes it has compared and demands zero from the
// rest, so a moved field or a stray value shows up. The last test parses the public header's text
// and does not touch the record.
uint32_t Read(const dev_ability* r, size_t offset, int width) {
    uint32_t v = 0;
    memcpy(&v, reinterpret_cast<const uint8_t*>(r) + offset, width); // little-endian host
    return v;
}

TEST(DevAbilityDeathTest, NullUntilFilled) {
    // A fresh process, so nothing has filled the record yet.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The predicate runs in the child process, which exits with 0 only if the pointer is still
    // null. The result therefore does not depend on tests that filled the record in the parent.
    EXPECT_EXIT(std::exit(g_dev_ability == nullptr ? 0 : 1), testing::ExitedWithCode(0), "");
}

TEST(DevAbility, FilledOnceAndValid) {
    const stub_counter* c = sim_find_stub_counter("zaduv_get_dev_ability");
    ASSERT_NE(c, nullptr);
    // Other tests call the same stub, so calls and returns are compared with the counts found
    // here.
    const int calls = c->calls;
    const int returns = c->returns;
    EXPECT_EQ(zaduv_get_dev_ability(), 0);
    ASSERT_NE(g_dev_ability, nullptr);
    const dev_ability* first = g_dev_ability;
    EXPECT_EQ(zaduv_get_dev_ability(), 0);
    // The second call must not move the record, since code may still hold the first pointer.
    EXPECT_EQ(g_dev_ability, first);
    EXPECT_EQ(g_dev_ability->valid, 1);
    EXPECT_EQ(c->calls, calls + 2);
    EXPECT_EQ(c->returns, returns + 2);
    // An absolute zero and not a difference, so no earlier call in this process may have failed
    // either.
    EXPECT_EQ(c->errors, 0);
}

// Every value of the model by byte position; each byte not listed is zero.
struct Field {
    size_t offset;
    int width;
    uint32_t value;
};

// Values are little-endian: {1, 2, 2825} is 0x0b09, so byte 1 holds 0x09 and byte 2 holds 0x0b.
constexpr Field kModel[] = {
    {0, 1, 1},
    {1, 2, 2825},
    {3, 1, 1},
    {14, 1, 1},
    {28, 4, 4},
    {32, 4, 5},
    {36, 4, 0x10b4},
    {40, 4, 0xc35},
    {52, 4, 2},
    {56, 1, 8},
    {57, 1, 1},
    {58, 2, 2065},
    {60, 4, 2056},
    {64, 4, 1048576},
    {68, 4, 4000},
    {72, 4, 2000},
    {76, 4, 0x27f},
    {80, 4, 0x27f},
    {84, 4, 0x86},
    {168, 4, 0x3b7},
    {176, 1, 4},
    {177, 1, 3},
    {179, 1, 1},
    {184, 4, 4113},
    {188, 4, 7},
    {200, 1, 2},
    {202, 1, 2},
    {204, 4, 0xf00032},
    {208, 2, 240},
    {236, 4, 3},
    {240, 4, 3},
    {244, 2, 514},
    {248, 4, 0x3af},
    {252, 4, 500},
    {256, 4, 9676},
    {260, 1, 7},
    {264, 4, 0xffffffff},
    {268, 2, 2049},
    {272, 4, 27},
    {532, 4, 3},
    {792, 1, 5},
    {794, 4, 0x800013},
    {800, 4, 4},
    {808, 4, 0x6d},
    {812, 4, 0x127},
    {824, 1, 1},
    {828, 4, 1},
    {832, 2, 16},
    {834, 2, 16},
    {844, 4, 1},
    {848, 4, 5},
    {852, 4, 1},
    {860, 4, 3},
    {1104, 4, 0x200001},
    {1108, 2, 1},
    {1110, 2, 1},
    {1112, 4, 0x5ff0},
    {1116, 4, 0x5f80},
    {1120, 4, 3},
    {1132, 4, 1},
    {1136, 4, 0x79c5e7f},
    {1144, 2, 8},
    {1146, 2, 1},
    {1152, 4, 0x200080},
    {1156, 2, 128},
    {1164, 4, 16},
    {1168, 4, 26},
    {1172, 4, 3505},
    {1184, 1, 1},
};

TEST(DevAbility, ModelValuesByBytePosition) {
    ASSERT_EQ(zaduv_get_dev_ability(), 0);
    const dev_ability* r = g_dev_ability;
    // One mark per byte of the record. A byte left at 0 here belongs to no expected value and must
    // be zero in the record.
    uint8_t named[sizeof(dev_ability)] = {};
    for (const Field& f : kModel) {
        SCOPED_TRACE(f.offset);
        EXPECT_EQ(Read(r, f.offset, f.width), f.value);
        memset(named + f.offset, 1, f.width);
    }
    // The four per-channel tables and the three pane tables.
    struct Table {
        size_t offset;
        int words;
        uint32_t value;
    };
    // A table is 32 words of 4 bytes, 128 in all. The first runs from 276 to 403 and the second
    // starts at 404; the one at 664 ends at 791, just before the value at 792.
    for (const Table& t : {Table{276, 32, 26}, Table{404, 32, 0x01fffe01}, Table{536, 32, 26},
                           Table{664, 32, 0x01fffe01}}) {
        for (int i = 0; i < t.words; ++i)
            EXPECT_EQ(Read(r, t.offset + 4 * i, 4), t.value) << t.offset << " word " << i;
        memset(named + t.offset, 1, 4 * t.words);
    }
    const uint32_t panes[15][4] = {{1, 1, 8, 9}, {1, 0, 8, 9},  {},           {},           {},
                                   {1, 1, 1, 7}, {1, 1, 2, 13}, {1, 0, 9, 6}, {},           {},
                                   {1, 1, 5, 5}, {1, 0, 5, 5},  {1, 1, 1, 4}, {1, 0, 1, 4}, {}};
    // The 15 rows of four words take 240 bytes, from 864 to 1103, and the next listed value starts
    // at 1104. Empty rows are compared as zeros.
    EXPECT_EQ(memcmp(reinterpret_cast<const uint8_t*>(r) + 864, panes, sizeof panes), 0);
    memset(named + 864, 1, sizeof panes);

    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(r);
    for (size_t i = 0; i < sizeof(dev_ability); ++i) {
        if (!named[i]) {
            EXPECT_EQ(bytes[i], 0) << "byte " << i;
        }
    }
}

TEST(DevAbility, DeviceTypeGroups) {
    struct Case {
        // Groups are not plain ranges and may overlap: 0x46c4 and 0x46c5 fall in different groups,
        // 0x4787 is in two, and 0x4450 is in none although 0x4425 and 0x447f around it share one.
        uint16_t type;
        int g4600, g4680, g46a0, g4787, g44xx;
    };
    const Case cases[] = {
        {0x4607, 1, 0, 0, 0, 0}, {0x4600, 1, 0, 0, 0, 0}, {0x461f, 1, 0, 0, 0, 0},
        {0x4620, 0, 0, 0, 0, 0}, {0x46c1, 1, 0, 0, 0, 0}, {0x46c4, 1, 0, 0, 0, 0},
        {0x4690, 0, 1, 0, 0, 0}, {0x46c5, 0, 1, 0, 0, 0}, {0x46bf, 0, 0, 1, 0, 0},
        {0x46d2, 0, 0, 1, 0, 0}, {0x4787, 0, 0, 0, 1, 1}, {0x478f, 0, 0, 0, 1, 1},
        {0x4425, 0, 0, 0, 0, 1}, {0x447f, 0, 0, 0, 0, 1}, {0x4450, 0, 0, 0, 0, 0},
        {0x454f, 0, 0, 0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        EXPECT_EQ(devtype_in_4600_group(c.type), c.g4600);
        EXPECT_EQ(devtype_in_4680_group(c.type), c.g4680);
        EXPECT_EQ(devtype_in_46a0_group(c.type), c.g46a0);
        EXPECT_EQ(devtype_in_4787_group(c.type), c.g4787);
        EXPECT_EQ(devtype_in_44xx_group(c.type), c.g44xx);
    }
}

TEST(DevAbility, GroupDependentValues) {
    struct Case {
        uint16_t type;
        uint32_t hdmi_modes, features1, setup188, wd1;
        uint8_t slots, esata;
    };
    const Case cases[] = {
        {0x4607, 0xc35, 0x3b7, 7, 27, 8, 1},  // the model
        {0x46a5, 0xc35, 0x3b7, 7, 27, 16, 2}, // 0x46a0 group
        {0x4690, 0xc35, 0x3b7, 7, 27, 8, 1},  // 0x4680 group: bit 0x200 always added
        {0x4787, 0x835, 0x3f7, 5, 283, 8, 1}, // 0x4787, inside 0x44xx
        {0x4425, 0x835, 0x3b7, 7, 283, 8, 1}, // 0x44xx
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        dev_ability r;
        // Fills a local record, so g_dev_ability stays as it is. Against the model, type 0x4787
        // gains 0x40 in features1 (0x3b7 to 0x3f7) and 256 in wd1_flags (27 to 283), and loses bit
        // 0x400 of hdmi_modes.
        sim::FillModelDevAbility(&r, c.type);
        EXPECT_EQ(r.hdmi_modes, c.hdmi_modes);
        EXPECT_EQ(r.features1, c.features1);
        EXPECT_EQ(r.setup188, c.setup188);
        EXPECT_EQ(r.wd1_flags, c.wd1);
        EXPECT_EQ(r.disk_slots, c.slots);
        EXPECT_EQ(r.esata_ports, c.esata);
        // Filling alone leaves the record marked not valid; the one reached through
        // zaduv_get_dev_ability has 1 here.
        EXPECT_EQ(r.valid, 0);
    }
}

} // namespace

// Each bit of a capability word has one name in the public header, so that
// every page that reads the bit means the same thing by it.
TEST(DevAbility, EachBitOfAWordHasOneName) {
    std::ifstream header(std::string(OV_TEST_DATA_DIR) + "/../../sim/include/sim/device.h");
    ASSERT_TRUE(header.good());
    const std::regex bit(R"(^\s*#\s*define\s+(SIM_[A-Z0-9_]+)\s+(0[xX][0-9A-Fa-f]+)[uU]?\b)");
    // The name prefixes of the words' bits.
    const char* const words[] = {"SIM_FEATURE_",  "SIM_NET_FEATURE_", "SIM_IPC_FEATURE_",
                                 "SIM_FEATURE3_", "SIM_DISPLAY_",     "SIM_POWER_"};
    std::map<std::string, std::map<unsigned long, std::string>> named;
    std::string line;
    int bits = 0;
    while (std::getline(header, line)) {
        std::smatch m;
        if (!std::regex_search(line, m, bit)) continue;
        const std::string name = m[1];
        for (const char* word : words) {
            // A match at position 0 is a prefix test. The closing underscore keeps the words
            // apart: SIM_FEATURE_ does not match a name that starts with SIM_FEATURE3_.
            if (name.rfind(word, 0) != 0) continue;
            ++bits;
            const unsigned long value = std::stoul(m[2], nullptr, 16);
            // emplace keeps an entry that is already there, so on a clash at points to the earlier
            // name and the message can show both. The same value under another prefix is no clash,
            // as each prefix has its own map.
            const auto [at, added] = named[word].emplace(value, name);
            EXPECT_TRUE(added) << name << " and " << at->second << " name one bit";
        }
    }
    EXPECT_GT(bits, 10); // the header was read
}
