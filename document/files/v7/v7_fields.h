#pragma once
// The field forms of a version-7 plan stream and the small conversions its
// reader shares: fixed 8-bit text fields, the tab-separated extension lists,
// the truncated tolerances, the colour codes and the password unscrambling.
#include <cstdint>
#include <string>
#include <string_view>

namespace quel {

class CArchive;

// A fixed field of `size` bytes in code page 1252, ended by its first zero
// byte (all of it when it has none), as UTF-8.
std::string ReadFixedTextV7(CArchive& archive, std::size_t size);
// The same for bytes already read.
std::string FixedTextV7(std::string_view field);

// A tab-separated list read by position: a position past the end is empty.
class V7TokenList {
 public:
  explicit V7TokenList(std::string_view text);
  int Count() const { return count_; }
  std::string Text(int position) const;
  // The decimal conversion: leading blanks and sign, digits; 0 otherwise.
  int Number(int position) const;

 private:
  std::string text_;
  int count_ = 1;
};

// A tolerance stored as a single-precision value: x 100000 truncated toward
// zero, then divided again.
double TruncatedToleranceV7(float value);

// The colour of a version-7 colour code: 1 to 16 the classic palette, any
// other code -1 (no colour of its own).
std::int32_t ColourOfCodeV7(int code);

// The 35-byte unscrambling of stored 8-bit texts and its inverse: each byte
// is taken with its position's key; the two are each other's inverse.
inline constexpr std::size_t kScrambledBytesV7 = 35;
void UnscrambleBytesV7(std::string& field);
void ScrambleBytesV7(std::string& field);

}  // namespace quel
