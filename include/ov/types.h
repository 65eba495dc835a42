/* Basic types of the toolkit's programming interface. */
#ifndef OV_TYPES_H
#define OV_TYPES_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
#define OV_BEGIN_DECLS extern "C" {
#define OV_END_DECLS }
#else
#define OV_BEGIN_DECLS
#define OV_END_DECLS
#endif

OV_BEGIN_DECLS

typedef int BOOL;
#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif
typedef uint8_t BYTE;
typedef uint16_t WORD;
typedef uint32_t DWORD;
typedef unsigned int UINT;

/* Handles are addresses of records, so they are pointer-sized. */
typedef uintptr_t GHANDLE;
typedef GHANDLE HWND;
typedef GHANDLE HDC;
typedef GHANDLE HMENU;
typedef GHANDLE HICON;
typedef GHANDLE HCURSOR;

typedef uintptr_t WPARAM;
typedef intptr_t LPARAM;

#define HWND_NULL ((HWND)0)
#define HWND_INVALID ((HWND)-1)

/* Right and bottom are exclusive. */
typedef struct RECT {
    int32_t left;
    int32_t top;
    int32_t right;
    int32_t bottom;
} RECT;

typedef struct POINT {
    int32_t x;
    int32_t y;
} POINT;

/* Procedure results are pointer-sized: some answers are handles. */
typedef intptr_t LRESULT;

typedef LRESULT (*WNDPROC)(HWND window, int message, WPARAM wParam, LPARAM lParam);

#define LOWORD(l) ((WORD)((uintptr_t)(l)&0xFFFF))
#define HIWORD(l) ((WORD)(((uintptr_t)(l) >> 16) & 0xFFFF))
#define MAKELONG(lo, hi) ((DWORD)(((WORD)(lo)) | (((DWORD)((WORD)(hi))) << 16)))
#define MAKEWPARAM(lo, hi) ((WPARAM)MAKELONG(lo, hi))
#define MAKELPARAM(lo, hi) ((LPARAM)MAKELONG(lo, hi))

OV_END_DECLS

#endif
