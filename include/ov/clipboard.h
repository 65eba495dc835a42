/* Named byte clipboards shared by every thread of the toolkit. */
#ifndef OV_CLIPBOARD_H
#define OV_CLIPBOARD_H

#include "ov/types.h"

OV_BEGIN_DECLS

/* The clipboard the edit controls copy into and paste from. */
#define CLIPBOARD_TEXT "text"
#define CLIPBOARD_TEXT_SIZE 1024

#define CLIPBOARD_NAME_LEN 15 /* characters of a name that are kept and compared */
#define CLIPBOARD_SLOTS 4

#define CBOP_REPLACE 0
#define CBOP_APPEND 1

/* 0 created, 1 the name exists, 2 no free slot or no memory, -1 bad name or size. */
int CreateClipBoard(const char* name, int size);
/* 0 destroyed, 1 no clipboard has exactly this (stored) name. */
int DestroyClipBoard(const char* name);
/* 0 done, 1 not found. Append keeps what fits; replace keeps at most the size;
   with data null the length changes and the bytes stay. */
int SetClipBoardData(const char* name, const void* data, int len, int mode);
/* The length held; 0 when not found. */
int GetClipBoardDataLen(const char* name);
/* Bytes copied (at most size); 0 when not found; -1 for a null buffer or size 0. */
int GetClipBoardData(const char* name, void* data, int size);
/* 0; 1 not found; 2 index outside the data. */
int GetClipBoardByte(const char* name, int index, BYTE* byte);

OV_END_DECLS

#endif
