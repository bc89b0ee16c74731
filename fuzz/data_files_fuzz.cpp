// The three data files of the menu read as at start-up, then every image they
// loaded drawn, at its place and at a position from the input (off the edges
// included). Input: lengths of MIRSANT.DAT and MIRSANT.CFG and the drawing
// position (four little-endian 16-bit words), then the two files, then the
// rest as MIRSANT.BLD. A block that claims more than it holds must never be
// read past, and nothing may be drawn off the screen.
#include <cstdlib>
#include <cstring>

#include "fuzz/harness.h"
#include "menu/base/state.h"
#include "menu/data/config_list.h"
#include "menu/data/image_file.h"
#include "menu/data/settings.h"
#include "platform/dos_memory.h"
#include "platform/graph.h"

namespace {

uint16_t Word(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }

void Reserve(u16 size, FarPtr& buffer) {
    if (!MemReserve(size, buffer)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 8) return 0;
    size_t datLength = Word(data), cfgLength = Word(data + 2);
    const i16 x = i16(Word(data + 4)), y = i16(Word(data + 6));
    data += 8, size -= 8;
    if (datLength > size) datLength = size;
    if (cfgLength > size - datLength) cfgLength = size - datLength;
    fuzz::WriteScratchFile("MIRSANT.DAT", data, datLength);
    fuzz::WriteScratchFile("MIRSANT.CFG", data + datLength, cfgLength);
    fuzz::WriteScratchFile("MIRSANT.BLD", data + datLength + cfgLength, size - datLength - cfgLength);
    fuzz::ReuseMachine();

    TextSet(programDir, "C:");
    Reserve(HeaderImage1Size, headerImage1);
    Reserve(HeaderImage2Size, headerImage2);
    for (int k = 1; k <= IconCount; ++k) Reserve(IconImageSize, iconImage[k]);
    if (setjmp(fuzz::stopped)) return 0;
    ReadConfigList();
    for (int n = 1; n <= SlotCount; ++n)
        if (configName[n].len > TextCapacity) std::abort();
    ReadSettings();
    if (editorMultiFile > 1) std::abort();
    LoadImages();

    i16 driver = GrDetect, mode = 0;
    InitGraph(driver, mode, "");
    if (GraphResult() != GrOk) std::abort();
    PutImage(36, 26, headerImage1, HeaderImage1Size, CopyPut);
    PutImage(240, 20, headerImage2, HeaderImage2Size, CopyPut);
    PutImage(x, y, headerImage1, HeaderImage1Size, CopyPut);
    for (int k = 1; k <= IconCount; ++k) {
        PutImage(i16(470 + k), i16(80 * k), iconImage[k], IconImageSize, CopyPut);
        PutImage(i16(x + k), i16(y - k), iconImage[k], IconImageSize, CopyPut);
    }
    CloseGraph();
    return 0;
}
