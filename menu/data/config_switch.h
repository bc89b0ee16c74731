// The configuration switch: AUTOEXEC.nnn and CONFIG.nnn of the selected slot
// over \AUTOEXEC.BAT and \CONFIG.SYS of targetDrive, and the start-up check
// of the twenty configuration files.
#pragma once
#include "platform/text.h"

// The exit code of a switch refused because the start-up recovery could not
// settle the target; 4 and above are failures to the calling batch file.
enum { ExitSwitchRefused = 96 };

// Main loop (Enter, command button 1, a click on the selected entry), pointer
// hidden: the "WARNUNG" question, on "Ja" the copy and its report; returns
// with the screen as before and the pointer hidden.
void ConfirmSwitch();
// ConfirmSwitch after "Ja": shows and copies both pairs, waits for "OK",
// restores the dialog area. Over a target the recovery cannot settle it
// copies nothing and ends through FatalErrorExit with ExitSwitchRefused.
void CopyConfiguration();
// CopyConfiguration, each pair into its temporary: source into destination
// (created or emptied), byte for byte. The DOS error number of the first
// failure, or 0; nothing is stopped here, so the caller can clean up first.
u16 CopyTextFile(const Text& source, const Text& destination);
// StartUp: all twenty configuration files must exist (else FatalError); they
// and the target's start files lose read-only, hidden and system.
void CheckConfigFiles();
