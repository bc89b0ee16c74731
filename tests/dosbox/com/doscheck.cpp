// DOSCHECK.COM: the dos platform layer against real DOS, BIOS and VGA (in
// DOSBox). Writes CHECK.TXT, one line a check ("name ok" or "name FAIL"), and
// ends with the number of failed checks. Run as DOSCHECK a  b from the root of
// a drive holding a directory SUBDIR; the report goes to C:\CHECK.TXT.
#include "platform/delay.h"
#include "platform/dos/dos.h"
#include "platform/dos_clock.h"
#include "tests/dosbox/com/pace.h"
#include "platform/dos_file.h"
#include "platform/dos_memory.h"
#include "platform/dos_process.h"
#include "platform/fp_math.h"
#include "platform/frame_buffer.h"
#include "platform/keyboard_bios.h"
#include "platform/mouse_driver.h"
#include "platform/pixel_plane.h"
#include "platform/program.h"
#include "platform/retrace.h"
#include "platform/speaker.h"
#include "platform/text_screen.h"
#include "platform/user_break.h"
#include "platform/video_bios.h"

const char programUsage[] = "";

namespace {

char report[2048];
u16 reportLen;
u8 failures;

void Note(const char* s) {
    while (*s && reportLen < sizeof report) report[reportLen++] = *s++;
}

void Check(const char* name, bool ok) {
    Note(name);
    Note(ok ? " ok\r\n" : " FAIL\r\n");
    if (!ok) ++failures;
}

bool Same(const Text& t, const char* s) {
    u16 i = 0;
    for (; i < t.len; ++i)
        if (t.ch[i] != s[i]) return false;
    return s[i] == 0;
}

Text Name(const char* s) {
    Text t;
    TextSet(t, s);
    return t;
}

u8 Port61() {
    u8 v;
    asm volatile("inb $0x61, %0" : "=a"(v));
    return v;
}

void CheckProcess() {
    Text t;
    PrcCommandLine(t);
    Check("command-line", Same(t, " a  b"));
    PrcProgramPath(t);
    Check("program-path", Same(t, "C:\\DOSCHECK.COM"));
    Check("no-break-at-start", !BrkPending());
    // The handlers as the BIOS (1Bh) and DOS (23h) call them.
    asm volatile("int $0x1b" : : : "memory");
    bool noted = BrkPending();
    BrkClear();
    Check("break-1bh", noted && !BrkPending());
    asm volatile("int $0x23" : : : "memory");
    noted = BrkPending();
    BrkClear();
    Check("break-23h", noted && !BrkPending());
    // The critical-error handler, set by the first disk operation, as DOS
    // calls it, AH saying what may be answered (bit 3 Fail, 4 Retry, 5
    // Ignore): Fail where allowed, else Ignore; else Abort, after giving back
    // the break vector. That case comes last.
    u16 cs;
    asm("movw %%cs, %0" : "=r"(cs));
    dosCatchCriticalErrors();
    Check("critical-error-handler-set", FarGet16(0, 0x24 * 4 + 2) == cs);
    struct {
        const char* name;
        u16 ax;
        u8 answer;
    } critical[] = {
        {"critical-error-fails", 0x3800, 3},
        {"critical-error-fail-alone", 0x0800, 3},
        {"critical-error-ignores", 0x3000, 0},
        {"critical-error-ignore-alone", 0x2000, 0},
        {"critical-error-aborts-rather-than-retry", 0x1000, 2},
    };
    for (auto& c : critical) {
        u16 ax = c.ax;
        asm volatile("int $0x24" : "+a"(ax) : : "memory");
        Check(c.name, u8(ax) == c.answer);
    }
    Check("critical-error-abort-gives-back-1bh", FarGet16(0, 0x1B * 4 + 2) != cs);
}

void CheckFiles() {
    Text t1 = Name("T1.DAT"), t2 = Name("T2.DAT");
    u16 h, done;
    Check("create", FilCreate(t1, DosAttrArchive, h) == 0);
    Check("write", FilWrite(h, "hello\r\n", 7, done) == 0 && done == 7);
    Check("close", FilClose(h) == 0);
    Check("close-invalid-handle", FilClose(h) == 6);
    Check("find-existing", FilFindFirst(t1, 63) == 0);
    Check("find-missing", FilFindFirst(Name("NONE.XYZ"), 63) != 0);
    Check("find-directory", FilFindFirst(Name("SUBDIR"), 63) == 0);
    char buf[32];
    Check("open", FilOpen(t1, DosOpenRead, h) == 0);
    Check("read", FilRead(h, buf, sizeof buf, done) == 0 && done == 7 && buf[0] == 'h' && buf[6] == '\n');
    Check("read-at-end", FilRead(h, buf, sizeof buf, done) == 0 && done == 0);
    FilClose(h);
    Check("open-missing", FilOpen(Name("NONE.XYZ"), DosOpenRead, h) == 2);
    Check("open-missing-path", FilOpen(Name("NODIR\\X.DAT"), DosOpenRead, h) == 3);
    // DOSBox 0.74 accepts 4301h but keeps no attributes, so only the answers
    // are checked here, not what a read-only file refuses.
    Check("set-attributes", FilSetAttributes(t1, DosAttrArchive) == 0);
    Check("set-attributes-missing", FilSetAttributes(Name("NONE.XYZ"), DosAttrArchive) != 0);
    Check("rename", FilRename(t1, t2) == 0 && FilFindFirst(t1, 63) != 0 && FilFindFirst(t2, 63) == 0);
    Check("delete", FilDelete(t2) == 0 && FilFindFirst(t2, 63) != 0);
    Check("delete-missing", FilDelete(t2) == 2);
}

void CheckMemory() {
    u32 before = MemLargestFree();
    Check("largest-free", before > 100000);
    FarPtr block;
    Check("reserve", MemReserve(30000, block) && block.off == 0);
    u32 after = MemLargestFree();
    Check("reserve-takes-memory", after + 30000 <= before);
    for (u16 i = 0; i < 4000; ++i) MemSetByte(block, i, u8(i * 7));
    u32 sum = 0, expected = 0;
    for (u16 i = 0; i < 4000; ++i) {
        sum += MemGetByte(block, i);
        expected += u8(i * 7);
    }
    Check("far-bytes", sum == expected);
    // Reserving until DOS refuses: the refusal comes when the largest block
    // is smaller than the request.
    FarPtr more;
    u16 blocks = 0;
    while (blocks < 20 && MemReserve(60000, more)) ++blocks;
    Check("reserve-refused", blocks < 20 && MemLargestFree() < 60000);

    // A file read into the block, past a few bytes that must stay.
    u8 data[300];
    for (u16 i = 0; i < 300; ++i) data[i] = u8(i ^ 0x5A);
    Text name = Name("FAR.DAT");
    u16 h, done;
    FilCreate(name, 0, h);
    FilWrite(h, data, 300, done);
    FilClose(h);
    FilOpen(name, DosOpenRead, h);
    FarPtr at{block.seg, 100};
    MemSetByte(block, 99, 0xEE);
    bool ok = FilReadFar(h, at, 400, done) == 0 && done == 300;
    FilClose(h);
    FilDelete(name);
    for (u16 i = 0; i < 300; ++i) ok = ok && MemGetByte(at, i) == data[i];
    Check("read-far", ok && MemGetByte(block, 99) == 0xEE);
}

void CheckClock() {
    DosTime t;
    DosDate d;
    ClkGetTime(t);
    ClkGetDate(d);
    Check("time", t.hour < 24 && t.minute < 60 && t.second < 60 && t.hundredths < 100);
    Check("date", d.year >= 1980 && d.month >= 1 && d.month <= 12 && d.day >= 1 && d.day <= 31 && d.weekday < 7);
}

void CheckText() {
    Check("text-mode", VidGetMode() == 3);
    VidSetCursorPos(5, 10);
    u8 row = 0, col = 0;
    VidGetCursorPos(row, col);
    Check("cursor", row == 5 && col == 10);
    TxsSetCell(80 * 24 + 79, 0x1E41);
    Check("text-cell", TxsGetCell(80 * 24 + 79) == 0x1E41);
    u8 active = 0;
    Check("display-combination", VidGetDisplayCombination(active) && active == 8);
    Check("ega-present", VidEgaPresent());
    FarPtr font = VidGetFontAddress(3);
    u8 blank = 0, letter = 0;
    for (u16 i = 0; i < 8; ++i) {
        blank |= MemGetByte(font, u16(8 * ' ' + i));
        letter |= MemGetByte(font, u16(8 * 'A' + i));
    }
    Check("font-table", (font.seg || font.off) && blank == 0 && letter != 0);
    Check("no-key", !KbdTest());
}

// The byte-wide paths against pixel reads: glyph rows from an x inside a
// byte, and image rows read and drawn at shifted positions, plain and
// combined. Pixels around each must keep their colour.
u8 Pattern(u16 x, u16 y) { return u8((x * 7 + y * 3) & 15); }

void CheckBitsAndImages() {
    // A line of text from x inside a byte: each glyph row spans two bytes.
    PixFillRect(40, 9, 80, 16, 2);
    static const u8 font[16] = {0xA5, 0x0F, 0xF0, 0x81, 0, 0xFF, 0x3C, 0x01, 0x80, 0x7E, 0, 0x11, 0x22, 0x44, 0x88, 0xFF};
    PixWriteGlyphs(43, 9, font, 0, 8, "\0\1", 2, 13);
    bool glyphs = true;
    for (u16 r = 0; r < 8; ++r) {
        glyphs = glyphs && PixGetPixel(42, u16(9 + r)) == 2 && PixGetPixel(59, u16(9 + r)) == 2;
        for (u16 i = 0; i < 16; ++i)
            glyphs = glyphs && PixGetPixel(u16(43 + i), u16(9 + r)) == ((font[(i >> 3) * 8 + r] & (0x80 >> (i & 7))) ? 13 : 2);
    }
    Check("glyph-rows", glyphs);

    for (u16 y = 20; y < 23; ++y)
        for (u16 x = 96; x < 144; ++x) PixSetPixel(x, y, Pattern(x, y));
    FarPtr image;
    Check("image-block", MemReserve(4 * 5 * 3, image));
    // 36 pixels from x 101 to bits 3..38 of each plane row of 5 bytes.
    PixGetPlanes(101, 20, 36, 3, image, 0, 5, 3);
    Check("image-unused-bits-0", (MemGetByte(image, 0) & 0xE0) == 0 && (MemGetByte(image, 4) & 0x01) == 0);
    struct Case {
        const char* name;
        u16 x;
        u8 op;
    };
    static const Case cases[] = {{"put-shifted", 205, PixCopy}, {"put-aligned", 259, PixCopy},
                                 {"put-xor", 205, PixXor},      {"put-not", 301, PixNot}};
    for (const Case& c : cases) {
        if (c.op != PixXor) PixFillRect(u16(c.x - 8), 30, u16(c.x + 45), 32, 5);
        PixPutPlanes(c.x, 30, 36, 3, image, 0, 5, 3, c.op);
        bool ok = true;
        for (u16 r = 0; r < 3; ++r) {
            ok = ok && PixGetPixel(u16(c.x - 1), u16(30 + r)) == 5 && PixGetPixel(u16(c.x + 36), u16(30 + r)) == 5;
            for (u16 i = 0; i < 36; ++i) {
                u8 colour = Pattern(u16(101 + i), u16(20 + r));
                u8 want = c.op == PixXor ? 0 : c.op == PixNot ? u8(~colour & 15) : colour;
                ok = ok && PixGetPixel(u16(c.x + i), u16(30 + r)) == want;
            }
        }
        Check(c.name, ok);
    }
}

void CheckPlanes() {
    VidSetMode(0x12);
    Check("mode-12h", VidGetMode() == 0x12);
    PixSetPixel(3, 5, 9);
    Check("pixel", PixGetPixel(3, 5) == 9 && PixGetPixel(2, 5) == 0 && PixGetPixel(4, 5) == 0 && PixGetPixel(3, 4) == 0);
    bool all = true;
    for (u8 c = 0; c < 16; ++c) PixSetPixel(u16(600 + c), 470, c);
    for (u8 c = 0; c < 16; ++c) all = all && PixGetPixel(u16(600 + c), 470) == c;
    Check("pixel-colours", all);
    // A span over three bytes, then one inside a byte over it.
    PixFillRect(5, 7, 20, 7, 12);
    bool span = PixGetPixel(4, 7) == 0 && PixGetPixel(21, 7) == 0;
    for (u16 x = 5; x <= 20; ++x) span = span && PixGetPixel(x, 7) == 12;
    Check("span", span);
    PixFillRect(9, 7, 10, 7, 3);
    Check("span-in-byte",
          PixGetPixel(8, 7) == 12 && PixGetPixel(9, 7) == 3 && PixGetPixel(10, 7) == 3 && PixGetPixel(11, 7) == 12);
    PixFillRect(639, 479, 639, 479, 15);
    Check("span-corner", PixGetPixel(639, 479) == 15 && PixGetPixel(638, 479) == 0);
    CheckBitsAndImages();
    Check("mouse", MouReset() != 0);
    MouSetRangeX(0, 639);
    MouSetRangeY(0, 479);
    MouSetPosition(100, 50);
    i16 x, y;
    u16 buttons;
    MouRead(x, y, buttons);
    Check("mouse-position", x == 100 && y == 50 && buttons == 0);
    MouSetRangeX(200, 300);
    MouSetPosition(100, 50);
    MouRead(x, y, buttons);
    Check("mouse-range", x == 200);
}

void CheckFrameBuffer() {
    VidSetMode(0x13);
    FarPtr screen{0xA000, 0};
    for (u16 i = 0; i < 8; ++i) FbSetByte(u16(0x7302 + i), u8(i + 1));
    FbMoveWords(0x7300, 0x7302, 4);
    // Bytes 1..8 at 7302h moved two bytes down; the last two stay.
    bool moved = MemGetByte(screen, 0x7308) == 7 && MemGetByte(screen, 0x7309) == 8;
    for (u16 i = 0; i < 8; ++i) moved = moved && MemGetByte(screen, u16(0x7300 + i)) == i + 1;
    Check("frame-buffer", moved);
    VidSetMode(3);
}

bool InterruptsOn() {
    u16 flags;
    asm volatile("pushfw\n\tpopw %0" : "=r"(flags));
    return (flags & 0x200) != 0;
}

void CheckTiming() {
    Check("clock-at-65536", ClockKeepsPace(18));
    Check("delay-at-65536", DelayKeepsPace(1000));
    // A resident program's 100 Hz timer: the clock must not take the wrap to
    // be at 65536.
    SetTimer(3, 11932);
    Check("clock-at-11932", ClockKeepsPace(18));
    Check("delay-at-11932", DelayKeepsPace(1000));
    SetTimer(3, 0);
    Check("retrace-wait", RtrWaitStart() && InterruptsOn());
}

void CheckDevices() {
    Check("fpu", FpPresent());
    Check("sin", FpSin(0.0) == 0.0 && FpSin(1.5707963267948966) > 0.9999999);
    Check("cos", FpCos(0.0) == 1.0 && FpCos(3.141592653589793) < -0.9999999);
    SpkOn(440);
    bool on = (Port61() & 3) == 3;
    SpkOff();
    Check("speaker", on && (Port61() & 3) == 0);
}

}  // namespace

void ProgramMain() {
    CheckProcess();
    CheckFiles();
    CheckMemory();
    CheckClock();
    CheckText();
    CheckPlanes();
    CheckFrameBuffer();
    CheckDevices();
    CheckTiming();
    u16 h, done;
    if (FilCreate(Name("C:\\CHECK.TXT"), 0, h)) PrcExit(200);
    FilWrite(h, report, reportLen, done);
    FilClose(h);
    PrcExit(failures);
}
