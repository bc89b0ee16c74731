// Between the simulated VGA (vga.cpp) and what shows its picture: the
// screenshot writer and the SDL2 window (window.cpp).
#pragma once
#include <cstdint>
#include <vector>

namespace host {

// The visible picture as 8-bit RGB triples, top row first: palette applied,
// the mouse pointer drawn over it when shown (never into picture memory).
// 640x480 or 640x350 in the 16-colour modes, 320x200 in mode 13h, the text
// screen in 8x8 cells (640x200) in the text modes.
void VgaPicture(std::vector<uint8_t>& rgb, int& width, int& height);

// Goes up whenever picture memory, the palette or the mode change, so that
// the window redraws only a changed picture.
uint64_t VgaPictureVersion();

// The 8-bit value the screen shows for a 6-bit DAC value.
inline uint8_t DacTo8Bit(uint8_t v) { return uint8_t((v << 2) | (v >> 4)); }

}  // namespace host
