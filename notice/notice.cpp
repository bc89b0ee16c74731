// notice: a ticker line with the new contact address, scrolling in the
// 320x200 256-colour mode until a key is pressed, then the same address in a
// framed blue box in text mode. Reads and writes no file; exit code 0.
#include "console/console.h"
#include "platform/dos_memory.h"
#include "platform/frame_buffer.h"
#include "platform/program.h"
#include "platform/types.h"
#include "platform/retrace.h"
#include "platform/video_bios.h"

const char programUsage[] =
    "notice        run the address ticker until a key, then show the framed\n"
    "              notice with the new address; no parameters\n";

namespace {

// The contact. Everything here is invented; the box and the ticker share it.
#define NAME "Waltraud Pfefferkorn"
#define STREET "Am Zwiebelturm 7"
#define TOWN "99999 Nirgendwo"
#define PHONE_1 "0000/11111"  // ten characters each: columns 55-64 of the box
#define PHONE_2 "0000/22222"
#define HEADING "∙∙∙ Meine Adresse hat sich geändert ∙∙∙"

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

// The four pixels of one pattern bit: two wide, two rows high.
const u16 pixelPair[4] = {0, 1, ScreenWidth, ScreenWidth + 1};

char joined[JoinedCapacity];
u16 joinedLength;

// The three ticker texts: heading, contact line, telephone line, each with
// its trailing blanks so that a gap runs between them on the screen.
#define SEP "   "
const char* const tickerText[3] = {
    HEADING "                        ",
    NAME SEP STREET SEP TOWN "                       ",
    "Telefon: " PHONE_1 SEP "oder" SEP PHONE_2 "                       ",
};

void BuildTicker() {
    for (const char* text : tickerText) {
        while (*text && joinedLength < JoinedCapacity) joined[joinedLength++] = *text++;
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
                for (u16 d : pixelPair) FbSetByte((u16)(at + d), colour);
            }
            // The move at the start of the retrace is done before the beam
            // comes back to the ticker's rows: no tearing.
            RtrWaitStart();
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

// Texts of the box lines 2 to 6 and the columns (from 1) where they begin.
struct BoxText {
    u8 line, column;
    const char* text;
};
const BoxText boxText[] = {
    {2, 7, "Beachten Sie bitte die neue Anschrift bei Anfragen, Infos oder"},
    {3, 7, "Bestellungen:"},
    {4, 22, NAME},
    {5, 22, STREET},
    {5, 49, "Tel."},
    {5, 55, PHONE_1},
    {6, 22, TOWN},
    {6, 49, "oder"},
    {6, 55, PHONE_2},
};

// Box line k (1..7): frame in columns 4 and 77, padded to 80 characters.
void WriteBoxLine(u8 k) {
    char line[BoxColumns + 1];
    const bool edge = k == 1 || k == 7;
    for (u16 i = 0; i < BoxColumns; i++) line[i] = edge && i > 3 && i < 76 ? '\xCD' : ' ';  // ═
    line[BoxColumns] = 0;
    line[3] = edge ? (k == 1 ? '\xC9' : '\xC8') : '\xBA';  // ╔ ╚ ║
    line[76] = edge ? (k == 1 ? '\xBB' : '\xBC') : '\xBA';  // ╗ ╝ ║
    for (const BoxText& t : boxText) {
        if (t.line != k) continue;
        char* p = line + t.column - 1;
        for (const char* s = t.text; *s; ) *p++ = *s++;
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

// Mode 13h is there on a VGA or an MCGA; without one the notice goes on in
// text mode alone rather than set a mode the card cannot show.
bool Has256ColourMode() {
    u8 display;
    if (!VidGetDisplayCombination(display)) return false;
    return display == 7 || display == 8 || (display >= 0x0A && display <= 0x0C);
}

}  // namespace

void ProgramMain() {
    ConStart();
    if (Has256ColourMode()) {
        const u8 startMode = VidGetMode();
        BuildTicker();
        VidSetMode(0x13);
        RunTicker();
        VidSetMode(startMode);
        ConNormalColours();
    }
    DiscardKeys();
    ShowBox();
    DiscardKeys();
}
