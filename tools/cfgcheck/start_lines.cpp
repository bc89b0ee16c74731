#include "tools/cfgcheck/start_lines.h"

namespace {

bool Blank(char c) { return c == ' ' || c == '\t'; }

bool Letter(char c) {
    c = UpperAscii(c);
    return c >= 'A' && c <= 'Z';
}

u16 SkipBlanks(const Text& t, u16 i) {
    while (i < t.len && Blank(t.ch[i])) ++i;
    return i;
}

// Where the word from i ends: at a blank, a tab or one of stops.
u16 WordEnd(const Text& t, u16 i, const char* stops) {
    for (; i < t.len && !Blank(t.ch[i]); ++i)
        for (const char* s = stops; *s; ++s)
            if (t.ch[i] == *s) return i;
    return i;
}

bool WordIs(const Text& t, u16 from, u16 to, const char* word) {
    if (to - from != CStrLength(word)) return false;
    for (u16 k = from; k < to; ++k)
        if (UpperAscii(t.ch[k]) != word[k - from]) return false;
    return true;
}

void Take(const Text& t, u16 from, u16 to, Text& out) {
    TextClear(out);
    for (u16 k = from; k < to; ++k) TextAppendChar(out, t.ch[k]);
}

// A name DOS can read one way only: no control characters, wild cards,
// quotes, separators or variables, a colon only after a leading drive
// letter, and not a bare drive or directory.
bool PlainName(const Text& t, u16 from, u16 to) {
    if (from >= to) return false;
    for (u16 k = from; k < to; ++k) {
        const u8 c = u8(t.ch[k]);
        if (c <= ' ' || c == 127) return false;
        for (const char* s = "\"%*+,/;<=>?[]|"; *s; ++s)
            if (c == u8(*s)) return false;
        if (c == ':' && !(k == from + 1 && Letter(t.ch[from]))) return false;
        // A network name or a doubled backslash: not what a boot can reach.
        if (c == '\\' && k > from && t.ch[k - 1] == '\\') return false;
    }
    return t.ch[to - 1] != '\\' && t.ch[to - 1] != ':';
}

const char* const configDirectives[] = {"DEVICE", "DEVICEHIGH", "INSTALL", "INSTALLHIGH", "SHELL", "SHELLHIGH"};

// IF [NOT] EXIST name: the name as written, whatever it holds (a guard may
// use wild cards or NUL).
BatchLine ExistTest(const Text& line, u16 i, bool cut, Text& word) {
    i = SkipBlanks(line, i);
    u16 end = WordEnd(line, i, "");
    if (WordIs(line, i, end, "NOT")) {
        i = SkipBlanks(line, end);
        end = WordEnd(line, i, "");
    }
    if (!WordIs(line, i, end, "EXIST")) return BatchOther;
    i = SkipBlanks(line, end);
    end = WordEnd(line, i, "");
    if (end == i || (cut && end == line.len)) return BatchOther;
    Take(line, i, end, word);
    return BatchExistTest;
}

}  // namespace

bool ConfigLineFile(const Text& line, bool cut, Text& name) {
    TextClear(name);
    u16 i = SkipBlanks(line, 0);
    // FreeDOS and MS-DOS 6 ask before a line marked so; it still loads.
    while (i < line.len && (line.ch[i] == '?' || line.ch[i] == '!' || (line.ch[i] >= '0' && line.ch[i] <= '9'))) ++i;
    u16 end = i;
    while (end < line.len && Letter(line.ch[end])) ++end;
    bool known = false;
    for (const char* d : configDirectives) known = known || WordIs(line, i, end, d);
    if (!known) return false;
    const bool high = WordIs(line, i, end, "DEVICEHIGH");
    i = SkipBlanks(line, end);
    if (i < line.len && line.ch[i] == '?') ++i;

    // DEVICEHIGH takes its options before the file, on either side of the
    // "=" ("DEVICEHIGH /L:1,9000 =X", "DEVICEHIGH SIZE=1F0 X").
    u16 equals = 0;
    bool sizeValue = false;
    for (;;) {
        for (; i < line.len && (Blank(line.ch[i]) || line.ch[i] == '='); ++i)
            if (line.ch[i] == '=') ++equals;
        if (i >= line.len) return false;
        end = WordEnd(line, i, "=");
        if (!high) break;
        if (sizeValue || line.ch[i] == '/') {
            sizeValue = false;
        } else if (WordIs(line, i, end, "SIZE") && SkipBlanks(line, end) < line.len &&
                   line.ch[SkipBlanks(line, end)] == '=') {
            sizeValue = true;
        } else {
            break;
        }
        i = end;
    }
    if (high ? equals == 0 : equals != 1) return false;
    end = WordEnd(line, i, "");
    if ((cut && end == line.len) || !PlainName(line, i, end)) return false;
    Take(line, i, end, name);
    return true;
}

BatchLine BatchLineWord(const Text& line, bool cut, Text& word) {
    TextClear(word);
    u16 i = SkipBlanks(line, 0);
    while (i < line.len && line.ch[i] == '@') i = SkipBlanks(line, i + 1);
    if (i < line.len && line.ch[i] == ':') return BatchOther;  // a label
    for (;;) {
        // COMMAND.COM ends the command word at a switch, a separator or a
        // redirection as at a blank.
        const u16 end = WordEnd(line, i, "/,;=<>|");
        if (end == i) return BatchOther;
        if (WordIs(line, i, end, "LH") || WordIs(line, i, end, "LOADHIGH")) {
            i = SkipBlanks(line, end);
            while (i < line.len && line.ch[i] == '/') i = SkipBlanks(line, WordEnd(line, i + 1, "/"));
            continue;
        }
        if (WordIs(line, i, end, "CALL")) {
            i = SkipBlanks(line, end);
            continue;
        }
        if (WordIs(line, i, end, "IF")) return ExistTest(line, end, cut, word);
        if (end - i == 2 && Letter(line.ch[i]) && line.ch[i + 1] == ':') {
            Take(line, i, end, word);
            return BatchDriveChange;
        }
        const bool rooted =
            line.ch[i] == '\\' || (end - i > 2 && Letter(line.ch[i]) && line.ch[i + 1] == ':' && line.ch[i + 2] == '\\');
        // "X." is a name COMMAND.COM may or may not complete with .COM.
        if (!rooted || (cut && end == line.len) || !PlainName(line, i, end) || line.ch[end - 1] == '.')
            return BatchOther;
        Take(line, i, end, word);
        return BatchProgram;
    }
}
