// The power-off (--power-off OP:PATTERN[:N]): the machine stops dead just
// before the N-th file call that matches, as a power cut, a reset button or
// a hang would stop a PC. DOS writes a file's size into its directory entry
// only when the file is closed, so a file open for writing is left at the
// size of its open or creation; the bytes written since are lost with it.
#include <cstdint>
#include <string>

#include "platform/host/dos_file_faults.h"
#include "platform/host/machine.h"

namespace host {
namespace {

struct PowerOff {
    bool set = false;
    bool anyOp = false;
    FileOp op = FileOp::Open;
    std::string pattern;
    uint64_t at = 1;    // the matching call that does not happen
    uint64_t seen = 0;  // matching calls so far
} power;

}  // namespace

bool FilesSetPowerOff(const std::string& option, std::string& error) {
    auto bad = [&](const std::string& why) {
        error = "--power-off: '" + option + "': " + why;
        return false;
    };
    const size_t colon = option.find(':');
    if (colon == std::string::npos) return bad("expected OP:PATTERN[:N]");
    PowerOff p;
    p.set = true;
    const std::string opName = option.substr(0, colon);
    std::string rest = option.substr(colon + 1);
    p.anyOp = opName == "*";
    const int op = OpIndex(opName);
    if (!p.anyOp && op < 0) return bad("OP is * or one of open, create, read, write, close, delete, rename, attrib");
    if (op >= 0) p.op = FileOp(op);
    // N is the digits after the last colon, unless that colon is the drive's.
    const size_t last = rest.rfind(':');
    if (last != std::string::npos && last >= 2) {
        const std::string n = rest.substr(last + 1);
        if (n.empty() || n.size() > 18 || n.find_first_not_of("0123456789") != std::string::npos)
            return bad("N is a count of calls from 1");
        p.at = std::stoull(n);
        if (p.at < 1) return bad("N is a count of calls from 1");
        rest.erase(last);
    }
    if (!NormalisePattern(rest, p.pattern)) return bad("PATTERN is a full DOS path such as C:\\*.TMP");
    power = p;
    return true;
}

void PowerOffClear() { power = PowerOff(); }

void PowerOffBefore(FileOp op, const std::string& dosPath, const std::string& otherPath) {
    if (!power.set || (!power.anyOp && op != power.op)) return;
    if (!PatternMatches(power.pattern, dosPath) && (otherPath.empty() || !PatternMatches(power.pattern, otherPath)))
        return;
    if (++power.seen < power.at) {
        LogEvent(std::string("file ") + OpName(op) + " " + dosPath + (otherPath.empty() ? "" : " " + otherPath));
        return;
    }
    FilesPowerCut();
    LogEvent("power-off");
    EndRun(StatusPowerOff);
}

}  // namespace host
