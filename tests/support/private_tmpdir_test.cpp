#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

namespace {

// Run as a child (OV_PRINT_TMPDIR=1): prints its temporary directory.
TEST(PrivateTempDirTest, PrintsItsDirectoryWhenAsked) {
    if (!getenv("OV_PRINT_TMPDIR")) GTEST_SKIP() << "run by the test below";
    printf("tmpdir=%s\n", testing::TempDir().c_str());
}

// The directory a child of this program reports; env goes before the command.
std::string ChildTempDir(const std::string& env) {
    char self[4096] = {};
    if (readlink("/proc/self/exe", self, sizeof self - 1) <= 0) return "";
    const std::string command = env + " OV_PRINT_TMPDIR=1 " + self +
                                " --gtest_filter=PrivateTempDirTest.PrintsItsDirectoryWhenAsked";
    FILE* p = popen(command.c_str(), "r");
    if (!p) return "";
    std::string dir;
    char line[4096];
    while (fgets(line, sizeof line, p)) {
        const std::string s = line;
        if (s.rfind("tmpdir=", 0) == 0) dir = s.substr(7, s.find('\n') - 7);
    }
    pclose(p);
    return dir;
}

TEST(PrivateTempDirTest, EachTestProgramHasItsOwnAndTheProgramsItStartsShareIt) {
    const std::string mine = testing::TempDir();
    ASSERT_NE(mine, "/tmp/");
    EXPECT_TRUE(std::filesystem::is_directory(mine));

    // A copy of this program started by a test (as the walks start theirs).
    EXPECT_EQ(ChildTempDir("env"), mine);

    // Another run of the suite, not started by this one: its own directory,
    // gone when it ends.
    const std::string other = ChildTempDir("env -u OV_TEST_PRIVATE_TMPDIR");
    ASSERT_FALSE(other.empty());
    EXPECT_NE(other, mine);
    EXPECT_FALSE(std::filesystem::exists(other));
    EXPECT_TRUE(std::filesystem::is_directory(mine));
}

} // namespace
