// DOS paths on host mounts: taking a DOS path apart as DOS does, and finding
// the host entry it names below a mount's root. Both are free of machine
// state so that unit tests and the fuzzer can drive them directly. Whatever
// the text, the result never lies outside the mount: ".." stops at the
// mount's root and symbolic links that lead out of it are refused.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace host {

// A DOS path in its canonical form.
struct DosPath {
    char drive = 'C';                // 'A'..'Z'
    std::vector<std::string> parts;  // 8.3 names in upper case, root first; empty: the root
    bool wild = false;               // the last part holds * or ?
};

// Takes a DOS path apart (CP437 bytes): an optional drive letter (else C, the
// current drive), backslashes or slashes, "." and ".." (".." at the root
// stays there), trailing dots and blanks dropped, names longer than 8.3 cut
// as DOS cuts them, lower case raised. 0, or 3 (path not found) for a drive
// that is not a letter or a name DOS would not accept (also * and ? unless
// allowWild, and then only in the last part). Called by every file service.
uint16_t ParseDosPath(const std::string& text, bool allowWild, DosPath& out);

// "C:\DIR\NAME.EXT" (the root is "C:\"). Used to match --fail and --attrib.
std::string DosPathText(const DosPath& p);

// The DOS name a host directory entry shows as: its upper-case form when the
// host name already is a valid 8.3 name, else "" (the entry is invisible).
std::string DosNameOfHost(const std::string& hostName);

// DOS wildcard match of one 8.3 name ("*" fills the rest of the name or the
// extension, "?" matches one character or none at the end). Find first.
bool DosWildMatch(const std::string& pattern, const std::string& name);

// Where a DOS path lies on the host.
struct HostPath {
    std::string parent;   // canonical host directory holding the last part
    std::string name;     // host name of the last part (as found, or to create)
    std::string path;     // host path of the entry itself: parent + "/" + name
    std::string target;   // canonical host path it leads to (path, unless a link)
    bool exists = false;
    bool isDir = false;
};

// Looks each part up below root (a canonical absolute directory), case
// insensitively, following symbolic links only while they stay inside root.
// 0 (out.exists tells whether the last part is there), 3 when a directory
// on the way is missing or not a directory, 5 when a link on the way or the
// last part leads outside root or nowhere. Wildcard parts are not looked up.
uint16_t ResolveOnHost(const std::string& root, const DosPath& p, HostPath& out);

// The DOS names of the entries of a host directory that are visible, with
// their host names, sorted by DOS name (a DOS name taken by two host names
// goes to the one spelled in upper case, else the first in byte order).
struct HostEntry {
    std::string dosName, hostName;
};
std::vector<HostEntry> ListHostDir(const std::string& dir);

// Whether canonical host path p is root or lies below it.
bool InsideRoot(const std::string& root, const std::string& p);

}  // namespace host
