// Code page 437, the character set of the programs, and Unicode: the text
// dumps, the terminal front end and the command line need both directions.
#pragma once
#include <cstdint>
#include <string>

namespace host {

// The glyph a CP437 byte shows on the PC screen (0 shows as a blank).
uint32_t Cp437ToUnicode(uint8_t ch);
// That glyph in UTF-8, appended to out.
void AppendCp437AsUtf8(std::string& out, uint8_t ch);
// The CP437 byte showing the code point; -1 when none does.
int UnicodeToCp437(uint32_t codePoint);
// Decodes UTF-8 text into CP437; characters it cannot show (and broken
// UTF-8) become `unknown`. False when any did.
bool Utf8ToCp437(const std::string& text, std::string& out, char unknown = '?');
// Decodes the next UTF-8 code point of text at pos and moves pos past it;
// -1 for a broken sequence (pos moves one byte).
int32_t NextUtf8(const std::string& text, size_t& pos);

}  // namespace host
