/*
 * Checks the RWStream record, which gives memory blocks and stdio files one interface through
 * function pointers stored in the record. Seek returns the new position, read and write return the
 * number of whole elements moved, and close ends the stream. The memory tests pin down the limits
 * at both ends of a block, and the file tests use temporary files that they remove again. The last
 * test also goes through the image loader that opens by name, since it must refuse the same paths
 * as the stream.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "ov/image.h"

namespace {

TEST(ImageStream, MemorySeeksAreClampedToTheBlock) {
    uint8_t data[10] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    RWStream* s = ORVL_RWFromMem(data, sizeof data);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->kind, uint32_t(RW_KIND_MEMORY));
    // Positions outside the 10-byte block are pulled to its nearest end: -5 becomes 0 and 20
    // becomes 10. The end itself is a valid position.
    EXPECT_EQ(s->seek(s, -5, SEEK_SET), 0);
    EXPECT_EQ(s->seek(s, 20, SEEK_SET), 10);
    EXPECT_EQ(s->seek(s, -3, SEEK_END), 7);
    // Relative to the 7 reached just before, so the result is 5.
    EXPECT_EQ(s->seek(s, -2, SEEK_CUR), 5);
    // 7 is no valid origin. The call fails with -1, and the next line shows that the position
    // stayed at 5.
    EXPECT_EQ(s->seek(s, 1, 7), -1);
    EXPECT_EQ(s->seek(s, 0, SEEK_CUR), 5);
    EXPECT_EQ(s->close(s), 0);
}

TEST(ImageStream, MemoryReadsAndWritesStopAtWholeElements) {
    uint8_t data[10] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    RWStream* s = ORVL_RWFromMem(data, sizeof data);
    uint8_t out[12] = {};
    s->seek(s, 4, SEEK_SET);
    // Six bytes are left from position 4, which makes two whole elements of 3 although four were
    // asked for.
    EXPECT_EQ(s->read(s, out, 3, 4), 2u);
    EXPECT_EQ(memcmp(out, data + 4, 6), 0);
    EXPECT_EQ(s->seek(s, 0, SEEK_CUR), 10);
    EXPECT_NE(s->eof(s), 0);
    EXPECT_EQ(ORVL_RWgetc(s), -1);
    EXPECT_EQ(s->read(s, out, 0, 4), 0u);

    s->seek(s, 8, SEEK_SET);
    const uint8_t in[4] = {0xA, 0xB, 0xC, 0xD};
    // Only two bytes are left at position 8, so one of the two elements fits. The write goes
    // straight into the caller's array, as data[8] and data[9] show.
    EXPECT_EQ(s->write(s, in, 2, 2), 1u);
    EXPECT_EQ(data[8], 0xA);
    EXPECT_EQ(data[9], 0xB);
    s->seek(s, 3, SEEK_SET);
    EXPECT_EQ(ORVL_RWgetc(s), 3);
    s->close(s);
}

TEST(ImageStream, ACallerRecordOverMemoryIsNotFreedByClose) {
    uint8_t data[2] = {7, 8};
    RWStream record;
    ORVL_InitMemRW(&record, data, sizeof data);
    EXPECT_EQ(ORVL_RWgetc(&record), 7);
    EXPECT_EQ(record.close(&record), 0);
    // The record lives on the stack, so close must not release it. It still reads afterwards and
    // goes on at the second byte.
    EXPECT_EQ(ORVL_RWgetc(&record), 8);

    RWStream* bare = ORVL_AllocRW();
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->kind, uint32_t(RW_KIND_ALLOCATED));
    ORVL_FreeRW(bare);
}

TEST(ImageStream, FilesReadWriteAndSeekThroughStdio) {
    char path[] = "/tmp/ov_rwstreamXXXXXX";
    const int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    // mkstemp is used only for a unique name. The stream opens the path by itself.
    close(fd);
    RWStream* w = ORVL_RWFromFile(path, "wb");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->kind, uint32_t(RW_KIND_STDIO));
    EXPECT_EQ(w->write(w, "abcdef", 2, 3), 3u);
    // Closing flushes what stdio has buffered; without it the reader opened next could find the
    // file still empty.
    w->close(w);

    RWStream* r = ORVL_RWFromFile(path, "rb");
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->seek(r, 2, SEEK_SET), 2);
    EXPECT_EQ(ORVL_RWgetc(r), 'c');
    char rest[8] = {};
    EXPECT_EQ(r->read(r, rest, 2, 4), 1u); // "de", then one byte short
    // The odd last byte is not counted as an element but has reached the buffer. The zeroed array
    // ends the string after it.
    EXPECT_STREQ(rest, "def");
    EXPECT_NE(r->eof(r), 0);
    // A file stream reports a seek before the start as an error, whereas a memory stream clamps it
    // to 0.
    EXPECT_EQ(r->seek(r, -1, SEEK_SET), -1);
    r->close(r);
    remove(path);
    EXPECT_EQ(ORVL_RWFromFile(path, "rb"), nullptr);

    FILE* fp = tmpfile();
    // With 0 as second argument the FILE stays the caller's: closing the stream leaves fp open,
    // and the test closes it.
    RWStream* kept = ORVL_RWFromFP(fp, 0);
    kept->close(kept);
    EXPECT_EQ(fputc('x', fp), 'x'); // still open
    fclose(fp);
}

// Images named by the resource tree are opened only when they are regular
// files: a pipe (which would block the open or the reads), a folder or a
// device fails at once like a missing file, through the stream and through
// the loaders that open by name.
TEST(ImageStream, OnlyRegularFilesAreOpened) {
    char dir[] = "/tmp/ov_regularXXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    const std::string d = dir;
    const std::string seed = std::string(OV_TEST_DATA_DIR) + "/fuzz/bmp/plain24.bmp";
    // A link to a regular file counts as regular, so what matters is the target and not the link.
    ASSERT_EQ(symlink(seed.c_str(), (d + "/link.bmp").c_str()), 0);
    if (FILE* f = fopen((d + "/plain.bmp").c_str(), "wb")) {
        FILE* in = fopen(seed.c_str(), "rb");
        ASSERT_NE(in, nullptr);
        int c;
        while ((c = fgetc(in)) != EOF)
            fputc(c, f);
        fclose(in);
        fclose(f);
    }
    // Opening a pipe for reading normally waits for a writer, and none ever comes here.
    ASSERT_EQ(mkfifo((d + "/pipe.bmp").c_str(), 0600), 0);
    ASSERT_EQ(mkdir((d + "/folder.bmp").c_str(), 0700), 0);
    ASSERT_EQ(symlink("/dev/zero", (d + "/device.bmp").c_str()), 0);

    struct Case {
        const char* name;
        bool opens;
    };
    const Case cases[] = {{"plain.bmp", true},   {"link.bmp", true},    {"pipe.bmp", false},
                          {"folder.bmp", false}, {"device.bmp", false}, {"missing.bmp", false}};
    alarm(20); // a blocked open ends the run instead of hanging it
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = d + "/" + c.name;
        RWStream* s = ORVL_RWFromFile(path.c_str(), "rb");
        EXPECT_EQ(s != nullptr, c.opens);
        if (s) s->close(s);
        // The record is zeroed for each case because UnloadMyBitmap below also runs after a failed
        // load.
        MyBitmap my{};
        PaletteEntry palette[IMAGE_PALETTE_SIZE] = {};
        EXPECT_EQ(LoadMyBitmapFromFile(&my, palette, path.c_str()), c.opens ? 0 : IMAGE_ERR_OPEN);
        UnloadMyBitmap(&my);
    }
    // Writing: a pipe or a device is refused too, a new file is made.
    for (const char* name : {"pipe.bmp", "device.bmp", "folder.bmp"}) {
        const std::string path = d + "/" + name;
        EXPECT_EQ(ORVL_RWFromFile(path.c_str(), "wb+"), nullptr) << name;
    }
    RWStream* made = ORVL_RWFromFile((d + "/new.bmp").c_str(), "wb+");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->write(made, "BM", 1, 2), 2u);
    // Stdio needs a seek or flush between writing and reading on the same file, so this does more
    // than go back to the start.
    EXPECT_EQ(made->seek(made, 0, SEEK_SET), 0);
    EXPECT_EQ(ORVL_RWgetc(made), 'B');
    made->close(made);
    // Cancels the timer, which would otherwise end the process during a later test.
    alarm(0);
    // The file exists and is regular, so the failure can only come from the mode string.
    EXPECT_EQ(ORVL_RWFromFile((d + "/plain.bmp").c_str(), "q"), nullptr);

    // unlink removes the links themselves, not the seed picture or the device they point to. The
    // folder needs rmdir.
    for (const char* name : {"link.bmp", "plain.bmp", "pipe.bmp", "device.bmp", "new.bmp"})
        unlink((d + "/" + name).c_str());
    rmdir((d + "/folder.bmp").c_str());
    rmdir(dir);
}

} // namespace
