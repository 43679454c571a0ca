#pragma once
// The description of a font as the stored formats keep it: the members of the
// classic logical font record, with the face name as UTF-8 text of at most
// 31 UTF-16 units.
#include <cstdint>
#include <string>

namespace quel {

struct LOGFONT {
  static constexpr int kFaceNameMaxLength = 31;

  std::int32_t lfHeight = 0;
  std::int32_t lfWidth = 0;
  std::int32_t lfEscapement = 0;
  std::int32_t lfOrientation = 0;
  std::int32_t lfWeight = 0;
  std::uint8_t lfItalic = 0;
  std::uint8_t lfUnderline = 0;
  std::uint8_t lfStrikeOut = 0;
  std::uint8_t lfCharSet = 0;
  std::uint8_t lfOutPrecision = 0;
  std::uint8_t lfClipPrecision = 0;
  std::uint8_t lfQuality = 0;
  std::uint8_t lfPitchAndFamily = 0;
  std::string lfFaceName;

  friend bool operator==(const LOGFONT&, const LOGFONT&) = default;
};

}  // namespace quel
