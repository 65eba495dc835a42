// Configuration changes made directly on files: the rewritten text byte for
// byte, the result codes, and the replacement that leaves nothing behind.
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "support/etc_fixture.h"
#include "ov/etcfile.h"

namespace {

using etc_test::ReadFile;
using etc_test::WriteFile;

// Gives the tests a folder of their own to list, so that they can check what a rewrite leaves
// there as well as the text it writes.
class EtcFileDirectTest : public etc_test::PoolsTest {
  protected:
    // The folder holds exactly the one file: no temporary file is left.
    void ExpectOnly(const std::string& name) {
        EXPECT_EQ(dir_.List(), std::vector<std::string>{name});
    }
};

// One rewrite: the file's text before, the arguments, and the exact bytes expected after,
// including blank lines and line ends.
struct RewriteCase {
    const char* name;
    std::string before;
    const char* section;
    const char* key;
    const char* value;
    std::string after;
};

TEST_F(EtcFileDirectTest, SetValueRewritesTheFile) {
    // Only the named section is rewritten; text outside it keeps its bytes. Inside it, comments
    // and blank lines go, blanks before "=" go, and the value after the first "=" stays verbatim,
    // so "x = 1" becomes "x= 1". A new key is followed by a blank line, a replaced one is not.
    // Written lines end in "\n" even in a CRLF file, while the section's header keeps its own
    // ending. A missing section is appended after a "\n", which gives a blank line, or merely ends
    // a last line that had no newline.
    const std::vector<RewriteCase> cases = {
        {"section_missing_appended", "[a]\nx=1\n", "s", "k", "v", "[a]\nx=1\n\n[s]\nk=v\n"},
        {"section_missing_no_final_newline", "[a]\nx=1", "s", "k", "v", "[a]\nx=1\n[s]\nk=v\n"},
        {"empty_file", "", "s", "k", "v", "\n[s]\nk=v\n"},
        {"key_missing_before_next_header", "[s]\nx=1\n\n[t]\ny=2\n", "s", "k", "v",
         "[s]\nx=1\nk=v\n\n[t]\ny=2\n"},
        {"key_replaced_comments_dropped", "# top\n[s]\n; note\nx = 1\nk=old\n\n[t]\n; kept\ny=2\n",
         "s", "k", "new", "# top\n[s]\nx= 1\nk=new\n[t]\n; kept\ny=2\n"},
        {"last_section_key_replaced", "[s]\nk=1\n", "s", "k", "2", "[s]\nk=2\n"},
        {"last_section_key_missing", "[s]\nx=1\n", "s", "k", "2", "[s]\nx=1\nk=2\n\n"},
        {"header_last_line_without_newline", "[s]", "s", "k", "v", "[s]\nk=v\n\n"},
        {"crlf_outside_the_section_kept", "[a]\r\nx=1\r\n[s]\r\nk=1\r\n[t]\r\n", "s", "k", "2",
         "[a]\r\nx=1\r\n[s]\r\nk=2\n[t]\r\n"},
        {"first_of_duplicate_sections", "[s]\nk=1\n[s]\nk=9\n", "s", "k", "2",
         "[s]\nk=2\n[s]\nk=9\n"},
        {"keys_before_first_header_kept", "k=0\n[s]\nk=1\n", "s", "k", "2", "k=0\n[s]\nk=2\n"},
        {"duplicate_key_lines_become_one", "[s]\nk=1\nj=5\nk=3\n", "s", "k", "2",
         "[s]\nj=5\nk=2\n"},
        {"header_with_blanks_and_comment", "  [ s ] ;c\nk=1\n", "s", "k", "2", "  [ s ] ;c\nk=2\n"},
        {"value_kept_verbatim", "[s]\nj = a=b ; c \n", "s", "k", " x ",
         "[s]\nj= a=b ; c \nk= x \n\n"},
    };
    const std::string path = dir_.File("set.cfg");
    for (const RewriteCase& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile(path, c.before);
        ASSERT_EQ(SetValueToEtcFile(path.c_str(), c.section, c.key, c.value), ETC_OK);
        // Byte equality matters here: a reader that parsed both texts would not notice a lost
        // comment or a changed line end.
        EXPECT_EQ(ReadFile(path), c.after);
        ExpectOnly("set.cfg");
    }
}

TEST_F(EtcFileDirectTest, SetValueCreatesAMissingFile) {
    const std::string path = dir_.File("new.cfg");
    ASSERT_EQ(SetValueToEtcFile(path.c_str(), "s", "k", "v"), ETC_OK);
    // A file that did not exist starts directly with the header, whereas an existing empty file
    // gets a newline first, as in the empty_file case above.
    EXPECT_EQ(ReadFile(path), "[s]\nk=v\n");
    ExpectOnly("new.cfg");
    char buf[8];
    EXPECT_EQ(GetValueFromEtcFile(path.c_str(), "s", "k", buf, sizeof buf), ETC_OK);
    EXPECT_STREQ(buf, "v");
}

TEST_F(EtcFileDirectTest, SetValueFailures) {
    const std::string path = dir_.File("f.cfg");
    WriteFile(path, "[s]\nk=1\n");
    // ETC_FILENOTFOUND doubles as the code for a bad argument: the file exists in all of these
    // calls, and null pointers and line breaks in any of the three texts are answered alike.
    EXPECT_EQ(SetValueToEtcFile(nullptr, "s", "k", "v"), ETC_FILENOTFOUND);
    EXPECT_EQ(SetValueToEtcFile(path.c_str(), nullptr, "k", "v"), ETC_FILENOTFOUND);
    EXPECT_EQ(SetValueToEtcFile(path.c_str(), "s", nullptr, "v"), ETC_FILENOTFOUND);
    EXPECT_EQ(SetValueToEtcFile(path.c_str(), "s", "k", nullptr), ETC_FILENOTFOUND);
    // A line break would add lines (here a whole section) to the file.
    EXPECT_EQ(SetValueToEtcFile(path.c_str(), "s", "k", "1\n[evil]\nx=y"), ETC_FILENOTFOUND);
    EXPECT_EQ(SetValueToEtcFile(path.c_str(), "s\r", "k", "v"), ETC_FILENOTFOUND);
    EXPECT_EQ(SetValueToEtcFile(path.c_str(), "s", "k\n", "v"), ETC_FILENOTFOUND);
    // Read after all the refused calls, so none of them may have touched the file.
    EXPECT_EQ(ReadFile(path), "[s]\nk=1\n");
    // A folder is not a file to rewrite; a file in a missing folder has no
    // place for its temporary file.
    EXPECT_EQ(SetValueToEtcFile(dir_.Path().c_str(), "s", "k", "v"), ETC_FILEIOFAILED);
    // The codes tell the two failures apart: a folder gives ETC_FILEIOFAILED, a path whose parent
    // is missing gives ETC_TMPFILEFAILED.
    EXPECT_EQ(SetValueToEtcFile(dir_.File("no/x.cfg").c_str(), "s", "k", "v"), ETC_TMPFILEFAILED);
    ExpectOnly("f.cfg");
}

// A named pipe in a configuration file's place fails like a missing file:
// without a writer on its other end an ordinary open would wait for ever.
TEST_F(EtcFileDirectTest, ANamedPipeIsNotAFile) {
    const std::string path = dir_.File("pipe.cfg");
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    // Filled beforehand to show that a failed read leaves the caller's buffer alone.
    char value[16] = "unchanged";
    EXPECT_EQ(GetValueFromEtcFile(path.c_str(), "s", "k", value, sizeof value), ETC_FILENOTFOUND);
    EXPECT_STREQ(value, "unchanged");
    EXPECT_EQ(LoadEtcFile(path.c_str()), nullptr);
    // Each call reports the pipe in its own way: the reader as a missing file, the setter as an
    // input/output failure, the remover as a missing section.
    EXPECT_EQ(SetValueToEtcFile(path.c_str(), "s", "k", "v"), ETC_FILEIOFAILED);
    EXPECT_EQ(RemoveSectionInEtcFile(path.c_str(), "s"), ETC_SECTIONNOTFOUND);
    struct stat st;
    ASSERT_EQ(lstat(path.c_str(), &st), 0);
    // A replacement by renaming would have put a regular file in the pipe's place; the pipe must
    // still be there.
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    ExpectOnly("pipe.cfg");
}

TEST_F(EtcFileDirectTest, ReplacementKeepsModeAndFollowsLinks) {
    const std::string path = dir_.File("real.cfg");
    const std::string link = dir_.File("link.cfg");
    WriteFile(path, "[s]\nk=1\n");
    // The new text arrives in another file, so the mode has to be carried over; 0640 differs from
    // the usual default of 0644.
    ASSERT_EQ(chmod(path.c_str(), 0640), 0);
    // The target is relative and resolves against the link's own folder, not the working folder.
    ASSERT_EQ(symlink("real.cfg", link.c_str()), 0);

    ASSERT_EQ(SetValueToEtcFile(link.c_str(), "s", "k", "2"), ETC_OK);
    struct stat st;
    // lstat looks at the link itself. Renaming the new file onto the link's path would have turned
    // it into a regular file and left real.cfg with the old text.
    ASSERT_EQ(lstat(link.c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    // The mask keeps the permission and special bits and drops the file type, which st_mode also
    // carries.
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(ReadFile(path), "[s]\nk=2\n");
    EXPECT_EQ(dir_.List(), (std::vector<std::string>{"link.cfg", "real.cfg"}));
}

TEST_F(EtcFileDirectTest, ReadersSeeTheOldOrTheNewTextOnly) {
    // The new text is complete before it replaces the old file, so a reader
    // that opened the old file keeps reading the old text to its end.
    const std::string path = dir_.File("swap.cfg");
    WriteFile(path, "[s]\nk=1\n[t]\nj=1\n");
    FILE* before = fopen(path.c_str(), "rb");
    ASSERT_NE(before, nullptr);
    // Nothing has been read from the open stream yet, so the old text below comes from the old
    // file itself and not from the stream's buffer. Rewriting the file in place would show the new
    // text here.
    ASSERT_EQ(SetValueToEtcFile(path.c_str(), "s", "k", "2"), ETC_OK);
    std::string old;
    char chunk[64];
    size_t got;
    while ((got = fread(chunk, 1, sizeof chunk, before)) > 0)
        old.append(chunk, got);
    fclose(before);
    EXPECT_EQ(old, "[s]\nk=1\n[t]\nj=1\n");
    EXPECT_EQ(ReadFile(path), "[s]\nk=2\n[t]\nj=1\n");
}

// Like RewriteCase, but with the expected code, since a missing section must be reported and leave
// the text unchanged.
struct RemoveCase {
    const char* name;
    std::string before;
    const char* section;
    int result;
    std::string after;
};

TEST_F(EtcFileDirectTest, RemoveSectionInFile) {
    // A section runs from its header to the next header or the end of the file, so its comments
    // and trailing blank lines go with it, while a blank line before the header stays. Of two
    // sections with the same name only the first is removed.
    const std::vector<RemoveCase> cases = {
        {"middle", "[a]\nx=1\n\n[s]\n; c\nk=1\n\n[t]\ny=2\n", "s", ETC_OK,
         "[a]\nx=1\n\n[t]\ny=2\n"},
        {"last", "[a]\nx=1\n[s]\nk=1\n", "s", ETC_OK, "[a]\nx=1\n"},
        {"only", "[s]\nk=1\n", "s", ETC_OK, ""},
        {"first_of_duplicates", "[s]\nk=1\n[t]\n[s]\nk=2\n", "s", ETC_OK, "[t]\n[s]\nk=2\n"},
        {"header_with_comment", "top=1\r\n [ s ]#x\r\nk=1\r\n[t]\r\n", "s", ETC_OK,
         "top=1\r\n[t]\r\n"},
        {"missing_section_unchanged", "[a]\nx=1\n", "s", ETC_SECTIONNOTFOUND, "[a]\nx=1\n"},
    };
    const std::string path = dir_.File("rm.cfg");
    for (const RemoveCase& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile(path, c.before);
        EXPECT_EQ(RemoveSectionInEtcFile(path.c_str(), c.section), c.result);
        EXPECT_EQ(ReadFile(path), c.after);
        ExpectOnly("rm.cfg");
    }
    // Unlike a null path, a path that names no file, or names a folder as below, counts as a
    // section that was not found.
    EXPECT_EQ(RemoveSectionInEtcFile(dir_.File("none.cfg").c_str(), "s"), ETC_SECTIONNOTFOUND);
    EXPECT_EQ(RemoveSectionInEtcFile(nullptr, "s"), ETC_FILENOTFOUND);
    EXPECT_EQ(RemoveSectionInEtcFile(path.c_str(), nullptr), ETC_FILENOTFOUND);
    EXPECT_EQ(RemoveSectionInEtcFile(dir_.Path().c_str(), "s"), ETC_SECTIONNOTFOUND);
    ExpectOnly("rm.cfg");
}

TEST_F(EtcFileDirectTest, DirectReaderArguments) {
    const std::string path = dir_.File("r.cfg");
    WriteFile(path, "[s]\nk=v\n");
    char buf[8];
    EXPECT_EQ(GetValueFromEtcFile(nullptr, "s", "k", buf, 8), ETC_FILENOTFOUND);
    EXPECT_EQ(GetValueFromEtcFile(path.c_str(), "s", nullptr, buf, 8), ETC_FILENOTFOUND);
    EXPECT_EQ(GetValueFromEtcFile(path.c_str(), "s", "k", nullptr, 8), ETC_FILENOTFOUND);
    // GetValueFromEtc takes length 0 as a request to store; the direct reader refuses it, and the
    // last check confirms that the file was not written.
    EXPECT_EQ(GetValueFromEtcFile(path.c_str(), "s", "k", buf, 0), ETC_FILENOTFOUND);
    EXPECT_EQ(GetValueFromEtcFile(dir_.Path().c_str(), "s", "k", buf, 8), ETC_FILENOTFOUND);
    EXPECT_EQ(GetIntValueFromEtcFile(path.c_str(), "s", "k", nullptr), ETC_FILENOTFOUND);
    EXPECT_EQ(ReadFile(path), "[s]\nk=v\n");
}

TEST_F(EtcFileDirectTest, LongFileAcrossReadBuffers) {
    // Lines straddle the reader's buffer; every key is still found whole.
    const std::string path = dir_.File("big.cfg");
    std::string text;
    // Makes about 226 KB in lines of 46 to 66 bytes. The uneven lengths shift where a line meets
    // the end of a read buffer.
    for (int s = 0; s < 200; ++s) {
        text += "[sect" + std::to_string(s) + "]\r\n";
        for (int k = 0; k < 20; ++k)
            text += "key" + std::to_string(k) + " = " + std::string(37 + k, 'a' + k % 26) + "\r\n";
    }
    WriteFile(path, text);
    char buf[128];
    ASSERT_EQ(GetValueFromEtcFile(path.c_str(), "sect199", "key19", buf, sizeof buf), ETC_OK);
    // key19 holds 37 + 19 = 56 letters, and 'a' + 19 is 't'. The blank after "=" belongs to the
    // value, while the "\r\n" does not.
    EXPECT_EQ(std::string(buf), " " + std::string(56, 't'));
    ASSERT_EQ(GetValueFromEtcFile(path.c_str(), "sect97", "key3", buf, sizeof buf), ETC_OK);
    // A section from the middle: 37 + 3 = 40 letters 'd'.
    EXPECT_EQ(std::string(buf), " " + std::string(40, 'd'));
}

} // namespace
