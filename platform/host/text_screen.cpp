// The 80x25 text screen: cell memory, the BIOS cursor, teletype output and
// the --text-dump writer.
#include "platform/text_screen.h"
#include "platform/video_bios.h"

#include <cstdio>

#include "platform/host/cp437.h"
#include "platform/host/devices.h"

namespace host {

namespace {

const int cellCount = TxsColumns * TxsRows;
// Row by row, so row 2, column 5 is index 2 * 80 + 5 = 165. The low byte holds the character, the
// high byte its attribute.
uint16_t cells[cellCount];
// Zero-based. The position may lie past the last row or column, since VidSetCursorPos stores what
// it is given.
int cursorRow = 0, cursorColumn = 0;
uint8_t cursorStart = 0x06, cursorEnd = 0x07;  // the colour text modes' underline cursor

void Fill(uint8_t attribute) {
    for (uint16_t& c : cells) c = uint16_t(attribute << 8 | ' ');
}

// The BIOS scrolls in blanks of the attribute under the cursor.
void ScrollUp() {
    // Read before the copy below, which moves another row's attributes into the cursor's row.
    // After a wrap at the right edge the column is already 0, so the bottom row's first cell
    // decides.
    uint8_t attribute = uint8_t(cells[cursorRow * TxsColumns + cursorColumn] >> 8);
    // Upward in index order, so that each cell is read before the copy overwrites it.
    for (int i = 0; i < cellCount - TxsColumns; ++i) cells[i] = cells[i + TxsColumns];
    for (int i = cellCount - TxsColumns; i < cellCount; ++i) cells[i] = uint16_t(attribute << 8 | ' ');
}

// The column stays: a bare '\n' goes straight down, and only '\r' or a wrap returns to column 0.
void LineFeed() {
    if (cursorRow < TxsRows - 1) ++cursorRow;
    else ScrollUp();
}

}  // namespace

void TextScreenStart(int row, int column, uint8_t attribute) {
    Fill(attribute);
    // The caller counts from 1: row 1, column 1 becomes 0, 0.
    cursorRow = row - 1;
    cursorColumn = column - 1;
    cursorStart = 0x06;
    cursorEnd = 0x07;
}

void TextScreenReset(int mode) {
    Fill(0x07);
    cursorRow = cursorColumn = 0;
    cursorStart = mode == 7 ? 0x0B : 0x06;
    cursorEnd = mode == 7 ? 0x0C : 0x07;
}

void TextTeletype(uint8_t ch) {
    // Home before the cell index is formed, as a cursor parked below or right of the screen would
    // index past the array.
    if (cursorRow >= TxsRows || cursorColumn >= TxsColumns) cursorRow = cursorColumn = 0;
    switch (ch) {
        case '\r': cursorColumn = 0; return;
        case '\n': LineFeed(); return;
        case 8: if (cursorColumn > 0) --cursorColumn; return;
        case 7: return;  // the bell: the log has no line for it
    }
    uint16_t& cell = cells[cursorRow * TxsColumns + cursorColumn];
    // The attribute already in the cell stays: 'A' (41h) over 1720h gives 1741h.
    cell = uint16_t((cell & 0xFF00) | ch);
    // The wrap comes at once, so a character in the bottom right cell scrolls the screen right
    // away.
    if (++cursorColumn == TxsColumns) {
        cursorColumn = 0;
        LineFeed();
    }
}

void TextCursorState(int& row, int& column, bool& visible) {
    row = cursorRow;
    column = cursorColumn;
    // Bit 5 of the start line hides the cursor, as does a position off the screen.
    visible = (cursorStart & 0x20) == 0 && row < TxsRows && column < TxsColumns;
}

bool TextWriteDump(const std::string& path) {
    std::string out;
    for (int row = 0; row < TxsRows; ++row) {
        for (int col = 0; col < TxsColumns; ++col) AppendCp437AsUtf8(out, uint8_t(cells[row * TxsColumns + col]));
        out += '\n';
    }
    // An empty line parts the characters from the attributes, which follow as two hex digits a
    // cell: 1Fh is written "1F".
    out += '\n';
    static const char hex[] = "0123456789ABCDEF";
    for (int row = 0; row < TxsRows; ++row) {
        for (int col = 0; col < TxsColumns; ++col) {
            uint8_t a = uint8_t(cells[row * TxsColumns + col] >> 8);
            out += hex[a >> 4];
            out += hex[a & 15];
        }
        out += '\n';
    }
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(out.data(), 1, out.size(), f) == out.size();
    // fclose stands first so that the file is closed after a short write too; its own result
    // counts because buffered bytes may fail only then.
    return std::fclose(f) == 0 && ok;
}

}  // namespace host

// Cell memory is plain memory: no machine call, no cost. Beyond the 2000
// cells lie other pages the programs never use.
u16 TxsGetCell(u16 index) { return index < host::cellCount ? host::cells[index] : 0; }

void TxsSetCell(u16 index, u16 cell) {
    // An index past the screen is dropped, and TxsGetCell reads 0 there.
    if (index < host::cellCount) host::cells[index] = cell;
}

// 01h
void VidSetCursorShape(u8 startLine, u8 endLine) {
    host::Charge(host::CostOther);
    host::cursorStart = startLine;
    host::cursorEnd = endLine;
    char text[16];
    std::snprintf(text, sizeof text, "cursor %02X %02X", unsigned(startLine), unsigned(endLine));
    host::LogEvent(text);
}

// 02h
void VidSetCursorPos(u8 row, u8 column) {
    host::Charge(host::CostOther);
    // Kept unchecked: row 25 hides the cursor and reads back as 25 until teletype output homes it.
    host::cursorRow = row;
    host::cursorColumn = column;
}

// 03h
void VidGetCursorPos(u8& row, u8& column) {
    host::Charge(host::CostOther);
    row = u8(host::cursorRow);
    column = u8(host::cursorColumn);
}
