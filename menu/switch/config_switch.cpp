#include "menu/switch/config_switch.h"

#include "common/file_entries.h"
#include "common/menu_outcome.h"
#include "menu/base/ending.h"
#include "menu/base/run_record.h"
#include "menu/base/state.h"
#include "menu/data/file_functions.h"
#include "menu/data/file_paths.h"
#include "menu/data/runtime_error.h"
#include "menu/switch/switch_recovery.h"
#include "platform/dos_file.h"

enum { CopyBufferSize = 1024 };

static void ConfigSourcePath(u8 slot, bool config, Text& path) {
    TextCopy(path, programDir);
    TextAppend(path, config ? "\\CONFIG." : "\\AUTOEXEC.");
    TextAppend(path, slotExtension[slot]);
}

void CheckConfigFiles() {
    Text path;
    for (u8 k = 1; k <= SlotCount; ++k)
        for (u16 config = 0; config < 2; ++config) {
            ConfigSourcePath(k, config != 0, path);
            if (!AnyEntryExists(path)) FileProblem(path);
            ClearAttributes(path);
        }
    for (u16 config = 0; config < 2; ++config) {
        SwitchPath(config != 0, StartFileName, path);
        if (AnyEntryExists(path)) ClearAttributes(path);
    }
}

// Byte for byte, whatever the line ends, line lengths or Ctrl-Z: the user's
// own start files (INSTALL puts them into slot 1 unchanged) must come back
// exactly. A copy by the text-line rules would make a file with line feeds
// alone one cut line, shorten long lines and drop all after a Ctrl-Z.
u16 CopyTextFile(const Text& source, const Text& destination) {
    static char buffer[CopyBufferSize];
    u16 in = 0;
    u16 error = FilOpen(source, DosOpenRead, in);
    if (error != 0) return error;
    u16 out = 0;
    error = FilCreate(destination, 0, out);
    if (error != 0) {
        FilClose(in);
        return error;
    }
    for (;;) {
        u16 got = 0;
        error = FilRead(in, buffer, CopyBufferSize, got);
        if (error != 0 || got == 0) break;
        u16 done = 0;
        error = FilWrite(out, buffer, got, done);
        if (error == 0 && done != got) error = ErrorDiskFull;
        if (error != 0) break;
    }
    const u16 closeOut = FilClose(out);
    const u16 closeIn = FilClose(in);
    if (error == 0) error = closeOut;
    if (error == 0) error = closeIn;
    return error;
}

// The target could not be settled: an old start file may stand under its
// .OLD name. The exit code says so, since a failure code alone would tell the
// calling batch file that the start files are as they were.
[[noreturn]] static void StopUnsettled(u16 error) {
    RecordStartFiles(FilesUnsettled, 0);
    Text message;
    if (error != 0) {
        TextSet(message, "Kopierfehler ");
        TextAppendUnsigned(message, error);
        TextAppend(message, ": die Startdateien konnten nicht in Ordnung gebracht werden.");
    } else {
        TextSet(message, "Nicht kopiert, denn die Startdateien konnten nicht in Ordnung gebracht werden.");
    }
    FatalErrorExit(message, ExitSwitchRefused);
}

// A failed copy stops the program, but only after the target holds one
// whole pair again and nothing of the switch is left; where DOS refuses
// that too, it stops as a refused switch. The pair is the old one, as the
// record says already, unless the new AUTOEXEC.BAT could not be taken back:
// then the settling puts the new CONFIG.SYS beside it, and this switch has
// happened after all.
static void StopIfFailed(u16 error) {
    if (error == 0) return;
    const Recovery settled = RecoverSwitch();
    if (settled == TargetUnsettled) StopUnsettled(error);
    if (settled == TargetFinished) RecordStartFiles(FilesSwitched, selectedSlot);
    RuntimeError(error);
}

// A switch goes only over a target the recovery has settled. It is asked
// again here, not remembered from the start, so that a refusal that has
// passed (a disk write-protected for a moment) no longer stands in the way.
// Refused after "Ja" and before the report or any file operation but the
// recovery's own: the menu itself still starts over an unsettled target, so
// the user can quit or edit, and the files stay as DOS left them.
void RefuseUnsettledTarget() {
    if (!SettleTarget()) StopUnsettled(0);
}

// Both new start files are whole on the disk and closed when this begins;
// from here every step is one rename or delete, in the order RecoverSwitch
// reads, so a power loss at any point is settled at the next start. Both old
// start files must be replaceable before either is given up: an existing one
// that DOS will not open for writing (read-only, a directory) stops the
// switch with both intact. The old ones step aside under backup names and are
// deleted only when both new ones are in place, so a refused delete or rename
// never leaves a start file missing or the pair mixed.
static u16 ReplaceStartFiles() {
    Text destination, temporary, backup;
    for (u16 config = 0; config < 2; ++config) {
        // A backup left by a switch whose clean-up was refused is in the way.
        SwitchPath(config != 0, OldFileName, backup);
        if (AnyEntryExists(backup)) {
            ClearAttributes(backup);
            const u16 error = FilDelete(backup);
            if (error != 0) return error;
        }
        SwitchPath(config != 0, StartFileName, destination);
        if (!AnyEntryExists(destination)) continue;
        u16 handle = 0;
        const u16 error = FilOpen(destination, DosOpenWrite, handle);
        if (error != 0) return error;
        FilClose(handle);
    }
    for (u16 config = 0; config < 2; ++config) {
        SwitchPath(config != 0, StartFileName, destination);
        SwitchPath(config != 0, OldFileName, backup);
        if (!AnyEntryExists(destination)) continue;
        const u16 error = FilRename(destination, backup);
        if (error != 0) return error;
    }
    for (u16 config = 0; config < 2; ++config) {
        SwitchPath(config != 0, StartFileName, destination);
        SwitchPath(config != 0, NewFileName, temporary);
        const u16 error = FilRename(temporary, destination);
        if (error == 0) continue;
        // The new AUTOEXEC.BAT back to its temporary name, so that the
        // recovery reads "unfinished" and puts the old pair back.
        if (config != 0) {
            SwitchPath(false, StartFileName, destination);
            SwitchPath(false, NewFileName, temporary);
            FilRename(destination, temporary);
        }
        return error;
    }
    // A backup that will not go is removed by the next start.
    for (u16 config = 0; config < 2; ++config) {
        SwitchPath(config != 0, OldFileName, backup);
        FilDelete(backup);
    }
    return 0;
}

void SwitchPairPaths(bool config, Text& source, Text& destination) {
    ConfigSourcePath(selectedSlot, config, source);
    SwitchPath(config, StartFileName, destination);
}

void CopyPairToTemporary(bool config) {
    Text source, temporary;
    ConfigSourcePath(selectedSlot, config, source);
    SwitchPath(config, NewFileName, temporary);
    if (AnyEntryExists(temporary)) ClearAttributes(temporary);  // a leftover of a refused clean-up
    StopIfFailed(CopyTextFile(source, temporary));
}

void FinishSwitch() {
    StopIfFailed(ReplaceStartFiles());
    RecordStartFiles(FilesSwitched, selectedSlot);
}
