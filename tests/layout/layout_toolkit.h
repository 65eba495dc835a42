// The toolkit started headless in English for the layout check, and the
// switch of its language; the placement notes of the real layouts.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "base/display_model.h"
#include "layout_fit.h"
#include "ov/resource.h"
#include "sim/device.h"
#include "support/gui_fixture.h"

namespace layout_test {

constexpr int kEnglishId = 1;
constexpr int kChineseId = 2;

inline std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline std::string NotesPath() {
    return std::string(OV_TEST_DATA_DIR) + "/../../res/layout/placement.txt";
}

class LayoutToolkitTest : public ov_test::GuiTest {
  protected:
    // The toolkit starts when a test has pointed it at its resource tree.
    void SetUp() override {}
    // Starts the toolkit on the resource tree it is pointed at now.
    void StartToolkit() {
        CurrentDisplayIndex = MainDisplayIndex = 2;
        AuxDisplayIndex = 1;
        ASSERT_EQ(zaduv_get_dev_ability(), 0);
        SetSettingsLanguageId(DisplaySettings, kEnglishId);
        GuiTest::SetUp();
    }
    // Captions and system fonts of the other language.
    static void UseLanguage(int id) {
        ASSERT_EQ(SetValueToOvEtc("menuinfo", "language", std::to_string(id).c_str()), 0);
        SetLangSwitchState(0);
    }
    // Both languages: the places once, the captions in English, then in Chinese.
    std::vector<layout_fit::Offence> CheckAll(const layout_fit::Notes& notes) {
        std::vector<layout_fit::Offence> all = layout_fit::CheckPlaces(notes);
        for (const layout_fit::Offence& o : layout_fit::CheckCaptions(notes, "English", false))
            all.push_back(o);
        UseLanguage(kChineseId);
        for (const layout_fit::Offence& o : layout_fit::CheckCaptions(notes, "Chinese", true))
            all.push_back(o);
        UseLanguage(kEnglishId);
        return all;
    }
    void TearDown() override {
        GuiTest::TearDown();
        SetSettingsLanguageId(DisplaySettings, kEnglishId);
    }
};

} // namespace layout_test
