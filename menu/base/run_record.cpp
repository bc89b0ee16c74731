#include "menu/base/run_record.h"

#include "common/menu_outcome.h"

// The record of this run, written whole to the area at every change.
static MenuOutcome record;

void RecordRunStart() {
    record = MenuOutcome{false, 0, FilesUnchanged, 0};
    PutMenuOutcome(record);
}

void RecordStartFiles(u8 files, u8 slot) {
    record.files = files;
    record.slot = slot;
    PutMenuOutcome(record);
}

void RecordExit(u8 code) {
    record.ended = true;
    record.code = code;
    PutMenuOutcome(record);
}
