// What the single-line edit's files share: the per-window state, its
// geometry and the editing steps.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/wiped_text.h"
#include "gui/controls/common/control_class.h"
#include "ov/ctrl/edit.h"
#include "ov/font.h"

// Status bits.
constexpr uint32_t kEditFocused = 0x1;
constexpr uint32_t kEditOverwrite = 0x8;

constexpr int kEditHintMax = 63;
constexpr int kEditBlockSize = 32;
// The password-strength strip beside the field (main / auxiliary output).
constexpr int kStrengthWidth = 120;
constexpr int kStrengthWidthAux = 100;

// The shown line's pen positions, kept from one measure to the next so that a
// change measures only the characters it touched: x[b] is where the character
// holding byte b starts, x[size] the line's width; start[b] is 1 where a
// character starts. Valid for the line and the font it was measured with.
struct EditWidths {
    LogFont font{};
    const LogFont* fontAt = nullptr;
    WipedText line;
    std::vector<int> x;
    std::vector<uint8_t> start;
    // Scratch arrays of the measuring, kept to spare the allocations.
    std::vector<int> posScratch, dxScratch;
};

struct EditState {
    uint32_t status = 0;
    int caretPos = 0;
    int selStart = 0;
    int selEnd = 0;
    int scrollX = 0;
    int textWidth = 0; // the line's width, at least visibleWidth
    RECT editRect{};
    int visibleWidth = 0;
    int textOffset = 0;
    int textY = 0;
    int leftMargin = 6;
    int topMargin = 1;
    int rightMargin = 2;
    int bottomMargin = 1;
    // Any edit may hold a password or a key: its type zeroes every byte the
    // text gives up (base/wiped_text.h).
    WipedText text;
    bool hasHint = false;
    std::string hint;
    int limit = -1;
    int minValue = -1;
    int maxValue = -1;
    int passwordChar = '*';
    bool changed = false;
    bool clipboxEnabled = true;
    bool hasStrength = false;
    int strengthLevel = 0;
    std::string strengthText;
    uint32_t swatchValue = 0;
    // A range correction made while painting, told once the paint is over.
    bool rangeBoxDue = false;
    int rangeTyped = 0;
    // Strips were marked without an erase: the paint erases its whole
    // update area itself, once.
    bool eraseAtPaint = false;
    // How far the line moved since the field was last painted: its drawn
    // pixels are moved once, at the paint, so that moves which cancel out
    // (a character typed and deleted at the end) copy nothing.
    int pendingMove = 0;
    // Brought up to date by whatever measures or draws the line.
    mutable EditWidths widths;

    EditState() { text.reserve(kEditBlockSize); }
    EditState(const EditState&) = delete;
    EditState& operator=(const EditState&) = delete;

    int Len() const { return static_cast<int>(text.size()); }
    bool HasSelection() const { return selStart < selEnd; }
};

extern const ControlClassDescriptor kEditClass;

// Posted to itself by a paint that corrected a digits value: shows the box.
constexpr int kEditShowRangeBox = 0xF0EF;

EditState* EditOf(HWND window);
bool EditHas(HWND window, DWORD styleBits);
bool IsPasswordEdit(HWND window);
bool IsReadOnlyEdit(HWND window);
bool IsAuxDisplay();
void NotifyEdit(HWND window, int code);
// The shared dialog code of every edit.
int EditDialogCode();
void SetEditDialogCode(int code);

// Fonts and measuring (edit_layout.cpp).
LogFont* EditFont(HWND window);
int EditFontHeight();
// The characters shown: the text, or as many password characters.
WipedText ShownText(HWND window, const EditState& s);
// The shown line's pen positions, measured again where the line changed.
const EditWidths& LineWidths(HWND window, const EditState& s);
// Whether each character's width stands on its own (no kerning, no
// rotation): then any run of the line is measured and drawn on its own.
bool WidthsStandAlone(const EditWidths& w);
// Width of the first len bytes of the shown line.
int TextWidth(HWND window, const EditState& s, int len);
// Bytes of the first whole characters whose width fits within extent.
int BytesWithin(HWND window, const EditState& s, int extent);
int NextCharLen(HWND window, const EditState& s, int pos);
int PrevCharLen(HWND window, const EditState& s, int pos);
// Byte offset of character index (-1 when beyond the text) and the reverse.
int ByteOfChar(HWND window, const EditState& s, int index);
int CharOfByte(HWND window, const EditState& s, int pos);
// Bytes of the whole characters of text that fit in max bytes.
int WholeCharBytes(HWND window, const char* text, int len, int max);

void ComputeEditRect(HWND window, EditState& s);
void ComputeTextY(EditState& s);
void LayoutEdit(HWND window, EditState& s);
int XOfPos(HWND window, const EditState& s, int pos);
// true when the view scrolled.
bool BringIntoView(HWND window, EditState& s, int pos);
// Where the line sits in the field before a change.
struct EditView {
    int scrollX, textOffset;
    bool empty;
};
inline EditView ViewOf(const EditState& s) {
    return EditView{s.scrollX, s.textOffset, s.text.empty()};
}
// Puts the caret at its position, scrolling it into view; a scroll moves the
// line (MoveLine) unless the caller repaints what changed itself.
void PlaceCaret(HWND window, EditState& s, bool repaintScroll = true);
// Shows the line moved from where it sat in `before`: the drawn pixels are
// moved along at the next paint (MovePendingLine) and only the strip left
// uncovered is drawn again, or the whole field is repainted where a copy would
// not give what a repaint draws (false).
bool MoveLine(HWND window, EditState& s, const EditView& before);
// Moves the drawn pixels by the moves of the line since the last paint; the
// paint calls it before it draws.
void MovePendingLine(HWND window, EditState& s);
void RepaintEdit(HWND window, bool erase = true);
void RepaintEditRect(HWND window, const EditState& s);
// Repaints what a change of the text from byte `from` on altered: the rest of
// the line when it stayed in place, the whole field otherwise.
void RepaintEditChange(HWND window, EditState& s, int from, const EditView& before);
// Whether the field's background is the edit frame (not flat, not in a
// host control, not transparent).
bool FramedEdit(HWND window);

// Text, editing, keys and the clipboard (edit_keys.cpp).
void SetEditText(HWND window, EditState& s, const char* text);
// Inserts n bytes of text (n < 0 deletes -n bytes before the caret).
void ReplaceText(HWND window, EditState& s, const char* text, int n);
// The per-character filter typing applies, over a whole inserted text.
WipedText FilterInserted(HWND window, const char* text, int len);
LRESULT EditChar(HWND window, EditState& s, WPARAM wParam);
LRESULT EditKeyDown(HWND window, EditState& s, WPARAM key, LPARAM status);
LRESULT EditCopy(HWND window, EditState& s, bool cut);
LRESULT EditPaste(HWND window, EditState& s);

// Painting (edit_draw.cpp).
LRESULT EraseEdit(HWND window, EditState& s, HDC dc, const RECT* rc);
// Whether EraseEdit of all of the field covers every pixel of it.
BOOL EditErasesOpaque(HWND window);
void PaintEdit(HWND window, EditState& s);
void ShowRangeBox(HWND window, EditState& s);

// Mouse, focus and the ClipBox (edit_mouse.cpp).
LRESULT EditMouse(HWND window, EditState& s, int message, WPARAM wParam, LPARAM lParam);
LRESULT EditSetFocus(HWND window, EditState& s);
LRESULT EditKillFocus(HWND window, EditState& s);
