// The configuration switch: AUTOEXEC.nnn and CONFIG.nnn of the selected slot
// over \AUTOEXEC.BAT and \CONFIG.SYS of targetDrive, and the start-up check
// of the twenty configuration files.
#pragma once

// Main loop (Enter, command button 1, a click on the selected entry), pointer
// hidden: the "WARNUNG" question, on "Ja" the copy and its report; returns
// with the screen as before and the pointer hidden.
void ConfirmSwitch();
// ConfirmSwitch after "Ja": shows and copies both pairs, waits for "OK",
// restores the dialog area.
void CopyConfiguration();
// StartUp: all twenty configuration files must exist (else FatalError); they
// and the target's start files lose read-only, hidden and system.
void CheckConfigFiles();
