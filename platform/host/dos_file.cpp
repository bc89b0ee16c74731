// DOS file services (INT 21h) on host directories mounted as drives. The
// machine keeps what a host file system has no room for: the hidden, system
// and archive bits and a read-only bit of its own (read-only is also taken
// from the host file's owner write bit). It enforces read-only itself, so a
// run as root sees the same refusals as DOS would give. Faults to inject are
// in dos_file_faults.cpp, the power-off in dos_file_power.cpp.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/dos_file.h"
#include "platform/host/dos_file_faults.h"
#include "platform/host/dos_file_reset.h"
#include "platform/host/dos_paths.h"
#include "platform/host/machine.h"

namespace host {
namespace {

enum { HandleCount = 20, FirstFreeHandle = 5 };  // 0-4: the standard devices
constexpr uint16_t ErrNotFound = 2, ErrPathNotFound = 3, ErrTooMany = 4, ErrDenied = 5, ErrHandle = 6,
                   ErrMemory = 9, ErrAccessCode = 12, ErrOtherDrive = 17, ErrNoMore = 18,
                   ErrWriteFault = 29, ErrReadFault = 30;
const uint8_t heldBits = DosAttrReadOnly | DosAttrHidden | DosAttrSystem | DosAttrArchive;

struct Handle {
    bool used = false;
    int fd = -1;
    char drive = 0;
    uint8_t access = 0;
    std::string dosPath;
    int readFault = -1;  // index into the faults, -1 for none
    int writeFault = -1;
    uint64_t moved = 0;  // bytes read or written through this handle
    uint64_t keptSize = 0;  // the directory entry's size since the open or create
};

struct Files {
    std::string root[26];     // canonical host directory, "" when not mounted
    int64_t diskFree[26];     // -1: whatever the host disk has
    std::map<std::string, uint8_t> attrs;  // DOS path -> bits the machine holds
    Handle handles[HandleCount];
    Files() {
        for (int64_t& f : diskFree) f = -1;
    }
};
Files files;
// Calls that may have changed a mounted drive. Never reset with the device,
// so that a count taken before a reset still tells whether anything changed.
unsigned long driveChanges = 0;
// Counts on entry, for a call that stops the run half-way, and on the way
// out, so that a lookup made during the call is not taken for the state after.
struct Changing {
    Changing() { ++driveChanges; }
    ~Changing() { ++driveChanges; }
};

// Host lookups kept by DOS path, for a caller that alone with the machine
// changes the drives and says when it does (the fuzz harness).
struct Lookup {
    uint16_t error = 0;
    HostPath host;
};
struct Lookups {
    bool on = false;
    unsigned long changes = 0;
    std::map<std::string, Lookup> found;
} lookups;

// ---- paths and attributes ----------------------------------------------

struct Resolved {
    DosPath dos;
    std::string key;  // canonical DOS path text
    HostPath host;
};

uint16_t Resolve(const Text& path, bool allowWild, Resolved& r) {
    std::string text(path.ch, path.len);
    if (uint16_t e = ParseDosPath(text, allowWild, r.dos)) return e;
    r.key = DosPathText(r.dos);
    return 0;
}

// A drive that is not there gives "path not found", as DOS's file functions
// do (15, invalid drive, is for the drive and directory functions).
uint16_t Locate(Resolved& r) {
    const std::string& root = files.root[r.dos.drive - 'A'];
    if (root.empty()) return ErrPathNotFound;
    if (!lookups.on) return ResolveOnHost(root, r.dos, r.host);
    if (lookups.changes != driveChanges) lookups.found.clear();
    lookups.changes = driveChanges;
    auto it = lookups.found.find(r.key);
    if (it == lookups.found.end()) {
        Lookup l;
        l.error = ResolveOnHost(root, r.dos, l.host);
        it = lookups.found.emplace(r.key, l).first;
    }
    r.host = it->second.host;
    return it->second.error;
}

bool HostWritable(const std::string& target) {
    struct stat st;
    return stat(target.c_str(), &st) == 0 && (st.st_mode & S_IWUSR);
}

// The attributes DOS would report for an existing entry.
uint8_t Attributes(const std::string& key, const std::string& target, bool isDir) {
    auto it = files.attrs.find(key);
    uint8_t bits = it != files.attrs.end() ? it->second : isDir ? 0 : uint8_t(DosAttrArchive);
    if (isDir) bits |= DosAttrDirectory;
    if (!isDir && !HostWritable(target)) bits |= DosAttrReadOnly;
    return bits;
}

bool ReadOnly(const Resolved& r) {
    return Attributes(r.key, r.host.target, r.host.isDir) & DosAttrReadOnly;
}

uint64_t HostSize(const std::string& target) {
    struct stat st;
    return stat(target.c_str(), &st) == 0 && S_ISREG(st.st_mode) ? uint64_t(st.st_size) : 0;
}

void GiveSpace(char drive, uint64_t bytes) {
    int64_t& free = files.diskFree[drive - 'A'];
    if (free >= 0) free += int64_t(bytes);
}

uint16_t HostError(int err) {
    switch (err) {
        case ENOENT: return ErrNotFound;
        case ENOTDIR: return ErrPathNotFound;
        case EMFILE:
        case ENFILE: return ErrTooMany;
        default: return ErrDenied;
    }
}

Handle* Lookup(u16 handle) {
    if (handle < FirstFreeHandle || handle >= HandleCount || !files.handles[handle].used) return nullptr;
    return &files.handles[handle];
}

uint16_t TakeHandle(int fd, const Resolved& r, uint8_t access, u16& handle) {
    for (u16 i = FirstFreeHandle; i < HandleCount; ++i) {
        Handle& h = files.handles[i];
        if (h.used) continue;
        h = Handle();
        h.used = true;
        h.fd = fd;
        h.drive = r.dos.drive;
        h.access = access;
        h.dosPath = r.key;
        h.readFault = FaultIndex(FileOp::Read, r.key);
        h.writeFault = FaultIndex(FileOp::Write, r.key);
        h.keptSize = access == DosOpenRead ? 0 : HostSize(r.host.target);
        handle = i;
        return 0;
    }
    close(fd);
    return ErrTooMany;
}

bool FreeHandleLeft() {
    for (u16 i = FirstFreeHandle; i < HandleCount; ++i)
        if (!files.handles[i].used) return true;
    return false;
}

// Moves the held attributes of an entry (and of everything below it).
void MoveAttributes(const std::string& from, const std::string& to) {
    std::map<std::string, uint8_t> moved;
    for (auto it = files.attrs.begin(); it != files.attrs.end();) {
        const std::string& k = it->first;
        if (k == from || (k.size() > from.size() && k.compare(0, from.size(), from) == 0 && k[from.size()] == '\\')) {
            moved[to + k.substr(from.size())] = it->second;
            it = files.attrs.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& m : moved) files.attrs[m.first] = m.second;
}

// ---- the start of every call ---------------------------------------------

// Every DOS file call begins with one, so that a call cannot skip what they
// all do first: its virtual time; for an operation that may change a drive,
// the change count on entry and on the way out, as Changing counts; then, on
// its path or its open file, the power-off and the fault given for the
// operation, before it does anything.
class FileCall {
  public:
    // A search or a size: it changes nothing, and no --fail or --power-off
    // names it.
    FileCall() : query_(true), changes_(false), op_(FileOp::Open) { Charge(CostOther); }
    explicit FileCall(FileOp op) : query_(false), changes_(Changes(op)), op_(op) {
        if (changes_) ++driveChanges;
        Charge(CostOther);
    }
    ~FileCall() {
        if (changes_) ++driveChanges;
    }
    FileCall(const FileCall&) = delete;
    FileCall& operator=(const FileCall&) = delete;

    // A query's path, read (wild cards when allowed) and located; a path
    // DOS cannot follow is "path not found".
    uint16_t Query(const Text& path, bool allowWild, Resolved& r) {
        if (uint16_t e = Resolve(path, allowWild, r)) return e;
        const uint16_t e = Locate(r);
        return e == ErrDenied ? ErrPathNotFound : e;
    }
    // An operation's path: read, then the power-off and the fault given for
    // it, then located on its drive. The directory calls refuse a root before
    // anything else (belowRoot).
    uint16_t OnPath(const Text& path, Resolved& r, bool belowRoot = false) {
        if (uint16_t e = Resolve(path, false, r)) return e;
        if (belowRoot && r.dos.parts.empty()) return ErrDenied;
        if (uint16_t e = Strike(r.key)) return e;
        return Locate(r);
    }
    // A rename's two paths: both read, then the power-off and the fault given
    // for either name. Locating them is the rename's, which checks the first
    // before it looks for the second.
    uint16_t OnPaths(const Text& from, const Text& to, Resolved& a, Resolved& b) {
        if (uint16_t e = Resolve(from, false, a)) return e;
        if (uint16_t e = Resolve(to, false, b)) return e;
        return Strike(a.key, b.key);
    }
    // An operation on an open file: the handle, then the power-off given for
    // the operation, and the fault that applies (fault, -1 for none): for a
    // read or a write the one the handle took at its open, which limits the
    // bytes that still move; for a close the one given now.
    uint16_t OnHandle(u16 handle, Handle*& h) {
        h = Lookup(handle);
        if (!h) return ErrHandle;
        PowerOffBefore(op_, h->dosPath);
        fault = op_ == FileOp::Read ? h->readFault : op_ == FileOp::Write ? h->writeFault : FaultIndex(op_, h->dosPath);
        return 0;
    }
    int fault = -1;

  private:
    static bool Changes(FileOp op) {
        return op == FileOp::Create || op == FileOp::Write || op == FileOp::Delete || op == FileOp::Rename ||
               op == FileOp::Attrib;
    }
    uint16_t Strike(const std::string& key, const std::string& other = std::string()) {
        if (query_) std::abort();  // a query has no operation to strike
        PowerOffBefore(op_, key, other);
        fault = FaultIndex(op_, key, other);
        return fault >= 0 ? FaultError(fault) : 0;
    }
    const bool query_, changes_;
    const FileOp op_;
};

uint16_t ReadInto(FileCall& call, u16 handle, uint8_t* buffer, u16 count, u16& done) {
    done = 0;
    Handle* h;
    if (uint16_t e = call.OnHandle(handle, h)) return e;
    if (h->access == DosOpenWrite) return ErrDenied;
    uint16_t error;
    uint16_t want = FaultLimit(call.fault, h->moved, count, error);
    while (done < want) {
        ssize_t n = read(h->fd, buffer + done, want - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return ErrReadFault;
        if (n == 0) break;
        done += uint16_t(n);
    }
    h->moved += done;
    if (error) done = 0;
    return error;
}

}  // namespace

// ---- machine set-up ------------------------------------------------------

bool FilesMount(char drive, const std::string& hostDir, std::string& error) {
    char d = char(drive >= 'a' && drive <= 'z' ? drive - 32 : drive);
    if (d < 'A' || d > 'Z') {
        error = std::string("--drive: '") + drive + "' is not a drive letter";
        return false;
    }
    char buf[PATH_MAX];
    struct stat st;
    if (!realpath(hostDir.c_str(), buf) || stat(buf, &st) != 0 || !S_ISDIR(st.st_mode)) {
        error = "--drive: " + hostDir + " is not a directory";
        return false;
    }
    files.root[d - 'A'] = buf;
    lookups.found.clear();
    return true;
}

std::string FilesHostFile(const std::string& dosPath) {
    DosPath p;
    HostPath h;
    if (ParseDosPath(dosPath, false, p)) return "";
    const std::string& root = files.root[p.drive - 'A'];
    if (root.empty() || ResolveOnHost(root, p, h) || !h.exists || h.isDir) return "";
    return h.target;
}

bool FilesSetAttrib(const std::string& dosPath, const std::string& letters, std::string& error) {
    uint8_t bits = 0;
    for (char c : letters) {
        switch (c >= 'a' && c <= 'z' ? c - 32 : c) {
            case 'R': bits |= DosAttrReadOnly; break;
            case 'H': bits |= DosAttrHidden; break;
            case 'S': bits |= DosAttrSystem; break;
            case 'A': bits |= DosAttrArchive; break;
            default:
                error = "--attrib: '" + letters + "' is not a set of the letters R, H, S, A";
                return false;
        }
    }
    Resolved r;
    Text t;
    TextSet(t, dosPath.c_str());
    uint16_t e = dosPath.size() > TextCapacity ? ErrPathNotFound : Resolve(t, false, r);
    if (!e) e = Locate(r);
    if (!e && !r.host.exists) e = ErrNotFound;
    if (e) {
        error = "--attrib: " + dosPath + ": no such file on a mounted drive (DOS error " + std::to_string(e) + ")";
        return false;
    }
    files.attrs[r.key] = bits;
    return true;
}

bool FilesSetDiskFree(char drive, uint64_t bytes, std::string& error) {
    char d = char(drive >= 'a' && drive <= 'z' ? drive - 32 : drive);
    if (d < 'A' || d > 'Z' || bytes > uint64_t(INT64_MAX)) {
        error = std::string("--disk-free: '") + drive + "' is not a drive letter";
        return false;
    }
    files.diskFree[d - 'A'] = int64_t(bytes);
    return true;
}

bool FilesFreeBytes(char drive, uint64_t& bytes) {
    const int d = drive - 'A';
    if (d < 0 || d >= 26 || files.root[d].empty()) return false;
    struct statvfs st;
    if (files.diskFree[d] >= 0) bytes = uint64_t(files.diskFree[d]);
    else bytes = statvfs(files.root[d].c_str(), &st) == 0 ? uint64_t(st.f_bavail) * st.f_frsize : 0;
    return true;
}

void FilesReset() {
    lookups = Lookups();
    for (Handle& h : files.handles)
        if (h.used) close(h.fd);
    files = Files();
    FaultsClear();
    PowerOffClear();
}

void FilesResetKeepingMounts() {
    std::string roots[26];
    for (int d = 0; d < 26; ++d) roots[d] = files.root[d];
    Lookups kept = std::move(lookups);
    FilesReset();
    for (int d = 0; d < 26; ++d) files.root[d] = roots[d];
    lookups = std::move(kept);
}

unsigned long FilesChanges() { return driveChanges; }

void FilesKeepLookups(bool on) {
    lookups = Lookups();
    lookups.on = on;
}

void FilesForgetLookups() { lookups.found.clear(); }

void FilesPowerCut() {
    Changing changing;
    for (Handle& h : files.handles)
        if (h.used && h.access != DosOpenRead && ftruncate(h.fd, off_t(h.keptSize)) != 0) std::abort();
}

}  // namespace host

using namespace host;

u16 FilFindFirst(const Text& path, u16 attrMask) {
    FileCall call;
    Resolved r;
    if (uint16_t e = call.Query(path, true, r)) return e;
    if (r.dos.parts.empty()) return ErrNoMore;  // the root has no entry of its own
    if (attrMask == DosAttrVolume) return ErrNoMore;  // host mounts carry no volume label
    uint8_t hide = DosAttrHidden | DosAttrSystem | DosAttrDirectory;
    auto fits = [&](uint8_t bits) { return (bits & hide & ~attrMask) == 0; };
    if (!r.dos.wild) {
        if (!r.host.exists) return ErrNoMore;
        return fits(Attributes(r.key, r.host.target, r.host.isDir)) ? 0 : ErrNoMore;
    }
    const std::string& pattern = r.dos.parts.back();
    bool subdir = r.dos.parts.size() > 1;
    if (subdir && (attrMask & DosAttrDirectory) && (DosWildMatch(pattern, ".") || DosWildMatch(pattern, "..")))
        return 0;
    DosPath one = r.dos;
    for (const HostEntry& e : ListHostDir(r.host.parent)) {
        if (!DosWildMatch(pattern, e.dosName)) continue;
        one.parts.back() = e.dosName;
        one.wild = false;
        HostPath hp;
        if (ResolveOnHost(files.root[r.dos.drive - 'A'], one, hp) || !hp.exists) continue;
        if (fits(Attributes(DosPathText(one), hp.target, hp.isDir))) return 0;
    }
    return ErrNoMore;
}

u16 FilFileSize(const Text& path, u32& size) {
    FileCall call;
    size = 0;
    Resolved r;
    if (uint16_t e = call.Query(path, false, r)) return e;
    if (!r.host.exists || r.host.isDir) return ErrNoMore;
    const uint64_t bytes = HostSize(r.host.target);
    size = bytes > 0xFFFFFFFFu ? 0xFFFFFFFFu : uint32_t(bytes);
    return 0;
}

u16 FilSetAttributes(const Text& path, u16 attributes) {
    FileCall call(FileOp::Attrib);
    Resolved r;
    if (uint16_t e = call.OnPath(path, r)) return e;
    if (!r.host.exists) return ErrNotFound;
    if (attributes & ~heldBits) return ErrDenied;
    // Clearing read-only makes the host file writable, as DOS would.
    if (!(attributes & DosAttrReadOnly) && !r.host.isDir && !HostWritable(r.host.target)) {
        struct stat st;
        if (stat(r.host.target.c_str(), &st) != 0 || chmod(r.host.target.c_str(), st.st_mode | S_IWUSR) != 0)
            return ErrDenied;
    }
    files.attrs[r.key] = uint8_t(attributes);
    return 0;
}

u16 FilDelete(const Text& path) {
    FileCall call(FileOp::Delete);
    Resolved r;
    if (uint16_t e = call.OnPath(path, r)) return e;
    if (!r.host.exists) return ErrNotFound;
    if (r.host.isDir || ReadOnly(r)) return ErrDenied;
    uint64_t size = r.host.path == r.host.target ? HostSize(r.host.target) : 0;
    if (unlink(r.host.path.c_str()) != 0) return HostError(errno);
    GiveSpace(r.dos.drive, size);
    files.attrs.erase(r.key);
    return 0;
}

u16 FilOpen(const Text& path, u8 mode, u16& handle) {
    FileCall call(FileOp::Open);
    uint8_t access = mode & 7;  // the sharing and inheritance bits change nothing here
    if (access > DosOpenReadWrite) return ErrAccessCode;
    Resolved r;
    if (uint16_t e = call.OnPath(path, r)) return e;
    if (!r.host.exists) return ErrNotFound;
    if (r.host.isDir) return ErrDenied;
    if (access != DosOpenRead && ReadOnly(r)) return ErrDenied;
    if (!FreeHandleLeft()) return ErrTooMany;
    int flags = access == DosOpenRead ? O_RDONLY : access == DosOpenWrite ? O_WRONLY : O_RDWR;
    int fd = open(r.host.target.c_str(), flags | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return HostError(errno);
    return TakeHandle(fd, r, access, handle);
}

u16 FilCreate(const Text& path, u16 attributes, u16& handle) {
    FileCall call(FileOp::Create);
    Resolved r;
    if (uint16_t e = call.OnPath(path, r)) return e;
    if (attributes & ~heldBits) return ErrDenied;  // volume labels and directories are not files
    if (r.host.exists && (r.host.isDir || ReadOnly(r))) return ErrDenied;
    if (!FreeHandleLeft()) return ErrTooMany;
    int fd;
    if (r.host.exists) {
        uint64_t size = HostSize(r.host.target);
        fd = open(r.host.target.c_str(), O_RDWR | O_TRUNC | O_NOFOLLOW | O_CLOEXEC);
        if (fd >= 0) GiveSpace(r.dos.drive, size);
    } else {
        fd = open(r.host.path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    }
    if (fd < 0) return HostError(errno);
    files.attrs[r.key] = uint8_t(attributes | DosAttrArchive);
    return TakeHandle(fd, r, DosOpenReadWrite, handle);
}

u16 FilRead(u16 handle, void* buffer, u16 count, u16& done) {
    FileCall call(FileOp::Read);
    return ReadInto(call, handle, static_cast<uint8_t*>(buffer), count, done);
}

u16 FilReadFar(u16 handle, FarPtr buffer, u16 count, u16& done) {
    FileCall call(FileOp::Read);
    done = 0;
    if (!Lookup(handle)) return ErrHandle;
    if (count == 0) return ReadInto(call, handle, nullptr, 0, done);
    uint8_t* p = MemoryAt(buffer, count);
    if (!p) return ErrMemory;  // DOS would scribble over memory the program does not own
    return ReadInto(call, handle, p, count, done);
}

u16 FilWrite(u16 handle, const void* buffer, u16 count, u16& done) {
    FileCall call(FileOp::Write);
    done = 0;
    Handle* h;
    if (uint16_t e = call.OnHandle(handle, h)) return e;
    if (h->access == DosOpenRead) return ErrDenied;
    uint16_t error;
    uint16_t want = FaultLimit(call.fault, h->moved, count, error);
    off_t pos = lseek(h->fd, 0, SEEK_CUR);
    struct stat st;
    if (pos < 0 || fstat(h->fd, &st) != 0) return ErrWriteFault;
    uint64_t size = uint64_t(st.st_size);
    int64_t& free = files.diskFree[h->drive - 'A'];
    if (count == 0 && !error) {
        // A write of no bytes sets the file's end at the current position.
        if (ftruncate(h->fd, pos) != 0) return ErrWriteFault;
        GiveSpace(h->drive, size > uint64_t(pos) ? size - uint64_t(pos) : 0);
        return 0;
    }
    // A full disk takes what fits and reports the short count, as DOS does.
    if (free >= 0) {
        uint64_t room = (size > uint64_t(pos) ? size - uint64_t(pos) : 0) + uint64_t(free);
        if (want > room) want = uint16_t(room);
    }
    const uint8_t* p = static_cast<const uint8_t*>(buffer);
    while (done < want) {
        ssize_t n = write(h->fd, p + done, want - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno != ENOSPC) return ErrWriteFault;
        if (n <= 0) break;
        done += uint16_t(n);
    }
    uint64_t end = uint64_t(pos) + done;
    if (free >= 0 && end > size) free -= int64_t(end - size);
    h->moved += done;
    auto it = files.attrs.find(h->dosPath);
    if (it != files.attrs.end()) it->second |= DosAttrArchive;
    if (error) done = 0;
    return error;
}

u16 FilClose(u16 handle) {
    FileCall call(FileOp::Close);
    Handle* h;
    if (uint16_t e = call.OnHandle(handle, h)) return e;
    // The handle is gone even when the close reports a fault.
    int rc = close(h->fd);
    *h = Handle();
    if (call.fault >= 0) return FaultError(call.fault);
    return rc == 0 ? 0 : ErrWriteFault;
}

u16 FilRename(const Text& from, const Text& to) {
    FileCall call(FileOp::Rename);
    Resolved a, b;
    if (uint16_t e = call.OnPaths(from, to, a, b)) return e;
    if (uint16_t e = Locate(a)) return e;
    if (!a.host.exists) return ErrNotFound;
    if (uint16_t e = Locate(b)) return e;
    if (a.dos.drive != b.dos.drive) return ErrOtherDrive;
    if (a.dos.parts.empty() || b.dos.parts.empty()) return ErrDenied;
    if (b.host.exists) return ErrDenied;
    // A directory cannot move below itself.
    if (b.key.compare(0, a.key.size() + 1, a.key + "\\") == 0) return ErrDenied;
    if (rename(a.host.path.c_str(), b.host.path.c_str()) != 0) return HostError(errno);
    MoveAttributes(a.key, b.key);
    return 0;
}

// Faults and power-offs given for "create" apply here too: making a
// directory writes to the disk as creating a file does.
u16 FilMakeDir(const Text& path) {
    FileCall call(FileOp::Create);
    Resolved r;
    if (uint16_t e = call.OnPath(path, r, true)) return e;
    if (r.host.exists) return ErrDenied;
    if (mkdir(r.host.path.c_str(), 0777) != 0) return HostError(errno);
    return 0;
}

// Faults and power-offs given for "delete" apply to removing a directory.
u16 FilRemoveDir(const Text& path) {
    FileCall call(FileOp::Delete);
    Resolved r;
    if (uint16_t e = call.OnPath(path, r, true)) return e;
    if (!r.host.exists || !r.host.isDir) return ErrPathNotFound;
    if (rmdir(r.host.path.c_str()) != 0) return HostError(errno);  // not empty: access denied
    files.attrs.erase(r.key);
    return 0;
}
