// The configuration switch, without its screen: AUTOEXEC.nnn and CONFIG.nnn
// of the selected slot over \AUTOEXEC.BAT and \CONFIG.SYS of targetDrive, in
// the steps the copy report (menu/screen/switch_dialog) calls between its
// lines; and the start-up check of the twenty configuration files. Nothing
// here draws: a failure ends the program through the run-time error stop or
// FatalErrorExit, which take the screen as it is.
#pragma once
#include "platform/text.h"

// The copy report, before it shows anything: over a target the recovery
// cannot settle, copies nothing and ends through FatalErrorExit with
// ExitSwitchRefused (96: the start files may stand under the switch's names).
void RefuseUnsettledTarget();
// The copy report's lines for a pair (config false: AUTOEXEC, true: CONFIG):
// the slot's file and the target's start file it goes over.
void SwitchPairPaths(bool config, Text& source, Text& destination);
// The copy report, after it has named the pair: the slot's file written to
// its temporary in the target. A failure stops the program once the target
// holds one whole pair again.
void CopyPairToTemporary(bool config);
// The copy report, after both pairs: the new start files in the place of the
// old ones, the switch recorded for MENUFAIL. A failure stops as above.
void FinishSwitch();
// CopyPairToTemporary: source into destination (created or emptied), byte
// for byte. The DOS error number of the first failure, or 0; nothing is
// stopped here, so the caller can clean up first.
u16 CopyTextFile(const Text& source, const Text& destination);
// StartUp: all twenty configuration files must exist (else FatalError); they
// and the target's start files lose read-only, hidden and system.
void CheckConfigFiles();
