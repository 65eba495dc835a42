/* Window-resource tables: the layouts of the named windows with their controls'
   geometry and captions, the windows' named bitmaps, the menu geometry of the
   outputs, the layout constants and the language of the captions. */
#ifndef OV_RESOURCE_H
#define OV_RESOURCE_H

#include "ov/bitmap.h"
#include "ov/types.h"

OV_BEGIN_DECLS

#define LEN_RES_NAME 128    /* names of controls and bitmaps, terminator included */
#define LEN_RES_VALUE 64    /* value of a control's name line */
#define LEN_RES_CAPTION 128 /* window captions */
#define LEN_WINDOW_NAME 256 /* window (section) names */
#define MAX_RES_WINDOWS 256
#define MAX_RES_CONTROLS 65536
#define MAX_RES_BITMAPS 1024
/* Languages whose captions are held in the program: 0 English, 1 Chinese. */
#define BUILTIN_LANGUAGE_COUNT 2

/* One named control of a window: geometry in 1024 x 768 design coordinates and
   the caption in the current language (never NULL once the tables are read). */
typedef struct ControlResource {
    char name[LEN_RES_NAME];
    /* "hint", "hint_e", "hint_w", "hint_i" and "hint_q" mark text-only records. */
    char value[LEN_RES_VALUE];
    const char* caption;
    int32_t x;
    int32_t y;
    int32_t w;
    int32_t h;
} ControlResource;

typedef struct WindowResource {
    int32_t control_count;
    int32_t bitmap_count;
    char caption[LEN_RES_CAPTION]; /* in the current language */
} WindowResource;

typedef struct BitmapResource {
    char name[LEN_RES_NAME];
    Bitmap bitmap;
} BitmapResource;

/* Menu geometry of an output; the menu is centred on its screen. */
typedef struct SystemInfoRecord {
    int32_t language; /* language id */
    int32_t manufacturer;
    int32_t window_count;
    int32_t menu_x;
    int32_t menu_y;
    int32_t menu_width;
    int32_t menu_height;
    int32_t menu_bkcolor; /* pixel of the screen format */
} SystemInfoRecord;

extern SystemInfoRecord SystemInfo;
extern SystemInfoRecord AUX_SysInfo;

/* The layout constants of section "global_defines", 0 where a value is
   missing or out of range. */
enum LayoutConstant {
    CV_EDIT_LEN,
    CV_CHECKBOX_LEN,
    CV_CHECKBOX_HEIGHT,
    CV_ALLLINE_YINTERVAL,
    CV_MANUALRECORD_XINTERVAL,
    CV_MANUALRECORD_YINTERVAL,
    CV_MANUALRECORD_ALLANDFIRST,
    CV_RECORDSET_TIMEYINTERVAL,
    CV_RECORDSET_TIMELEN,
    CV_RECORDSET_TYPELEN,
    CV_RECORDSET_TYPEPOS,
    CV_RECORDSET_PARAMLEN,
    CV_RECORDSET_PARAMPOS,
    CV_RECORDSET_TYPESTATIC,
    CV_RECORDSET_PARAMSTATIC,
    CV_DISKMANAGER_CHECKBOX,
    CV_DISKMANAGER_CHECKBOXY,
    CV_DISKMANAGER_CHECKBOXNEXTY,
    CV_BACKUPSET_YEAR,
    CV_BACKUPSET_MONTH,
    CV_BACKUPSET_DAY,
    CV_BACKUPSET_INTERVAL,
    CV_PLAYBACK_CONTROLBUTTON,
    CV_PLAYBACK_TRACKBARLEN,
    CV_PLAYBACK_SOUND,
    CV_SELECT_WIDTH,
    CV_PTZCONTROL_INTERVAL,
    CV_PTZCONTROL_LIGHTX,
    CV_ONOFF_HEIGHT,
    CV_MANUALRECORD_YTXINTERVAL,
    LAYOUT_CONSTANT_COUNT
};
extern int32_t LayoutConstants[LAYOUT_CONSTANT_COUNT];

/* Look-ups. Window and control names are compared without regard to case.
   1 and *out = the record when found; 0 otherwise with *out = the first
   record of the table (NULL while no table is loaded). */
int GetControlResource(const char* window, const char* control, ControlResource** out);
/* The auxiliary output's layout: only with two GUI outputs and for the
   windows that have an auxiliary layout; control names compared exactly.
   *out is left unchanged on 0. */
int GetAuxControlResource(const char* window, const char* control, ControlResource** out);
/* Copies the named bitmap record (names compared exactly); "popupmenu" and
   "startmenu" are searched in a list of their own. 1 found, 0 not. */
int GetBitmapResource(const char* window, const char* name, Bitmap* out);
int GetAuxBitmapResource(const char* window, const char* name, Bitmap* out);
/* Copies count records from the first record of window index; never past the
   end of the table. 0 for a bad index or count, or no buffer. */
int CopyWindowControlResources(int window, int count, ControlResource* buffer);
/* The window record of a window index, NULL outside the window list. */
const WindowResource* GetWindowResource(int window);

/* Names of the first count sections after "global_defines" of the main
   layout file (read from the file) or of a loaded configuration (display:
   the main or the auxiliary one). 0; -1 bad arguments or no file; -3 fewer
   sections. */
int ListWindowSectionsFromFile(int count, char (*names)[LEN_WINDOW_NAME]);
int ListWindowSectionsFromEtc(int count, char (*names)[LEN_WINDOW_NAME], int display);

/* Language. Only ("menuinfo", "language") does anything: the language id
   becomes value and the captions, fonts and cursor follow; nothing is
   written to a file. 0, or -1 when the captions cannot be reloaded. */
int SetValueToOvEtc(const char* section, const char* key, const char* value);
/* Non-zero while a language switch runs (set by SetValueToOvEtc, cleared by
   the application once its windows are rebuilt). Returns state. */
int SetLangSwitchState(int state);
int GetLangSwitchState(void);
/* Own name of built-in language 0 or 1 as the language box shows it. */
const char* GetLanguageBoxName(int index);

/* Element metric 0..30 of the current output (0 for other indexes). */
int GetSystemElementMetric(int index);

/* 1 while the current language is written from right to left. */
int IsRightToLeftLanguage(void);

OV_END_DECLS

#endif
