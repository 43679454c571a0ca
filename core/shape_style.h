#pragma once
// A drawing style of a bar, symbol or box: eleven 32-bit values, each -1
// (not set) when constructed, so that a style can hold only what a task, a
// custom bar or a dialog page overrides; painters merge such a partial style
// over complete defaults. Stored everywhere as its text form, the eleven
// values joined by '|'. Tasks hold three of them as their individual styles.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace quel {

struct ShapeStyle {
  static constexpr int kValueCount = 11;
  // Value numbers, counted from 1 in the order of the text form.
  static constexpr int kColor1 = 1;  // solid fill, first gradient stop, hatch, symbol, line colour
  static constexpr int kColor2 = 2;  // second gradient stop
  static constexpr int kColor3 = 3;  // third gradient stop
  static constexpr int kBackColor = 4;  // background of hatched fills
  static constexpr int kBorderColor = 5;
  static constexpr int kBorderSize = 6;  // pixels: 0 none, 1-4
  static constexpr int kBarStyle = 7;  // 0 no bar, 1-7 bands, 8-12 lines
  static constexpr int kFillStyle = 8;  // 0 hollow, 1 solid, 2-5 gradients, 6-57 hatches
  static constexpr int kSymbol = 9;  // 0 none, 1-19 shapes
  static constexpr int kShadow = 10;  // above 0 draws a drop shadow
  static constexpr int kTransparency = 11;  // step 0-9, ten percent each
  static constexpr int kTransparencySteps = 10;
  static constexpr std::int32_t kNotSet = -1;

  std::array<std::int32_t, kValueCount> Values{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};

  // Value n, counted from 1 as the constants above count them.
  std::int32_t& Value(int n) { return Values.at(static_cast<std::size_t>(n - 1)); }
  std::int32_t Value(int n) const { return Values.at(static_cast<std::size_t>(n - 1)); }

  // White colours and every other value 0: opaque, no border, no bar,
  // hollow, no symbol, no shadow.
  void SetBlank();
  // The eleven values as signed decimals joined by '|'.
  std::string ToString() const;
  // Never fails: value i is the i-th '|' token read as a leading integer; a
  // missing or digitless token reads 0, tokens past the eleventh are ignored.
  void FromString(std::string_view text);
  // A copy of this (default) style with every set value of `specific` put in.
  ShapeStyle Merge(const ShapeStyle& specific) const;

  // The colour 0x00BBGGRR as 0xAARRGGBB, alpha from the transparency step
  // (opaque when the step is outside 0-9).
  std::uint32_t ToArgb(std::int32_t colour) const;
  // The alpha of the transparency step (255 outside 0-9).
  std::uint8_t Alpha() const;
  std::uint32_t GetColor1Argb() const { return ToArgb(Value(kColor1)); }
  std::uint32_t GetColor2Argb() const { return ToArgb(Value(kColor2)); }
  std::uint32_t GetColor3Argb() const { return ToArgb(Value(kColor3)); }
  std::uint32_t GetBackColorArgb() const { return ToArgb(Value(kBackColor)); }
  std::uint32_t GetBorderColorArgb() const { return ToArgb(Value(kBorderColor)); }

  bool operator==(const ShapeStyle&) const = default;
};

}  // namespace quel
