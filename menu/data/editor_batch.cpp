#include "menu/data/editor_batch.h"

#include "common/file_entries.h"
#include "menu/base/state.h"
#include "menu/data/file_functions.h"
#include "menu/data/file_paths.h"
#include "menu/data/runtime_error.h"
#include "platform/dos_file.h"

static const char* const editedFile[3] = {"AUTOEXEC.", "CONFIG.", "MIRSANT.DAT"};

// " " + programDir + "\" + the file name of file 1..3.
static void AppendFile(Text& line, u16 file) {
    TextAppendChar(line, ' ');
    TextAppendText(line, programDir);
    TextAppendChar(line, '\\');
    TextAppend(line, editedFile[file - 1]);
    if (file < 3) TextAppend(line, slotExtension[selectedSlot]);
}

// Line 1..3 of the per-file form (AUTOEXEC, CONFIG, MIRSANT.DAT), or with
// file 0 the single line of the single-call form.
static void EditorBatchLine(u16 file, Text& line) {
    // Each line is assembled in one text, so a long editor call cuts it at 255.
    TextCopy(line, editorCommand);
    if (file != 0) {
        AppendFile(line, file);
        return;
    }
    for (u16 f = 1; f <= 3; ++f) AppendFile(line, f);
}

// The line and its carriage return and line feed in one write; a short
// write (disk full) is a failure too.
static void WriteLine(u16 handle, const Text& line) {
    static char out[TextCapacity + 2];
    for (u16 i = 0; i < line.len; ++i) out[i] = line.ch[i];
    out[line.len] = 13;
    out[line.len + 1] = 10;
    const u16 count = u16(line.len + 2);
    u16 done = 0;
    u16 error = FilWrite(handle, out, count, done);
    if (error == 0 && done != count) error = ErrorDiskFull;
    if (error != 0) RuntimeError(error);
}

void WriteEditorBatch() {
    Text path;
    ProgramFilePath("M_EDIT.BAT", path);
    if (AnyEntryExists(path)) ClearAttributes(path);
    u16 handle = 0;
    const u16 error = FilCreate(path, 0, handle);
    if (error != 0) RuntimeError(error);
    static Text line;
    if (editorMultiFile == 1) {
        EditorBatchLine(0, line);
        WriteLine(handle, line);
    } else {
        for (u16 file = 1; file <= 3; ++file) {
            EditorBatchLine(file, line);
            WriteLine(handle, line);
        }
    }
    const u16 closeError = FilClose(handle);
    if (closeError != 0) RuntimeError(closeError);
}
