/* What the toolkit asks of the layers above it: the application's per-display
 * state and questions, the simulated device's records and the control classes.
 * The same for the toolkit's own upper folders (controls, dialogs, menus,
 * input methods). The toolkit never links those layers; each fills its table at start-up,
 * before InitGUI (the program entry and the test support call the wiring).
 * An entry left null keeps the toolkit's default, the answer of a device and
 * an application that have nothing to say. */
#ifndef OV_SERVICES_H
#define OV_SERVICES_H

#include "ov/types.h"

typedef struct OvAppServices {
    /* Live-view state per display. */
    int (*get_preview_mode)(int display);
    void (*set_preview_mode)(int display, int mode);
    int (*get_design_screen_size)(int display, int* size, const void* settings);
    void* (*get_display_context)(int display);
    void (*refresh_display_context)(int display);
    HWND (*get_playback_window)(int display);
    HWND (*get_ptz_panel_window)(void);
    int (*get_ptz_selection_handle)(int display);
    int (*is_rtl_language)(void);
    /* Whether the idle close may close a display's windows. */
    int (*get_idle_close_flag)(int display);
    void (*stop_playback_clip_on_close)(int display);
    /* The questions of the system requests. */
    int (*show_msg_box)(HWND owner, const char* section, const char* key, int kind);
    int (*ask_shutdown)(HWND window);
    int (*shutdownhint_create)(HWND parent, int kind);
    int (*confirm_output_switch)(HWND window);
    /* The window the output-switch key closes first (HWND_INVALID: none). */
    HWND (*get_output_switch_close_window)(int display);
} OvAppServices;

typedef struct OvDeviceServices {
    /* The 284-byte display settings of the device; as the middleware answers. */
    int (*get_output_config)(int32_t login, void* settings);
    int (*set_language_id)(int32_t id);
    /* Local time as seconds and microseconds since the epoch; 0 or -1. */
    int (*get_time_of_day)(long* seconds, long* microseconds);
    /* The output count of the hardware description (one query per call). */
    int (*hardware_output_count)(void);
    /* The device's configuration folder (at most 4096 bytes with the end). */
    int (*get_dir_path)(char* buffer);
    /* The auxiliary-output count of the capability record (0 before it is filled). */
    int (*aux_output_count)(void);
    /* The analog and IP channels of the capability record (0 before it is filled). */
    int (*channel_count)(void);
} OvDeviceServices;

struct CaretRecord;
struct PopupMenuRecord;

typedef struct OvControlServices {
    /* Clears the class registry and registers the toolkit's control classes;
     * 1, or 0 at the first registration that fails. */
    int (*init_control_classes)(void);
    /* Carets: blink time of a window's caret in milliseconds, hiding and
     * showing (1 when it was visible), the caret's image and one blink. */
    int (*caret_blink_time)(HWND window);
    int (*hide_caret)(HWND window);
    int (*show_caret)(HWND window);
    void (*prepare_caret_image)(struct CaretRecord* caret);
    void (*blink_caret)(HWND window);
    /* The kind of edit control a window hosts (0 none). */
    int (*get_edit_host_kind)(HWND control);
} OvControlServices;

typedef struct OvDialogServices {
    /* The dialog default procedure (slot 1 of __ov_def_proc). */
    LRESULT (*dialog_default_proc)(HWND window, int message, WPARAM wParam, LPARAM lParam);
    int (*end_dialog)(HWND dialog, int result);
    /* Non-zero while a message box is open. */
    int (*get_msg_box_state)(void);
    void (*message_beep)(void);
    /* Shows the message boxes asked for while the calling thread painted;
     * called by EndPaint once the thread holds no paint DC any more. */
    void (*show_deferred_boxes)(void);
} OvDialogServices;

typedef struct OvMenuServices {
    int (*init_menu_heaps)(void);
    void (*destroy_menu_heaps)(void);
    int (*destroy_menu)(HMENU menu);
    /* Menu bars: hit test (-1 none), highlighting, painting and tracking. */
    int (*hit_test_menu_bar)(HWND window, int x, int y);
    int (*hilite_menu_bar_item)(HWND window, int item, int highlight);
    void (*paint_menu_bar)(HWND window, HDC dc, const RECT* clip);
    int (*track_menu_bar)(HWND window, int item);
    /* The highlighted item the window manager keeps in a menu (-1 none);
     * setHover non-zero also sets the hover flag. */
    int (*get_menu_bar_hilite_item)(HMENU menu);
    void (*set_menu_bar_hilite_item)(HMENU menu, int item, int setHover);
    int (*track_popup_menu)(HMENU menu, DWORD flags, int x, int y, HWND owner);
    /* What the desktop's popup-menu stack asks of a tracked popup menu. */
    int (*popup_menu_track_proc)(struct PopupMenuRecord* popup, int message, WPARAM wParam,
                                 LPARAM lParam);
    void (*layout_popup_menu)(struct PopupMenuRecord* popup);
    void (*draw_popup_menu)(struct PopupMenuRecord* popup);
    void (*repaint_popup_menus)(struct PopupMenuRecord* popup);
    void (*clear_menu_item_hilite)(HMENU menu);
} OvMenuServices;

typedef struct OvImeServices {
    /* Start-up: the input methods' table list; 1, or 0 on failure. */
    int (*init_ime_table_list)(void);
    /* A character the host window's text input typed (its UTF-8 bytes, the
       first in the low byte) as WMSG_CHAR carries it for the language in use,
       as the soft keyboard writes it: 1 with wParam and lParam set, 0 when the
       language cannot write it. */
    int (*encode_typed_character)(uint32_t utf8, WPARAM* wParam, LPARAM* lParam);
    /* Shut-down, first: closes the service windows and waits for their
       threads, so that none is inside the toolkit as it is taken down. */
    void (*stop_service_windows)(void);
} OvImeServices;

OV_BEGIN_DECLS
void SetAppServices(const OvAppServices* services);
void SetDeviceServices(const OvDeviceServices* services);
void SetControlServices(const OvControlServices* services);
void SetDialogServices(const OvDialogServices* services);
void SetMenuServices(const OvMenuServices* services);
void SetImeServices(const OvImeServices* services);
/* The device's channel count as its services answer it (0 when unknown). */
int GetDeviceChannelCount(void);
OV_END_DECLS

#endif
