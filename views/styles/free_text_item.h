#pragma once
// A text box or picture placed on the Gantt chart, anchored to the page (a
// point on the time axis and a row position) or to a task, plus an offset.
// The picture is kept as the bytes of its image file (BMP as stored); the
// drawing side decodes it.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/colour_ref.h"
#include "platform/log_font.h"

namespace quel {

class CArchive;

class CFreeTextItem {
 public:
  static constexpr std::int32_t kBmpFormat = 1;
  static constexpr int kReservedCount = 17;
  // Horizontal anchor dates of a task.
  static constexpr std::int32_t kAlignStart = 0;
  static constexpr std::int32_t kAlignCentre = 1;
  static constexpr std::int32_t kAlignFinish = 2;

  // A text box with the program's defaults.
  CFreeTextItem();

  // Every field but the reserved values; the picture only when the item
  // (after copying `isText`) is a picture.
  void CopyFrom(const CFreeTextItem& other);

  // The stored form, in the archive's direction. `version7Form`: the older
  // version's views, whose pictures are stored as device-independent
  // bitmaps. `planVersion` is the version text of the plan being read; plans
  // of 7.6.0009 to 7.6.0013 hold one-byte palette indexes. A stream that ends
  // early throws CArchiveException.
  void Serialize(CArchive& archive, bool version7Form = false, std::string_view planVersion = {});

  // Distances in pixels from the anchor point to the box's edges.
  std::int32_t extentLeft = 0;
  std::int32_t extentTop = 0;
  std::int32_t extentRight = 0;
  std::int32_t extentBottom = 0;
  // Fifths of a row and of a plan time unit.
  std::int32_t rowPos = 0;
  std::int32_t timePos = 0;
  std::int32_t rowOffset = 0;
  std::int32_t timeOffset = 0;
  std::int32_t isText = 1;
  LOGFONT logFont;
  std::string text;
  // 0 left, 1 right, 2 centre.
  std::int32_t justification = 0;
  ColourRef textColor = 0;
  std::int32_t transparent = 0;
  std::int32_t marginTop = 2;
  std::int32_t marginBottom = 2;
  std::int32_t marginLeft = 2;
  std::int32_t marginRight = 2;
  // 0 none, 1 solid, 2 dash, 3 dot, 4 dash-dot, 5 dash-dot-dot.
  std::int32_t lineStyle = 1;
  std::int32_t lineWeight = 1;
  // The picture's image file bytes and their format code.
  std::int32_t imageFormat = kBmpFormat;
  std::string image;
  std::int32_t insertedHeight = 0;
  std::int32_t insertedWidth = 0;
  std::int32_t lockAspectRatio = 1;
  std::int32_t horizFromPage = 1;
  std::string horizTaskId;
  std::int32_t horizTaskIndex = -1;
  std::int32_t vertFromPage = 1;
  std::string vertTaskId;
  std::int32_t vertTaskIndex = -1;
  std::int32_t horizAlign = kAlignFinish;
  ColourRef boxBackColor = 0xFFFFFF;
  ColourRef lineColor = 0;
  std::array<std::int32_t, kReservedCount> reserved{};

  friend bool operator==(const CFreeTextItem&, const CFreeTextItem&) = default;

 private:
  // The picture's format code, byte count and bytes; the older form's bitmap.
  void SerializePicture(CArchive& archive, bool version7Form);
};

}  // namespace quel
