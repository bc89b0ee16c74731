// The integrity self-check of the program file.
#pragma once

// StartUp, after the random seed: the CRC-32 over the program's image as it
// was loaded, including the four bytes the build sealed it with. A damaged
// image ends the program through FatalError, naming the file.
void CheckProgramImage();
