// Injected faults (--fail OP:PATTERN:ERROR[:AFTER]) are matched against the
// canonical DOS path of the call (for read, write and close: the path the
// handle was opened under; for rename: either name). Every matching call
// fails with ERROR, before the file system is looked at, and the first fault
// given wins. For read and write, AFTER bytes of each open file still move;
// the call that asks for more than is left moves what is left (a write puts
// it on the disk) and then fails, as do all later calls on that handle.
// A failing close still gives its handle up. A passing fault
// (--fail-once OP:PATTERN:ERROR[:N], not for read or write) fails the N-th
// matching call alone, as a disk write-protected for a moment would: every
// other call it matches goes on to the faults after it.
#include "platform/host/dos_file_faults.h"

#include <vector>

#include "platform/host/machine.h"

namespace host {
namespace {

const char* const opNames[] = {"open", "create", "read", "write", "close", "delete", "rename", "attrib"};

struct Fault {
    FileOp op;
    std::string pattern;  // upper case, backslashes
    uint16_t error;
    uint64_t after;  // read/write: bytes of each open file that still succeed
    uint64_t nth;    // --fail-once: the matching call that fails; 0 for every one
    uint64_t seen;   // --fail-once: matching calls so far
};
std::vector<Fault> faults;

bool GlobComponent(const char* p, const char* pe, const char* s, const char* se) {
    if (p == pe) return s == se;
    if (*p == '*') {
        for (const char* t = s;; ++t) {
            if (GlobComponent(p + 1, pe, t, se)) return true;
            if (t == se) return false;
        }
    }
    if (s == se || (*p != '?' && *p != *s)) return false;
    return GlobComponent(p + 1, pe, s + 1, se);
}

// * and ? never cross a backslash.
bool FaultMatches(const std::string& pattern, const std::string& path) {
    size_t pi = 0, si = 0;
    for (;;) {
        size_t pe = pattern.find('\\', pi), se = path.find('\\', si);
        if (pe == std::string::npos) pe = pattern.size();
        if (se == std::string::npos) se = path.size();
        if (!GlobComponent(pattern.data() + pi, pattern.data() + pe, path.data() + si, path.data() + se))
            return false;
        bool pEnd = pe == pattern.size(), sEnd = se == path.size();
        if (pEnd || sEnd) return pEnd && sEnd;
        pi = pe + 1;
        si = se + 1;
    }
}

}  // namespace

int OpIndex(const std::string& name) {
    for (int i = 0; i < 8; ++i)
        if (name == opNames[i]) return i;
    return -1;
}

const char* OpName(FileOp op) { return opNames[int(op)]; }

bool PatternMatches(const std::string& pattern, const std::string& dosPath) { return FaultMatches(pattern, dosPath); }

bool NormalisePattern(const std::string& raw, std::string& pattern) {
    pattern.clear();
    for (char c : raw) pattern += c == '/' ? '\\' : (c >= 'a' && c <= 'z') ? char(c - 32) : c;
    return pattern.size() >= 3 && pattern[1] == ':' && pattern[2] == '\\' && pattern[0] >= 'A' && pattern[0] <= 'Z' &&
           pattern.find(':', 2) == std::string::npos;
}

int FaultIndex(FileOp op, const std::string& dosPath, const std::string& otherPath) {
    for (size_t i = 0; i < faults.size(); ++i) {
        Fault& f = faults[i];
        if (f.op != op) continue;
        if (!FaultMatches(f.pattern, dosPath) && (otherPath.empty() || !FaultMatches(f.pattern, otherPath))) continue;
        if (f.nth == 0 || ++f.seen == f.nth) return int(i);
    }
    return -1;
}

uint16_t FaultError(int index) { return faults[size_t(index)].error; }

uint16_t FaultLimit(int index, uint64_t moved, uint16_t count, uint16_t& error) {
    error = 0;
    if (index < 0) return count;
    const Fault& f = faults[size_t(index)];
    uint64_t left = f.after > moved ? f.after - moved : 0;
    if (left > 0 && count <= left) return count;
    error = f.error;
    return uint16_t(left < count ? left : count);
}

void FaultsClear() { faults.clear(); }

// OP:PATTERN:ERROR[:AFTER] (once: OP:PATTERN:ERROR[:N]), numbers taken from
// the right: every field after the pattern's drive colon starts with a
// backslash, so the digits-only fields at the end can only be the numbers.
bool FilesAddFault(const std::string& option, bool once, std::string& error) {
    const std::string name = once ? "--fail-once" : "--fail";
    auto bad = [&](const std::string& why) {
        error = name + ": '" + option + "': " + why;
        return false;
    };
    auto digits = [](const std::string& s) {
        return !s.empty() && s.size() <= 18 && s.find_first_not_of("0123456789") == std::string::npos;
    };
    size_t colon = option.find(':');
    if (colon == std::string::npos) return bad(once ? "expected OP:PATTERN:ERROR[:N]" : "expected OP:PATTERN:ERROR[:AFTER]");
    std::string opName = option.substr(0, colon), rest = option.substr(colon + 1);
    const int op = OpIndex(opName);
    if (op < 0) return bad("OP is one of open, create, read, write, close, delete, rename, attrib");
    std::vector<std::string> numbers;
    while (numbers.size() < 2) {
        size_t c = rest.rfind(':');
        if (c == std::string::npos || !digits(rest.substr(c + 1))) break;
        if (c < 2) break;  // the drive colon
        numbers.insert(numbers.begin(), rest.substr(c + 1));
        rest.erase(c);
    }
    if (numbers.empty()) return bad("ERROR missing");
    Fault f{FileOp(op), "", 0, 0, 0, 0};
    unsigned long long number = std::stoull(numbers[0]);
    if (number < 1 || number > 255) return bad("ERROR is a DOS error number 1..255");
    f.error = uint16_t(number);
    if (once) {
        if (f.op == FileOp::Read || f.op == FileOp::Write) return bad("OP is not read or write: use --fail with AFTER");
        f.nth = numbers.size() == 2 ? std::stoull(numbers[1]) : 1;
        if (f.nth < 1) return bad("N is a count of calls from 1");
    } else if (numbers.size() == 2) {
        if (f.op != FileOp::Read && f.op != FileOp::Write) return bad("AFTER is for read and write only");
        f.after = std::stoull(numbers[1]);
    }
    if (!NormalisePattern(rest, f.pattern)) return bad("PATTERN is a full DOS path such as C:\\*.DAT");
    faults.push_back(f);
    return true;
}

}  // namespace host
