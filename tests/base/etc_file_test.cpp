// Configuration files: the line rules (through both the whole-file reader and
// the direct reader) and the in-memory EtcFile.
#include <climits>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "base/startup_fault.h"
#include "support/etc_fixture.h"
#include "ov/etcfile.h"

namespace {

using etc_test::ReadFile;
using etc_test::WriteFile;

enum class Reader { Loaded, Direct };

std::string ReaderName(const testing::TestParamInfo<Reader>& info) {
    return info.param == Reader::Loaded ? "Loaded" : "Direct";
}

// One look-up by the chosen reader; the value is returned through out.
int Lookup(Reader reader, const std::string& path, const char* section, const char* key,
           std::string* out, int len = 4096) {
    std::vector<char> buf(static_cast<size_t>(len) + 1, '\x7f');
    int ret;
    if (reader == Reader::Direct) {
        ret = GetValueFromEtcFile(path.c_str(), section, key, buf.data(), len);
    } else {
        EtcFile* etc = LoadEtcFile(path.c_str());
        if (!etc) return INT_MIN;
        ret = GetValueFromEtc(etc, section, key, buf.data(), len);
        UnloadEtcFile(etc);
    }
    if (ret == ETC_OK) *out = buf.data();
    return ret;
}

struct LineCase {
    const char* name;
    std::string text;
    const char* section;
    const char* key;
    int result;
    std::string value;
};

std::string Run(char c, size_t n) {
    return std::string(n, c);
}

const std::vector<LineCase>& LineCases() {
    static const std::vector<LineCase> cases = {
        {"plain", "[s]\nkey=value\n", "s", "key", ETC_OK, "value"},
        {"blanks_around_equals", "[s]\n  key  =  value  \n", "s", "key", ETC_OK, "  value  "},
        {"tabs_around_equals", "[s]\n\tkey\t=\tv\t\n", "s", "key", ETC_OK, "\tv\t"},
        {"no_equals", "[s]\nflag\n", "s", "flag", ETC_OK, ""},
        {"no_equals_trailing_blanks", "[s]\nflag \t\n", "s", "flag", ETC_OK, ""},
        {"second_equals_in_value", "[s]\nk=a=b\n", "s", "k", ETC_OK, "a=b"},
        {"semicolon_before_equals", "[s]\nk;x=v\n", "s", "k", ETC_OK, ""},
        {"semicolon_before_equals_full_key", "[s]\nk;x=v\n", "s", "k;x", ETC_KEYNOTFOUND, ""},
        {"hash_before_equals", "[s]\nk #x=v\n", "s", "k", ETC_OK, ""},
        {"comment_marks_in_value", "[s]\nk=v ; not # comment\n", "s", "k", ETC_OK,
         "v ; not # comment"},
        {"empty_key", "[s]\n=v\n", "s", "", ETC_OK, "v"},
        {"comment_lines", "[s]\n;k=1\n  # k=2\nk=3\n", "s", "k", ETC_OK, "3"},
        {"blank_lines", "[s]\n   \n\t\n\nk=1\n", "s", "k", ETC_OK, "1"},
        {"header_blanks_and_comment", "  [  my sect  ]  ; c\nk=1\n", "my sect", "k", ETC_OK, "1"},
        {"header_without_bracket", "[open \nk=1\n", "open", "k", ETC_OK, "1"},
        {"header_cut_at_semicolon", "[ab;cd]\nk=1\n", "ab", "k", ETC_OK, "1"},
        {"header_cut_at_hash", "[ab#cd]\nk=1\n", "ab", "k", ETC_OK, "1"},
        {"text_after_header_ignored", "[s]k=1\nk=2\n", "s", "k", ETC_OK, "2"},
        {"empty_section_name", "[]\nk=1\n", "", "k", ETC_OK, "1"},
        {"section_case_sensitive", "[S]\nk=1\n", "s", "k", ETC_SECTIONNOTFOUND, ""},
        {"key_case_sensitive", "[s]\nK=1\n", "s", "k", ETC_KEYNOTFOUND, ""},
        {"section_prefix_is_not_a_match", "[sect]\nk=1\n", "sec", "k", ETC_SECTIONNOTFOUND, ""},
        {"duplicate_section_first_wins", "[s]\nk=1\n[s]\nk=2\n", "s", "k", ETC_OK, "1"},
        {"duplicate_section_second_unseen", "[s]\nk=1\n[s]\nj=3\n", "s", "j", ETC_KEYNOTFOUND, ""},
        {"duplicate_key_first_wins", "[s]\nk=1\nk=2\n", "s", "k", ETC_OK, "1"},
        {"key_of_next_section", "[s]\na=1\n[t]\nk=2\n", "s", "k", ETC_KEYNOTFOUND, ""},
        {"missing_section", "[s]\nk=1\n", "t", "k", ETC_SECTIONNOTFOUND, ""},
        {"cr_line_ends", "[s]\rk=1\rj=2\r", "s", "j", ETC_OK, "2"},
        {"crlf_line_ends", "[s]\r\nk=1\r\n", "s", "k", ETC_OK, "1"},
        {"mixed_line_ends", "[a]\nx=1\r\n[s]\rk=v\r\n", "s", "k", ETC_OK, "v"},
        {"last_line_without_end", "[s]\nk=v", "s", "k", ETC_OK, "v"},
        {"nul_ends_line_text", std::string("[s]\nk=ab\0cd\nj=1\n", 16), "s", "k", ETC_OK, "ab"},
        {"nul_line_keeps_next", std::string("[s]\nk=ab\0cd\nj=1\n", 16), "s", "j", ETC_OK, "1"},
        {"line_of_1023_chars", "[s]\nk=" + Run('v', 1021) + "\nj=1\n", "s", "k", ETC_OK,
         Run('v', 1021)},
        {"line_of_1023_chars_next", "[s]\nk=" + Run('v', 1021) + "\r\nj=1\n", "s", "j", ETC_OK,
         "1"},
        {"long_line_cut", "[s]\nk=" + Run('v', 1028) + "\n", "s", "k", ETC_OK, Run('v', 1021)},
        {"long_line_rest_is_a_key", "[s]\nk=" + Run('v', 1028) + "\n", "s", "vvvvvvv", ETC_OK, ""},
        {"long_header_line_cut", "[s]\nk=" + Run('v', 1021) + "[t]\nj=1\n", "t", "j", ETC_OK, "1"},
    };
    return cases;
}

class LineRules : public etc_test::WithPools<testing::TestWithParam<Reader>> {};

TEST_P(LineRules, EveryCaseOfTheTable) {
    const std::string path = dir_.File("rules.cfg");
    for (const LineCase& c : LineCases()) {
        SCOPED_TRACE(c.name);
        WriteFile(path, c.text);
        std::string value;
        ASSERT_EQ(Lookup(GetParam(), path, c.section, c.key, &value), c.result);
        if (c.result == ETC_OK) {
            EXPECT_EQ(value, c.value);
        }
    }
}

TEST_P(LineRules, ValueIsCutToTheBuffer) {
    const std::string path = dir_.File("long.cfg");
    WriteFile(path, "[s]\nk=abcdefghijklmnopqrst\n");
    std::string value;
    ASSERT_EQ(Lookup(GetParam(), path, "s", "k", &value, 8), ETC_OK);
    EXPECT_EQ(value, "abcdefg");
    ASSERT_EQ(Lookup(GetParam(), path, "s", "k", &value, 1), ETC_OK);
    EXPECT_EQ(value, "");
}

TEST_P(LineRules, MissingFile) {
    std::string value;
    const int ret = Lookup(GetParam(), dir_.File("none.cfg"), "s", "k", &value);
    EXPECT_EQ(ret, GetParam() == Reader::Direct ? ETC_FILENOTFOUND : INT_MIN);
}

// A missing section is noted as the start-up's fault, unless the look-up is
// of what may well be missing (an optional setting): then nothing is noted,
// and the guard's end makes look-ups note again.
TEST_P(LineRules, AMissingSectionIsNotedUnlessTheLookUpIsOptional) {
    const std::string path = dir_.File("fault.cfg");
    WriteFile(path, "[s]\nk=v\n");
    std::string value;
    ClearStartupFault();
    {
        const OptionalLookups optional;
        EXPECT_EQ(Lookup(GetParam(), path, "bgpicture", "file", &value), ETC_SECTIONNOTFOUND);
        EXPECT_EQ(StartupFaultText(), "");
    }
    EXPECT_EQ(Lookup(GetParam(), path, "bgpicture", "file", &value), ETC_SECTIONNOTFOUND);
    EXPECT_EQ(StartupFaultText(), "section bgpicture: missing");
    ClearStartupFault();
}

INSTANTIATE_TEST_SUITE_P(BothReaders, LineRules, testing::Values(Reader::Loaded, Reader::Direct),
                         ReaderName);

class EtcFileTest : public etc_test::PoolsTest {
  protected:
    EtcFile* Load(const std::string& text) {
        const std::string path = dir_.File("in.cfg");
        WriteFile(path, text);
        return LoadEtcFile(path.c_str());
    }
    static std::string Get(EtcFile* etc, const char* section, const char* key) {
        char buf[256];
        return GetValueFromEtc(etc, section, key, buf, sizeof buf) == ETC_OK ? buf : "<none>";
    }
};

TEST_F(EtcFileTest, LoadingGivesRecordsOrNull) {
    EtcFile* empty = LoadEtcFile(nullptr);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->sect_nr_alloc, 16);
    EXPECT_EQ(empty->section_nr, 0);
    UnloadEtcFile(empty);

    EXPECT_EQ(LoadEtcFile(dir_.File("missing.cfg").c_str()), nullptr);
    EXPECT_EQ(LoadEtcFile(dir_.Path().c_str()), nullptr);

    EtcFile* blank = Load("");
    ASSERT_NE(blank, nullptr);
    EXPECT_EQ(blank->section_nr, 0);
    EXPECT_EQ(blank->sect_nr_alloc, 16);
    UnloadEtcFile(blank);

    EXPECT_EQ(UnloadEtcFile(nullptr), ETC_FILENOTFOUND);
}

TEST_F(EtcFileTest, KeysBeforeTheFirstHeaderAreDropped) {
    EtcFile* etc = Load("top=0\n[s]\nk=1\n");
    ASSERT_NE(etc, nullptr);
    ASSERT_EQ(etc->section_nr, 1);
    EXPECT_STREQ(etc->sections[0].name, "s");
    ASSERT_EQ(etc->sections[0].key_nr, 1);
    EXPECT_STREQ(etc->sections[0].keys[0], "k");
    UnloadEtcFile(etc);

    // The direct reader finds them only when asked for no section.
    const std::string path = dir_.File("in.cfg");
    char buf[16];
    EXPECT_EQ(GetValueFromEtcFile(path.c_str(), nullptr, "top", buf, sizeof buf), ETC_OK);
    EXPECT_STREQ(buf, "0");
    EXPECT_EQ(GetValueFromEtcFile(path.c_str(), nullptr, "k", buf, sizeof buf), ETC_KEYNOTFOUND);
}

TEST_F(EtcFileTest, CapacitiesGrowBySteps) {
    std::string text;
    for (int i = 0; i < 17; ++i)
        text += "[s" + std::to_string(i) + "]\n";
    for (int k = 0; k < 9; ++k)
        text += "k" + std::to_string(k) + "=" + std::to_string(k) + "\n";
    text += "[eight]\n";
    for (int k = 0; k < 8; ++k)
        text += "k" + std::to_string(k) + "=x\n";
    EtcFile* etc = Load(text);
    ASSERT_NE(etc, nullptr);
    EXPECT_EQ(etc->section_nr, 18);
    EXPECT_EQ(etc->sect_nr_alloc, 24);
    EXPECT_EQ(etc->sections[0].key_nr_alloc, 8);
    EXPECT_EQ(etc->sections[16].key_nr, 9);
    EXPECT_EQ(etc->sections[16].key_nr_alloc, 12);
    EXPECT_EQ(etc->sections[17].key_nr_alloc, 8);
    EXPECT_EQ(Get(etc, "s16", "k8"), "8");
    UnloadEtcFile(etc);
}

// A loaded section has the capacity of keys appended one at a time (8, then
// steps of 4), however it was read in; and it grows on by steps after.
TEST_F(EtcFileTest, LoadedSectionsHaveTheSteppedCapacity) {
    const struct {
        int keys;
        int capacity;
    } cases[] = {{0, 8}, {8, 8}, {12, 12}, {13, 16}, {17, 20}, {1001, 1004}};
    std::string text;
    for (const auto& c : cases) {
        text += "[n" + std::to_string(c.keys) + "]\n";
        for (int k = 0; k < c.keys; ++k)
            text += "k" + std::to_string(k) + "=" + std::to_string(k) + "\n";
    }
    EtcFile* etc = Load(text);
    ASSERT_NE(etc, nullptr);
    ASSERT_EQ(etc->section_nr, int(std::size(cases)));
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].keys);
        EXPECT_EQ(etc->sections[i].key_nr, cases[i].keys);
        EXPECT_EQ(etc->sections[i].key_nr_alloc, cases[i].capacity);
    }
    EXPECT_EQ(Get(etc, "n1001", "k0"), "0");
    EXPECT_EQ(Get(etc, "n1001", "k1000"), "1000");
    EtcSection* twelve = FindSectionInEtc(etc, "n12", 0);
    ASSERT_EQ(SetValueToEtcSec(twelve, "more", "x"), ETC_OK);
    EXPECT_EQ(twelve->key_nr_alloc, 16);
    UnloadEtcFile(etc);
}

TEST_F(EtcFileTest, GetValueResultCodes) {
    EtcFile* etc = Load("[s]\nk=v\n");
    char buf[8];
    EXPECT_EQ(GetValueFromEtc(nullptr, "s", "k", buf, 8), ETC_FILENOTFOUND);
    EXPECT_EQ(GetValueFromEtc(etc, "s", "k", nullptr, 8), ETC_FILENOTFOUND);
    EXPECT_EQ(GetValueFromEtc(etc, "x", "k", buf, 8), ETC_SECTIONNOTFOUND);
    EXPECT_EQ(GetValueFromEtc(etc, "s", "x", buf, 8), ETC_KEYNOTFOUND);
    EXPECT_EQ(GetValueFromEtc(etc, "s", "k", buf, 8), ETC_OK);
    // A read creates nothing.
    EXPECT_EQ(etc->section_nr, 1);
    EXPECT_EQ(etc->sections[0].key_nr, 1);
    UnloadEtcFile(etc);
}

TEST_F(EtcFileTest, LengthZeroStoresTheBuffer) {
    EtcFile* etc = Load("[s]\nk=old\n");
    char fresh[] = "new value";
    EXPECT_EQ(GetValueFromEtc(etc, "s", "k", fresh, 0), ETC_OK);
    EXPECT_EQ(Get(etc, "s", "k"), "new value");
    EXPECT_EQ(etc->sections[0].key_nr, 1);

    char other[] = "42";
    EXPECT_EQ(GetValueFromEtc(etc, "made", "n", other, -1), ETC_OK);
    EXPECT_EQ(etc->section_nr, 2);
    EXPECT_EQ(etc->sections[1].key_nr_alloc, 8);
    EXPECT_EQ(Get(etc, "made", "n"), "42");
    UnloadEtcFile(etc);
}

struct IntCase {
    const char* text;
    int result;
    int value;
};

TEST_F(EtcFileTest, IntegersLikeStrtolBaseZeroInEveryReader) {
    const std::vector<IntCase> cases = {
        {"10", ETC_OK, 10},
        {"0x10", ETC_OK, 16},
        {"010", ETC_OK, 8},
        {"-5", ETC_OK, -5},
        {" 12", ETC_OK, 12},
        {"7 apples", ETC_OK, 7},
        {"abc", ETC_OK, 0},
        {"2147483647", ETC_OK, INT_MAX},
        {"-2147483648", ETC_OK, INT_MIN},
        {"2147483648", ETC_INTCONV, INT_MAX},
        {"0xFFFFFFFF", ETC_INTCONV, INT_MAX},
        {"-2147483649", ETC_INTCONV, INT_MIN},
        {"99999999999999999999999", ETC_INTCONV, INT_MAX},
    };
    const std::string path = dir_.File("int.cfg");
    for (const IntCase& c : cases) {
        SCOPED_TRACE(c.text);
        WriteFile(path, std::string("[n]\nv=") + c.text + "\n");
        EtcFile* etc = LoadEtcFile(path.c_str());
        int a = -1, b = -1, d = -1;
        EXPECT_EQ(GetIntValueFromEtc(etc, "n", "v", &a), c.result);
        EXPECT_EQ(GetIntValueFromEtcSec(FindSectionInEtc(etc, "n", 0), "v", &b), c.result);
        EXPECT_EQ(GetIntValueFromEtcFile(path.c_str(), "n", "v", &d), c.result);
        EXPECT_EQ(a, c.value);
        EXPECT_EQ(b, c.value);
        EXPECT_EQ(d, c.value);
        UnloadEtcFile(etc);
    }
}

TEST_F(EtcFileTest, IntegerLookUpFailures) {
    EtcFile* etc = Load("[n]\nv=1\n");
    const std::string path = dir_.File("in.cfg");
    int v = 77;
    EXPECT_EQ(GetIntValueFromEtc(etc, "x", "v", &v), ETC_SECTIONNOTFOUND);
    EXPECT_EQ(GetIntValueFromEtc(etc, "n", "x", &v), ETC_KEYNOTFOUND);
    EXPECT_EQ(GetIntValueFromEtc(nullptr, "n", "v", &v), ETC_FILENOTFOUND);
    EXPECT_EQ(GetIntValueFromEtcSec(nullptr, "v", &v), ETC_INVALIDOBJ);
    EXPECT_EQ(GetIntValueFromEtcSec(FindSectionInEtc(etc, "n", 0), "x", &v), ETC_KEYNOTFOUND);
    EXPECT_EQ(GetIntValueFromEtcFile(path.c_str(), "x", "v", &v), ETC_SECTIONNOTFOUND);
    EXPECT_EQ(GetIntValueFromEtcFile(path.c_str(), "n", "x", &v), ETC_KEYNOTFOUND);
    EXPECT_EQ(GetIntValueFromEtcFile(dir_.File("no").c_str(), "n", "v", &v), ETC_FILENOTFOUND);
    EXPECT_EQ(v, 77);
    UnloadEtcFile(etc);
}

TEST_F(EtcFileTest, FindSectionWithAndWithoutCreate) {
    EtcFile* etc = Load("[a]\n[b]\n");
    EXPECT_EQ(FindSectionInEtc(nullptr, "a", 1), nullptr);
    EXPECT_EQ(FindSectionInEtc(etc, nullptr, 1), nullptr);
    EXPECT_EQ(FindSectionInEtc(etc, "b", 0), &etc->sections[1]);
    EXPECT_EQ(FindSectionInEtc(etc, "c", 0), nullptr);
    EXPECT_EQ(etc->section_nr, 2);
    EtcSection* made = FindSectionInEtc(etc, "c", 1);
    ASSERT_EQ(made, &etc->sections[2]);
    EXPECT_STREQ(made->name, "c");
    EXPECT_EQ(made->key_nr, 0);
    EXPECT_EQ(made->key_nr_alloc, 8);
    UnloadEtcFile(etc);
}

TEST_F(EtcFileTest, SectionFunctions) {
    EtcFile* etc = Load("[s]\nk=1\n");
    EtcSection* s = FindSectionInEtc(etc, "s", 0);
    char buf[16];
    EXPECT_EQ(GetValueFromEtcSec(nullptr, "k", buf, 16), ETC_INVALIDOBJ);
    EXPECT_EQ(GetValueFromEtcSec(s, "x", buf, 16), ETC_KEYNOTFOUND);
    EXPECT_EQ(SetValueToEtcSec(nullptr, "k", "v"), ETC_INVALIDOBJ);

    EXPECT_EQ(SetValueToEtcSec(s, "k", "2"), ETC_OK); // replaces
    EXPECT_EQ(s->key_nr, 1);
    for (int i = 0; i < 8; ++i) // appends past the first capacity
        EXPECT_EQ(SetValueToEtcSec(s, ("n" + std::to_string(i)).c_str(), "x"), ETC_OK);
    EXPECT_EQ(s->key_nr, 9);
    EXPECT_EQ(s->key_nr_alloc, 12);
    EXPECT_EQ(GetValueFromEtcSec(s, "k", buf, 16), ETC_OK);
    EXPECT_STREQ(buf, "2");
    EXPECT_EQ(GetValueFromEtcSec(s, "n7", buf, 16), ETC_OK);
    EXPECT_STREQ(buf, "x");
    UnloadEtcFile(etc);
}

TEST_F(EtcFileTest, ZeroCapacityRefusesEveryChange) {
    char name[] = "s";
    char key[] = "k";
    char val[] = "v";
    char* keys[] = {key};
    char* values[] = {val};
    EtcSection fixed = {0, 1, name, keys, values};
    EtcFile readOnly = {0, 1, &fixed};
    char buf[16] = "x";

    EXPECT_EQ(GetValueFromEtc(&readOnly, "s", "k", buf, 16), ETC_OK);
    EXPECT_STREQ(buf, "v");
    EXPECT_EQ(GetValueFromEtc(&readOnly, "t", "k", buf, 0), ETC_READONLYOBJ);
    EXPECT_EQ(GetValueFromEtc(&readOnly, "s", "k", buf, 0), ETC_READONLYOBJ);
    EXPECT_EQ(FindSectionInEtc(&readOnly, "t", 1),
              reinterpret_cast<EtcSection*>(static_cast<intptr_t>(ETC_READONLYOBJ)));
    EXPECT_EQ(FindSectionInEtc(&readOnly, "s", 1), &fixed);
    EXPECT_EQ(RemoveSectionInEtc(&readOnly, "s"), ETC_READONLYOBJ);
    EXPECT_EQ(SetValueToEtcSec(&fixed, "k", "w"), ETC_READONLYOBJ);
    EXPECT_EQ(GetValueFromEtcSec(&fixed, "new", buf, 0), ETC_READONLYOBJ);
    EXPECT_STREQ(fixed.values[0], "v");
    EXPECT_EQ(readOnly.section_nr, 1);

    // A section with room inside a file without capacity is still read-only.
    EtcFile* etc = LoadEtcFile(nullptr);
    EtcSection* roomy = FindSectionInEtc(etc, "s", 1);
    EtcFile borrowed = {0, 1, roomy};
    EXPECT_EQ(GetValueFromEtc(&borrowed, "s", "k", buf, 0), ETC_READONLYOBJ);
    EXPECT_EQ(roomy->key_nr, 0);
    UnloadEtcFile(etc);
}

TEST_F(EtcFileTest, RemovedSlotsAreReusedLastFirst) {
    EtcFile* etc = Load("[a]\nk=1\n[b]\nk=2\n[c]\nk=3\n[d]\nk=4\n");
    EXPECT_EQ(RemoveSectionInEtc(nullptr, "a"), ETC_INVALIDOBJ);
    EXPECT_EQ(RemoveSectionInEtc(etc, "x"), ETC_SECTIONNOTFOUND);
    EXPECT_EQ(RemoveSectionInEtc(etc, "b"), ETC_OK);
    EXPECT_EQ(RemoveSectionInEtc(etc, "c"), ETC_OK);
    EXPECT_EQ(RemoveSectionInEtc(etc, "c"), ETC_SECTIONNOTFOUND);
    EXPECT_EQ(etc->sections[1].name, nullptr);
    EXPECT_EQ(etc->sections[1].key_nr, 0);
    EXPECT_EQ(Get(etc, "b", "k"), "<none>");
    EXPECT_EQ(etc->section_nr, 4);

    EXPECT_EQ(FindSectionInEtc(etc, "e", 1), &etc->sections[2]);
    char v[] = "5";
    EXPECT_EQ(GetValueFromEtc(etc, "f", "k", v, 0), ETC_OK);
    EXPECT_STREQ(etc->sections[1].name, "f");
    EXPECT_EQ(etc->section_nr, 4);
    EXPECT_EQ(FindSectionInEtc(etc, "g", 1), &etc->sections[4]);
    EXPECT_EQ(etc->section_nr, 5);
    EXPECT_EQ(Get(etc, "d", "k"), "4");
    UnloadEtcFile(etc);
}

TEST_F(EtcFileTest, SaveWritesNamedSectionsExactly) {
    EtcFile* etc = Load("# comment\n[a]\n x = 1 \n\n[gone]\nk=v\n[b]\n[c]\nflag\n");
    RemoveSectionInEtc(etc, "gone");
    const std::string out = dir_.File("out.cfg");
    WriteFile(out, "old text that is replaced entirely, longer than the new one\n");
    ASSERT_EQ(SaveEtcToFile(etc, out.c_str()), ETC_OK);
    EXPECT_EQ(ReadFile(out), "[a]\nx= 1 \n\n[b]\n\n[c]\nflag=\n\n");

    EXPECT_EQ(SaveEtcToFile(nullptr, out.c_str()), ETC_INVALIDOBJ);
    EXPECT_EQ(SaveEtcToFile(etc, dir_.File("no/such/folder.cfg").c_str()), ETC_FILEIOFAILED);
    if (access("/dev/full", W_OK) == 0) { // writes fail there only when flushed
        EXPECT_EQ(SaveEtcToFile(etc, "/dev/full"), ETC_FILEIOFAILED);
    }
    UnloadEtcFile(etc);
}

TEST_F(EtcFileTest, SaveThenLoadGivesTheSameContent) {
    EtcFile* etc = Load("[one]\na=1\n b = two words \nempty=\n[two]\nx=0x10\n[one]\ndup=yes\n");
    const std::string out = dir_.File("round.cfg");
    ASSERT_EQ(SaveEtcToFile(etc, out.c_str()), ETC_OK);
    EtcFile* again = LoadEtcFile(out.c_str());
    ASSERT_NE(again, nullptr);
    ASSERT_EQ(again->section_nr, etc->section_nr);
    for (int i = 0; i < etc->section_nr; ++i) {
        const EtcSection& a = etc->sections[i];
        const EtcSection& b = again->sections[i];
        EXPECT_STREQ(a.name, b.name);
        ASSERT_EQ(a.key_nr, b.key_nr);
        for (int k = 0; k < a.key_nr; ++k) {
            EXPECT_STREQ(a.keys[k], b.keys[k]);
            EXPECT_STREQ(a.values[k], b.values[k]);
        }
    }
    UnloadEtcFile(again);
    UnloadEtcFile(etc);
}

// A loaded file keeps its texts in one block: each text replaced, removed or
// added later must still read right and be given back once (the sanitizers
// see any text freed twice or kept), also when the block runs out.
TEST_F(EtcFileTest, LoadedTextsCanBeReplacedRemovedAndAdded) {
    struct Case {
        const char* name;
        std::string text;
    };
    std::string bare;
    for (int i = 0; i < 600; ++i)
        bare += "k\n"; // each needs more bytes than its line
    const Case cases[] = {
        {"plain", "[a]\nk=1\nsecret=pw\n[b]\nk=2\n"},
        {"long_line_cut", "[a]\nk=1\nsecret=" + std::string(2100, 'v') + "\n[b]\nk=2"},
        {"block_runs_out", "[a]\nk=1\nsecret=pw\n[b]\n" + bare + "k=2\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EtcFile* etc = Load(c.text);
        ASSERT_NE(etc, nullptr);
        EXPECT_EQ(Get(etc, "a", "k"), "1");
        EtcSection* a = FindSectionInEtc(etc, "a", 0);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(SetValueToEtcSec(a, "secret", "new"), ETC_OK);
        EXPECT_EQ(SetValueToEtcSec(a, "added", "x"), ETC_OK);
        EXPECT_EQ(Get(etc, "a", "secret"), "new");
        EXPECT_EQ(Get(etc, "a", "added"), "x");
        EXPECT_EQ(RemoveSectionInEtc(etc, "b"), ETC_OK);
        EXPECT_EQ(Get(etc, "b", "k"), "<none>");
        char v[] = "3";
        EXPECT_EQ(GetValueFromEtc(etc, "c", "k", v, 0), ETC_OK);
        EXPECT_EQ(Get(etc, "c", "k"), "3");
        EXPECT_EQ(UnloadEtcFile(etc), ETC_OK);
    }
}

} // namespace
