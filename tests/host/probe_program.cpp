// A host program for whole-run tests of the machine: its command line is a
// list of actions, and what it sees lands on the text screen, so a test reads
// the --text-dump. Row 1: the command line, row 2: the program path, row 3:
// keys read, row 4: the clock, row 6: the inter-application area.
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "platform/bios_ica.h"
#include "platform/bios_reset.h"
#include "platform/delay.h"
#include "platform/dos_clock.h"
#include "platform/dos_process.h"
#include "platform/keyboard_bios.h"
#include "platform/program.h"
#include "platform/speaker.h"
#include "platform/text_screen.h"
#include "platform/video_bios.h"

const char programUsage[] = "host_probe ACTION...   show-args (shows the rest), keys N, clock, sound HZ, nosound, shape CH CL,\n"
                            "                       delay MS, reset HEX, exit N, spin, ica-show, ica-put HEX32";

namespace {

// Writes from column 0 of a zero-based row and cuts what passes the last column. Nothing is
// cleared behind the text, so a shorter string leaves the tail of a longer one standing.
void Put(int row, const std::string& s) {
    // The high byte 07 is the attribute. Without the uint8_t cast a signed char such as 0x84 would
    // extend to 0xFF84 and overwrite it.
    for (size_t i = 0; i < s.size() && i < TxsColumns; ++i)
        TxsSetCell(u16(row * TxsColumns + i), u16(0x0700 | uint8_t(s[i])));
}

std::string AsString(const Text& t) { return std::string(t.ch, t.len); }

}  // namespace

// Runs the actions from left to right. Operands are read inside each condition, so a missing or
// malformed one makes the test fail and falls through to the bad-action branch. Running out of
// words simply returns.
void ProgramMain() {
    Text line;
    PrcCommandLine(line);
    std::istringstream in(AsString(line));
    std::string word, keys;
    while (in >> word) {
        long n = 0, m = 0;
        if (word == "show-args") {
            Text path;
            PrcProgramPath(path);
            Put(0, "[" + AsString(line) + "]");
            Put(1, AsString(path));
            return;  // the rest is there to be shown
        } else if (word == "keys" && in >> n) {
            for (long i = 0; i < n; ++i) {
                char hex[8];
                std::snprintf(hex, sizeof hex, "%04X ", KbdRead());
                keys += hex;
                // Drawn again after each key, so the row already holds the keys read so far if the
                // run is stopped while waiting for the next.
                Put(2, keys);
            }
        } else if (word == "clock") {
            DosTime t;
            DosDate d;
            ClkGetDate(d);
            ClkGetTime(t);
            char text[40];
            std::snprintf(text, sizeof text, "%04u-%02u-%02u %u %02u:%02u:%02u.%02u", d.year, d.month, d.day,
                          d.weekday, t.hour, t.minute, t.second, t.hundredths);
            Put(3, text);
        } else if (word == "sound" && in >> n) {
            SpkOn(u16(n));
        } else if (word == "nosound") {
            SpkOff();
        } else if (word == "shape" && in >> std::hex >> n >> m >> std::dec) {
            // Both operands are hexadecimal, so "shape 20 0" passes 0x20; the condition then sets
            // the stream back to decimal for later actions.
            VidSetCursorShape(u8(n), u8(m));
        } else if (word == "delay" && in >> n) {
            DlyMilliseconds(u16(n));
        } else if (word == "reset" && in >> std::hex >> n >> std::dec) {
            // The flag must be set before the jump, which ends the run: actions after reset are
            // not reached.
            RstSetFlag(u16(n));
            RstJump();
        } else if (word == "exit" && in >> n) {
            PrcExit(u8(n));
        } else if (word == "ica-show") {
            u8 area[IcaSize];
            IcaRead(area);
            std::string hex;
            for (u8 b : area) {
                char two[4];
                std::snprintf(two, sizeof two, "%02X", b);
                hex += two;
            }
            Put(5, hex);
        } else if (word == "ica-put" && in >> word && word.size() == 2 * IcaSize) {
            u8 area[IcaSize];
            // Two digits make one byte: "4D01..." gives area[0] = 0x4D and area[1] = 0x01.
            for (size_t i = 0; i < IcaSize; ++i) area[i] = u8(std::stoul(word.substr(2 * i, 2), nullptr, 16));
            IcaWrite(area);
        } else if (word == "spin") {
            // Shown before the loop, which never ends by itself.
            Put(4, "spinning");
            for (;;) KbdTest();
        } else {
            Put(24, "bad action: " + word);
            PrcExit(99);
        }
    }
}
