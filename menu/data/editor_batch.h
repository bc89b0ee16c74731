// M_EDIT.BAT: the editor calls for the selected configuration.
#pragma once
#include "platform/text.h"

// ConfirmEditor after "Ja", before EndProgram(ExitEditor): writes the file
// into programDir (the run-time error stop on any failure).
void WriteEditorBatch();
// WriteEditorBatch: line 1..3 of the per-file form (file 1 AUTOEXEC, 2 CONFIG,
// 3 MIRSANT.DAT), or with file 0 the single line of the single-call form.
void EditorBatchLine(u16 file, Text& line);
