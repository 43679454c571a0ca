#pragma once
// The scrambled form of stored passwords and logon texts: each character is
// changed by a reversible rule of the program's own that depends on its
// position, and one check unit follows, so that a wrong or damaged block is
// recognised on reading. It hides a password from a casual look and protects
// nothing. The rule keeps a zero a zero, keeps every other unit clear of zero
// and of the surrogate range, and keeps surrogates in their own half, so a
// scrambled UTF-16 text is still a valid text.
//
// Forms: the block form (n units scrambled in place, the check unit at
// position n); the text form (the scrambled units, the check unit and one
// spare unit: two units longer than the plain text); and an 8-bit block form
// read from version 7 plans.
#include <string>
#include <string_view>

namespace quel {

// Scrambles block[0..n) in place and writes the check unit to block[n].
void ScrambleStoredText(char16_t* block, int n);
// Unscrambles block[0..n) in place and clears block[n]; non-zero when the
// check unit found there does not match the plain text.
int UnscrambleStoredText(char16_t* block, int n);

// The same for 8-bit blocks.
void ScrambleStoredBytes(unsigned char* block, int n);
int UnscrambleStoredBytes(unsigned char* block, int n);

// The text form of a plain text (n + 2 UTF-16 units for n units).
std::string ScrambleText(std::string_view plain);
// The plain text of a text-form value, up to its first NUL; false, leaving
// `plain` unchanged, when the stored text is empty or fails its check.
bool UnscrambleText(std::string_view stored, std::string& plain);
// The same for 8-bit stored texts of version 7 plans; the plain bytes are in
// that plan's code page.
bool UnscrambleNarrowText(std::string_view stored, std::string& plain);

}  // namespace quel
