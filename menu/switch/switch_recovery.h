// What a configuration switch cut short (a power loss, the reset button, a
// hang) leaves in the target directory, settled into one whole pair.
#pragma once
#include "platform/text.h"

// The names a switch uses in targetDrive, for AUTOEXEC.BAT (config false)
// or CONFIG.SYS: the start file itself, its new version while that is being
// written, and the old one while the new one takes its name.
enum SwitchName { StartFileName, NewFileName, OldFileName };
void SwitchPath(bool config, SwitchName name, Text& path);

// What a settling did: nothing to the start files, an old pair given its
// names back (a switch taken back), the new CONFIG.SYS given its name (a
// switch finished), or the target not settled: a temporary left, or an .OLD
// without its start file, so that a new switch could lose the only copy of
// a start file.
enum Recovery { TargetSettled, TargetPutBack, TargetFinished, TargetUnsettled };

// SettleTarget, and the switch after a refused step: leaves both start
// files from one configuration and no MIRSANT1/2.TMP or MIRSANT1/2.OLD.
// Shows nothing and stops nothing; a step DOS refuses is left for the next
// start, and the answer is TargetUnsettled then, whatever was moved.
Recovery RecoverSwitch();
// StartUp, before anything else touches the target, and the switch before it
// writes anything: RecoverSwitch, with what it did recorded for MENUFAIL as
// the outcome of an earlier run's switch. True when the target is settled.
bool SettleTarget();
