#pragma once
// Narrow texts in older native files (and in other single-byte fields of the
// stored formats) are in the Western Windows code page, 1252. Conversion to
// and from the engine's UTF-8 goes through these two functions only.
#include <string>
#include <string_view>

namespace quel {

// Every byte becomes one character: 0x80-0x9F by the code page's table (the
// five bytes the code page leaves undefined map to the control characters of
// the same value), all others to the character of the same value.
std::string AnsiToUtf8(std::string_view bytes);

// One byte per character; characters the code page cannot hold become '?'.
std::string Utf8ToAnsi(std::string_view text);

// True when code page 1252 holds every character of the text, so that
// Utf8ToAnsi loses nothing.
bool FitsAnsiCodePage(std::string_view text);

// A text file's bytes as the program writes them: each line feed as CR LF,
// in code page 1252.
std::string AnsiTextFileBytes(std::string_view text);

}  // namespace quel
