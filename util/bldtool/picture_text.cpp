/*
 * Reads and writes the text form of pictures. ParsePicture goes line by line, lets the first pixel
 * row set the width and holds each later row to it; FormatPicture writes the rows back as digits.
 * After a failed parse the picture may hold the rows read so far, so it is of use only when the
 * result is true.
 */
#include "picture_text.h"

#include <sstream>

namespace bld {

namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

}  // namespace

bool ParsePicture(const std::string& text, Picture& p, std::string& error) {
    p = Picture();
    std::istringstream in(text);
    std::string line;
    for (int number = 1; std::getline(in, line); number++) {
        // Removes the carriage return of a DOS line end and trailing blanks, which would otherwise
        // count as pixels.
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
            line.pop_back();
        // Skipped lines still raise number, so messages give the line as an editor shows it.
        if (line.empty() || line[0] == '#') continue;
        const std::string where = "line " + std::to_string(number) + ": ";
        if (p.height == 0) {
            p.width = int(line.size());
        } else if (int(line.size()) != p.width) {
            error = where + "row of " + std::to_string(line.size()) + " pixels, the rows above have " +
                    std::to_string(p.width);
            return false;
        }
        for (size_t i = 0; i < line.size(); i++) {
            const int v = HexValue(line[i]);
            if (v < 0) {
                error = where + "'" + line[i] + "' in column " + std::to_string(i + 1) +
                        " is no colour (0-9, A-F)";
                return false;
            }
            p.pixels.push_back(uint8_t(v));
        }
        p.height++;
    }
    if (p.height == 0) {
        error = "no pixel rows";
        return false;
    }
    // The image header stores each dimension less one in 16 bits: 65536 becomes 65535, the largest
    // value.
    if (p.width > 65536 || p.height > 65536) {
        error = "picture larger than 65536 pixels in one direction";
        return false;
    }
    return true;
}

std::string FormatPicture(const Picture& p, const std::string& comment) {
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    if (!comment.empty()) out += "# " + comment + "\n";
    for (int y = 0; y < p.height; y++) {
        for (int x = 0; x < p.width; x++) out += digits[p.pixels[y * p.width + x] & 15];
        out += '\n';
    }
    return out;
}

}  // namespace bld
