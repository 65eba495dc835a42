// The simulator's start options: the language the recorder starts in.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "main/start_options.h"
#include "sim/device.h"

namespace {

// The language id belongs to the simulator, not to a test, so whatever the last case chose is put
// back to 1 when the test ends.
class StartOptionsTest : public ::testing::Test {
  protected:
    void TearDown() override { sim_set_language_id(1); }
    static int Apply(std::vector<std::string> args) {
        args.insert(args.begin(), "nvrsim");
        std::vector<char*> argv;
        for (std::string& a : args)
            argv.push_back(a.data());
        // The null ends argv as in a real main and is left out of the count, which comes from
        // args. The pointers lead into args, the function's own copy, so they hold until the call
        // returns.
        argv.push_back(nullptr);
        return apply_start_options(int(args.size()), argv.data());
    }
};

TEST_F(StartOptionsTest, TheLanguageOptionSetsTheRecordersLanguage) {
    struct Case {
        std::vector<std::string> args;
        int rc;
        int32_t language;
    } const cases[] = {
        {{}, 0, 1},
        {{"--language", "zh"}, 0, 2},
        {{"--language=zh"}, 0, 2},
        {{"--strcheck-tour", "--language", "en"}, 0, 1},
        {{"--language", "zh", "--language=en"}, 0, 1},
        {{"--language"}, -1, 1},
        {{"--language", "fr"}, -1, 1},
        {{"--language="}, -1, 1},
        {{"--languages", "zh"}, 0, 1},
    };
    for (const Case& c : cases) {
        std::string named;
        for (const std::string& a : c.args)
            named += a + " ";
        SCOPED_TRACE(named);
        // Starting each case from 1 shows that a refused option (-1) leaves the language alone,
        // and that "--languages" isn't taken for "--language".
        sim_set_language_id(1);
        EXPECT_EQ(Apply(c.args), c.rc);
        EXPECT_EQ(sim_get_language_id(), c.language);
    }
}

} // namespace
