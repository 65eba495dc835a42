// tests/threaded_suites.txt names the suites that ThreadSanitizer runs. Every
// suite whose tests start a thread must be there: one whose body (or its
// fixture, or a helper it calls) starts one with std::thread, std::jthread,
// std::async, pthread_create or one of the toolkit's thread starters. The
// threaded program is built from every test file that holds a listed suite,
// so each other suite of such a file is built into it too and must be
// listed, or it would be built for ThreadSanitizer and never run.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kTests = fs::path(OV_TEST_DATA_DIR).parent_path();

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

bool IsTestFile(const fs::path& path) {
    const std::string name = path.filename().string();
    return name.size() > 9 && name.substr(name.size() - 9) == "_test.cpp";
}

bool IsSource(const fs::path& path) {
    const std::string ext = path.extension().string();
    return ext == ".cpp" || ext == ".h";
}

// The text with comments and string and character literals blanked out, so
// that neither braces nor names inside them count.
std::string CodeOnly(const std::string& text) {
    std::string out = text;
    size_t i = 0;
    const auto blank = [&](size_t from, size_t to) {
        for (size_t k = from; k < to && k < out.size(); ++k)
            if (out[k] != '\n') out[k] = ' ';
    };
    while (i < text.size()) {
        if (text.compare(i, 2, "//") == 0) {
            const size_t end = text.find('\n', i);
            blank(i, end);
            i = end == std::string::npos ? text.size() : end;
        } else if (text.compare(i, 2, "/*") == 0) {
            const size_t end = text.find("*/", i + 2);
            const size_t stop = end == std::string::npos ? text.size() : end + 2;
            blank(i, stop);
            i = stop;
        } else if (text.compare(i, 2, "R\"") == 0 && (i == 0 || !isalnum(text[i - 1]))) {
            const size_t open = text.find('(', i);
            const std::string close = ")" + text.substr(i + 2, open - i - 2) + "\"";
            const size_t end = text.find(close, open);
            const size_t stop = end == std::string::npos ? text.size() : end + close.size();
            blank(i, stop);
            i = stop;
        } else if (text[i] == '"' || (text[i] == '\'' && (i == 0 || !isalnum(text[i - 1])))) {
            const char quote = text[i];
            size_t k = i + 1;
            while (k < text.size() && text[k] != quote && text[k] != '\n')
                k += text[k] == '\\' ? 2 : 1;
            blank(i, k + 1);
            i = k + 1;
        } else {
            ++i;
        }
    }
    return out;
}

bool IsWordChar(char c) {
    return isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// Whether text holds word with no word character right before or after it.
bool HasWord(const std::string& text, const std::string& word) {
    for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) {
        const size_t end = at + word.size();
        if ((at == 0 || !IsWordChar(text[at - 1])) &&
            (end == text.size() || !IsWordChar(text[end])))
            return true;
    }
    return false;
}

// A definition at namespace level: its head (what precedes its brace) and its
// body.
struct Block {
    std::string head, body;
};

// The brace blocks at namespace level; namespaces themselves are looked into.
std::vector<Block> BlocksOf(const std::string& code) {
    std::vector<Block> blocks;
    size_t headStart = 0;
    size_t i = 0;
    while (i < code.size()) {
        const char c = code[i];
        if (c == ';' || c == '}') {
            headStart = i + 1;
        } else if (c == '{') {
            const std::string head = code.substr(headStart, i - headStart);
            if (HasWord(head, "namespace")) {
                headStart = i + 1;
            } else {
                int depth = 1;
                size_t k = i + 1;
                for (; k < code.size() && depth > 0; ++k)
                    depth += code[k] == '{' ? 1 : code[k] == '}' ? -1 : 0;
                blocks.push_back({head, code.substr(i + 1, k - i - 2)});
                i = k;
                headStart = k;
                continue;
            }
        }
        ++i;
    }
    return blocks;
}

const std::regex kTestHead(R"(\bTEST[A-Z_]*\(\s*([A-Za-z0-9_]+)\s*,)");
const std::regex kTypeHead(R"(\b(?:class|struct)\s+([A-Za-z_]\w*))");
const std::regex kFunctionHead(R"(([A-Za-z_]\w*)\s*\()");
// std::thread, std::jthread, std::async, pthread_create and the toolkit's own
// starters: its service threads, a main window's thread, the host window's
// thread and the screen's tick.
const char* const kStarters[] = {"std::thread",        "std::jthread",
                                 "std::async",         "pthread_create",
                                 "StartServiceThread", "CreateThreadForMainWindow",
                                 "StartHostWindow",    "StartScreenUpdates"};

// Whether the block starts a thread itself or calls one of the named helpers.
bool Starts(const Block& b, const std::set<std::string>& helpers) {
    for (const std::string* part : {&b.head, &b.body}) {
        for (const char* s : kStarters)
            if (HasWord(*part, s)) return true;
        for (const std::string& h : helpers)
            if (HasWord(*part, h)) return true;
    }
    return false;
}

// The name a block defines: its suite for a test, else a class or function.
std::string NameOf(const Block& b, bool* test) {
    std::smatch m;
    *test = std::regex_search(b.head, m, kTestHead);
    if (*test) return m[1];
    if (std::regex_search(b.head, m, kTypeHead)) return m[1];
    if (std::regex_search(b.head, m, kFunctionHead)) return m[1];
    return "";
}

// The names of the helpers (functions, classes) of these blocks that start a
// thread, directly or through another such helper, added to names.
void AddStarters(const std::vector<Block>& blocks, std::set<std::string>* names) {
    for (bool grew = true; grew;) {
        grew = false;
        for (const Block& b : blocks) {
            bool test = false;
            const std::string name = NameOf(b, &test);
            if (test || name.empty() || names->count(name) || !Starts(b, *names)) continue;
            names->insert(name);
            grew = true;
        }
    }
}

std::vector<Block> BlocksOfFiles(const std::vector<fs::path>& files) {
    std::vector<Block> blocks;
    for (const fs::path& f : files)
        for (Block& b : BlocksOf(CodeOnly(ReadFile(f))))
            blocks.push_back(std::move(b));
    return blocks;
}

struct SuiteFile {
    std::set<std::string> suites;                              // every suite the file defines
    std::set<std::string> threaded;                            // those whose tests start a thread
    std::map<std::string, std::vector<std::string>> instances; // TEST_P prefixes
};

SuiteFile ReadSuites(const fs::path& file, const std::set<std::string>& helperStarters) {
    SuiteFile out;
    const std::string code = CodeOnly(ReadFile(file));
    const std::vector<Block> blocks = BlocksOf(code);
    std::set<std::string> starters = helperStarters;
    AddStarters(blocks, &starters);
    for (const Block& b : blocks) {
        bool test = false;
        const std::string suite = NameOf(b, &test);
        if (!test) continue;
        out.suites.insert(suite);
        if (Starts(b, starters)) out.threaded.insert(suite);
    }
    static const std::regex kInstance(
        R"(\bINSTANTIATE_TEST_SUITE_P\(\s*([A-Za-z0-9_]+)\s*,\s*([A-Za-z0-9_]+)\s*,)");
    for (std::sregex_iterator it(code.begin(), code.end(), kInstance), end; it != end; ++it)
        out.instances[(*it)[2]].push_back((*it)[1]);
    return out;
}

// The CTest names a suite runs under: "Suite", or "Prefix/Suite" for each
// instantiation of a parameterised one.
std::vector<std::string> EntriesOf(const SuiteFile& f, const std::string& suite) {
    const auto found = f.instances.find(suite);
    if (found == f.instances.end()) return {suite};
    std::vector<std::string> entries;
    for (const std::string& prefix : found->second)
        entries.push_back(prefix + "/" + suite);
    return entries;
}

std::set<std::string> Listed() {
    std::set<std::string> listed;
    std::ifstream list(kTests / "threaded_suites.txt");
    static const std::regex kPattern(R"(^\^((?:[A-Za-z0-9_]+/)?[A-Za-z0-9_]+)\\\.$)");
    for (std::string line; std::getline(list, line);) {
        std::smatch m;
        EXPECT_TRUE(std::regex_match(line, m, kPattern)) << "not a suite pattern: " << line;
        if (!m.empty()) listed.insert(m[1]);
    }
    return listed;
}

// The helpers every test file of the folder may use: the folder's own and
// the shared ones.
std::set<std::string> HelperStarters(const fs::path& folder) {
    std::vector<fs::path> files;
    for (const fs::path& dir : {folder, kTests / "support"})
        for (const auto& f : fs::directory_iterator(dir))
            if (IsSource(f.path()) && !IsTestFile(f.path())) files.push_back(f.path());
    std::set<std::string> names;
    AddStarters(BlocksOfFiles(files), &names);
    return names;
}

TEST(ThreadedSuitesTest, EverySuiteThatStartsAThreadAndEveryOtherOfItsFileIsListed) {
    const std::set<std::string> listed = Listed();
    ASSERT_FALSE(listed.empty());
    int files = 0;
    for (const auto& folder : fs::directory_iterator(kTests)) {
        if (!folder.is_directory() || folder.path().filename() == "data") continue;
        const std::set<std::string> helpers = HelperStarters(folder.path());
        for (const auto& file : fs::directory_iterator(folder.path())) {
            if (!IsTestFile(file.path())) continue;
            ++files;
            const SuiteFile f = ReadSuites(file.path(), helpers);
            bool built = false;
            for (const std::string& s : f.suites)
                for (const std::string& e : EntriesOf(f, s))
                    built = built || listed.count(e) > 0;
            for (const std::string& s : f.suites) {
                if (!built && !f.threaded.count(s)) continue;
                for (const std::string& e : EntriesOf(f, s))
                    EXPECT_EQ(listed.count(e), 1u)
                        << e << " of " << file.path()
                        << (f.threaded.count(s) ? " starts a thread" : " is built in")
                        << " and is not listed";
            }
        }
    }
    EXPECT_GT(files, 0);
}

// The reading itself, on a file of each way a suite starts a thread.
TEST(ThreadedSuitesTest, FindsTheThreadsOfBodiesFixturesAndHelpers) {
    const fs::path dir = fs::path(testing::TempDir()) / "threaded_suites_check";
    fs::create_directories(dir);
    const fs::path file = dir / "sample_test.cpp";
    std::ofstream(file) << R"cpp(
namespace {
// std::thread in a comment starts nothing.
void Helper() { std::thread t([] {}); t.join(); }
void Caller() { Helper(); }
class Fixture : public testing::Test {
  protected:
    void SetUp() override { pthread_create(nullptr, nullptr, nullptr, nullptr); }
};
class Derived : public Fixture {};
} // namespace
TEST(Plain, Nothing) { const char* s = "std::async"; (void)s; }
TEST(Direct, Starts) { auto f = std::async([] {}); }
TEST(Called, ThroughHelpers) { Caller(); }
TEST_F(Derived, ThroughItsFixture) {}
TEST_P(Param, Starts) { std::jthread t([] {}); }
INSTANTIATE_TEST_SUITE_P(Twice, Param, testing::Values(1, 2));
)cpp";
    const SuiteFile f = ReadSuites(file, {});
    EXPECT_EQ(f.suites, (std::set<std::string>{"Plain", "Direct", "Called", "Derived", "Param"}));
    EXPECT_EQ(f.threaded, (std::set<std::string>{"Direct", "Called", "Derived", "Param"}));
    EXPECT_EQ(EntriesOf(f, "Param"), std::vector<std::string>{"Twice/Param"});
    fs::remove_all(dir);
}

} // namespace
