// Default lists and records: display modes, serial rates, stream protocols,
// holidays and the display settings.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "sim/default_lists.h"
#include "sim/device.h"

namespace {

using Rows = std::vector<std::pair<int, std::string>>;

// Checks the calls that fill a caller's list of id and text rows, then the holiday and
// display-settings records. SetUp marks each row of list_ with id -7 and the text "caller".
// Written collects the rows a call filled, and RestIs tells whether the rows after them kept the
// marks or were cleared to id -1 and an empty text. A query destroys the marks, so tests call
// SetUp again before the next one. The holiday and settings tests stand outside the fixture and
// prepare their own buffers.
class DefaultLists : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(zaduv_get_dev_ability(), 0);
        for (mode_list_entry& e : list_) {
            e.id = -7;
            strcpy(e.text, "caller");
        }
    }
    // The rows up to the first one the call left as the caller set it.
    Rows Written() const {
        Rows rows;
        for (const mode_list_entry& e : list_) {
            // Two ids end the filled part: -7 is a row the call never touched, -1 a row it
            // cleared. No expected list uses either as a real id.
            if (e.id == -7 || e.id == -1) break;
            rows.emplace_back(e.id, e.text);
        }
        return rows;
    }
    // Both id and text must match in each row from the given index to the end of the list; 0
    // checks the whole list.
    bool RestIs(size_t from, int id, const char* text) const {
        for (size_t i = from; i < SIM_MODE_LIST_ENTRIES; ++i)
            if (list_[i].id != id || strcmp(list_[i].text, text) != 0) return false;
        return true;
    }
    mode_list_entry list_[SIM_MODE_LIST_ENTRIES];
};

TEST_F(DefaultLists, DisplayModesOfTheModel) {
    struct Case {
        const char* name;
        int (*get)(mode_list_entry*, int);
        int type;
        Rows rows;
    };
    const Case cases[] = {
        {"vga",
         sim_get_vga_display_modes,
         2,
         {{103, "1024*768/60HZ"},
          {107, "1280*720/60HZ"},
          {105, "1280*1024/60HZ"},
          {116, "1600*1200/60HZ"},
          {111, "1920*1080/60HZ(1080P)"}}},
        {"hdmi",
         sim_get_hdmi_display_modes,
         1,
         {{103, "1024*768/60HZ"},
          {107, "1280*720/60HZ"},
          {105, "1280*1024/60HZ"},
          {116, "1600*1200/60HZ"},
          {112, "1920*1080/50HZ(1080P)"},
          {111, "1920*1080/60HZ(1080P)"}}},
        {"vga2", sim_get_vga_display_modes, 5, {}},
        {"hdmi2", sim_get_hdmi_display_modes, 4, {}},
        {"vga of hdmi type", sim_get_vga_display_modes, 1, {}},
        {"hdmi of vga type", sim_get_hdmi_display_modes, 2, {}},
    };
    // A type that does not belong to the call, such as 1 for the VGA list, is no error: the answer
    // is 0 and no row changes. The null check still expects -1 for such a type.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // GoogleTest runs SetUp once per test and not per case, so the marks are renewed by hand
        // here.
        SetUp();
        EXPECT_EQ(c.get(list_, c.type), 0);
        EXPECT_EQ(Written(), c.rows);
        EXPECT_TRUE(RestIs(c.rows.size(), -7, "caller")); // the rest as the caller left it
        EXPECT_EQ(c.get(nullptr, c.type), -1);
    }
}

TEST_F(DefaultLists, BaudRates) {
    const Rows rs232 = {{4, "300"},  {5, "600"},    {6, "1200"},   {7, "2400"},   {8, "4800"},
                        {9, "9600"}, {10, "19200"}, {11, "38400"}, {12, "57600"}, {14, "115200"}};
    const Rows ptz = {{7, "2400"},   {8, "4800"},   {9, "9600"},   {10, "19200"},
                      {11, "38400"}, {12, "57600"}, {14, "115200"}};
    EXPECT_EQ(sim_get_baud_rates(list_, 1), 0);
    EXPECT_EQ(Written(), rs232);
    // Unlike the display-mode calls, this one clears the rows it does not fill. The first list has
    // 10 rows, so rows 10 and up must read -1 with an empty text; the second has 7.
    EXPECT_TRUE(RestIs(rs232.size(), -1, ""));
    SetUp();
    EXPECT_EQ(sim_get_baud_rates(list_, 2), 0);
    EXPECT_EQ(Written(), ptz);
    EXPECT_TRUE(RestIs(ptz.size(), -1, ""));
    SetUp();
    EXPECT_EQ(sim_get_baud_rates(list_, 3), -1);
    EXPECT_TRUE(RestIs(0, -1, "")); // freed before the refusal
    EXPECT_EQ(sim_get_baud_rates(nullptr, 1), -1);
}

TEST_F(DefaultLists, StreamProtocols) {
    for (int kind : {0, 1}) {
        SetUp();
        EXPECT_EQ(sim_get_stream_protocols(list_, kind), 0);
        EXPECT_EQ(Written(), (Rows{{1, "RTSP"}}));
        EXPECT_TRUE(RestIs(1, -1, ""));
    }
    SetUp();
    EXPECT_EQ(sim_get_stream_protocols(list_, 2), -1);
    EXPECT_TRUE(RestIs(0, -1, ""));
    EXPECT_EQ(sim_get_stream_protocols(nullptr, 0), -1);
}

TEST(DefaultHolidays, ThirtyTwoNamedRowsAndFailure) {
    // One row more than the call fills, kept as a guard against writing past the end.
    holiday_entry rows[SIM_HOLIDAY_COUNT + 1];
    memset(rows, 0xAB, sizeof rows);
    // The answer is -1 although the rows are filled, so a caller cannot take this code to mean an
    // untouched buffer.
    EXPECT_EQ(sim_get_default_holidays(0, rows), -1);
    for (int i = 0; i < SIM_HOLIDAY_COUNT; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rows[i].enabled, 0);
        EXPECT_EQ(rows[i].mode, 1);
        EXPECT_EQ(std::string(rows[i].name), "Holiday" + std::to_string(i + 1));
        for (uint8_t d : rows[i].dates)
            EXPECT_EQ(d, 0);
    }
    EXPECT_EQ(rows[SIM_HOLIDAY_COUNT].enabled, 0xAB); // nothing past the 32 rows
    EXPECT_EQ(sim_get_default_holidays(0, nullptr), -1);
}

TEST(OutputConfig, KeepsTheLanguageIdTheEventHintTheResolutionsAndTheDeviceName) {
    output_config saved;
    memset(&saved, 0x5A, sizeof saved);
    saved.language_id = 3;
    EXPECT_EQ(sim_set_output_config(0, &saved), 0);
    EXPECT_EQ(sim_get_language_id(), 3);

    output_config read;
    memset(&read, 0xAB, sizeof read);
    EXPECT_EQ(sim_get_output_config(0, &read), -1);
    EXPECT_EQ(read.login_state, 0);
    EXPECT_EQ(read.language_id, 3);
    const auto* bytes = reinterpret_cast<const uint8_t*>(&read);
    // The resolutions are positions in the outputs' display-mode lists, at
    // the bytes the recorder's record has them; the device name and number
    // are bytes 8 to 43.
    for (size_t i = offsetof(output_config, language_id) + 4; i < sizeof read; ++i) {
        // Bytes that the recorder keeps come back as the 0x5A written above. The rest read 0,
        // neither the written 0x5A nor the 0xAB of the read buffer.
        const bool kept =
            i == offsetof(output_config, event_hint) || i == 188 || i == 204 || (i >= 8 && i < 44);
        EXPECT_EQ(bytes[i], kept ? 0x5A : 0) << i;
    }
    // The kept values outlive this test inside the process, so they are written back as zero for
    // whatever reads the settings next.
    saved.event_hint = 0;
    saved.hdmi_resolution = 0;
    saved.vga_resolution = 0;
    memset(reinterpret_cast<uint8_t*>(&saved) + 8, 0, 36);
    EXPECT_EQ(sim_set_output_config(0, &saved), 0);

    EXPECT_EQ(sim_set_language_id(1), 0);
    EXPECT_EQ(sim_get_output_config(0, &read), -1);
    // The language set on its own shows up in the whole record, so both calls work on one value.
    EXPECT_EQ(read.language_id, 1);
    EXPECT_EQ(sim_get_output_config(0, nullptr), -1);
    EXPECT_EQ(sim_set_output_config(0, nullptr), -1);
    EXPECT_EQ(sim_get_language_id(), 1);
}

} // namespace
