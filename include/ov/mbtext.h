/* Multi-byte text: characters and words of byte strings in a logical font's
 * charsets, and conversion to and from 16-bit Unicode. At every position the
 * font's multi-byte charset is asked first, its single-byte charset second. */
#ifndef OV_MBTEXT_H
#define OV_MBTEXT_H

#include "ov/font.h"

OV_BEGIN_DECLS

/* Number of characters; pos_chars[k] (optional) = byte offset of character k. */
int GetTextMCharInfo(LogFont* font, const char* text, int len, int* pos_chars);
int GetFirstMCharLen(LogFont* font, const char* text, int len);
int GetLastMCharLen(LogFont* font, const char* text, int len);
/* Number of words; for each (optional) its byte offset and WordInfo. */
int GetTextWordInfo(LogFont* font, const char* text, int len, int* pos_words, WordInfo* info_words);
/* Bytes of the first word plus its delimiters. */
int GetFirstWord(LogFont* font, const char* text, int len, WordInfo* word_info);

/* Bytes of the first character (0 when none); its code point into wc. */
int MB2WC(LogFont* font, unsigned short* wc, const char* mchar, int len);
/* Bytes written; 0 for no output or value 0; -1 when neither charset has it or
 * the font has no multi-byte charset. */
int WC2MB(LogFont* font, unsigned char* mchar, unsigned short wc);
/* Values stored (a terminating 0 is added when a NUL ends the text and there is
 * room); len < 0: up to the NUL; -1 for a null text. */
int MBS2WCS(LogFont* font, unsigned short* dest, const char* src, int len, int n);
/* Bytes stored (a terminating NUL is added when a 0 value ends the input and
 * there is room); wclen < 0: up to the 0 value; -1 on failure. */
int WCS2MBS(LogFont* font, unsigned char* dest, const unsigned short* src, int wclen, int n);

OV_END_DECLS

#endif
