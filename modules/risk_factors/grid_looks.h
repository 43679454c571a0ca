#pragma once
// The grid control's cell modes, text flags and system colours the
// module's grids use.
#include <cstdint>

namespace quel::riskfactors {

inline constexpr std::int32_t kGridFixedMode = 0;
inline constexpr std::int32_t kGridCheckBoxMode = 1;
inline constexpr std::int32_t kGridTextBoxMode = 3;

inline constexpr std::int32_t kGridTxtCenter = 1;
inline constexpr std::int32_t kGridTxtRight = 2;
inline constexpr std::int32_t kGridSingleLine = 32;
inline constexpr std::int32_t kGridCheck3D = 524288;

inline constexpr std::int32_t kWhite = 0xFFFFFF;
// System colours: window background, button face, button shadow, grey text.
inline constexpr std::int32_t kSysWindow = static_cast<std::int32_t>(0x80000005u);
inline constexpr std::int32_t kSysButtonFace = static_cast<std::int32_t>(0x8000000Fu);
inline constexpr std::int32_t kSysButtonShadow = static_cast<std::int32_t>(0x80000010u);
inline constexpr std::int32_t kSysGreyText = static_cast<std::int32_t>(0x80000011u);

}  // namespace quel::riskfactors
