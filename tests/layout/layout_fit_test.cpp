// The layout check over small layouts made here: one it must accept, faults
// it must name (a text too wide or too long for its lines in either language,
// overlapping siblings, a control outside its window), and the placement notes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "base/config.h"
#include "gui/kernel/window_resource.h"
#include "layout_toolkit.h"

namespace {

namespace fs = std::filesystem;

struct Record {
    std::string name;
    std::string kind;
    int x, y, w, h;
    std::string english;
    std::string chinese; // UTF-8 here, GB2312 in the caption table
};

struct Section {
    std::string name;
    std::vector<Record> records;
    std::vector<std::string> pictures; // "<name>_bmp" lines
};

// A picture the build draws, for the picture records.
constexpr char kPicture[] = "../guiRes/zaduvRes/bmp/ptzplay/home.png";

class LayoutFitTest : public layout_test::LayoutToolkitTest {
  protected:
    // Writes the layout (the build's toolkit sections, then these windows),
    // makes its caption tables and starts the toolkit on it.
    void Use(const std::vector<Section>& sections) {
        const std::string real =
            layout_test::ReadText(std::string(OV_RES_ROOT) + "/conf/1024x768.cfg");
        const size_t cut = real.find("[menuinfo]");
        ASSERT_NE(cut, std::string::npos);
        std::string text = real.substr(0, cut) +
                           "[menuinfo]\nwin_number=" + std::to_string(sections.size()) +
                           "\nlanguage=1\nlanguage_num=2\nmanufactor=0\nwin_width=960\n"
                           "win_height=680\nwin_bkcolor=0x27221E\n[global_defines]\n";
        for (const Section& s : sections) {
            text += "[" + s.name + "]\ncaption_lang0=" + s.name + "\ncaption_lang1=" + s.name +
                    "\ncontrolnumber=" + std::to_string(s.records.size()) + "\n";
            for (const Record& r : s.records) {
                english_.push_back(r.english);
                chinese_.push_back(layout_fit::ToGb2312(r.chinese));
                text += r.name + "=" + r.kind + "\n" + r.name + "_cap0=-\n" + r.name + "_cap1=-\n";
                if (r.kind.rfind("hint", 0) == 0) continue;
                text += r.name + "_x=" + std::to_string(r.x) + "\n" + r.name +
                        "_y=" + std::to_string(r.y) + "\n" + r.name + "_w=" + std::to_string(r.w) +
                        "\n" + r.name + "_h=" + std::to_string(r.h) + "\n";
            }
            if (!s.pictures.empty()) {
                text += "bmpnumber=" + std::to_string(s.pictures.size()) + "\n";
                for (const std::string& p : s.pictures)
                    text += p + "_bmp=" + kPicture + "\n";
            }
        }
        for (const std::string& t : english_)
            englishTexts_.push_back(t.c_str());
        for (const std::string& t : chinese_)
            chineseTexts_.push_back(t.c_str());
        tables_ = {{englishTexts_.data(), chineseTexts_.data()}, english_.size()};

        root_ = fs::temp_directory_path() / ("ov_layout_fit_" + std::to_string(getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_ / "conf");
        std::ofstream(root_ / "conf" / "1024x768.cfg") << text;
        const std::string rootText = root_.string() + "/";
        SetResourceRoot(rootText.c_str());
        SetBuiltinCaptionTables(&tables_);
        StartToolkit();
    }
    void TearDown() override {
        LayoutToolkitTest::TearDown();
        SetBuiltinCaptionTables(nullptr);
        SetResourceRoot(nullptr);
        if (!root_.empty()) fs::remove_all(root_);
    }

    // (what, section, key) of every offence, and the messages for a failure.
    std::set<std::tuple<std::string, std::string, std::string>>
    Offences(const layout_fit::Notes& notes, std::string* messages) {
        std::set<std::tuple<std::string, std::string, std::string>> found;
        for (const layout_fit::Offence& o : CheckAll(notes)) {
            found.insert({o.what, o.section, o.key});
            *messages += o.message + "\n";
        }
        return found;
    }

    std::vector<std::string> english_, chinese_;
    std::vector<const char*> englishTexts_, chineseTexts_;
    BuiltinCaptionTables tables_{};
    fs::path root_;
};

// A window as a real page has it: a title, labels with their values, a frame
// around a group, two buttons that share one place and are shown one at a
// time, a picture button whose long caption is its tip, a list column, a
// multi-line note, a hint, and a template placed by the code.
std::vector<Section> GoodLayout() {
    return {
        {"page",
         {{"win_page", "window", 112, 84, 800, 600, "Settings Page", "设置页面"},
          {"title", "static", 20, 10, 300, 28, "Camera Settings", "通道设置"},
          {"group", "static", 20, 50, 400, 120, "", ""},
          {"name_label", "static", 30, 60, 150, 28, "Camera Name", "通道名称"},
          {"name_value", "static", 190, 60, 200, 28, "Camera 01", "摄像机 01"},
          {"start", "button", 30, 100, 120, 30, "Start", "开始"},
          {"stop", "button", 30, 100, 120, 30, "Stop", "停止"},
          {"zoom", "button", 440, 60, 36, 36, "Zoom to the Area", "区域放大"},
          {"column", "column", 0, 0, 120, 0, "IP Address", "IP地址"},
          {"note", "static", 20, 200, 300, 80,
           "Texts that are longer than one line wrap onto the next lines.",
           "比一行长的文字会折到下一行。"},
          {"saved", "hint", 0, 0, 0, 0, "Saved. This text is only shown in a message box.",
           "已保存。"},
          {"ok", "button", 0, 0, 80, 26, "OK", "确定"}},
         {"zoom"}},
        // A second window of its own that overlaps the first on the screen.
        {"dialog",
         {{"win_dialog", "window", 300, 200, 400, 300, "Question", "提问"},
          {"question", "static", 20, 20, 360, 28, "Save the changes?", "保存修改吗？"}},
         {}},
    };
}

const char kGoodNotes[] = "# the page's own notes\n"
                          "page placed ok\n";

TEST_F(LayoutFitTest, AcceptsAWellLaidOutWindowInBothLanguages) {
    layout_fit::Notes notes;
    std::string error;
    ASSERT_TRUE(layout_fit::ReadNotes(kGoodNotes, &notes, &error)) << error;
    Use(GoodLayout());
    std::string messages;
    EXPECT_TRUE(Offences(notes, &messages).empty()) << messages;
}

TEST_F(LayoutFitTest, NamesTooWideTextsOverlapsAndControlsOutsideTheirWindow) {
    Use({{"faulty",
          {{"win_faulty", "window", 112, 84, 400, 300, "Faulty", "错误"},
           // Too wide in English only, then in Chinese only.
           {"apply", "button", 10, 10, 60, 30, "Apply the Settings", "应用"},
           {"chan", "static", 80, 10, 40, 28, "Cam", "通道管理设置"},
           // Too tall for the two lines it has.
           {"note", "static", 10, 50, 120, 40,
            "A note of many words that needs more than two lines here", "短"},
           // Overlapping siblings.
           {"left", "button", 10, 100, 100, 30, "Left", "左"},
           {"right", "button", 90, 110, 100, 30, "Right", "右"},
           // Past the right edge of the window's 400 x 300.
           {"far", "button", 350, 200, 100, 30, "Far", "远"},
           // The text-only record of the window is no control.
           {"hinted", "hint", 0, 0, 0, 0, "A long hint that no control has to hold", "提示"}},
          {}}});
    std::string messages;
    const auto found = Offences(layout_fit::Notes{}, &messages);
    using T = std::tuple<std::string, std::string, std::string>;
    const std::set<T> expected = {
        {"text", "faulty", "apply"},  {"text", "faulty", "chan"},
        {"text", "faulty", "note"},   {"overlap", "faulty", "left+right"},
        {"outside", "faulty", "far"},
    };
    EXPECT_EQ(found, expected) << messages;
    // The messages say in which language and how much room the text needs.
    EXPECT_NE(messages.find("[faulty] apply (button), English: \"Apply the Settings\" needs"),
              std::string::npos)
        << messages;
    EXPECT_NE(messages.find("[faulty] chan (static), Chinese: \"通道管理设置\" needs 96 x "),
              std::string::npos)
        << messages;
    EXPECT_NE(messages.find("[faulty] note (static), English: \"A note of many words"),
              std::string::npos)
        << messages;
    EXPECT_NE(messages.find("[faulty] far (350,200 100x30) reaches 450,230, outside its window "
                            "win_faulty (0,0 400x300)"),
              std::string::npos)
        << messages;
}

TEST_F(LayoutFitTest, NotesPutControlsInTheirContainerAndTipsOverPictures) {
    // Two pages of a property sheet, each with a control where the other
    // page has one; a picture button without a picture of its own name.
    const std::vector<Section> layout = {
        {"sheet",
         {{"win_sheet", "window", 100, 100, 400, 400, "Sheet", "页"},
          {"pages", "propsheet", 10, 10, 380, 300, "", ""},
          {"page_a", "static", 0, 0, 380, 300, "A", "甲"},
          {"page_b", "static", 0, 0, 380, 300, "B", "乙"},
          {"on_a", "button", 10, 10, 200, 30, "On page A", "甲页"},
          {"on_b", "button", 10, 20, 200, 30, "On page B", "乙页"},
          {"icon", "button", 10, 320, 30, 30, "A Picture Button", "图片按钮"}},
         {}}};
    Use(layout);
    std::string messages;
    const auto without = Offences(layout_fit::Notes{}, &messages);
    EXPECT_TRUE(without.count({"overlap", "sheet", "on_a+on_b"})) << messages;
    EXPECT_TRUE(without.count({"text", "sheet", "icon"})) << messages;

    layout_fit::Notes notes;
    std::string error;
    ASSERT_TRUE(layout_fit::ReadNotes("sheet in pages page_a page_b\n"
                                      "sheet in page_a on_a\n"
                                      "sheet in page_b on_b\n"
                                      "sheet tips icon\n",
                                      &notes, &error))
        << error;
    messages.clear();
    EXPECT_TRUE(Offences(notes, &messages).empty()) << messages;
}

// A record shown only on the other outputs (a row's icon where these
// outputs show its label) may stand over the records shown here; its size and
// place still count.
TEST_F(LayoutFitTest, RecordsOfTheOtherOutputsMayStandWhereTheseOnesDo) {
    const std::vector<Section> layout = {{"rows",
                                          {{"win_rows", "window", 100, 100, 400, 200, "Rows", "行"},
                                           {"level", "trackbar", 10, 10, 300, 30, "Level", "等级"},
                                           {"level_icon", "button", 10, 12, 26, 26, "", ""},
                                           {"far_icon", "button", 390, 12, 26, 26, "", ""}},
                                          {}}};
    Use(layout);
    std::string messages;
    EXPECT_TRUE(
        Offences(layout_fit::Notes{}, &messages).count({"overlap", "rows", "level+level_icon"}))
        << messages;
    layout_fit::Notes notes;
    std::string error;
    ASSERT_TRUE(layout_fit::ReadNotes("rows instead level_icon far_icon\n", &notes, &error))
        << error;
    messages.clear();
    const auto offences = Offences(notes, &messages);
    EXPECT_FALSE(offences.count({"overlap", "rows", "level+level_icon"})) << messages;
    EXPECT_TRUE(offences.count({"outside", "rows", "far_icon"})) << messages;
}

TEST(PlacementNotesTest, ReadsTheFourKindsAndNamesTheBadLine) {
    const struct {
        const char* text;
        bool ok;
        const char* error;
    } cases[] = {
        {"", true, ""},
        {"# only a comment\n\n", true, ""},
        {"a tips x y\na placed z # why\na in box p q\na instead r\n", true, ""},
        {"a tips\n", false, "line 1: no control named"},
        {"a\n", false, "line 1: expected"},
        {"a tips x\na beside x\n", false, "line 2: expected"},
        {"a in\n", false, "line 1: expected"},
    };
    for (const auto& c : cases) {
        layout_fit::Notes notes;
        std::string error;
        EXPECT_EQ(layout_fit::ReadNotes(c.text, &notes, &error), c.ok) << c.text;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.text << " -> " << error;
    }
    layout_fit::Notes notes;
    std::string error;
    ASSERT_TRUE(layout_fit::ReadNotes("a tips x y\na placed z\na in box p q\na instead r\n", &notes,
                                      &error));
    EXPECT_EQ(notes.tips, (std::set<layout_fit::Notes::Key>{{"a", "x"}, {"a", "y"}}));
    EXPECT_EQ(notes.placed, (std::set<layout_fit::Notes::Key>{{"a", "z"}}));
    EXPECT_EQ(notes.containers.at({"a", "p"}), "box");
    EXPECT_EQ(notes.containers.at({"a", "q"}), "box");
    EXPECT_EQ(notes.instead, (std::set<layout_fit::Notes::Key>{{"a", "r"}}));
}

} // namespace
