// Injected faults of the DOS file device (--fail OP:PATTERN:ERROR[:AFTER]).
// Host-internal: dos_file.cpp asks before each call whether it must fail.
#pragma once
#include <cstdint>
#include <string>

namespace host {

enum class FileOp { Open, Create, Read, Write, Close, Delete, Rename, Attrib };

// The first fault given for op whose pattern matches the canonical DOS path:
// its index, -1 for none. Called by every file service.
int FaultIndex(FileOp op, const std::string& dosPath);
// The error number of the fault at index. Called for a call that fails.
uint16_t FaultError(int index);
// For a read or write of count bytes on a handle that has moved `moved`
// bytes, with the fault at index (-1 for none): how many bytes still move,
// and error set when the call then fails.
uint16_t FaultLimit(int index, uint64_t moved, uint16_t count, uint16_t& error);
// Forgets every fault (the file device's reset).
void FaultsClear();

}  // namespace host
