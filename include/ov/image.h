/* Image files: device-independent pictures (MyBitmap), read/write streams over
   files and memory, and the image-type registry that maps an extension to its
   decoder and writer. */
#ifndef OV_IMAGE_H
#define OV_IMAGE_H

#include <stdio.h>

#include "ov/pixelformat.h"
#include "ov/types.h"

OV_BEGIN_DECLS

/* Byte order, in the low four bits of MyBitmap.flags. */
#define IMAGE_BYTE_ORDER_MASK 0x0F
#define IMAGE_RGB 3
#define IMAGE_BGR 4
#define IMAGE_RGBA 5
#define IMAGE_TOP_DOWN 0x10
#define IMAGE_BOTTOM_UP 0x20
#define IMAGE_TRANSPARENT 0x100
#define IMAGE_ALPHA 0x200
#define IMAGE_ALPHA_CHANNEL 0x400
#define IMAGE_3_BYTE_PIXELS 0x1000
#define IMAGE_4_BYTE_PIXELS 0x2000
#define IMAGE_LOAD_GRAY 0x10000
#define IMAGE_SCAN_LINES 0x20000

/* A decoded picture in the file's own depth and byte order. */
typedef struct MyBitmap {
    uint32_t flags;
    int32_t frames;       /* frames stored one after the other in bits */
    uint8_t depth;        /* 1, 4, 8, 24 or 32 */
    uint8_t alpha;        /* with IMAGE_ALPHA */
    uint32_t transparent; /* palette index (depth <= 8) or the colour's three bytes */
    uint32_t width;
    int32_t height;
    uint32_t pitch; /* a multiple of 4 */
    int32_t frame_size;
    uint8_t* bits; /* the rows, or one row in scan-line loading */
} MyBitmap;

/* Palettes handed to the loaders hold 256 entries. */
#define IMAGE_PALETTE_SIZE 256

#define RW_KIND_ALLOCATED 0
#define RW_KIND_STDIO 1
#define RW_KIND_MEMORY 2

typedef struct RWStream RWStream;
struct RWStream {
    /* whence: 0 from the start, 1 from the current position, 2 from the end. */
    long (*seek)(RWStream* stream, long offset, int whence);
    size_t (*read)(RWStream* stream, void* buffer, size_t size, size_t count);
    size_t (*write)(RWStream* stream, const void* buffer, size_t size, size_t count);
    int (*close)(RWStream* stream);
    int (*eof)(RWStream* stream);
    uint32_t kind;
    union {
        struct {
            int autoclose;
            FILE* fp;
        } stdio;
        struct {
            uint8_t* base;
            uint8_t* here;
            uint8_t* stop; /* exclusive */
        } mem;
        struct {
            void* data1;
            void* data2;
            void* data3;
        } unknown;
    } state;
};

/* Called once per decoded row in scan-line loading, after the row is in bits. */
typedef void (*ImageRowCallback)(void* data, MyBitmap* mybitmap, int row);

typedef void* (*ImageInitFn)(RWStream* stream, MyBitmap* mybitmap, PaletteEntry* palette);
typedef int (*ImageLoadFn)(RWStream* stream, void* context, MyBitmap* mybitmap,
                           ImageRowCallback callback, void* data);
typedef void (*ImageCleanupFn)(void* context);
typedef int (*ImageSaveFn)(RWStream* stream, MyBitmap* mybitmap, PaletteEntry* palette);
typedef int (*ImageCheckFn)(RWStream* stream);

#define IMAGE_TYPE_SLOTS 9

typedef struct ImageTypeSlot {
    char extension[8]; /* empty: free slot */
    ImageInitFn init;
    ImageLoadFn load;
    ImageCleanupFn cleanup;
    ImageSaveFn save; /* null when the type cannot be written */
    ImageCheckFn check;
} ImageTypeSlot;

/* Results shared by the image and bitmap calls. */
#define IMAGE_OK 0
#define IMAGE_ERR_DECODER_START -1
#define IMAGE_ERR_NO_TYPE -2
#define IMAGE_ERR_REFUSED -3
#define IMAGE_ERR_NO_WRITER -4
#define IMAGE_ERR_DEPTH -5
#define IMAGE_ERR_MEMORY -6
#define IMAGE_ERR_GIF_START -7
#define IMAGE_ERR_OPEN -8
#define IMAGE_ERR_BROKEN -9
#define IMAGE_ERR_ARGS -10

/* Registry. */
int RegisterBitmapFileType(const char* extension, ImageInitFn init, ImageLoadFn load,
                           ImageCleanupFn cleanup, ImageSaveFn save, ImageCheckFn check);
const char* CheckBitmapType(RWStream* stream);

/* Whole-image loading. */
int LoadMyBitmapEx(MyBitmap* mybitmap, PaletteEntry* palette, RWStream* stream,
                   const char* extension);
int LoadMyBitmapFromFile(MyBitmap* mybitmap, PaletteEntry* palette, const char* path);
int LoadMyBitmapFromMem(MyBitmap* mybitmap, PaletteEntry* palette, const void* memory, size_t size,
                        const char* extension);
void UnloadMyBitmap(MyBitmap* mybitmap);

/* Scan-line loading. */
void* InitMyBitmapSL(RWStream* stream, const char* extension, MyBitmap* mybitmap,
                     PaletteEntry* palette);
int LoadMyBitmapSL(RWStream* stream, void* context, MyBitmap* mybitmap, ImageRowCallback callback,
                   void* data);
int CleanupMyBitmapSL(MyBitmap* mybitmap, void* context);

int SaveMyBitmapToFile(MyBitmap* mybitmap, PaletteEntry* palette, const char* path);

/* Streams. */
RWStream* ORVL_RWFromFile(const char* path, const char* mode);
RWStream* ORVL_RWFromFP(FILE* fp, int autoclose);
RWStream* ORVL_RWFromMem(void* memory, size_t size);
void ORVL_InitMemRW(RWStream* stream, void* memory, size_t size);
RWStream* ORVL_AllocRW(void);
void ORVL_FreeRW(RWStream* stream);
int ORVL_RWgetc(RWStream* stream);

OV_END_DECLS

#endif
