/* Character sets: splitting byte strings into characters and words, glyph
 * indexes and conversion to and from 16-bit Unicode. */
#ifndef OV_CHARSET_H
#define OV_CHARSET_H

#include <stdio.h>

#include "ov/types.h"

OV_BEGIN_DECLS

/* The longest charset name that lookups compare. */
#define LEN_CHARSET_NAME 15

/* One word of a text: its bytes, the delimiter after it (tab, line feed,
 * carriage return or space; 0 for none) and how many delimiter bytes follow. */
typedef struct WordInfo {
    int len;
    unsigned char delimiter;
    int nr_delimiters;
} WordInfo;

typedef struct CharsetOperations {
    int char_count;     /* characters of the set */
    int bytes_per_char; /* nominal bytes per character */
    int max_char_bytes; /* longest byte sequence of one character */
    const char* name;   /* canonical upper-case name */
    unsigned int default_char;
    /* Bytes of the first character when it belongs to the set, else 0. */
    int (*first_char_len)(const unsigned char* text, int len);
    /* Index of the character in the set: the glyph index of fonts. */
    unsigned int (*char_offset)(const unsigned char* mchar);
    int (*count_chars)(const unsigned char* text, int len);
    /* 0 when the name denotes this set, 1 otherwise. */
    int (*name_test)(const char* name);
    /* Bytes of the leading run of characters of this set. */
    int (*first_run_len)(const unsigned char* text, int len);
    /* Position after the first word, NULL for an empty text; fills info. */
    const unsigned char* (*next_word)(const unsigned char* text, int len, WordInfo* info);
    /* Offset of the first character of this set, -1 when there is none. */
    int (*first_char_pos)(const unsigned char* text, int len);
    unsigned short (*to_unicode)(const unsigned char* mchar);
    /* Bytes written to mchar, 0 when the set has no such character. */
    int (*from_unicode)(unsigned short wc, unsigned char* mchar);
} CharsetOperations;

/* The conversion-only view of a charset used by the soft keyboard's labels. */
typedef struct CharsetConverter {
    int char_count;
    int bytes_per_char;
    int max_char_bytes;
    int charset_code;
    int (*first_char_len)(const unsigned char* text, int len);
    unsigned short (*to_unicode)(const unsigned char* mchar);
    int (*from_unicode)(unsigned short wc, unsigned char* mchar);
} CharsetConverter;

/* Charset codes of the converters; code 22 (raw bytes) has no converter. */
#define CHARSET_CODE_US_ASCII 1
#define CHARSET_CODE_ISO8859_1 2
#define CHARSET_CODE_ISO8859_3 4
#define CHARSET_CODE_ISO8859_6 7
#define CHARSET_CODE_ISO8859_8 9
#define CHARSET_CODE_ISO8859_10 11
#define CHARSET_CODE_ISO8859_13 13
#define CHARSET_CODE_ISO8859_14 14
#define CHARSET_CODE_ISO8859_15 15
#define CHARSET_CODE_ISO8859_16 16
#define CHARSET_CODE_GB2312_0 17
#define CHARSET_CODE_RAW 22

#define NR_CHARSETS 14

/* The 14 sets in lookup order: longer ISO numbers before ISO8859-1, GB18030
 * and GBK before GB2312. */
extern const CharsetOperations* const CharsetSearchOrder[NR_CHARSETS];

/* Exact name (case-blind, first 15 characters); NULL when none. */
const CharsetOperations* FindCharsetOperations(const char* name);
/* First set in lookup order whose name test accepts the name; NULL when none. */
const CharsetOperations* MatchCharsetOperations(const char* name);
const CharsetConverter* FindCharsetConverter(int charset_code);

/* Position just after the last occurrence of pattern in text; text itself
 * when there is none (NULL stays NULL). */
const char* SkipPastLastMatch(const char* text, const char* pattern);
/* Reads up to length bytes in chunks of 1024 until a chunk comes back short;
 * returns the bytes read divided by size. */
size_t ReadFileInChunks(void* buffer, size_t size, FILE* fp, size_t length);

OV_END_DECLS

#endif
