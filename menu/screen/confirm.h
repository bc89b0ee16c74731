// The four questions asked before a command ends the menu: warm start, cold
// start, editor, quit. Called by the main loop's dispatch (command buttons 2
// to 5, keys W, K, E, Esc) with the pointer hidden; they return only when the
// answer was "Nein", with the screen as before and the pointer hidden.
#pragma once

void ConfirmWarmStart();
void ConfirmColdStart();
void ConfirmEditor();
void ConfirmQuit();
