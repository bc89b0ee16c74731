// The running program as DOS sees it: command-line tail, own path, exit.
#include "platform/dos_process.h"

#include "platform/host/machine.h"

namespace host {

namespace {

std::string commandLine, programPath;

void ToText(const std::string& s, size_t limit, Text& out) {
    out.len = u8(s.size() < limit ? s.size() : limit);
    for (int i = 0; i < out.len; ++i) out.ch[i] = s[size_t(i)];
    out.ch[out.len] = 0;
}

}  // namespace

void ProcessSetCommandLine(const std::string& tail) { commandLine = tail; }
void ProcessSetProgramPath(const std::string& dosPath) { programPath = dosPath; }

}  // namespace host

// The PSP holds 127 bytes of tail; DOS cuts anything longer.
void PrcCommandLine(Text& out) { host::ToText(host::commandLine, 127, out); }

void PrcProgramPath(Text& out) { host::ToText(host::programPath, TextCapacity, out); }

// 4Ch
void PrcExit(u8 code) {
    host::Charge(host::CostOther);
    host::SpeakerSilenceAtExit();
    host::LogEvent("exit " + std::to_string(code));
    host::EndRun(code);
}
