/* Configuration (etc) files: sections of key=value lines, in memory and on disk. */
#ifndef OV_ETCFILE_H
#define OV_ETCFILE_H

#include "ov/types.h"

OV_BEGIN_DECLS

/* Results shared by every function below. */
#define ETC_OK 0
#define ETC_FILENOTFOUND -1 /* bad argument or the file cannot be opened */
#define ETC_SECTIONNOTFOUND -2
#define ETC_KEYNOTFOUND -3
#define ETC_TMPFILEFAILED -4
#define ETC_FILEIOFAILED -5
#define ETC_INTCONV -6     /* out of the 32-bit range; the clamped value is still stored */
#define ETC_INVALIDOBJ -7  /* null EtcFile or section */
#define ETC_READONLYOBJ -8 /* zero capacity (or no memory): nothing may be added */

typedef struct EtcSection {
    int key_nr_alloc;
    int key_nr;
    char* name; /* NULL for the slot of a removed section */
    char** keys;
    char** values;
} EtcSection;

/* Sections live in one array that may move when a section is added: a section
   pointer is good until the next section is created in the same file. */
typedef struct EtcFile {
    int sect_nr_alloc;
    int section_nr;
    EtcSection* sections;
} EtcFile;

typedef EtcFile* GHANDLE_ETC;

/* In memory. A length of 0 or less makes GetValueFromEtc(Sec) store the
   buffer's text as the value instead of reading it. */
EtcFile* LoadEtcFile(const char* path);
int UnloadEtcFile(EtcFile* etc);
int GetValueFromEtc(EtcFile* etc, const char* section, const char* key, char* value, int len);
int GetIntValueFromEtc(EtcFile* etc, const char* section, const char* key, int* value);
EtcSection* FindSectionInEtc(EtcFile* etc, const char* section, BOOL create);
int GetValueFromEtcSec(EtcSection* sect, const char* key, char* value, int len);
int GetIntValueFromEtcSec(EtcSection* sect, const char* key, int* value);
int SetValueToEtcSec(EtcSection* sect, const char* key, const char* value);
int RemoveSectionInEtc(EtcFile* etc, const char* section);
int SaveEtcToFile(EtcFile* etc, const char* path);

/* Directly on files. The writers build the whole new text and then replace the
   file at once through a temporary file beside it; a section, key or value
   holding a line break is refused with -1. */
int GetValueFromEtcFile(const char* path, const char* section, const char* key, char* value,
                        int len);
int GetIntValueFromEtcFile(const char* path, const char* section, const char* key, int* value);
int SetValueToEtcFile(const char* path, const char* section, const char* key, const char* value);
int RemoveSectionInEtcFile(const char* path, const char* section);

/* The searches stop at the text's terminator. */
char* strnchr(const char* s, size_t n, int c);
int substrlen(const char* text, int len, int c, int* nr_c);
char* strtrimall(char* src);

/* The configuration files of the main and the auxiliary output. */
extern char ETCFILEPATH[];
extern char AUXSETCFILEPATH[];
extern EtcFile* hOvEtc;
extern EtcFile* hAuxOvEtc;

OV_END_DECLS

#endif
