// Shared by the fuzz targets: a headless machine with drive C: on a scratch
// directory, and a way back from program stops.
#pragma once
#include <csetjmp>
#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzz {

// The scratch directory mounted as C: (made once per process).
const std::string& ScratchDir();
// Writes bytes to a file of the scratch directory.
void WriteScratchFile(const std::string& name, const uint8_t* data, size_t size);
// A fresh machine: C: = the scratch directory, plus the extra options.
void FreshMachine(const char* extraOption = nullptr);
// The same machine for the next input: built once, then only what a run
// leaves behind is reset (open files, reserved memory), since building the
// whole PC again costs far more than most inputs.
void ReuseMachine();

// Where a program's stop (EndRun) jumps back to; set with setjmp by each
// target before it calls program code. Stopping is an expected outcome for
// bad input (a fatal error, the run-time error stop), never a finding.
extern std::jmp_buf stopped;
extern int stopStatus;

}  // namespace fuzz
