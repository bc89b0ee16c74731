// DOS paths on host mounts (see dos_paths.h). Host names are UTF-8; DOS names
// are CP437, so a host "müll.txt" shows as "MÜLL.TXT" and a file the program
// creates under a CP437 name gets its UTF-8 spelling on the host.
#include "platform/host/dos_paths.h"

#include "platform/host/cp437.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace host {
namespace {

// DOS raises lower case letters; CP437 has capitals for a few accented ones.
unsigned char UpperDos(unsigned char c) {
    if (c >= 'a' && c <= 'z') return c - 32;
    switch (c) {
        case 0x81: return 0x9A;
        case 0x82: return 0x90;
        case 0x84: return 0x8E;
        case 0x86: return 0x8F;
        case 0x87: return 0x80;
        case 0x91: return 0x92;
        case 0x94: return 0x99;
        case 0xA4: return 0xA5;
    }
    // A byte without an entry above is returned unchanged, so two names compare equal only after
    // both have been through this function.
    return c;
}

// The parameter is unsigned so that CP437 bytes from 0x80 up pass the first test instead of
// counting as negative. * and ? are refused here too, so a caller that allows them must look for
// them first.
bool NameChar(unsigned char c) {
    if (c < 33 || c == 0x7F) return false;
    for (const char* bad = "\"*+,/:;<=>?[\\]|."; *bad; ++bad)
        if (c == static_cast<unsigned char>(*bad)) return false;
    return true;
}

// What MakeName found. Its out holds a complete name only for Plain and Wild; after Bad it may be
// untouched or half built.
enum class Name { Bad, Plain, Wild };

// One component, trailing dots and blanks already gone: the 8.3 form in out.
// cut allows names longer than 8.3 (DOS cuts them); host names must fit.
Name MakeName(const std::string& in, bool cut, std::string& out) {
    size_t dot = in.find('.');
    std::string base = in.substr(0, dot), ext;
    if (dot != std::string::npos) {
        ext = in.substr(dot + 1);
        // A second dot or nothing after the dot is refused: "A.B.C" has no 8.3 form.
        if (ext.empty() || ext.find('.') != std::string::npos) return Name::Bad;
    }
    // A name that starts with its dot, such as ".profile", has no base and is refused.
    if (base.empty()) return Name::Bad;
    // The length test must come before the cut. "LONGFILENAME.TEXT" is Bad when names must fit,
    // but becomes "LONGFILE.TEX" when cut is set.
    if (!cut && (base.size() > 8 || ext.size() > 3)) return Name::Bad;
    if (base.size() > 8) base.resize(8);
    if (ext.size() > 3) ext.resize(3);
    bool wild = false;
    out.clear();
    for (size_t i = 0; i < base.size() + ext.size(); ++i) {
        unsigned char c = i < base.size() ? base[i] : ext[i - base.size()];
        // The dot goes in just before the first extension character, so a name without an
        // extension gets none.
        if (i == base.size()) out += '.';
        if (c == '*' || c == '?') {
            wild = true;
        } else if (!NameChar(c)) {
            return Name::Bad;
        }
        out += static_cast<char>(UpperDos(c));
    }
    return wild ? Name::Wild : Name::Plain;
}

// A DOS name's host spelling.
std::string Cp437ToHost(const std::string& in) {
    std::string out;
    for (unsigned char c : in) AppendCp437AsUtf8(out, c);
    return out;
}

// The 11-character form DOS compares ("NAME    EXT"), * spread into ?.
std::string Fcb(const std::string& name, bool pattern) {
    std::string out(11, ' ');
    size_t dot = name.find('.');
    std::string base = name.substr(0, dot);
    std::string ext = dot == std::string::npos ? "" : name.substr(dot + 1);
    for (int field = 0; field < 2; ++field) {
        const std::string& s = field ? ext : base;
        size_t start = field ? 8 : 0, width = field ? 3 : 8;
        for (size_t i = 0; i < s.size() && i < width; ++i) {
            if (pattern && s[i] == '*') {
                for (size_t k = i; k < width; ++k) out[start + k] = '?';
                break;
            }
            out[start + i] = s[i];
        }
    }
    return out;
}

std::string Join(const std::string& dir, const std::string& name) {
    // With "/" as the directory, adding another slash would give "//NAME", which no longer
    // compares equal to a canonical path.
    return (dir == "/" ? "" : dir) + "/" + name;
}

}  // namespace

uint16_t ParseDosPath(const std::string& textIn, bool allowWild, DosPath& out) {
    // DOS sees an ASCIIZ string: nothing after a zero byte counts.
    std::string text = textIn.substr(0, textIn.find('\0'));
    // Starts from the defaults, so a path without a drive letter is on C and nothing from an
    // earlier call stays in out.
    out = DosPath();
    size_t pos = 0;
    if (text.size() >= 2 && text[1] == ':') {
        unsigned char d = UpperDos(text[0]);
        if (d < 'A' || d > 'Z') return 3;
        out.drive = static_cast<char>(d);
        pos = 2;
    }
    std::vector<std::string> pieces;
    std::string piece;
    for (; pos <= text.size(); ++pos) {
        // The loop runs one step past the end and sees a backslash there, which pushes the last
        // piece without a separate case.
        char c = pos < text.size() ? text[pos] : '\\';
        if (c == '\\' || c == '/') {
            // Empty pieces vanish, so leading, doubled and trailing separators change nothing:
            // "C:A\B" and "C:\A\\B\" give the same parts, both taken from the root.
            if (!piece.empty()) pieces.push_back(piece);
            piece.clear();
        } else {
            piece += c;
        }
    }
    for (size_t i = 0; i < pieces.size(); ++i) {
        std::string s = pieces[i];
        if (s == ".") continue;
        if (s == "..") {
            if (!out.parts.empty()) out.parts.pop_back();
            continue;
        }
        while (!s.empty() && (s.back() == '.' || s.back() == ' ')) s.pop_back();
        std::string name;
        // A piece of dots or blanks only, such as "...", is empty by now and comes back Bad, hence
        // error 3.
        Name kind = MakeName(s, true, name);
        if (kind == Name::Bad) return 3;
        if (kind == Name::Wild) {
            // The position is counted in pieces, not in parts, so "*.*\." and "*.*\.." are refused
            // as well.
            if (!allowWild || i + 1 != pieces.size()) return 3;
            out.wild = true;
        }
        // Only names built by MakeName get here, with no slash and no "..". ResolveOnHost relies
        // on this when it joins them to host directories.
        out.parts.push_back(name);
    }
    return 0;
}

std::string DosPathText(const DosPath& p) {
    std::string s(1, p.drive);
    s += ":\\";
    for (size_t i = 0; i < p.parts.size(); ++i) {
        if (i) s += '\\';
        s += p.parts[i];
    }
    return s;
}

std::string DosNameOfHost(const std::string& hostName) {
    std::string cp, name;
    if (!Utf8ToCp437(hostName, cp)) return "";
    // A host name that holds * or ? comes back as Wild and stays hidden, since DOS would read it
    // as a pattern.
    if (MakeName(cp, false, name) != Name::Plain) return "";
    return name;
}

bool DosWildMatch(const std::string& pattern, const std::string& name) {
    std::string p = Fcb(pattern, true), n = Fcb(name, false);
    // "." and ".." are entries of every subdirectory.
    if (name == "." || name == "..") n = name + std::string(11 - name.size(), ' ');
    for (int i = 0; i < 11; ++i)
        if (p[i] != '?' && p[i] != n[i]) return false;
    return true;
}

// Compares text only, so both paths must already be canonical. The slash after the prefix keeps
// "/srv/dosx" out of the root "/srv/dos".
bool InsideRoot(const std::string& root, const std::string& p) {
    if (root == "/") return !p.empty() && p[0] == '/';
    return p == root || (p.size() > root.size() && p.compare(0, root.size(), root) == 0 &&
                         p[root.size()] == '/');
}

std::vector<HostEntry> ListHostDir(const std::string& dir) {
    std::vector<HostEntry> out;
    DIR* d = opendir(dir.c_str());
    // A directory that cannot be opened looks the same as an empty one.
    if (!d) return out;
    while (dirent* e = readdir(d)) {
        std::string host = e->d_name;
        if (host == "." || host == "..") continue;
        std::string dos = DosNameOfHost(host);
        if (!dos.empty()) out.push_back({dos, host});
    }
    closedir(d);
    // The order decides which host name wins, because the unique step below keeps the first of
    // each run of equal DOS names. Of "readme.txt" and "Readme.txt" the second wins on byte order;
    // "README.TXT" would beat both.
    std::sort(out.begin(), out.end(), [](const HostEntry& a, const HostEntry& b) {
        if (a.dosName != b.dosName) return a.dosName < b.dosName;
        bool au = a.hostName == Cp437ToHost(a.dosName), bu = b.hostName == Cp437ToHost(b.dosName);
        if (au != bu) return au;
        return a.hostName < b.hostName;
    });
    out.erase(std::unique(out.begin(), out.end(),
                          [](const HostEntry& a, const HostEntry& b) { return a.dosName == b.dosName; }),
              out.end());
    return out;
}

uint16_t ResolveOnHost(const std::string& root, const DosPath& p, HostPath& out) {
    out = HostPath();
    // The host directory reached so far. It stays canonical and inside root, as each step adds
    // either a real directory or the checked target of a link.
    std::string cur = root;
    if (p.parts.empty()) {
        out.parent = root;
        out.path = out.target = root;
        out.exists = out.isDir = true;
        return 0;
    }
    for (size_t i = 0; i < p.parts.size(); ++i) {
        bool last = i + 1 == p.parts.size();
        const std::string& want = p.parts[i];
        if (last) out.parent = cur;
        // Only parent is filled in for a wildcard; by now it is root or was found to be a
        // directory.
        if (last && p.wild) return 0;
        // The upper-case spelling wins over any other, so when it is there
        // the directory need not be read.
        std::string hostName = Cp437ToHost(want);
        struct stat st;
        std::string entry = Join(cur, hostName);
        // lstat and not stat, so that a symbolic link is seen as one and reaches the check further
        // down.
        bool found = lstat(entry.c_str(), &st) == 0;
        if (!found) {
            // Cleared so that an empty name after the scan means no entry matched.
            hostName.clear();
            for (const HostEntry& e : ListHostDir(cur))
                if (e.dosName == want) hostName = e.hostName;
            entry = Join(cur, hostName);
            found = !hostName.empty() && lstat(entry.c_str(), &st) == 0;
        }
        std::string full = entry;
        if (!found) {
            if (!last) return 3;
            // A missing last part is no error: the caller gets the upper-case spelling under which
            // it could be created, with exists still false.
            out.name = Cp437ToHost(want);
            out.path = out.target = Join(cur, out.name);
            return 0;
        }
        if (S_ISLNK(st.st_mode)) {
            char buf[PATH_MAX];
            // realpath follows the whole chain of links, so the final target is what gets tested;
            // a link that leads nowhere fails here as well.
            if (!realpath(full.c_str(), buf) || !InsideRoot(root, buf)) return 5;
            full = buf;
            // st still describes the link itself; it is read again so that the directory test
            // below sees the target.
            if (stat(full.c_str(), &st) != 0) return 5;
        }
        bool dir = S_ISDIR(st.st_mode);
        if (!last) {
            if (!dir) return 3;
            cur = full;
            continue;
        }
        out.name = hostName;
        // For a link, path names the link and target what it leads to; otherwise both are the
        // same.
        out.path = entry;
        out.target = full;
        out.exists = true;
        out.isDir = dir;
    }
    return 0;
}

}  // namespace host
