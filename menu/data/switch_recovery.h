// What a configuration switch cut short (a power loss, the reset button, a
// hang) leaves in the target directory, settled into one whole pair.
#pragma once
#include "platform/text.h"

// The names a switch uses in targetDrive, for AUTOEXEC.BAT (config false)
// or CONFIG.SYS: the start file itself, its new version while that is being
// written, and the old one while the new one takes its name.
enum SwitchName { StartFileName, NewFileName, OldFileName };
void SwitchPath(bool config, SwitchName name, Text& path);

// StartUp, before anything else touches the target; the switch before it
// writes anything, and after a refused step: leaves both start files from one
// configuration and no MIRSANT1/2.TMP or MIRSANT1/2.OLD. Shows nothing and
// stops nothing; a step DOS refuses is left for the next start. True when the
// target is settled: no temporary left and no .OLD without its start file, so
// that a new switch cannot lose the only copy of a start file.
bool RecoverSwitch();
