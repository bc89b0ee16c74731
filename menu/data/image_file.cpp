#include "menu/data/image_file.h"

#include "menu/base/state.h"
#include "menu/data/file_paths.h"
#include "menu/data/runtime_error.h"
#include "platform/dos_file.h"

// A read that fails or returns fewer bytes than asked is the stop.
static void ReadExactly(u16 handle, FarPtr far, u8* near, u16 count) {
    u16 done = 0;
    const u16 error = near ? FilRead(handle, near, count, done) : FilReadFar(handle, far, count, done);
    if (error != 0) RuntimeError(error);
    if (done != count) RuntimeError(ErrorShortRead);
}

void LoadImages() {
    Text path;
    RequireDataFile("MIRSANT.BLD", path);
    // The order here is the block order in the file, and capacity must list its sizes in the same
    // order.
    const FarPtr buffer[8] = {iconImage[1], iconImage[2], iconImage[3], iconImage[4],
                              iconImage[5], iconImage[6], headerImage1, headerImage2};
    const u16 capacity[8] = {IconImageSize, IconImageSize, IconImageSize, IconImageSize,
                             IconImageSize, IconImageSize, HeaderImage1Size, HeaderImage2Size};
    u16 handle = 0;
    const u16 error = FilOpen(path, DosOpenRead, handle);
    if (error != 0) RuntimeError(error);
    for (u16 block = 0; block < 8; ++block) {
        u8 countBytes[2];
        ReadExactly(handle, buffer[block], countBytes, 2);
        // Low byte first: bytes 0x34, 0x12 give 0x1234.
        const u16 count = u16(countBytes[0] | countBytes[1] << 8);
        // Never stored past the buffer: the file is refused as a whole.
        if (count > capacity[block]) {
            FilClose(handle);
            FileProblem(path);
        }
        if (count > 0) ReadExactly(handle, buffer[block], nullptr, count);
    }
    const u16 closeError = FilClose(handle);
    if (closeError != 0) RuntimeError(closeError);
}
