// MIRSANT.CFG: the editor call and the form of the editor batch file.
#pragma once

// StartUp, after ReadConfigList: sets editorCommand and editorMultiFile, or
// ends through FatalError when the file is missing.
void ReadSettings();
