// The program's Text made from a host string, byte for byte (CP437 as it
// is), for the tests that call program code.
#pragma once
#include <string>

#include "platform/text.h"

namespace support {

inline Text ToText(const std::string& s) {
    Text t;
    TextClear(t);
    for (char c : s) TextAppendChar(t, c);
    return t;
}

}  // namespace support
