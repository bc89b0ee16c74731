// The COM image as DOS loaded it: code and constants in place (nothing
// writes them), the initialised data from the copy the start-up code made
// before the program ran, then the seal.
#include "platform/program_image.h"

extern "C" const u8 __image_start[], __data_start[], __data_end[], __data_copy[], __image_end[];

bool ImgPiece(u16 index, const u8*& bytes, u32& count) {
    switch (index) {
    case 0:
        bytes = __image_start;
        count = u32(__data_start - __image_start);
        return true;
    case 1:
        bytes = __data_copy;
        count = u32(__data_end - __data_start);
        return true;
    case 2:
        bytes = __data_end;
        count = u32(__image_end - __data_end);
        return true;
    default:
        return false;
    }
}
