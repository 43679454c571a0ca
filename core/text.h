#pragma once
// Text helpers for the engine's UTF-8 strings. Where the program counts
// characters (limits, positions, widths) it counts UTF-16 code units, as the
// stored formats do; upper/lower casing and case-insensitive comparison follow
// one simple Unicode case mapping everywhere.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace quel {

// Decodes the code point at text[pos]; invalid bytes decode as themselves
// (one byte, one code unit) so that no input is lost.
char32_t DecodeUtf8At(std::string_view text, std::size_t pos, std::size_t* byteLength);
void AppendUtf8(std::string& out, char32_t codePoint);

std::u16string ToUtf16(std::string_view text);
// Writes the UTF-16 code units of `text` (as ToUtf16 gives them) from byte
// `pos` on, two bytes each, low byte first, into `out` while at least four
// bytes of its `room` are left; moves `pos` past what was written and
// returns the bytes written.
std::size_t PutUtf16Units(std::string_view text, std::size_t& pos, std::uint8_t* out, std::size_t room);
std::string ToUtf8(std::u16string_view text);

// Number of UTF-16 code units of the text.
int Utf16Length(std::string_view text);
// Byte offset of the given code unit index (clamped to the text).
std::size_t Utf16UnitToByteOffset(std::string_view text, int unit);
// Slices by UTF-16 code units, with CString's clamping rules.
std::string Utf16Mid(std::string_view text, int first, int count = -1);
std::string Utf16Left(std::string_view text, int count);
std::string Utf16Right(std::string_view text, int count);

char32_t ToUpperChar(char32_t c);
char32_t ToLowerChar(char32_t c);
std::string MakeUpper(std::string_view text);
std::string MakeLower(std::string_view text);
// Compares as the lower-cased texts compare: <0, 0 or >0.
int CompareNoCase(std::string_view a, std::string_view b);
bool EqualsNoCase(std::string_view a, std::string_view b);
bool StartsWithNoCase(std::string_view text, std::string_view prefix);

inline constexpr std::string_view kWhiteSpace = " \t\r\n";
// Trims any of the given ASCII characters from the ends.
std::string Trim(std::string_view text, std::string_view chars = kWhiteSpace);
std::string TrimLeft(std::string_view text, std::string_view chars = kWhiteSpace);
std::string TrimRight(std::string_view text, std::string_view chars = kWhiteSpace);

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);

}  // namespace quel
