#pragma once
// Byte blocks as hexadecimal text: two upper-case digits per byte, high digit
// first.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quel {

std::string BytesToHexText(const std::uint8_t* bytes, std::size_t count);

// False when the text's length is odd (`count` then holds that length) or a
// character is not a hexadecimal digit (either case); else the bytes of the
// digit pairs and their count.
bool HexTextToBytes(std::string_view text, std::vector<std::uint8_t>& bytes, int& count);

}  // namespace quel
