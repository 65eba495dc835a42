// The JPEG decoder on libjpeg (6b interface): a source manager over a
// RWStream and the two start-marker tests. A fatal library error returns to
// the decoder through setjmp and fails the call; a broken file never ends the
// program.
#include <cstdio> // jpeglib.h needs FILE and size_t first

#include <jerror.h>
#include <jpeglib.h>

#include <csetjmp>
#include <cstdlib>
#include <cstring>

#include "gui/gdi/image_codecs.h"

namespace {

constexpr size_t kSourceBufferSize = 4096;
constexpr size_t kHeadBytes = 10;
// Progressive files keep every coefficient in memory; past this the library
// fails instead of exhausting memory.
constexpr long kMaxDecoderMemory = 256L << 20;

struct ErrorManager {
    jpeg_error_mgr pub;
    jmp_buf jump;
};

struct JpegDecoder {
    jpeg_decompress_struct cinfo;
    ErrorManager error;
    bool gray;
    // CMYK and YCCK files: libjpeg gives CMYK rows (inverted when the file
    // carries the Adobe marker), converted here into RGB or grey.
    bool cmyk;
    bool inverted;
    JSAMPROW cmykRow;
};

struct StreamSource {
    jpeg_source_mgr pub;
    RWStream* stream;
    JOCTET* buffer;
    boolean startOfFile;
};

[[noreturn]] void ErrorExit(j_common_ptr cinfo) {
    auto* error = reinterpret_cast<ErrorManager*>(cinfo->err);
    (*cinfo->err->output_message)(cinfo);
    longjmp(error->jump, 1);
}

void InitSource(j_decompress_ptr cinfo) {
    reinterpret_cast<StreamSource*>(cinfo->src)->startOfFile = TRUE;
}

boolean FillInputBuffer(j_decompress_ptr cinfo) {
    auto* src = reinterpret_cast<StreamSource*>(cinfo->src);
    size_t n = src->stream->read(src->stream, src->buffer, 1, kSourceBufferSize);
    if (n == 0) {
        if (src->startOfFile) ERREXIT(cinfo, JERR_INPUT_EMPTY);
        WARNMS(cinfo, JWRN_JPEG_EOF);
        src->buffer[0] = 0xFF;
        src->buffer[1] = JPEG_EOI;
        n = 2;
    }
    src->pub.next_input_byte = src->buffer;
    src->pub.bytes_in_buffer = n;
    src->startOfFile = FALSE;
    return TRUE;
}

void SkipInputData(j_decompress_ptr cinfo, long count) {
    if (count <= 0) return;
    auto* src = reinterpret_cast<StreamSource*>(cinfo->src);
    while (size_t(count) > src->pub.bytes_in_buffer) {
        count -= long(src->pub.bytes_in_buffer);
        FillInputBuffer(cinfo);
    }
    src->pub.next_input_byte += count;
    src->pub.bytes_in_buffer -= size_t(count);
}

void TermSource(j_decompress_ptr) {}

// The record and its buffer live in the object's permanent pool and go with it.
void InstallStreamSource(j_decompress_ptr cinfo, RWStream* stream) {
    if (!cinfo->src) {
        cinfo->src = static_cast<jpeg_source_mgr*>((*cinfo->mem->alloc_small)(
            reinterpret_cast<j_common_ptr>(cinfo), JPOOL_PERMANENT, sizeof(StreamSource)));
        auto* src = reinterpret_cast<StreamSource*>(cinfo->src);
        src->buffer = static_cast<JOCTET*>((*cinfo->mem->alloc_small)(
            reinterpret_cast<j_common_ptr>(cinfo), JPOOL_PERMANENT, kSourceBufferSize));
    }
    auto* src = reinterpret_cast<StreamSource*>(cinfo->src);
    src->pub.init_source = InitSource;
    src->pub.fill_input_buffer = FillInputBuffer;
    src->pub.skip_input_data = SkipInputData;
    src->pub.resync_to_restart = jpeg_resync_to_restart;
    src->pub.term_source = TermSource;
    src->pub.bytes_in_buffer = 0;
    src->pub.next_input_byte = nullptr;
    src->stream = stream;
}

bool Tag(const uint8_t* head, const char* tag) {
    return memcmp(head + 6, tag, 4) == 0;
}

// The first ten bytes; bytes that cannot be read count as zero. The stream
// is moved back by what was read.
void ReadHead(RWStream* s, uint8_t* head) {
    memset(head, 0, kHeadBytes);
    const size_t got = s->read(s, head, 1, kHeadBytes);
    if (got) s->seek(s, -long(got), SEEK_CUR);
}

bool StartTest(const uint8_t* h) {
    if (h[0] != 0xFF || h[1] != 0xD8) return false;
    if (h[2] == 0xFF && (h[3] == 0xFE || h[3] == 0xDB)) return true;
    return Tag(h, "JFIF") || Tag(h, "Exif") || Tag(h, "VORL");
}

// Quantisation to a palette screen: the map is the palette itself.
void UsePaletteMap(j_decompress_ptr cinfo, const PaletteEntry* palette, int depth) {
    const int colors = 1 << depth;
    JSAMPARRAY map = (*cinfo->mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(cinfo), JPOOL_IMAGE,
                                                 JDIMENSION(colors), 3);
    for (int i = 0; i < colors; ++i) {
        map[0][i] = palette[i].r;
        map[1][i] = palette[i].g;
        map[2][i] = palette[i].b;
    }
    cinfo->quantize_colors = TRUE;
    cinfo->colormap = map;
    cinfo->actual_number_of_colors = colors;
}

uint8_t Scale(int v, int k) {
    return uint8_t((v * k + 127) / 255);
}

// One CMYK row into RGB (3 bytes a pixel) or grey (1 byte). Plain CMYK gives
// ink amounts; Adobe's files store them inverted, so a byte is already the
// share of light left.
void ConvertCmykRow(const JpegDecoder* d, JSAMPROW out, JDIMENSION width) {
    const uint8_t* in = d->cmykRow;
    for (JDIMENSION x = 0; x < width; ++x, in += 4) {
        int c = in[0], m = in[1], y = in[2], k = in[3];
        if (!d->inverted) {
            c = 255 - c;
            m = 255 - m;
            y = 255 - y;
            k = 255 - k;
        }
        const uint8_t r = Scale(c, k), g = Scale(m, k), b = Scale(y, k);
        if (d->gray) {
            *out++ = uint8_t((r * 77 + g * 150 + b * 29 + 128) >> 8);
        } else {
            *out++ = r;
            *out++ = g;
            *out++ = b;
        }
    }
}

void Destroy(JpegDecoder* d) {
    jpeg_destroy_decompress(&d->cinfo);
    free(d);
}

// Header, settings and start; false when the picture is outside the limits.
// Library errors leave through the caller's jump target.
bool StartDecompress(JpegDecoder* d, RWStream* s, MyBitmap* my, PaletteEntry* palette) {
    j_decompress_ptr cinfo = &d->cinfo;
    InstallStreamSource(cinfo, s);
    jpeg_read_header(cinfo, TRUE);
    cinfo->quantize_colors = FALSE;
    cinfo->out_color_space = JCS_RGB;
    d->gray = my->flags & IMAGE_LOAD_GRAY;
    // libjpeg turns CMYK and YCCK into nothing but CMYK: those rows are
    // converted here, and never quantised by the library.
    d->cmyk = cinfo->jpeg_color_space == JCS_CMYK || cinfo->jpeg_color_space == JCS_YCCK;
    d->inverted = cinfo->saw_Adobe_marker;
    if (d->cmyk) cinfo->out_color_space = JCS_CMYK;
    if (d->gray) {
        // Grey levels are the indexes of a grey ramp palette.
        if (!d->cmyk) cinfo->out_color_space = JCS_GRAYSCALE;
        for (int i = 0; palette && i < IMAGE_PALETTE_SIZE; ++i)
            palette[i] = PaletteEntry{uint8_t(i), uint8_t(i), uint8_t(i), 0};
    } else if (my->depth >= 1 && my->depth <= 8 && palette && !d->cmyk) {
        UsePaletteMap(cinfo, palette, my->depth);
    }
    jpeg_calc_output_dimensions(cinfo);
    // Converted CMYK rows hold three bytes a pixel (one for grey).
    const int components = d->cmyk ? 3 : cinfo->out_color_components;
    int depth = 8;
    if (!d->gray && !cinfo->quantize_colors) {
        if (components != 3 && components != 4) return false;
        my->flags |= IMAGE_RGB | (components == 3 ? IMAGE_3_BYTE_PIXELS : IMAGE_4_BYTE_PIXELS);
        depth = components * 8;
    } else if (cinfo->quantize_colors) {
        my->flags |= IMAGE_RGB;
    }
    const uint32_t width = cinfo->output_width;
    const uint32_t pitch = ImagePitch(depth, width);
    if (!ImageSizeFits(width, cinfo->output_height, pitch)) return false;
    my->depth = uint8_t(depth);
    my->width = width;
    my->height = int32_t(cinfo->output_height);
    my->frames = 1;
    my->pitch = pitch;
    my->flags |= IMAGE_TOP_DOWN;
    jpeg_start_decompress(cinfo);
    if (d->cmyk)
        d->cmykRow = (*cinfo->mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(cinfo), JPOOL_IMAGE,
                                                 width * 4, 1)[0];
    return true;
}

} // namespace

void* JpegInit(RWStream* s, MyBitmap* my, PaletteEntry* palette) {
    uint8_t head[kHeadBytes];
    ReadHead(s, head);
    if (!StartTest(head)) return nullptr;
    auto* d = static_cast<JpegDecoder*>(calloc(1, sizeof(JpegDecoder)));
    if (!d) return nullptr;
    d->cinfo.err = jpeg_std_error(&d->error.pub);
    d->error.pub.error_exit = ErrorExit;
    if (setjmp(d->error.jump)) {
        Destroy(d);
        return nullptr;
    }
    jpeg_create_decompress(&d->cinfo);
    d->cinfo.mem->max_memory_to_use = kMaxDecoderMemory;
    if (!StartDecompress(d, s, my, palette)) {
        Destroy(d);
        return nullptr;
    }
    return d;
}

int JpegLoad(RWStream*, void* context, MyBitmap* my, ImageRowCallback callback, void* data) {
    auto* d = static_cast<JpegDecoder*>(context);
    if (!d || !my || !my->bits) return IMAGE_ERR_ARGS;
    if (setjmp(d->error.jump)) return IMAGE_ERR_BROKEN;
    const size_t step = (my->flags & IMAGE_SCAN_LINES) ? 0 : my->pitch;
    j_decompress_ptr cinfo = &d->cinfo;
    while (cinfo->output_scanline < cinfo->output_height) {
        const JDIMENSION row = cinfo->output_scanline;
        JSAMPROW line = my->bits + size_t(row) * step;
        JSAMPROW target = d->cmyk ? d->cmykRow : line;
        if (jpeg_read_scanlines(cinfo, &target, 1) != 1) return IMAGE_ERR_BROKEN;
        if (d->cmyk) ConvertCmykRow(d, line, cinfo->output_width);
        if (callback && step == 0) callback(data, my, int(row));
    }
    return 0;
}

// A decoder stopped early (or by an error) is aborted instead of finished,
// which would fail on the rows never read.
void JpegCleanup(void* context) {
    auto* d = static_cast<JpegDecoder*>(context);
    if (!d) return;
    j_decompress_ptr cinfo = &d->cinfo;
    if (setjmp(d->error.jump) == 0) {
        if (cinfo->global_state != 0 && cinfo->output_scanline >= cinfo->output_height)
            jpeg_finish_decompress(cinfo);
        else
            jpeg_abort_decompress(cinfo);
    }
    Destroy(d);
}

int JpegCheck(RWStream* s) {
    uint8_t h[kHeadBytes];
    memset(h, 0, sizeof h);
    if (s->read(s, h, 1, kHeadBytes) < 2 || h[0] != 0xFF || h[1] != 0xD8) return 0;
    return (h[2] == 0xFF && h[3] == 0xDB) || Tag(h, "JFIF") || Tag(h, "Exif");
}
