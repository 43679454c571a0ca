#pragma once
// Appending fixed-width integers to a byte string in either byte order, as
// the picture headers lay them out.
#include <cstdint>
#include <string>

namespace quel::pictures {

inline void PutByte(std::string& out, unsigned value) { out.push_back(static_cast<char>(value & 0xFFu)); }

inline void PutLittle16(std::string& out, std::uint32_t value) {
  PutByte(out, value);
  PutByte(out, value >> 8);
}

inline void PutLittle32(std::string& out, std::uint32_t value) {
  PutLittle16(out, value & 0xFFFFu);
  PutLittle16(out, value >> 16);
}

inline void PutBig32(std::string& out, std::uint32_t value) {
  PutByte(out, value >> 24);
  PutByte(out, value >> 16);
  PutByte(out, value >> 8);
  PutByte(out, value);
}

}  // namespace quel::pictures
