#pragma once
// The password blocks of the native plan file: 65 UTF-16 code units (130
// bytes), the password cut to its first 64 units and padded with zero units,
// scrambled so that the password is not readable in the file as plain text.
// The scrambling is a fixed, reversible byte mix: it hides the password from
// a casual look at the bytes and protects nothing; the plan's content is
// readable without the password.
#include <cstddef>
#include <string>
#include <string_view>

namespace quel {

inline constexpr std::size_t kPasswordBlockUnits = 65;
inline constexpr std::size_t kPasswordBlockBytes = 2 * kPasswordBlockUnits;
inline constexpr int kMaxPasswordUnits = 64;

// The scrambled block of a password (empty: no password).
std::string BuildPasswordBlock(std::string_view password);
// The password of a scrambled block: its text up to the first zero unit.
// Fewer than 130 bytes give the empty text.
std::string ReadPasswordBlock(std::string_view block);

}  // namespace quel
