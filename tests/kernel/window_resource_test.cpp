// The window-resource tables: the layout reader over small layout files made
// here, the look-ups, the window-count limits, the caption languages (built-in
// tables, language files, the switch) and the real tree end to end.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>

#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "support/etc_fixture.h"
#include "base/config.h"
#include "base/startup_fault.h"
#include "gui/kernel/display_state.h"
#include "gui/kernel/window_resource.h"
#include "ov/bitmap.h"
#include "ov/font.h"
#include "ov/dc.h"
#include "ov/gui.h"
#include "ov/message.h"
#include "ov/paint.h"
#include "ov/text.h"
#include "ov/window.h"
#include "ov/resource.h"
#include "ov/sysres.h"
#include "sim/device.h"
#include "support/golden.h"
#include "support/gui_fixture.h"
#include "support/image_files.h"
#include "support/screen_fixture.h"

namespace {

// Language ids start at 1, while the caption keys of a layout start at 0. With id 1 a section
// needs caption_lang0, with id 2 caption_lang1; AMissingCaptionKeyOfTheLanguageFails depends on
// this offset.
constexpr int kEnglishId = 1;
constexpr int kChineseId = 2;

// The [menuinfo] and [global_defines] head of a layout file.
std::string Head(int windows, const std::string& extra = "") {
    // The extra text goes in before [global_defines], so its keys still belong to [menuinfo]. The
    // window count is written as given and is not compared with the sections a caller appends,
    // which lets the tests announce a wrong number.
    return "[menuinfo]\nwin_number=" + std::to_string(windows) +
           "\nlanguage_num=2\nmanufactor=7\nwin_width=800\nwin_height=600\n"
           "win_bkcolor=0x0000FF\n" +
           extra + "[global_defines]\ncv_edit_len=120\ncv_select_width=64\n";
}

// A window section with both caption keys.
std::string Window(const std::string& name, int controls, const std::string& body) {
    // The control count is the caller's to get right: it is not derived from the body. The body
    // may also end with a bmpnumber list, as the picture tests do with zero controls.
    return "[" + name + "]\ncaption_lang0=" + name + " en\ncaption_lang1=" + name +
           " zh\ncontrolnumber=" + std::to_string(controls) + "\n" + body;
}

// A control block with captions and geometry.
std::string Control(const std::string& name, int x, int y, int w = 100, int h = 30,
                    const std::string& value = "static") {
    // Every key of the block repeats the control's name as its prefix, so Control("ok", 40, 400)
    // gives ok=static, ok_cap0, ok_cap1, ok_x, ok_y, ok_w and ok_h. Keep this order, with the
    // value line first.
    return name + "=" + value + "\n" + name + "_cap0=" + name + " en\n" + name + "_cap1=" + name +
           " zh\n" + name + "_x=" + std::to_string(x) + "\n" + name + "_y=" + std::to_string(y) +
           "\n" + name + "_w=" + std::to_string(w) + "\n" + name + "_h=" + std::to_string(h) + "\n";
}

// A text-only block has no position or size keys. Its value begins with "hint", as in hint, hint_q
// and hint_w, and the next block may follow directly after the second caption.
std::string Hint(const std::string& name, const std::string& value = "hint") {
    return name + "=" + value + "\n" + name + "_cap0=" + name + " en\n" + name + "_cap1=" + name +
           " zh\n";
}

const char* const kEnglishTexts[] = {"E0", "E1", "E2"};
const char* const kChineseTexts[] = {"C0", "C1", "C2"};
// Texts are matched to records by position across all windows, not by name: record 0 gets E0 or
// C0, record 2 gets E2 or C2. With three texts per language, a fourth record ends up with an empty
// caption after a language reload.
const BuiltinCaptionTables kShortTables{{kEnglishTexts, kChineseTexts}, 3};

// The resource tables hang on global state: the layout path, the loaded layout handle, the output
// abilities, the display settings and the built-in captions. This fixture saves or resets each of
// these around a test, so that one layout does not reach into the next test.
class WindowResourceTest : public etc_test::PoolsTest {
  protected:
    void SetUp() override {
        // The base set-up runs before the globals are saved, so TearDown puts back the values the
        // base class left and can then hand over to the base tear-down last.
        etc_test::PoolsTest::SetUp();
        savedPath_ = ETCFILEPATH;
        savedAbility_ = g_dev_ability;
        savedSettings_ = DisplaySettings;
        // With no GUI output the loader can be run on small layouts without a screen. Tests that
        // need the menu area or the layout constants call UseGui before loading.
        noGui_.gui_on = 0;
        g_dev_ability = &noGui_;
        SetSettingsLanguageId(DisplaySettings, kEnglishId);
        SetBuiltinCaptionTables(&kShortTables);
    }
    void TearDown() override {
        // WithoutTablesAMissStillGivesARecord expects to start with nothing loaded, so tables must
        // not outlive the test that made them.
        FreeWindowResources();
        if (hOvEtc) UnloadEtcFile(hOvEtc);
        // UseLayout unloads whatever non-null handle it finds, so a handle left here after the
        // unload would be released a second time by the next test.
        hOvEtc = nullptr;
        snprintf(ETCFILEPATH, kEtcPathMax, "%s", savedPath_.c_str());
        g_dev_ability = savedAbility_;
        DisplaySettings = savedSettings_;
        SetBuiltinCaptionTables(nullptr);
        SetResourceRoot(nullptr);
        etc_test::PoolsTest::TearDown();
    }

    // Writes the layout and points the toolkit at it; loaded into hOvEtc too
    // unless direct reading is asked for.
    void UseLayout(const std::string& text, bool loaded = true) {
        // Every call writes the same file name, so a later layout replaces an earlier one and the
        // path in ETCFILEPATH stays valid for the whole test.
        const std::string path = dir_.File("layout.cfg");
        etc_test::WriteFile(path, text);
        snprintf(ETCFILEPATH, kEtcPathMax, "%s", path.c_str());
        // Tests call this repeatedly in loops, so the previous handle is released before it is
        // overwritten. With loaded set to false the handle stays null and the loader has to read
        // the file named by ETCFILEPATH.
        if (hOvEtc) UnloadEtcFile(hOvEtc);
        hOvEtc = loaded ? LoadEtcFile(path.c_str()) : nullptr;
    }
    // Puts back the abilities saved in SetUp in place of the record with gui_on 0. It must come
    // before LoadWindowResources to have an effect on that load.
    void UseGui() { g_dev_ability = savedAbility_; }

    // The return value decides, not the pointer, because a failed look-up also hands out a record.
    // The "<missing>" text keeps a control that was not found apart from one whose caption is
    // empty.
    static std::string Caption(const char* window, const char* control) {
        ControlResource* r = nullptr;
        return GetControlResource(window, control, &r) ? r->caption : "<missing>";
    }

    std::string savedPath_;
    const dev_ability* savedAbility_ = nullptr;
    dev_ability noGui_{};
    DisplaySettingsRecord savedSettings_{};
};

// Two windows; "Demo" holds a control whose name "win_b" also uses.
std::string TwoWindows() {
    // The order matters: Demo/title at 10, 20 is record 0, the one a failed look-up hands out. The
    // control "shared" exists in both windows with different positions, 1, 2 and 7, 8, so the
    // answer shows which window was searched.
    return Head(2) +
           Window("Demo", 3,
                  Control("title", 10, 20, 300, 32) + Control("ok", 40, 400) +
                      Control("shared", 1, 2)) +
           Window("win_b", 2, Control("only_b", 5, 6) + Control("shared", 7, 8));
}

TEST_F(WindowResourceTest, LookUpIgnoresLetterCaseAndAMissGivesTheFirstRecord) {
    UseLayout(TwoWindows());
    ASSERT_EQ(LoadWindowResources(), 1);
    ControlResource* first = nullptr;
    ASSERT_EQ(GetControlResource("demo", "title", &first), 1);

    // Rows with found 0 repeat 10, 20 because they must yield the first record. demo/only_b is
    // such a row although win_b has that control: the search stays within the named window.
    struct Case {
        const char* window;
        const char* control;
        int found;
        int x, y;
    } cases[] = {
        {"Demo", "title", 1, 10, 20}, {"DEMO", "TITLE", 1, 10, 20},
        {"dEmO", "Ok", 1, 40, 400},   {"WIN_B", "Shared", 1, 7, 8},
        {"demo", "shared", 1, 1, 2},  {"demo", "only_b", 0, 10, 20},
        {"demo", "titel", 0, 10, 20}, {"nowindow", "title", 0, 10, 20},
        {"demo", "", 0, 10, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.window) + "/" + c.control);
        ControlResource* r = nullptr;
        EXPECT_EQ(GetControlResource(c.window, c.control, &r), c.found);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->x, c.x);
        EXPECT_EQ(r->y, c.y);
        // Equal coordinates could come from a copy, so a miss is also compared by address with the
        // record fetched before the loop.
        if (!c.found) {
            EXPECT_EQ(r, first);
        }
    }
    ControlResource* r = nullptr;
    // A null window name counts as a miss and still sets the out pointer. A null out pointer is
    // allowed as well, and the result then only says whether the control exists.
    EXPECT_EQ(GetControlResource(nullptr, "title", &r), 0);
    EXPECT_EQ(r, first);
    EXPECT_EQ(GetControlResource("demo", "title", nullptr), 1);

    // The window records and the menu area of the layout.
    EXPECT_EQ(SystemInfo.window_count, 2);
    EXPECT_EQ(SystemInfo.manufacturer, 7);
    // Window indexes run from 0 to the count minus one. With two windows, index 1 is win_b with
    // its two controls and index 2 gives null.
    ASSERT_NE(GetWindowResource(1), nullptr);
    EXPECT_EQ(GetWindowResource(1)->control_count, 2);
    EXPECT_EQ(GetWindowResource(2), nullptr);
}

TEST_F(WindowResourceTest, WithoutTablesAMissStillGivesARecord) {
    // Callers may use the record without looking at the result, so even before any load the
    // pointer must be set, here to a record with an empty caption.
    ControlResource* r = nullptr;
    EXPECT_EQ(GetControlResource("demo", "title", &r), 0);
    ASSERT_NE(r, nullptr);
    EXPECT_STREQ(r->caption, "");
    Bitmap b{};
    EXPECT_EQ(GetBitmapResource("demo", "logo", &b), 0);
}

TEST_F(WindowResourceTest, TextOnlyRecordsEndAfterTheirCaptions) {
    const std::string longName(200, 'n');
    const std::string longValue(100, 'v');
    // The hints stand between full controls on purpose: a reader that expected geometry after
    // every caption pair would run into the next block and shift the records that follow. The
    // fifth control has a name of 200 and a value of 100 characters.
    UseLayout(Head(1) + Window("msgs", 5,
                               Hint("saved") + Control("after", 1, 2) + Hint("ask", "hint_q") +
                                   Hint("warn", "hint_w") +
                                   Control(longName, 3, 4, 5, 6, longValue) + "bmpnumber=0\n"));
    ASSERT_EQ(LoadWindowResources(), 1);
    // The reload only concerns captions, so names, values and geometry compared below must come
    // through it unchanged.
    ASSERT_EQ(ReloadLanguageResources(), 1);
    std::vector<ControlResource> records(5);
    ASSERT_EQ(CopyWindowControlResources(0, 5, records.data()), 1);
    const char* names[] = {"saved", "after", "ask", "warn"};
    const char* values[] = {"hint", "static", "hint_q", "hint_w"};
    // The fifth record is left out of this loop because its name and value come back shortened; it
    // is compared further down.
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_STREQ(records[i].name, names[i]);
        EXPECT_STREQ(records[i].value, values[i]);
    }
    EXPECT_EQ(records[0].w, 0); // no geometry of its own
    EXPECT_EQ(records[1].x, 1);
    EXPECT_EQ(records[1].h, 30);
    // Names and values longer than the fields are cut.
    EXPECT_EQ(std::string(records[4].name), longName.substr(0, 127));
    EXPECT_EQ(std::string(records[4].value), longValue.substr(0, 63));
    EXPECT_EQ(records[4].h, 6);

    // Copies stop at the end of the table, where the index past the last
    // window starts; indexes beyond it are refused.
    std::vector<ControlResource> many(8);
    // The window has five records, so asking for eight fills entries 0 to 4. The marker 77 in
    // entry 5 must survive, which shows that the copy ended at the table and did not clear the
    // rest.
    many[5].x = 77;
    EXPECT_EQ(CopyWindowControlResources(0, 8, many.data()), 1);
    EXPECT_EQ(many[5].x, 77);
    // With one window, index 1 is the end of the table: the call succeeds but copies nothing, so
    // the marker 55 stays. Index 2 is refused. A caller that walks the windows by index must
    // therefore not take success as proof of a record.
    many[0].x = 55;
    EXPECT_EQ(CopyWindowControlResources(1, 1, many.data()), 1);
    EXPECT_EQ(many[0].x, 55);
    EXPECT_EQ(CopyWindowControlResources(2, 1, many.data()), 0);
    EXPECT_EQ(CopyWindowControlResources(-1, 1, many.data()), 0);
    EXPECT_EQ(CopyWindowControlResources(0, -1, many.data()), 0);
    EXPECT_EQ(CopyWindowControlResources(0, 1, nullptr), 0);
}

TEST_F(WindowResourceTest, WindowCountLimitsAndTheWindowList) {
    // The number of sections written and the number announced are separate, so many(3, 2) has one
    // section too many and many(2, 3) one too few.
    auto many = [](int listed, int count) {
        std::string text = Head(count);
        for (int i = 0; i < listed; ++i)
            text += Window("w" + std::to_string(i), 0, "");
        return text;
    };
    // The limit is 256 windows inclusive. A surplus section is refused in a loaded layout but
    // accepted when reading from the file, while a missing one is refused there. The last four
    // layouts are written by hand because Head always supplies the keys they leave out or set to
    // zero.
    struct Case {
        const char* what;
        std::string text;
        bool loaded;
        int result;
    } cases[] = {
        {"256 windows", many(256, 256), true, 1},
        {"257 windows", many(257, 257), true, 0},
        {"more sections than windows, loaded", many(3, 2), true, 0},
        {"more sections than windows, read from the file", many(3, 2), false, 1},
        {"fewer sections than windows", many(2, 3), false, 0},
        {"no window count", "[menuinfo]\nlanguage_num=2\nmanufactor=1\n[global_defines]\n", true,
         0},
        {"no global_defines", "[menuinfo]\nwin_number=0\nlanguage_num=2\nmanufactor=1\n", true, 0},
        {"no manufacturer", "[menuinfo]\nwin_number=0\nlanguage_num=2\n[global_defines]\n", true,
         0},
        {"no language",
         "[menuinfo]\nwin_number=0\nlanguage_num=0\nmanufactor=1\n[global_defines]\n", true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UseLayout(c.text, c.loaded);
        EXPECT_EQ(LoadWindowResources(), c.result);
        // The tables are not freed between the cases. The first case loads and the second fails,
        // so a result of 0 here also shows that a failed load does not leave the earlier tables in
        // use.
        EXPECT_EQ(AreLanguageTablesLoaded(), c.result);
    }
    UseLayout(many(256, 256));
    ASSERT_EQ(LoadWindowResources(), 1);
    // 255 is the highest index the limit allows. Its caption "w255 en" shows that the last section
    // was read with its own text and not merely counted.
    ASSERT_NE(GetWindowResource(255), nullptr);
    EXPECT_STREQ(GetWindowResource(255)->caption, "w255 en");

    // Each name needs a buffer of LEN_WINDOW_NAME, and the caller provides as many as it asks for.
    // Asking for exactly the three sections present returns 0.
    char names[3][LEN_WINDOW_NAME];
    UseLayout(many(3, 3), false);
    EXPECT_EQ(ListWindowSectionsFromFile(3, names), 0);
    EXPECT_STREQ(names[2], "w2");
    // The file has only three sections, yet the result is -1 and not the -3 of the next call, so
    // the null array is noticed before the shortage of names.
    EXPECT_EQ(ListWindowSectionsFromFile(4, nullptr), -1);
    char four[4][LEN_WINDOW_NAME];
    EXPECT_EQ(ListWindowSectionsFromFile(4, four), -3);
    EXPECT_EQ(ListWindowSectionsFromEtc(3, names, MainDisplayIndex), -1); // nothing loaded
}

TEST_F(WindowResourceTest, NumbersNoScreenCanHoldOrNotWholeAreRefusedWithTheirSectionAndKey) {
    // The numbers are passed as text so that a case can also hold letters, blanks or digits too
    // large for an int. The other keys are fixed and valid, which leaves the varied one as the
    // reason for a refusal.
    auto oneWindow = [](const char* count, const char* x, const char* w) {
        return Head(1) + "[only]\ncaption_lang0=Only\ncaption_lang1=Only\ncontrolnumber=" + count +
               "\na=static\na_cap0=A\na_cap1=A\na_x=" + x + "\na_y=2\na_w=" + w +
               "\na_h=30\nbmpnumber=0\n";
    };
    // Both ends of the range are allowed: x -16384 and width 16384 load, width 16385 does not.
    // Refused values are quoted as the layout wrote them, so 99999999999 must not appear wrapped
    // or clamped. Blanks around a number and a plus sign are accepted, and " 010 " is 10, not 8.
    struct Case {
        const char* what;
        std::string text;
        const char* said; // "" when the layout loads
        int x = 0;        // the control's x when it loads
    } const cases[] = {
        {"the widest and the leftmost", oneWindow("1", "-16384", "16384"), "", -16384},
        {"a width past the limit", oneWindow("1", "0", "16385"),
         "section only: a_w 16385 lies outside -16384..16384"},
        {"the largest int as a width", oneWindow("1", "0", "2147483647"),
         "section only: a_w 2147483647 lies outside"},
        {"the smallest int as x", oneWindow("1", "-2147483648", "10"),
         "section only: a_x -2147483648 lies outside"},
        {"past a 32-bit int", oneWindow("1", "0", "99999999999"),
         "section only: a_w 99999999999 lies outside"},
        {"the largest int as a count", oneWindow("2147483647", "0", "10"),
         "section only: controlnumber 2147483647 is not a count of its"},
        {"a negative count", oneWindow("-1", "0", "10"),
         "section only: controlnumber -1 is not a count of its"},
        // Decimal as written: a leading zero makes no octal number.
        {"blanks and a leading zero around a decimal", oneWindow(" 1", " 010 ", "+10"), "", 10},
        {"letters after a coordinate", oneWindow("1", "12abc", "10"),
         "section only: a_x 12abc is not a whole number"},
        {"letters for a width", oneWindow("1", "0", "abc"),
         "section only: a_w abc is not a whole number"},
        {"a hexadecimal width", oneWindow("1", "0", "0x10"),
         "section only: a_w 0x10 is not a whole number"},
        {"an empty coordinate", oneWindow("1", "", "10"),
         "section only: a_x  is not a whole number"},
        {"a fraction", oneWindow("1", "1.5", "10"), "section only: a_x 1.5 is not a whole number"},
        {"letters after a count", oneWindow("1x", "0", "10"),
         "section only: controlnumber 1x is not a whole number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UseLayout(c.text);
        // The fault text outlasts a load, so it is cleared first; otherwise a case could pass on
        // the message of the one before.
        ClearStartupFault();
        const bool loads = c.said[0] == '\0';
        EXPECT_EQ(LoadWindowResources(), loads ? 1 : 0);
        const std::string fault = StartupFaultText();
        if (loads) {
            EXPECT_EQ(fault, "");
            ControlResource* r = nullptr;
            EXPECT_EQ(GetControlResource("only", "a", &r), 1);
            ASSERT_NE(r, nullptr);
            EXPECT_EQ(r->x, c.x);
        } else {
            // The file prefix and the section text are looked for separately because most cases
            // give only the start of what is said about the key, without the words that follow it.
            EXPECT_NE(fault.find("file " + std::string(ETCFILEPATH) + ": "), std::string::npos)
                << fault;
            EXPECT_NE(fault.find(c.said), std::string::npos) << fault;
        }
    }
    // The layout constants are lengths on the screen too.
    UseGui();
    for (const auto& [value, said] :
         {std::pair{"2147483647", "cv_edit_len 2147483647 lies outside"},
          std::pair{"120px", "cv_edit_len 120px is not a whole number"}}) {
        SCOPED_TRACE(value);
        // Zero windows are announced, so no window section is needed and the one altered constant
        // decides the outcome.
        std::string text = Head(0);
        // The whole key and value are replaced, so "cv_edit_len=120" becomes, for instance,
        // "cv_edit_len=120px". The search text must match what Head writes, or replace would be
        // given an invalid position and throw.
        text.replace(text.find("cv_edit_len=120"), strlen("cv_edit_len=120"),
                     std::string("cv_edit_len=") + value);
        UseLayout(text);
        ClearStartupFault();
        EXPECT_EQ(LoadWindowResources(), 0);
        EXPECT_NE(StartupFaultText().find(std::string("section global_defines: ") + said),
                  std::string::npos)
            << StartupFaultText();
    }
}

// A layout that announces more windows than it holds names, with its file,
// the first window of the program's own layout that is not there; with no
// such list it gives the counts. Whether loaded or read from the file.
TEST_F(WindowResourceTest, AMissingWindowSectionIsNamedWithItsFile) {
    static const char* const kWindows[] = {"Demo", "netda", "win_b"};
    // These tables carry the program's own window list besides the captions. kShortTables has no
    // such list, and that difference decides which of the two messages appears.
    const BuiltinCaptionTables named{{kEnglishTexts, kChineseTexts}, 3, kWindows, 3};
    // Three windows are announced and two are present. In the list netda stands between them, so
    // the reader has to compare names and cannot just report the entry after the last section
    // found.
    const std::string text = Head(3) + Window("Demo", 1, Control("title", 10, 20)) +
                             Window("win_b", 1, Control("only_b", 5, 6));
    struct Case {
        const BuiltinCaptionTables* tables;
        std::string said;
    } const cases[] = {
        {&named, "section netda: missing"},
        {&kShortTables, "section menuinfo: win_number 3 does not match the 2 window sections"},
    };
    for (const Case& c : cases) {
        for (const bool loaded : {true, false}) {
            SCOPED_TRACE(c.said + (loaded ? ", loaded" : ", from the file"));
            SetBuiltinCaptionTables(c.tables);
            UseLayout(text, loaded);
            ClearStartupFault();
            EXPECT_EQ(LoadWindowResources(), 0);
            // The complete text is compared, not a part of it, so a loaded layout and one read
            // from the file must give the very same message.
            EXPECT_EQ(StartupFaultText(), "file " + std::string(ETCFILEPATH) + ": " + c.said);
        }
    }
}

TEST_F(WindowResourceTest, AMissingCaptionKeyOfTheLanguageFails) {
    // Only the window section lacks caption_lang1; the control has both captions. The refusal in
    // Chinese therefore comes from the window caption alone.
    const std::string text =
        Head(1) + "[only]\ncaption_lang0=Only\ncontrolnumber=1\n" + Control("a", 1, 2);
    UseLayout(text);
    EXPECT_EQ(LoadWindowResources(), 1); // English has its caption
    SetSettingsLanguageId(DisplaySettings, kChineseId);
    EXPECT_EQ(LoadWindowResources(), 0);
    // The English load just before had succeeded, so null here shows that its window record is
    // gone after the failed load.
    EXPECT_EQ(GetWindowResource(0), nullptr);
}

TEST_F(WindowResourceTest, MenuAreaAndLayoutConstantsWithAGuiOutput) {
    UseGui();
    UseLayout(TwoWindows());
    ASSERT_EQ(LoadWindowResources(), 1);
    EXPECT_EQ(SystemInfo.menu_width, 800);
    // The menu is centred on the screen: (1024 - 800) / 2 = 112 from the left and (768 - 600) / 2
    // = 84 from the top.
    EXPECT_EQ(SystemInfo.menu_x, (1024 - 800) / 2);
    EXPECT_EQ(SystemInfo.menu_y, (768 - 600) / 2);
    EXPECT_EQ(SystemInfo.language, kEnglishId);
    EXPECT_EQ(LayoutConstants[CV_EDIT_LEN], 120);
    EXPECT_EQ(LayoutConstants[CV_SELECT_WIDTH], 64);
    // Head does not write a key for this constant. It reads as 0 and does not make the load fail.
    EXPECT_EQ(LayoutConstants[CV_ONOFF_HEIGHT], 0);

    // Each value lies just one above what is accepted: 0x1000000 over 0xFFFFFF, 1025 over the 1024
    // pixels of width and 769 over the 768 of height.
    struct Case {
        const char* what;
        const char* key;
        const char* value;
    } broken[] = {
        {"colour above 0xFFFFFF", "win_bkcolor", "0x1000000"},
        {"menu wider than the screen", "win_width", "1025"},
        {"menu higher than the screen", "win_height", "769"},
    };
    for (const Case& c : broken) {
        SCOPED_TRACE(c.what);
        std::string text = TwoWindows();
        const std::string line = std::string(c.key) + "=";
        const size_t at = text.find(line);
        // Everything from the key to the end of its line is replaced, but not the newline, so
        // "win_width=800" becomes "win_width=1025" and the next key keeps its own line.
        text.replace(at, text.find('\n', at) - at, line + c.value);
        UseLayout(text);
        EXPECT_EQ(LoadWindowResources(), 0);
    }
}

TEST_F(WindowResourceTest, BitmapRecordsByWindowAndTheSpecialList) {
    UseLayout(Head(3) + Window("pics", 0, "bmpnumber=2\nlogo=/none/logo.png\nLogo2=/none/b.png\n") +
              Window("startmenu", 0, "bmpnumber=1\nvideo_bmp=/none/v.png\n") +
              Window("popupmenu", 0, "bmpnumber=1\narrow_bmp=/none/a.png\n"));
    // The two special sections are listed windows too.
    ASSERT_EQ(LoadWindowResources(), 1);
    // None of these files exist, yet the look-ups succeed: a record is found by its name alone,
    // and the result says nothing about whether a picture could be decoded.
    Bitmap b{};
    EXPECT_EQ(GetBitmapResource("PICS", "logo", &b), 1);
    EXPECT_EQ(GetBitmapResource("pics", "Logo2", &b), 1);
    EXPECT_EQ(GetBitmapResource("pics", "LOGO", &b), 0); // names are exact
    // The names are crossed on purpose. arrow_bmp stands under popupmenu and video_bmp under
    // startmenu, but both sections feed one list, so either window name finds either picture. The
    // count key bmpnumber itself is not an entry.
    EXPECT_EQ(GetBitmapResource("startmenu", "arrow_bmp", &b), 1);
    EXPECT_EQ(GetBitmapResource("popupmenu", "video_bmp", &b), 1);
    EXPECT_EQ(GetBitmapResource("startmenu", "bmpnumber", &b), 0);
    EXPECT_EQ(GetBitmapResource("nowindow", "logo", &b), 0);

    // One GUI output: the auxiliary look-ups find nothing and leave out alone.
    ControlResource sentinel{};
    ControlResource* r = &sentinel;
    EXPECT_EQ(GetAuxControlResource("pics", "logo", &r), 0);
    EXPECT_EQ(r, &sentinel);
    Bitmap untouched{};
    untouched.width = 77;
    EXPECT_EQ(GetAuxBitmapResource("startmenu", "video_bmp", &untouched), 0);
    EXPECT_EQ(untouched.width, 77u);
}

bool SameBitmap(const Bitmap& a, const Bitmap& b) {
    // Missing pixels count as different, so two pictures that both failed to load do not pass as
    // equal. The pitch and height are compared first because they give the length for the
    // comparison below, which must fit both buffers.
    if (a.width != b.width || a.height != b.height || a.pitch != b.pitch || a.type != b.type ||
        a.bits_per_pixel != b.bits_per_pixel || a.color_key != b.color_key || !a.bits || !b.bits)
        return false;
    // Whole rows are compared, including any padding the pitch adds. The cast makes the
    // multiplication run in size_t.
    return memcmp(a.bits, b.bits, size_t(a.pitch) * a.height) == 0;
}

// The tables over a screen, whose format pictures are decoded to.
class WindowPictureTest : public ov_test::OnScreen<WindowResourceTest> {};

// A layout's pictures are decoded when first asked for, not at start-up, and
// then are what a load of their files gives; threads asking at once share one
// decoded picture.
TEST_F(WindowPictureTest, PicturesAreDecodedAtTheirFirstUseAsAnyLoadDecodesThem) {
    UseGui();
    const std::string add = std::string(OV_RES_ROOT) + "/bmp/preview/add_ipc.png";
    const std::string video = std::string(OV_RES_ROOT) + "/bmp/startmenu/video.png";
    const std::string late = dir_.File("late.png");
    // This picture is deleted below, so the test works on a copy and leaves the resource tree as
    // it is.
    etc_test::WriteFile(late, etc_test::ReadFile(add));
    UseLayout(Head(2) + Window("pics", 0, "bmpnumber=2\nlogo=" + add + "\nlate=" + late + "\n") +
              Window("startmenu", 0, "bmpnumber=1\nvideo_bmp=" + video + "\n"));
    ASSERT_EQ(LoadWindowResources(), 1);
    // Taken away after the start: the first use finds no file to decode.
    ASSERT_EQ(unlink(late.c_str()), 0);
    Bitmap b{};
    // The record is still found and the result is 1, but without a file the pixels stay null.
    // Callers have to look at bits as well as at the result, as DemoWindow::Picture does.
    EXPECT_EQ(GetBitmapResource("pics", "late", &b), 1);
    EXPECT_EQ(b.bits, nullptr);

    // The file member refers to the path strings above, which outlive this array, so no copies are
    // needed.
    const struct {
        const char* window;
        const char* name;
        const std::string& file;
    } cases[] = {{"pics", "logo", add}, {"startmenu", "video_bmp", video}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::thread> askers;
        // The vector has its final size before the first thread starts. Each thread writes through
        // a reference to its own element, and growing the vector later would leave those
        // references dangling.
        std::vector<Bitmap> got(4);
        for (Bitmap& out : got)
            askers.emplace_back([&c, &out] { GetBitmapResource(c.window, c.name, &out); });
        // All threads are joined before the results are read; they also hold references to c and
        // got, which must outlive them.
        for (std::thread& t : askers)
            t.join();
        Bitmap direct{};
        // Success is 0 here, whereas GetBitmapResource reports it with 1.
        ASSERT_EQ(LoadBitmapFromFile(HDC_SCREEN, &direct, c.file.c_str()), 0);
        for (const Bitmap& out : got) {
            EXPECT_TRUE(SameBitmap(out, direct));
            EXPECT_EQ(out.bits, got[0].bits) << "one decoded picture";
        }
        // Only the directly loaded picture is released. The four results share one pixel buffer,
        // so unloading each of them would release the same memory repeatedly.
        UnloadBitmap(&direct);
    }
}

TEST_F(WindowResourceTest, TwoOutputsReadTheAuxiliaryLayout) {
    dev_ability two{};
    two.gui_on = 2;
    g_dev_ability = &two;
    // The fixture does not save the auxiliary path, so this test keeps it and puts it back itself.
    const std::string savedAux = AUXSETCFILEPATH;
    // The auxiliary login window has two controls while the main one has three, so "ok" is record
    // 1 here and record 2 there. The caption check below depends on that shift.
    etc_test::WriteFile(dir_.File("720x576.cfg"),
                        "[menuinfo]\nwin_width=600\nwin_height=400\n[global_defines]\n" +
                            Window("login", 2, Control("user", 1, 1) + Control("ok", 2, 2)) +
                            "bmpnumber=1\nlogin_bmp=/none/l.png\n");
    snprintf(AUXSETCFILEPATH, kEtcPathMax, "%s", dir_.File("720x576.cfg").c_str());
    ASSERT_EQ(sim_set_dir_path((dir_.Path() + "/").c_str()), 0);
    UseLayout(
        Head(2) +
        Window("login", 3,
               Control("user", 10, 10) + Control("password", 20, 20) + Control("ok", 30, 30)) +
        Window("other", 1, Control("ok", 40, 40)));
    // The result is kept and the paths are restored before it is asserted, because a failing
    // ASSERT leaves the test at once and would skip the clean-up.
    const int loaded = LoadWindowResources();
    sim_set_dir_path(nullptr);
    snprintf(AUXSETCFILEPATH, kEtcPathMax, "%s", savedAux.c_str());
    ASSERT_EQ(loaded, 1);
    EXPECT_EQ(AUX_SysInfo.menu_width, 600);
    // The auxiliary menu is centred on a width of 704: (704 - 600) / 2 = 52.
    EXPECT_EQ(AUX_SysInfo.menu_x, (704 - 600) / 2);
    ASSERT_EQ(ReloadLanguageResources(), 1);

    ControlResource* r = nullptr;
    // Window names ignore letter case here too, while control names do not. The x of 2 comes from
    // the auxiliary block; the main layout has 30 for the same control.
    ASSERT_EQ(GetAuxControlResource("LOGIN", "ok", &r), 1);
    EXPECT_EQ(r->x, 2);
    // Auxiliary record c shows the caption of main record c of the window.
    EXPECT_STREQ(r->caption, "E1");
    EXPECT_EQ(GetAuxControlResource("login", "OK", &r), 0); // control names are exact
    EXPECT_EQ(GetAuxControlResource("other", "ok", &r), 0); // no auxiliary layout
    Bitmap b{};
    EXPECT_EQ(GetAuxBitmapResource("login", "login_bmp", &b), 1);
    EXPECT_EQ(GetAuxBitmapResource("other", "login_bmp", &b), 0);
    EXPECT_EQ(GetControlResource("login", "ok", &r), 1);
    EXPECT_EQ(r->x, 30);
}

TEST_F(WindowResourceTest, LanguagesReplaceEveryCaption) {
    // Five records, built-in tables of three: the last two have no text.
    UseLayout(Head(2) + Window("win_a", 3, Control("a0", 0, 0) + Control("a1", 0, 0) + Hint("a2")) +
              Window("win_b", 2, Control("b0", 0, 0) + Control("b1", 0, 0)));
    ASSERT_EQ(LoadWindowResources(), 1);
    ASSERT_EQ(ControlResourceCount(), 5);
    // Collects the captions of all five records in table order, so each language can be compared
    // with one list.
    auto all = [] {
        std::vector<std::string> out;
        for (auto [w, c] : {std::pair{"win_a", "a0"},
                            {"win_a", "a1"},
                            {"win_a", "a2"},
                            {"win_b", "b0"},
                            {"win_b", "b1"}})
            out.push_back(Caption(w, c));
        return out;
    };
    const std::vector<std::string> english = {"E0", "E1", "E2", "", ""};
    const std::vector<std::string> chinese = {"C0", "C1", "C2", "", ""};

    SetSystemInfoLanguage(kEnglishId);
    ASSERT_EQ(ReloadLanguageResources(), 1);
    EXPECT_EQ(all(), english);

    // A file language: window captions, control captions, a short section.
    SetResourceRoot(dir_.Path().c_str());
    mkdir(dir_.File("string").c_str(), 0755);
    // Lines are captions by position. The comment line is skipped, but the blank line in win_a
    // counts as an empty caption for a1, so "zweite" goes to a2. Text from the equals sign on is
    // dropped with the blanks before it. win_b has one line for two controls, which leaves b1
    // empty.
    etc_test::WriteFile(dir_.File("string/gui_value2.cfg"),
                        "[winsCaptions]\nFenster A\n; comment\n  Fenster B  \n"
                        "[win_a]\nerste\n\nzweite = mit Rest\n"
                        "[win_b]\nnur eine\n");
    // A file language is named by its index and turned into an id first; index 2 reads
    // gui_value2.cfg.
    SetSystemInfoLanguage(LanguageIndexToId(2));
    ASSERT_EQ(ReloadLanguageResources(), 1);
    EXPECT_EQ(all(), (std::vector<std::string>{"erste", "", "zweite", "nur eine", ""}));
    EXPECT_STREQ(GetWindowResource(0)->caption, "Fenster A");
    // Blanks at the end of a window caption are removed, those at its start are kept.
    EXPECT_STREQ(GetWindowResource(1)->caption, "  Fenster B");

    SetSystemInfoLanguage(kChineseId);
    ASSERT_EQ(ReloadLanguageResources(), 1);
    EXPECT_EQ(all(), chinese);
    // Control captions come from the built-in tables, but window captions come from the layout's
    // caption_lang keys. The file's "Fenster A" must therefore be replaced from there.
    EXPECT_STREQ(GetWindowResource(0)->caption, "win_a zh");

    // A language without a file keeps what it had; back to English.
    SetSystemInfoLanguage(LanguageIndexToId(3));
    ASSERT_EQ(ReloadLanguageResources(), 1);
    EXPECT_EQ(all(), chinese);
    SetSystemInfoLanguage(kEnglishId);
    ASSERT_EQ(ReloadLanguageResources(), 1);
    EXPECT_EQ(all(), english);
    EXPECT_STREQ(GetWindowResource(1)->caption, "win_b en");
}

TEST_F(WindowResourceTest, OnlyTheLanguageKeyOfMenuinfoDoesAnything) {
    UseLayout(TwoWindows());
    ASSERT_EQ(LoadWindowResources(), 1);
    SetSystemInfoLanguage(kEnglishId);
    // Cleared first, so that a 0 at the end proves that none of the calls below started a switch.
    SetLangSwitchState(0);
    // The result is 0 for ignored calls and, as the real-tree test shows, for a language change as
    // well. Only the state compared afterwards tells them apart.
    EXPECT_EQ(SetValueToOvEtc("menuinfo", "win_width", "5"), 0);
    EXPECT_EQ(SetValueToOvEtc("display", "language", "2"), 0);
    EXPECT_EQ(SetValueToOvEtc(nullptr, "language", "2"), 0);
    EXPECT_EQ(SystemInfo.language, kEnglishId);
    EXPECT_EQ(GetLangSwitchState(), 0);
    EXPECT_EQ(etc_test::ReadFile(ETCFILEPATH), TwoWindows()); // nothing is written
}

TEST_F(WindowResourceTest, ElementMetricsOfTheAuxiliaryOutput) {
    const int saved = CurrentDisplayIndex;
    // The metrics are shared globals and are put back by hand at the end. The loop uses EXPECT and
    // not ASSERT, so a failing case does not leave the test before that.
    const int savedMetrics[3] = {WinMainMetrics[22], WinMainMetrics[23], WinMainMetrics[24]};
    WinMainMetrics[22] = 20;
    WinMainMetrics[23] = 21;
    WinMainMetrics[24] = 4;
    // Display 2 gets the shared values, so index 22 gives the 20 set above. Display 1 has its own
    // for 22, 23, 25 and 28: index 22 gives 14 there, while 24 falls through to the shared 4.
    // Indexes -1 and 31 give 0.
    struct Case {
        int display, index, value;
    } cases[] = {
        {2, 22, 20}, {2, 23, 21}, {1, 22, 14}, {1, 23, 16}, {1, 24, 4},
        {1, 25, 16}, {1, 28, 16}, {2, 31, 0},  {1, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        CurrentDisplayIndex = c.display;
        EXPECT_EQ(GetSystemElementMetric(c.index), c.value);
    }
    CurrentDisplayIndex = saved;
    WinMainMetrics[22] = savedMetrics[0];
    WinMainMetrics[23] = savedMetrics[1];
    WinMainMetrics[24] = savedMetrics[2];
}

// ---- The build's own resource tree.

// The demonstration window as the application would draw it from the
// resources: a captioned main window whose client area holds the layout's
// controls (statics as text, buttons as stock strips, the window's pictures).
class DemoWindow {
  public:
    // Creates and paints the window; the screen then shows it.
    bool Show() {
        // The record resdemo_rect stands for the window itself: its geometry is the client area
        // and its caption the title.
        ControlResource* frame = nullptr;
        if (!GetControlResource("resdemo", "resdemo_rect", &frame)) return false;
        int x = frame->x, y = frame->y, w = frame->w, h = frame->h;
        // Layout coordinates are design units. Position and size are scaled together, in place,
        // before the frame is added, because the frame is measured in screen pixels.
        ScaleDesignX(&x, &w, MainDisplayIndex);
        ScaleDesignY(&y, &h, MainDisplayIndex);
        const DWORD style = WSTYLE_VISIBLE | WSTYLE_CAPTION | WSTYLE_BORDER;
        // The layout's rectangle is the client area; the frame goes round it.
        const int ww = ClientWidthToWindowWidth(style, w);
        const int wh = ClientHeightToWindowHeight(style, h, FALSE);
        MainWindowCreateInfo info{};
        info.dwStyle = style;
        info.spCaption = frame->caption;
        info.MainWindowProc = Proc;
        // What the frame adds is split evenly over both sides. If a client width of 600 gave a
        // window width of 610, the window would start 5 pixels left of x. Right and bottom follow
        // from the full size, so they are one past the last pixel.
        info.lx = x - (ww - w) / 2;
        info.ty = y - (wh - h) / 2;
        info.rx = info.lx + ww;
        info.by = info.ty + wh;
        info.iBkColor = GetWindowElementColorEx(HWND_NULL, kBkcDialog);
        // The flag is shared by all windows of this class and still true from an earlier one. It
        // must be cleared before creation, since the new window may paint before CreateMainWindow
        // returns.
        painted_ = false;
        window_ = CreateMainWindow(&info);
        if (window_ == HWND_INVALID) return false;
        return ov_test::WaitFor([] { return painted_.load(); });
    }
    ~DemoWindow() {
        // Covers both a window that was never shown and one whose creation failed. Otherwise the
        // window is destroyed first and its thread cleaned up after that.
        if (window_ == HWND_INVALID) return;
        DestroyMainWindow(window_);
        MainWindowThreadCleanup(window_);
    }
    // The window's pixels, also written to a PNG file.
    bool Save(const std::string& path, ov_test::RgbImage* picture) {
        // The pixels are read from the screen, not from the window's own drawing calls, so Show
        // must have succeeded and the window must still be up.
        RECT rc{};
        if (!GetWindowRect(window_, &rc)) return false;
        Bitmap shot{};
        if (!GetBitmapFromDC(HDC_SCREEN, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top,
                             &shot))
            return false;
        *picture = ov_test::RgbImage(int(shot.width), int(shot.height));
        for (int y = 0; y < picture->height; ++y)
            for (int x = 0; x < picture->width; ++x) {
                // Screen pixels are in the screen's format. They are turned into red, green and
                // blue and packed as 0xRRGGBB, the form in which the test builds its background
                // colour for InkIn.
                uint8_t r = 0, g = 0, b = 0;
                Pixel2RGB(HDC_SCREEN, GetPixelInBitmap(&shot, x, y), &r, &g, &b);
                picture->Set(x, y, uint32_t(r) << 16 | uint32_t(g) << 8 | b);
            }
        UnloadBitmap(&shot);
        return ov_test::WriteFileBytes(path, ov_test::Png(*picture));
    }

  private:
    // These are indexes into the window element colours, passed to GetWindowElementColorEx, not
    // colours themselves.
    static constexpr int kFcControlNormal = 4, kFcControlDisabled = 6, kBkcDialog = 18,
                         kDivider = 77;
    // Static because Proc has no object to store it in, and atomic because the painting side sets
    // it while Show polls it.
    static inline std::atomic<bool> painted_{false};

    static bool EndsWith(const char* s, const char* tail) {
        // The length test comes first: for a name shorter than the tail, s + n - t would point
        // before the start of the string.
        const size_t n = strlen(s), t = strlen(tail);
        return n >= t && strcmp(s + n - t, tail) == 0;
    }
    // The rectangle is taken by value, so DrawText gets a copy to work on and the caller's
    // rectangle stays as it was. An empty font slot falls back to the default font.
    static void Text(HDC dc, const ControlResource& r, RECT rc, int font, DWORD color,
                     UINT format) {
        SelectFont(dc, g_SysLogFont[font] ? g_SysLogFont[font] : g_SysLogFont[SYSFONT_DEFAULT]);
        SetDCAttr(dc, DC_ATTR_TEXT_COLOR, color);
        SetDCAttr(dc, DC_ATTR_BK_MODE, BM_TRANSPARENT);
        DrawText(dc, r.caption, -1, &rc, format);
    }
    static void Picture(HDC dc, const char* name, int x, int y, int h) {
        Bitmap b{};
        // A record can be found and still have no pixels when its file could not be decoded, so
        // both are checked. The picture is centred in the row: one 24 high in a row of 32 starts 4
        // pixels below y.
        if (GetBitmapResource("resdemo", name, &b) && b.bits)
            FillBoxWithBitmapEx(dc, x, y + (h - int(b.height)) / 2, int(b.width), int(b.height), &b,
                                0);
    }
    static void Strip(HDC dc, const char* name, const RECT& rc) {
        const Bitmap* b = GetStockBitmap(name, -1, -1);
        if (!b) return;
        // The strip is stretched only across the width and keeps its own height, centred in the
        // rectangle. A strip higher than the rectangle starts above it, because the difference is
        // then negative.
        const int top = rc.top + (rc.bottom - rc.top - int(b->height)) / 2;
        FillBoxWithBitampCombineEx(dc, rc.left, top, rc.right - rc.left, int(b->height), b, 1, 1, 0,
                                   0);
    }
    static void Paint(HWND window, HDC dc) {
        // The window whose first record is the layout's rectangle.
        int index = 0;
        ControlResource first{};
        // When no window matches, the call at the index just past the last window succeeds without
        // copying, and the next one fails and ends the loop. The index is then out of range, and
        // the null window record below stops the painting.
        while (CopyWindowControlResources(index, 1, &first) &&
               strcmp(first.name, "resdemo_rect") != 0)
            ++index;
        const WindowResource* wr = GetWindowResource(index);
        if (!wr) return;
        std::vector<ControlResource> records(size_t(wr->control_count));
        CopyWindowControlResources(index, wr->control_count, records.data());
        const DWORD text = GetWindowElementColorEx(window, kFcControlNormal);
        const DWORD dim = GetWindowElementColorEx(window, kFcControlDisabled);
        for (const ControlResource& r : records) {
            // The window's own rectangle is not a control to draw, and hints are message texts
            // without a position.
            if (strcmp(r.value, "window") == 0 || strncmp(r.value, "hint", 4) == 0) continue;
            int x = r.x, y = r.y, w = r.w, h = r.h;
            ScaleDesignX(&x, &w, MainDisplayIndex);
            ScaleDesignY(&y, &h, MainDisplayIndex);
            RECT rc{x, y, x + w, y + h};
            const UINT line = DTF_SINGLELINE | DTF_VCENTER;
            if (strcmp(r.value, "button") == 0) {
                const bool primary = strcmp(r.name, "ok_button") == 0;
                Strip(dc, primary ? "pushbutton_hilite" : "pushbutton", rc);
                Text(dc, r, rc, 0, text, line | DTF_CENTER);
            } else if (strcmp(r.name, "title") == 0) {
                // The logo stands 80 pixels left of the title text. With its width of 64 that
                // leaves a gap of 16.
                Picture(dc, "resdemo_logo_bmp", x - 80, y, h);
                Text(dc, r, rc, 11, text, line);
                SetDCAttr(dc, DC_ATTR_PEN_COLOR, GetWindowElementColorEx(window, kDivider));
                MoveTo(dc, 24, y + h + 24);
                LineTo(dc, rc.right, y + h + 24);
            } else if (EndsWith(r.name, "_label")) {
                Text(dc, r, rc, 0, dim, line);
            } else if (EndsWith(r.name, "_value")) {
                // Values sit in a field that starts where the widest ones do;
                // the narrower ones leave room for their picture.
                RECT field{rc.right - 356, rc.top, rc.right, rc.bottom};
                // The field is always 356 wide and ends at the control's right edge, so all fields
                // line up even where a value starts further right to make room for its picture.
                Strip(dc, "edit_bk", field);
                if (strcmp(r.name, "record_value") == 0)
                    Picture(dc, "resdemo_record_bmp", field.left + 4, y, h);
                if (strcmp(r.name, "storage_value") == 0)
                    Picture(dc, "resdemo_storage_bmp", field.left + 4, y, h);
                // Only the text is moved in by 10 pixels; the field was laid out from the
                // unshifted rectangle above.
                rc.left += 10;
                Text(dc, r, rc, 0, text, line);
            } else {
                // What is left, such as the note, may run over several lines, so it is wrapped and
                // not centred in a single line.
                Text(dc, r, rc, 0, dim, DTF_WORDBREAK);
            }
        }
    }
    static LRESULT Proc(HWND window, int message, WPARAM wParam, LPARAM lParam) {
        if (message == WMSG_PAINT) {
            const HDC dc = BeginPaint(window);
            Paint(window, dc);
            EndPaint(window, dc);
            // Set only after EndPaint, so that Show does not return, and Save does not read the
            // screen, while the window is half drawn.
            painted_ = true;
            return 0;
        }
        return DefaultWindowProc(window, message, wParam, lParam);
    }

    // The invalid handle tells the destructor that there is nothing to destroy.
    HWND window_ = HWND_INVALID;
};

// Pixels that differ from the window's background inside a client rectangle
// (window coordinates of the saved picture).
int InkIn(const ov_test::RgbImage& picture, RECT rc, uint32_t paper) {
    // The right and bottom edges are not included. The rectangle is not clipped to the picture, so
    // callers must pass one that lies inside it.
    int ink = 0;
    for (int y = rc.top; y < rc.bottom; ++y)
        for (int x = rc.left; x < rc.right; ++x)
            if (picture.At(x, y) != paper) ++ink;
    return ink;
}

class RealTreeTest : public ov_test::GuiTest {
  protected:
    void SetUp() override {
        // Read before the toolkit starts and written back after it has stopped, so the tests may
        // change the recorder's language freely.
        savedLanguage_ = sim_get_language_id();
        GuiTest::SetUp();
    }
    void TearDown() override {
        GuiTest::TearDown();
        // The switch test leaves this state at 1, which later tests would otherwise find.
        SetLangSwitchState(0);
        sim_set_language_id(savedLanguage_);
    }
    int32_t savedLanguage_ = 1;
};

TEST_F(RealTreeTest, TheLanguageSwitchReplacesTheCaptions) {
    // Record i of the generated tables is the caption of record i.
    EXPECT_EQ(GeneratedCaptionTables().count, size_t(ControlResourceCount()));
    ControlResource* r = nullptr;
    ASSERT_EQ(GetControlResource("resdemo", "resdemo_rect", &r), 1);
    EXPECT_EQ(r->w, 600);
    EXPECT_STREQ(r->caption, "Resource Demo");
    EXPECT_EQ(GetControlResource("resdemo", "apply_hint", &r), 1);
    EXPECT_STREQ(r->value, "hint_q");
    EXPECT_STREQ(r->caption, "Apply the changes?");
    Bitmap logo{};
    ASSERT_EQ(GetBitmapResource("resdemo", "resdemo_logo_bmp", &logo), 1);
    EXPECT_EQ(logo.width, 64u);
    EXPECT_NE(SystemInfo.menu_bkcolor, 0);
    // The language box names its languages by the general settings page's
    // captions.
    EXPECT_STREQ(GetLanguageBoxName(0), "English");

    // Section and key are recognised in any letter case. The value is a language id, so "2"
    // selects Chinese, and the captions are already replaced when the call returns.
    EXPECT_EQ(SetValueToOvEtc("MenuInfo", "LANGUAGE", "2"), 0);
    EXPECT_EQ(GetLangSwitchState(), 1);
    EXPECT_EQ(SystemInfo.language, kChineseId);
    ASSERT_EQ(GetControlResource("resdemo", "ok_button", &r), 1);
    EXPECT_STREQ(r->caption, "\xC8\xB7\xB6\xA8"); // GB2312
    EXPECT_STREQ(GetWindowResource(0)->caption, "\xD7\xCA\xD4\xB4");

    EXPECT_EQ(SetValueToOvEtc("menuinfo", "language", "1"), 0);
    ASSERT_EQ(GetControlResource("resdemo", "ok_button", &r), 1);
    EXPECT_STREQ(r->caption, "OK");
}

// The window is drawn on a recorder set to each language (the Chinese
// fonts exist only on one that starts in Chinese); the pictures are kept in
// <build>/test-artifacts/screens.
TEST_F(RealTreeTest, TheDemonstrationWindowInBothLanguages) {
    struct Shot {
        int language;
        const char* file;
        const char* okCaption;
        std::string path;
        ov_test::RgbImage picture;
    } shots[] = {{kEnglishId, "resdemo_english.png", "OK"},
                 {kChineseId, "resdemo_chinese.png", "\xC8\xB7\xB6\xA8"}};
    uint32_t paper = 0;
    for (Shot& shot : shots) {
        SCOPED_TRACE(shot.file);
        // The language has to be set before the restart, because the toolkit picks its fonts and
        // captions when it starts.
        ASSERT_EQ(sim_set_language_id(shot.language), 0);
        RestartToolkit();
        // A fatal failure inside RestartToolkit only leaves that function, so the test has to ask
        // for it and stop here itself.
        ASSERT_FALSE(HasFatalFailure());
        ControlResource* r = nullptr;
        EXPECT_EQ(GetControlResource("resdemo", "ok_button", &r), 1);
        EXPECT_STREQ(r->caption, shot.okCaption);
        uint8_t red = 0, green = 0, blue = 0;
        // 18 is the same colour index DemoWindow uses for its background, so any pixel of another
        // colour counts as drawn.
        Pixel2RGB(HDC_SCREEN, GetWindowElementColorEx(HWND_NULL, 18), &red, &green, &blue);
        paper = uint32_t(red) << 16 | uint32_t(green) << 8 | blue;
        shot.path = ov_test::ArtifactDir("screens") + "/" + shot.file;
        {
            // The inner block destroys the window before the next pass restarts the toolkit.
            DemoWindow demo;
            ASSERT_TRUE(demo.Show());
            ASSERT_TRUE(demo.Save(shot.path, &shot.picture));
        }
        printf("demonstration window: %s\n", shot.path.c_str());
        struct stat st {};
        EXPECT_EQ(stat(shot.path.c_str(), &st), 0);
    }

    // Same frame in both languages; the texts drawn differ.
    ASSERT_EQ(shots[0].picture.width, shots[1].picture.width);
    ASSERT_EQ(shots[0].picture.height, shots[1].picture.height);
    EXPECT_NE(shots[0].picture.pixels, shots[1].picture.pixels);
    // The texts of the layout have ink in both pictures: the label and value
    // of the channel row and the note.
    const int w = shots[0].picture.width, h = shots[0].picture.height;
    // The saved picture includes the frame, so client coordinates are moved right by the border
    // and down by the height above the client area.
    const int border = WinMainMetrics[2];
    const int top = h - border - 440; // the client area ends at the bottom frame
    // The rectangles are the rows of the layout in picture coordinates. The channel row begins 116
    // pixels below the top of the client area and is 32 high.
    const RECT texts[] = {
        {border + 24, top + 116, border + 204, top + 148},  // channel label
        {border + 232, top + 116, border + 576, top + 148}, // channel value
        {border + 24, top + 316, border + 576, top + 348},  // note
    };
    for (const Shot& shot : shots)
        for (const RECT& a : texts)
            EXPECT_GT(InkIn(shot.picture, a, paper), 20)
                << shot.file << " " << a.left << "," << a.top;
    // The caption bar shows each language's own caption.
    const auto captionRow = [&](const Shot& shot) {
        // Takes one pixel row halfway between the top border and the client area. With a border of
        // 4 and a top of 32 that is row 18, which starts at element 18 * w. The width of the first
        // picture serves for both, which the size check above allows.
        const auto first = shot.picture.pixels.begin() + (border + (top - border) / 2) * w;
        return std::vector<uint32_t>(first, first + w);
    };
    EXPECT_NE(captionRow(shots[0]), captionRow(shots[1]));
}

} // namespace
