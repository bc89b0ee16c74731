// The switch's screen: the "WARNUNG" question and the copy report, drawn
// around the steps of the switch itself (menu/switch/config_switch).
#pragma once

// Main loop (Enter, command button 1, a click on the selected entry), pointer
// hidden: the question, on "Ja" the copy and its report; returns with the
// screen as before and the pointer hidden.
void ConfirmSwitch();
