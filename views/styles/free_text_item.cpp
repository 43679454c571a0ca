/*
 * Stores, loads and copies a chart text box or picture. Each Exchange helper writes or reads one
 * value according to the archive's direction, so Serialize names the fields once and its order is
 * the stored layout; moving a line breaks existing plans. Loading fills the item in place, so an
 * exception part-way leaves the fields read so far changed. Box and line colours are stored twice,
 * first as palette indexes and near the end in full, and the later reading wins.
 */
#include "views/styles/free_text_item.h"

#include "core/text/colour_text.h"
#include "core/resource_strings.h"
#include "platform/archive.h"
#include "platform/drawing/dib.h"
#include "views/string_ids.h"

namespace quel {

namespace {

// Tells that full colours follow, replacing the palette colours.
constexpr std::int32_t kFullColoursMarker = 12345;

LOGFONT DefaultFont() {
  LOGFONT font;
  // In a LOGFONT a negative height gives the character height, here 11, instead of the cell
  // height.
  font.lfHeight = -11;
  font.lfWeight = 400;
  font.lfOutPrecision = 3;
  font.lfClipPrecision = 2;
  font.lfQuality = 1;
  font.lfPitchAndFamily = 0x22;
  font.lfFaceName = "Arial";
  return font;
}

void ExchangeInt(CArchive& archive, std::int32_t& value) {
  if (archive.IsStoring())
    archive.WriteInt32(value);
  else
    value = archive.ReadInt32();
}

void ExchangeColour(CArchive& archive, ColourRef& colour) {
  if (archive.IsStoring())
    archive.WriteUInt32(colour);
  else
    colour = archive.ReadUInt32();
}

void ExchangeByte(CArchive& archive, std::uint8_t& value) {
  if (archive.IsStoring())
    archive.WriteUInt8(value);
  else
    value = archive.ReadUInt8();
}

void ExchangeText(CArchive& archive, std::string& text) {
  if (archive.IsStoring())
    archive.WriteString(text);
  else
    text = archive.ReadString();
}

// Plans of these versions hold palette indexes in one byte.
bool HasBytePaletteIndexes(std::string_view planVersion) {
  // Compares as text, which works because the last part is padded to four digits: "7.6.0010" falls
  // inside the range. An empty version sorts below it and so means four-byte indexes.
  return planVersion >= "7.6.0009" && planVersion <= "7.6.0013";
}

// A colour stored as its palette index (the full colour follows later).
void ExchangePaletteColour(CArchive& archive, ColourRef& colour, bool byteIndex) {
  if (archive.IsStoring()) {
    // Storing uses four bytes whatever `byteIndex` says; the one-byte form is only read.
    archive.WriteInt32(NearestPaletteIndex(colour));
    return;
  }
  const int index = byteIndex ? archive.ReadUInt8() : archive.ReadInt32();
  colour = PaletteColour(index);
}

void ExchangeFont(CArchive& archive, LOGFONT& font) {
  ExchangeInt(archive, font.lfHeight);
  ExchangeInt(archive, font.lfWidth);
  ExchangeInt(archive, font.lfEscapement);
  ExchangeInt(archive, font.lfOrientation);
  ExchangeInt(archive, font.lfWeight);
  ExchangeByte(archive, font.lfItalic);
  ExchangeByte(archive, font.lfUnderline);
  ExchangeByte(archive, font.lfStrikeOut);
  ExchangeByte(archive, font.lfCharSet);
  ExchangeByte(archive, font.lfOutPrecision);
  ExchangeByte(archive, font.lfClipPrecision);
  ExchangeByte(archive, font.lfQuality);
  ExchangeByte(archive, font.lfPitchAndFamily);
  ExchangeText(archive, font.lfFaceName);
}

}  // namespace

CFreeTextItem::CFreeTextItem() : logFont(DefaultFont()), text(LoadResString(kStrRightClickToEdit)) {}

void CFreeTextItem::CopyFrom(const CFreeTextItem& other) {
  // The assignment below overwrites every field, so what this item may have to keep is set aside
  // first.
  const std::array<std::int32_t, kReservedCount> ownReserved = reserved;
  const std::int32_t ownFormat = imageFormat;
  std::string ownImage = std::move(image);
  *this = other;
  reserved = ownReserved;
  // `isText` already holds the copied value here. A text source leaves this item its own picture
  // and format, while a picture source replaces both.
  if (isText != 0) {
    imageFormat = ownFormat;
    image = std::move(ownImage);
  }
}

void CFreeTextItem::Serialize(CArchive& archive, bool version7Form, std::string_view planVersion) {
  const bool byteIndexes = archive.IsLoading() && HasBytePaletteIndexes(planVersion);
  for (std::int32_t* value : {&extentLeft, &extentTop, &extentRight, &extentBottom, &rowPos, &timePos, &rowOffset,
                              &timeOffset, &isText})
    ExchangeInt(archive, *value);
  ExchangeFont(archive, logFont);
  ExchangeText(archive, text);
  ExchangeInt(archive, justification);
  ExchangeColour(archive, textColor);
  ExchangePaletteColour(archive, boxBackColor, byteIndexes);
  ExchangeInt(archive, transparent);
  for (std::int32_t* value : {&marginTop, &marginBottom, &marginLeft, &marginRight, &lineStyle})
    ExchangeInt(archive, *value);
  ExchangePaletteColour(archive, lineColor, byteIndexes);
  for (std::int32_t* value : {&lineWeight, &insertedHeight, &insertedWidth, &lockAspectRatio, &horizFromPage})
    ExchangeInt(archive, *value);
  ExchangeText(archive, horizTaskId);
  ExchangeInt(archive, horizTaskIndex);
  ExchangeInt(archive, vertFromPage);
  ExchangeText(archive, vertTaskId);
  ExchangeInt(archive, vertTaskIndex);
  // `isText` was exchanged at the start, so when loading it already tells whether picture data
  // comes next in the stream. Loading a text item leaves `image` as it was.
  if (isText == 0) SerializePicture(archive, version7Form);
  ExchangeInt(archive, horizAlign);

  // Storing writes the marker and so takes the first branch. Loading replaces it with the stored
  // number; if that differs, two integers are read and dropped to keep the position right, and the
  // palette colours stand.
  std::int32_t marker = kFullColoursMarker;
  ExchangeInt(archive, marker);
  if (marker == kFullColoursMarker) {
    ExchangeColour(archive, boxBackColor);
    ExchangeColour(archive, lineColor);
  } else {
    std::int32_t ignored = 0;
    ExchangeInt(archive, ignored);
    ExchangeInt(archive, ignored);
  }
  for (std::int32_t& value : reserved) ExchangeInt(archive, value);
}

void CFreeTextItem::SerializePicture(CArchive& archive, bool version7Form) {
  // The older form is only read; storing writes the newer layout even when `version7Form` is set.
  if (archive.IsLoading() && version7Form) {
    CDIB dib;
    dib.Serialize(archive);
    imageFormat = kBmpFormat;
    image.clear();
    PackedDib bitmap = dib.Bitmap();
    // An empty bitmap leaves `image` empty.
    if (!bitmap.empty()) WriteDibFile(bitmap, image);
    return;
  }
  ExchangeInt(archive, imageFormat);
  std::int32_t byteCount = static_cast<std::int32_t>(image.size());
  ExchangeInt(archive, byteCount);
  if (archive.IsStoring()) {
    archive.WriteBytes(image);
    return;
  }
  // Checked before the cast, which would turn a negative count into a huge unsigned size.
  if (byteCount < 0)
    throw CArchiveException(CArchiveException::badIndex, archive.GetFileName(),
                            "A picture on the chart claims a negative byte count");
  image = archive.ReadBytes(static_cast<std::size_t>(byteCount));
}

}  // namespace quel
