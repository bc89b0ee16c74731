// Injected faults of the DOS file device (--fail OP:PATTERN:ERROR[:AFTER],
// --fail-once OP:PATTERN:ERROR[:N]) and the power-off (--power-off
// OP:PATTERN[:N]).
// Host-internal: dos_file.cpp asks before each call whether it must fail.
#pragma once
#include <cstdint>
#include <string>

namespace host {

enum class FileOp { Open, Create, Read, Write, Close, Delete, Rename, Attrib };

// The first fault given for op whose pattern matches the canonical DOS path
// (or a rename's other name) and that strikes this call: its index, -1 for
// none. Called once by every file service call (a passing fault counts it).
int FaultIndex(FileOp op, const std::string& dosPath, const std::string& otherPath = std::string());
// The error number of the fault at index. Called for a call that fails.
uint16_t FaultError(int index);
// For a read or write of count bytes on a handle that has moved `moved`
// bytes, with the fault at index (-1 for none): how many bytes still move,
// and error set when the call then fails.
uint16_t FaultLimit(int index, uint64_t moved, uint16_t count, uint16_t& error);
// Forgets every fault (the file device's reset).
void FaultsClear();

// Shared with the power-off: the operation of a name ("open" ...), -1 for
// none, and back; whether a pattern (* and ? within one path component)
// matches a canonical DOS path; a pattern as given made canonical (upper
// case, backslashes), false unless it is a full DOS path.
int OpIndex(const std::string& name);
const char* OpName(FileOp op);
bool PatternMatches(const std::string& pattern, const std::string& dosPath);
bool NormalisePattern(const std::string& raw, std::string& pattern);

// --power-off OP:PATTERN[:N] (dos_file_power.cpp). Called by every file
// service with the canonical path (and a rename's other name) before it does
// anything: the N-th matching call stops the machine dead, every other
// matching call is logged as "file OP PATH" so that a run can be counted.
void PowerOffBefore(FileOp op, const std::string& dosPath, const std::string& otherPath = std::string());
void PowerOffClear();
// The cut itself (dos_file.cpp): every file open for writing back to the
// size its directory entry had at its open or creation.
void FilesPowerCut();

}  // namespace host
