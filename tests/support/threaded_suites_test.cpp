// tests/threaded_suites.txt names the suites that ThreadSanitizer runs. The
// threaded program is built from every test file that holds one of them, so
// each other suite of such a file is built into it too and must be listed,
// or it would be built for ThreadSanitizer and never run.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>

namespace {

namespace fs = std::filesystem;

const fs::path kTests = fs::path(OV_TEST_DATA_DIR).parent_path();

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The suites a test file defines.
std::set<std::string> SuitesOf(const std::string& text) {
    static const std::regex kTest(R"(\bTEST[A-Z_]*\(\s*([A-Za-z0-9_]+)\s*,)");
    std::set<std::string> suites;
    for (std::sregex_iterator it(text.begin(), text.end(), kTest), end; it != end; ++it)
        suites.insert((*it)[1]);
    return suites;
}

TEST(ThreadedSuitesTest, EverySuiteBuiltIntoTheThreadedProgramIsListed) {
    std::set<std::string> listed;
    std::ifstream list(kTests / "threaded_suites.txt");
    static const std::regex kPattern(R"(^\^([A-Za-z0-9_]+)\\\.$)");
    for (std::string line; std::getline(list, line);) {
        std::smatch m;
        ASSERT_TRUE(std::regex_match(line, m, kPattern)) << "not a suite pattern: " << line;
        listed.insert(m[1]);
    }
    ASSERT_FALSE(listed.empty());
    for (const auto& folder : fs::directory_iterator(kTests)) {
        if (!folder.is_directory()) continue;
        for (const auto& file : fs::directory_iterator(folder.path())) {
            const std::string name = file.path().filename().string();
            if (name.size() < 9 || name.substr(name.size() - 9) != "_test.cpp") continue;
            const std::set<std::string> suites = SuitesOf(ReadFile(file.path()));
            bool threaded = false;
            for (const std::string& s : suites)
                threaded = threaded || listed.count(s) > 0;
            if (!threaded) continue;
            for (const std::string& s : suites)
                EXPECT_EQ(listed.count(s), 1u) << s << " of " << file.path() << " is not listed";
        }
    }
}

} // namespace
