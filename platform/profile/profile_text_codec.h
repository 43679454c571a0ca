#pragma once
// How names and values are spelled in the profile's INI text, so that every
// text survives a round trip and the file stays readable.
//
// A value line is `name=<type>:<data>`:
//   i:<decimal>   an integer (32-bit, signed), e.g. `Count=i:-5`
//   s:<text>      a text with these escapes: `\\` backslash, `\n` line feed,
//                 `\r` carriage return, `\t` tab, `\xHH` any other byte below
//                 0x20, 0x7F, and a final blank (so editors that strip trailing
//                 blanks do not change the value); everything else, '=', '['
//                 and UTF-8 included, stands as it is, e.g. `Title=s:a=b\nc`
//   b:<hex>       binary data as pairs of hex digits, e.g. `Pos=b:0a00ff`
//   e:<text>      an expandable text (environment variables between '%'),
//                 escaped as `s:`, e.g. `Path=e:%HOME%/x`
//   m:<text>      a list of texts, each followed by a NUL (`\x00`), escaped
//                 as `s:`, e.g. `Names=m:a\x00b\x00`
// Names use the text escapes too, and in addition '=' is written `\x3d` and a
// leading '[', ';' or '#' as `\x5b`, `\x3b`, `\x23`, so that a name can never
// be taken for a section header or a comment.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quel {

std::string EscapeProfileValueText(std::string_view text);
std::string EscapeProfileName(std::string_view name);
// Both escaped forms decode here; nothing when an escape is malformed.
std::optional<std::string> UnescapeProfileText(std::string_view escaped);

std::string HexEncode(const std::vector<unsigned char>& bytes);
// Nothing when the text is not an even number of hex digits.
std::optional<std::vector<unsigned char>> HexDecode(std::string_view hex);

std::string FormatProfileInteger(int value);
// Only an optional '-' and decimal digits within the range of int.
std::optional<int> ParseProfileInteger(std::string_view text);

}  // namespace quel
