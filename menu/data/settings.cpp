#include "menu/data/settings.h"

#include "menu/base/state.h"
#include "menu/data/file_paths.h"
#include "menu/data/line_reader.h"

enum { SettingSlots = 5, SettingLinesRead = 99 };

static bool Marked(const Text& line) {
    return line.len > 0 && (line.ch[0] == 'X' || line.ch[0] == 'x');
}

void ReadSettings() {
    Text path;
    RequireDataFile("MIRSANT.CFG", path);
    static Text settingLine[SettingSlots + 1];
    for (u16 k = 1; k <= SettingSlots; ++k) TextClear(settingLine[k]);
    static LineReader reader;
    static Text line;
    LineOpen(reader, path);
    u8 n = 1;
    u16 k = 0;
    while (!LineAtEnd(reader) && n < SettingLinesRead + 1) {
        LineRead(reader, line);
        // An empty line has no "#" in front, so it is an empty setting line.
        // Setting lines after the fifth are counted but stored nowhere.
        if (line.len == 0 || line.ch[0] != '#') {
            ++k;
            if (k <= SettingSlots) TextCopy(settingLine[k], line);
        }
        ++n;
    }
    LineClose(reader);
    TextCopy(editorCommand, settingLine[1]);
    // Only the per-file marker decides; the single-call line is not looked at.
    editorMultiFile = Marked(settingLine[3]) ? 0 : 1;
}
