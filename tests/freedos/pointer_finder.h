// The menu's pointer as a real mouse driver draws it: found in QEMU's
// picture by its shape (menu/pointer/pointer.h), and placed by moving the
// PS/2 mouse in small steps with a look at the picture after each. QEMU's
// mouse moves by counts, which the driver scales and speeds up, so only the
// picture says where the pointer is.
#pragma once
#include "menu_pictures.h"

namespace freedos {

// The hot spot of the pointer shape (PointerArrow, PointerInsect,
// PointerTile) in the picture: every pixel the shape paints black or white
// is so, at one place only (a shape cut by the screen's edge counts with
// what is left of it). False when it is nowhere or in more than one place.
bool FindPointer(const Picture& p, int shape, int& x, int& y);

// Whether (px, py) lies in the 16x16 pointer box of the shape drawn with its
// hot spot at (x, y).
bool InPointerBox(int shape, int x, int y, int px, int py);

// The shape drawn in the picture with its hot spot at the point.
void ExpectPointerAt(const Picture& p, int shape, Point at, const std::string& what);

// Moves the arrow until its hot spot lies inside the rectangle, 3 pixels
// in from its edges; false when the arrow is not found or after 80 steps.
bool PointInto(Machine& machine, const Rect& r);

}  // namespace freedos
