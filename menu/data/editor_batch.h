// M_EDIT.BAT: the editor calls for the selected configuration.
#pragma once

// ConfirmEditor after "Ja", before EndProgram(ExitEditor): writes the file
// into programDir (the run-time error stop on any failure).
void WriteEditorBatch();
