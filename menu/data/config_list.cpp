#include "menu/data/config_list.h"

#include "menu/base/ending.h"
#include "menu/base/state.h"
#include "menu/data/file_paths.h"
#include "menu/data/line_reader.h"

enum { ConfigNameLength = 50 };

void ReadConfigList() {
    Text path;
    RequireDataFile("MIRSANT.DAT", path);
    static LineReader reader;
    LineOpen(reader, path);
    u8 n = 1;
    // The end test comes first: a file of exactly ten lines is complete.
    while (!LineAtEnd(reader) && n <= SlotCount) {
        LineRead(reader, configName[n]);
        TextCut(configName[n], ConfigNameLength);
        ++n;
    }
    LineClose(reader);
    if (n <= SlotCount) FatalErrorS("Fehler in Liste der Datei MIRSANT.DAT");
}
