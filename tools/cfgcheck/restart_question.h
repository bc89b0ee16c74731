// The question of cfgcheck /F, which lets a batch file restart only after J.
#pragma once

// Called by cfgcheck after a result other than 0 when /F was given: discards
// keys typed ahead, asks "Trotzdem neu starten? (J/N)" and waits for one key,
// handing the time slice back while none is there. True after J or j. A user
// break ends the program with the console's 255.
bool RestartAnyway();
