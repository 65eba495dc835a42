// tools/unity_groups.py, which forms the unity batches of the checked builds:
// two files that could clash in one translation unit never share a batch,
// files that share only what the program shares do, and a batch holds no more
// files than its size.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

// The script is run from the source tree, found two levels above the test data directory.
const std::string kRoot = std::string(OV_TEST_DATA_DIR) + "/../..";

// A header every case may include, "shared.h": a global type, a global
// function and a namespace with a helper.
constexpr const char* kSharedHeader = "#pragma once\n"
                                      "typedef struct ScreenSize { int w, h; } ScreenSize;\n"
                                      "int shared_count(int display);\n"
                                      "namespace helpers {\n"
                                      "int Helper(int x);\n"
                                      "}\n";

// Two complete source texts to be judged against each other; what names the case in a failure
// message.
struct Pair {
    const char* what;
    const char* a;
    const char* b;
};

// Each test works in a temporary directory of its own that starts with shared.h. A test writes
// sources there, Batches runs the script on them and reads its answer back, and Together wraps
// both steps for a list of pairs.
class UnityGroupsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp replaces the X characters in place, so the pattern has to be a writable array
        // and not a string literal.
        char pattern[] = "/tmp/unity_groups_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
        Write("shared.h", kSharedHeader);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    void Write(const std::string& name, const std::string& text) {
        // Names may hold a folder, such as "p0/a.cpp", which must exist before the stream can
        // create the file.
        std::filesystem::create_directories(std::filesystem::path(dir_ + "/" + name).parent_path());
        std::ofstream(dir_ + "/" + name) << text;
    }
    // Forms the batches of the targets, each of its sources in their order,
    // in one run; the batch of each "<target>/<source>" that shares one (the
    // others are missing).
    std::map<std::string, std::string>
    Batches(const std::vector<std::pair<std::string, std::vector<std::string>>>& targets,
            int size = 8) {
        std::ofstream manifest(dir_ + "/sources.txt");
        for (const auto& [target, sources] : targets)
            for (const std::string& s : sources)
                manifest << target << "\t" << dir_ << "/" << s << "\n";
        // Closing flushes the manifest; without it the script could start on a file that still
        // lacks its buffered lines.
        manifest.close();
        const std::string command = "python3 " + kRoot + "/tools/unity_groups.py --manifest " +
                                    dir_ + "/sources.txt --out " + dir_ + "/groups.txt --batch " +
                                    std::to_string(size) + " --headers " + dir_ +
                                    " --include-dirs " + dir_;
        // A plain EXPECT, because the fatal ASSERT macros return without a value and this method
        // has to return the map.
        EXPECT_EQ(system(command.c_str()), 0) << command;
        std::map<std::string, std::string> batches;
        std::ifstream groups(dir_ + "/groups.txt");
        std::string target, batch, source;
        // Each line holds target, batch and source, split by tabs. The directory and its slash are
        // cut from the source, leaving "p0/a.cpp", and the target is put before the batch so that
        // equal batch names of two targets stay different.
        while (std::getline(groups, target, '\t') && std::getline(groups, batch, '\t') &&
               std::getline(groups, source))
            batches[source.substr(dir_.size() + 1)] = target + "/" + batch;
        return batches;
    }
    // For each pair, whether its a.cpp and b.cpp share a batch.
    template <size_t N> std::vector<bool> Together(const Pair (&pairs)[N]) {
        // Every pair becomes a target of its own, p0, p1 and so on, so files of different pairs
        // are not candidates for one batch and a single run of the script answers for all of them.
        std::vector<std::pair<std::string, std::vector<std::string>>> targets;
        for (size_t i = 0; i < N; ++i) {
            const std::string folder = "p" + std::to_string(i);
            Write(folder + "/a.cpp", pairs[i].a);
            Write(folder + "/b.cpp", pairs[i].b);
            targets.push_back({folder, {folder + "/a.cpp", folder + "/b.cpp"}});
        }
        const auto batches = Batches(targets);
        std::vector<bool> together;
        for (size_t i = 0; i < N; ++i) {
            const std::string folder = "p" + std::to_string(i);
            const auto a = batches.find(folder + "/a.cpp"), b = batches.find(folder + "/b.cpp");
            // A file missing from the map shares no batch, so the pair counts as apart. Checking
            // both ends first also avoids comparing through an end iterator.
            together.push_back(a != batches.end() && b != batches.end() && a->second == b->second);
        }
        return together;
    }
    std::string dir_;
};

TEST_F(UnityGroupsTest, KeepsApartFilesThatCouldClash) {
    // Joined in one unit, both anonymous namespaces are the same one, so kRows would be defined
    // twice; kDelay left defined would turn "int Wait(int kDelay)" into "int Wait(int 150)". A
    // pair need not fail to compile to belong here: a parameter named Row merely hides the struct
    // Row, and the two files are still expected apart.
    const Pair pairs[] = {
        {"one name in both anonymous namespaces", "namespace {\nconst int kRows[] = {1};\n}\n",
         "namespace {\nconstexpr int kRows[] = {2};\n}\n"},
        {"a static function and another's call of a function of its name",
         "static int shared_count(int) { return 0; }\n",
         "#include \"shared.h\"\nint f() { return shared_count(1); }\n"},
        {"a file's own function and a type another's header declares",
         "namespace {\nvoid ScreenSize(int*, int*) {}\n}\n", "#include \"shared.h\"\nint g;\n"},
        {"a function declared and a type of its name another's header declares",
         "int ScreenSize(int display);\n", "#include \"shared.h\"\nint g;\n"},
        {"a type of the file and the other's word of its name",
         "namespace {\nstruct Row {\n    int x;\n};\n}\n", "int f(int Row) { return Row; }\n"},
        {"an enumerator and the other's word of its name", "enum { kFirstRow, kLastRow };\n",
         "void h(int kLastRow);\n"},
        {"a macro left defined and the other's word", "#define kDelay 150\n",
         "namespace {\nint Wait(int kDelay) { return kDelay; }\n}\n"},
        {"a using-directive and the other's name in that namespace",
         "#include \"shared.h\"\nusing namespace helpers;\nint f() { return Helper(1); }\n",
         "namespace {\nint Helper(long) { return 0; }\n}\n"},
        {"using-directives of two namespaces that hold one name",
         "#include \"shared.h\"\nnamespace {\nusing namespace helpers;\nint f() { return "
         "Helper(1); }\n}\n",
         "namespace other {\nint Helper(int x);\n}\nnamespace {\nusing namespace other;\n"
         "int g() { return Helper(2); }\n}\n"},
        {"a using-declaration and the other's name",
         "#include \"shared.h\"\nusing helpers::Helper;\n", "int Helper = 0;\n"},
    };
    const std::vector<bool> together = Together(pairs);
    // The results are in the order of the pairs, and EXPECT lets the loop go on, so one run
    // reports every pair that fails.
    for (size_t i = 0; i < std::size(pairs); ++i)
        EXPECT_FALSE(together[i]) << pairs[i].what;
}

TEST_F(UnityGroupsTest, BatchesFilesThatShareOnlyWhatTheProgramShares) {
    // The counterpart of the clashing pairs: repeated names alone must not separate files. The
    // #undef ends kStep before the other text is reached, so its parameter of that name is left
    // alone, and kRows inside a comment or a string defines nothing.
    const Pair pairs[] = {
        {"different names of their own", "namespace {\nint kRows = 1;\n}\n",
         "namespace {\nint Count() { return 2; }\n}\n"},
        {"one defines a function the other declares and calls",
         "int area_open(int display) { return display; }\n",
         "int area_open(int display);\nint f() { return area_open(1); }\n"},
        {"both call a function of a header",
         "#include \"shared.h\"\nint f() { return shared_count(1); }\n",
         "#include \"shared.h\"\nint g() { return shared_count(2); }\n"},
        {"a macro undefined at its file's end", "#define kStep 3\nint s = kStep;\n#undef kStep\n",
         "namespace {\nint Step(int kStep) { return kStep; }\n}\n"},
        {"names in comments and texts only", "// kRows, Helper\nconst char* t = \"kRows\";\n",
         "namespace {\nint kRows = 1;\n}\n"},
        {"one using-directive in both", "#include \"shared.h\"\nusing namespace helpers;\nint a;\n",
         "#include \"shared.h\"\nusing namespace helpers;\nint b;\n"},
    };
    const std::vector<bool> together = Together(pairs);
    for (size_t i = 0; i < std::size(pairs); ++i)
        EXPECT_TRUE(together[i]) << pairs[i].what;
}

TEST_F(UnityGroupsTest, FillsBatchesUpToTheirSizeAndLeavesAloneWhatClashesWithAll) {
    // c.cpp clashes with every other file; the others share nothing.
    Write("a.cpp", "namespace {\nint kA = 1;\n}\n");
    Write("b.cpp", "namespace {\nint kB = 1;\n}\n");
    // One name from each of the other four files is defined again here, so c.cpp can join none of
    // them.
    Write("c.cpp", "namespace {\nint kA = 2, kB = 2, kD = 2, kE = 2;\n}\n");
    Write("d.cpp", "namespace {\nint kD = 1;\n}\n");
    Write("e.cpp", "namespace {\nint kE = 1;\n}\n");
    const std::vector<std::string> sources = {"a.cpp", "b.cpp", "c.cpp", "d.cpp", "e.cpp"};
    // With two files to a batch, the five sources should give a with b and d with e, while c.cpp,
    // standing between them in the order, is left alone.
    auto batches = Batches({{"pairs", sources}}, 2);
    // Batches returns only files that share a batch, so being alone shows as a missing key.
    EXPECT_EQ(batches.count("c.cpp"), 0u);
    // Fatal on purpose: operator[] adds an empty text for a missing key, and two missing files
    // would then compare as equal below.
    ASSERT_EQ(batches.size(), 4u);
    EXPECT_EQ(batches["a.cpp"], batches["b.cpp"]);
    EXPECT_EQ(batches["d.cpp"], batches["e.cpp"]);
    // Nothing in a.cpp and d.cpp clashes; only the size limit keeps them in different batches.
    EXPECT_NE(batches["a.cpp"], batches["d.cpp"]);
    // With room for all, the four share one batch.
    batches = Batches({{"all", sources}});
    // More room must not let c.cpp in: the default size of 8 would hold all five files, so its
    // clashes are the only thing that keeps it out.
    EXPECT_EQ(batches.count("c.cpp"), 0u);
    ASSERT_EQ(batches.size(), 4u);
    EXPECT_EQ(batches["a.cpp"], batches["e.cpp"]);
}

} // namespace
