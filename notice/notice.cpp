// notice: a ticker line with the new contact address, scrolling in the
// 320x200 256-colour mode until a key is pressed, then the same address in a
// framed blue box in text mode. Reads and writes no file; exit code 0.
#include "console/console.h"
#include "platform/dos_memory.h"
#include "platform/frame_buffer.h"
#include "platform/program.h"
#include "platform/types.h"
#include "platform/vga_ports.h"
#include "platform/video_bios.h"

const char programUsage[] =
    "NOTICE  (no parameters: runs the ticker until a key, then shows the notice)";

namespace {

// The contact. Everything here is invented; the box and the ticker share it.
const char contactName[] = "Waltraud Pfefferkorn";
const char contactStreet[] = "Am Zwiebelturm 7";
const char contactTown[] = "99999 Nirgendwo";
const char phoneLabel[] = "Tel.";  // columns 49-52 of the box
const char phoneFirst[] = "0000/11111";  // ten characters each: columns 55-64
const char phoneSecond[] = "0000/22222";

const char heading[] = "∙∙∙ Meine Adresse hat sich geändert ∙∙∙";

enum {
    JoinedCapacity = 1000,
    ScreenWidth = 320,
    TickerTop = 92,
    CellRows = 16,
    ShiftOffset = TickerTop * ScreenWidth,  // 7300h
    ShiftWords = 5120,                      // rows 92-123
    BoxColumns = 80,
};

// One colour per cell row of the ticker (default mode 13h palette).
const u8 rowColour[CellRows] = {1, 9, 1, 9, 9, 3, 9, 3, 3, 9, 3, 9, 9, 1, 9, 1};

char joined[JoinedCapacity];
u16 joinedLength;

void Append(const char* s) {
    while (*s && joinedLength < JoinedCapacity) joined[joinedLength++] = *s++;
}

void AppendBlanks(u16 n) {
    while (n-- && joinedLength < JoinedCapacity) joined[joinedLength++] = ' ';
}

void BuildTicker() {
    Append(heading);
    AppendBlanks(24);
    Append(contactName);
    AppendBlanks(3);
    Append(contactStreet);
    AppendBlanks(3);
    Append(contactTown);
    AppendBlanks(23);
    Append("Telefon: ");
    Append(phoneFirst);
    AppendBlanks(3);
    Append("oder");
    AppendBlanks(3);
    Append(phoneSecond);
    AppendBlanks(23);
}

void WaitRetraceStart() {
    while (!(VgaReadStatus1() & VgaRetraceBit)) {
    }
    while (VgaReadStatus1() & VgaRetraceBit) {
    }
}

// Patterns of codes 128-255 come from their own table (BH = 04h): nothing
// promises that the BIOS keeps them right after the first half.
void RunTicker() {
    const FarPtr lowFont = VidGetFontAddress(0x03);
    const FarPtr highFont = VidGetFontAddress(0x04);
    u16 pos = 0;
    do {
        const u8 c = (u8)joined[pos];
        const FarPtr font = c < 128 ? lowFont : highFont;
        const u16 pattern = (u16)((c & 0x7F) * 8);
        for (u8 j = 0; j < 8; j++) {
            // Downwards, so each cell's lower row is overdrawn by the cell above.
            for (i16 r = CellRows - 1; r >= 0; r--) {
                const u8 bits = MemGetByte(font, (u16)(pattern + r / 2));
                const u8 colour = (bits >> (7 - j)) & 1 ? rowColour[r] : 0;
                const u16 at = (u16)((TickerTop + r) * ScreenWidth + ScreenWidth - 2);
                FbSetByte(at, colour);
                FbSetByte(at + 1, colour);
                FbSetByte(at + ScreenWidth, colour);
                FbSetByte(at + ScreenWidth + 1, colour);
            }
            WaitRetraceStart();
            FbMoveWords(ShiftOffset, ShiftOffset + 2, ShiftWords);
        }
        if (++pos == joinedLength) pos = 0;
    } while (!ConKeyPressed());
}

void DiscardKeys() {
    while (ConKeyPressed()) {
        if (ConReadKey() == 0) ConReadKey();
    }
}

// Copies s into line from column (counted from 1).
void Place(char* line, u16 column, const char* s) {
    for (char* p = line + column - 1; *s; ) *p++ = *s++;
}

// Box line k (1..7): frame in columns 4 and 77, padded to 80 characters.
void WriteBoxLine(u8 k) {
    char line[BoxColumns + 1];
    const bool edge = k == 1 || k == 7;
    for (u16 i = 0; i < BoxColumns; i++) line[i] = edge && i > 3 && i < 76 ? '\xCD' : ' ';
    line[BoxColumns] = 0;
    line[3] = edge ? (k == 1 ? '\xC9' : '\xC8') : '\xBA';  // ╔ ╚ ║
    line[76] = edge ? (k == 1 ? '\xBB' : '\xBC') : '\xBA';  // ╗ ╝ ║
    if (k == 2) Place(line, 7, "Beachten Sie bitte die neue Anschrift bei Anfragen, Infos oder");
    if (k == 3) Place(line, 7, "Bestellungen:");
    if (k == 4) Place(line, 22, contactName);
    if (k == 5) {
        Place(line, 22, contactStreet);
        Place(line, 49, phoneLabel);
        Place(line, 55, phoneFirst);
    }
    if (k == 6) {
        Place(line, 22, contactTown);
        Place(line, 49, "oder");
        Place(line, 55, phoneSecond);
    }
    SetTextColours(15, 1);
    ConWrite(line);
    ConNormalColours();
}

void ShowBox() {
    SetTextColours(15, 0);
    ConClear();
    for (u8 i = 0; i < 6; i++) ConLineEnd();
    for (u8 k = 1; k <= 7; k++) WriteBoxLine(k);
}

}  // namespace

void ProgramMain() {
    ConStart();
    const u8 startMode = VidGetMode();
    BuildTicker();
    VidSetMode(0x13);
    RunTicker();
    VidSetMode(startMode);
    ConNormalColours();
    DiscardKeys();
    ShowBox();
    DiscardKeys();
}
