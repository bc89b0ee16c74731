// The inter-application area, read and written in place at 0040h:00F0h.
#include "platform/bios_ica.h"
#include "platform/dos/dos.h"

namespace {
enum : u16 { BiosDataSegment = 0x0040, IcaOffset = 0x00F0 };
}

void IcaRead(u8 bytes[IcaSize]) {
    for (u16 i = 0; i < IcaSize; ++i) bytes[i] = FarGet8(BiosDataSegment, u16(IcaOffset + i));
}

void IcaWrite(const u8 bytes[IcaSize]) {
    for (u16 i = 0; i < IcaSize; ++i) FarSet8(BiosDataSegment, u16(IcaOffset + i), bytes[i]);
}
