// tools/check_named_numbers.sh, which the test command runs over the sources:
// it fails on a local key-code constant, a raw style word or a message
// parameter split by hand, and passes named numbers, sizes named like keys,
// masks, colours and the byte splits of a character.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace {

// The script is run from the source tree itself, two levels above the test data folder, so no
// installed copy is needed.
const std::string kRoot = std::string(OV_TEST_DATA_DIR) + "/../..";

// Each test owns one temporary folder. Every Check in it overwrites the same snippet.cpp, so a
// case in a loop never sees the source of the case before.
class NamedNumbersCheckTest : public ::testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/named_numbers_XXXXXX";
        // mkdtemp writes the chosen name over the X's, so the pattern has to be a writable array
        // and dir_ can be taken only afterwards.
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
    }
    void TearDown() override {
        // The file goes first because rmdir removes only an empty folder.
        unlink((dir_ + "/snippet.cpp").c_str());
        rmdir(dir_.c_str());
    }
    // Runs the check over a folder holding only this source; its exit status
    // and what it printed.
    int Check(const std::string& source, std::string* printed) {
        // The unnamed stream is closed at the end of this statement, so the whole source is
        // written out before the script starts.
        std::ofstream(dir_ + "/snippet.cpp") << source;
        // popen reads standard output only; the redirection brings the script's error text into
        // the same pipe.
        const std::string command = kRoot + "/tools/check_named_numbers.sh " + dir_ + " 2>&1";
        FILE* out = popen(command.c_str(), "r");
        // Neither test expects -1, so a check that could not be started fails the case instead of
        // counting as a result.
        if (!out) return -1;
        char buffer[512];
        printed->clear();
        // Reading to the end before pclose keeps the script from writing into a closed pipe. A
        // line longer than 511 characters arrives in pieces, which the appending joins again.
        while (fgets(buffer, sizeof buffer, out))
            *printed += buffer;
        const int status = pclose(out);
        // pclose answers a wait status, not the exit code, so it is unpacked here; a script ended
        // by a signal gives -1.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string dir_;
};

TEST_F(NamedNumbersCheckTest, FailsOnLocalKeyCodesRawStyleWordsAndHandSplitWords) {
    struct Case {
        const char* source;
        // The text expected in the report, which has one form for all constants: "#define
        // SCANCODE_MENU 127" is reported as "SCANCODE_MENU = 127".
        const char* reported;
    } cases[] = {
        {"constexpr int kKeyLeft = 105;\n", "kKeyLeft = 105"},
        {"namespace {\nconstexpr WPARAM kEscape = 1;\n}\n", "kEscape = 1"},
        {"static const int kOutputSwitchKey = 157;\n", "kOutputSwitchKey = 157"},
        {"constexpr int kLiveKeysFirst = 131, kLiveKeysLast = 146;\n", "kLiveKeysLast = 146"},
        {"constexpr int kPadKeys2First = 194;\n", "kPadKeys2First = 194"},
        {"#define SCANCODE_MENU 127\n", "SCANCODE_MENU = 127"},
        {"constexpr DWORD kStyle = 0x48000105u;\n", "raw style word 0x48000105"},
        {"void f() { CreateWindowEx(\"static\", \"\", 0x4C000D0A, 0, 1, 0, 0, 9, 9, 0, 0); }\n",
         "raw style word 0x4C000D0A"},
        {"int f(WPARAM wParam) { return wParam & 0xFFFF; }\n", "wParam split by hand"},
        {"int f(LPARAM lParam) { return (int)(lParam >> 16); }\n", "lParam split by hand"},
    };
    for (const Case& c : cases) {
        std::string printed;
        // Exactly 1 is asked for, so a shell that cannot find the script (127) does not pass for a
        // finding.
        EXPECT_EQ(Check(c.source, &printed), 1) << c.source;
        EXPECT_NE(printed.find("snippet.cpp:"), std::string::npos) << printed;
        EXPECT_NE(printed.find(c.reported), std::string::npos) << printed;
    }
}

TEST_F(NamedNumbersCheckTest, PassesNamesSizesMasksColoursAndComments) {
    // Near misses of the failing cases: "wParam >> 16" passes here because the & 0xFF takes a
    // single byte, while a bare "lParam >> 16" is reported above.
    const char* sources[] = {
        "constexpr int kStep = SCANCODE_NVR_STEP_NEXT;\n",
        "constexpr int kKeyCount = 64;\nconstexpr int kKeyboardWidth = 304;\n",
        "constexpr int kKeyStates = 256;\n",
        "constexpr int kEventKey = 1;\n",
        "constexpr DWORD kStyle = WSTYLE_CHILD | WSTYLE_VISIBLE | BUTTON_TYPE_IMAGE;\n",
        "constexpr uint32_t kAlpha = 0xFF000000u;\nconstexpr uint32_t kHigh = 0x80808080u;\n",
        "constexpr uint32_t kSign = 0x80000000u;\nconstexpr uint64_t kBig = 0x280000000;\n",
        ("// once 0x48000105, and kKeyLeft = 105\n/* 0x4C000D0A */\nconst char* s = "
         "\"0x48000105\";\n"),
        "int f(WPARAM wParam) { return LOWORD(wParam) + HIWORD(wParam); }\n",
        "int f(WPARAM wParam) { return (wParam >> 16) & 0xFF; }\n",
    };
    for (const char* source : sources) {
        std::string printed;
        EXPECT_EQ(Check(source, &printed), 0) << source << printed;
    }
}

} // namespace
