// Pictures in text form: one hex digit (colour index 0-F) per pixel, one line
// per pixel row, all rows equally long. Lines starting with '#' and empty
// lines are comments, so a picture file can say what it shows.
#pragma once
#include <string>

#include "bld_format.h"

namespace bld {

// Parses text; false with a reason naming the line.
bool ParsePicture(const std::string& text, Picture& picture, std::string& error);

// The text form, after one comment line (none when comment is empty).
std::string FormatPicture(const Picture& picture, const std::string& comment);

}  // namespace bld
