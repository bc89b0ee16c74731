#include "menu/switch/switch_recovery.h"

#include "common/file_entries.h"
#include "common/menu_outcome.h"
#include "menu/base/run_record.h"
#include "menu/base/state.h"
#include "platform/dos_file.h"

void SwitchPath(bool config, SwitchName name, Text& path) {
    static const char* const names[2][3] = {{"\\AUTOEXEC.BAT", "\\MIRSANT1.TMP", "\\MIRSANT1.OLD"},
                                            {"\\CONFIG.SYS", "\\MIRSANT2.TMP", "\\MIRSANT2.OLD"}};
    TextCopy(path, targetDrive);
    TextAppend(path, names[config ? 1 : 0][name]);
}

static bool Exists(bool config, SwitchName name) {
    Text path;
    SwitchPath(config, name, path);
    return AnyEntryExists(path);
}

static void Remove(bool config, SwitchName name) {
    Text path;
    SwitchPath(config, name, path);
    RemoveEntry(path, AnyEntry);
}

// Moves a file to another of the names, unless the other is taken; true
// when it moved.
static bool Move(bool config, SwitchName from, SwitchName to) {
    Text a, b;
    SwitchPath(config, from, a);
    SwitchPath(config, to, b);
    return AnyEntryExists(a) && !AnyEntryExists(b) && FilRename(a, b) == 0;
}

// The rule, read from the names alone and never from a size (a file cut
// while open for writing keeps the size of its last close, so a half-written
// one can look whole). A switch writes and closes MIRSANT1.TMP, then
// MIRSANT2.TMP; moves each old start file aside to its .OLD; renames
// MIRSANT1.TMP, then MIRSANT2.TMP, into place; deletes the .OLD files. A
// rename changes one directory entry at once. Hence:
// - MIRSANT1.TMP there: the new pair may be unfinished, so back to the old:
//   an .OLD whose start file is missing gets its name back, one whose start
//   file is there is stale and goes; then MIRSANT2.TMP goes, MIRSANT1.TMP
//   last and only after it.
//   (A switch that meets a refusal undoes its renames in reverse order and
//   ends here too.)
// - MIRSANT2.TMP alone: both were written whole and AUTOEXEC.BAT is new, so
//   on to the new: MIRSANT2.TMP becomes CONFIG.SYS, then the .OLD files go.
// - no temporary: the switch got to its end; .OLD files go.
// Each step leaves a state the rule reads the same way, so a second cut
// during the recovery is settled at the next start. What it did to the
// start files: an old one given its name back, or the new CONFIG.SYS.
static Recovery Settle() {
    Recovery done = TargetSettled;
    if (Exists(false, NewFileName)) {
        bool back = true;
        for (u16 config = 0; config < 2; ++config) {
            if (Move(config != 0, OldFileName, StartFileName)) done = TargetPutBack;
            if (Exists(config != 0, StartFileName)) Remove(config != 0, OldFileName);
            else if (Exists(config != 0, OldFileName)) back = false;
        }
        // An old start file still aside keeps MIRSANT1.TMP, the sign to go back;
        // so does a MIRSANT2.TMP that will not go, or it would read as new.
        if (!back) return done;
        Remove(true, NewFileName);
        if (!Exists(true, NewFileName)) Remove(false, NewFileName);
        return done;
    }
    if (Move(true, NewFileName, StartFileName)) done = TargetFinished;
    // Until CONFIG.SYS is new, the .OLD files are all that is left of the old pair.
    if (Exists(true, NewFileName)) return done;
    for (u16 config = 0; config < 2; ++config) Remove(config != 0, OldFileName);
    return done;
}

// What the last settling moved, whether or not it got to the end.
static Recovery moved = TargetSettled;

// What DOS refused leaves names a new switch must not meet: its first steps
// delete the .OLD files as stale and rewrite both temporaries, and either
// could be the only copy of a start file. A stale .OLD beside its start file
// is harmless.
Recovery RecoverSwitch() {
    moved = Settle();
    for (u16 config = 0; config < 2; ++config) {
        if (Exists(config != 0, NewFileName)) return TargetUnsettled;
        if (Exists(config != 0, OldFileName) && !Exists(config != 0, StartFileName)) return TargetUnsettled;
    }
    return moved;
}

// Outside a switch of this run, whatever the settling does concerns a switch
// of an earlier run, and it may take more than one: a start that DOS lets
// only part of the way, a switch that finishes it. The record follows: an
// earlier switch taken back or finished, or unsettled until it is settled.
bool SettleTarget() {
    static u8 earlier = FilesUnchanged;
    static bool unsettled = false;
    const Recovery done = RecoverSwitch();
    if (moved == TargetPutBack) earlier = FilesPutBack;
    if (moved == TargetFinished) earlier = FilesFinished;
    if (done == TargetUnsettled) {
        unsettled = true;
        RecordStartFiles(FilesUnsettled, 0);
        return false;
    }
    if (unsettled || moved != TargetSettled) RecordStartFiles(earlier, 0);
    unsettled = false;
    return true;
}
