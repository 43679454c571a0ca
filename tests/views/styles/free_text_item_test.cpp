/*
 * Stores free text items into an archive, loads them back, and feeds the loader byte streams built
 * or altered by hand. StoreItem and LoadItem are the round trip; OlderTextBox writes an older
 * layout field by field, and the picture tests find a known run of bytes in a stored item and
 * replace part of it. The fields have no names in the stream, so these tests depend on the exact
 * order and width of each one.
 */
#include "views/styles/free_text_item.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "platform/archive.h"
#include "platform/drawing/dib.h"

namespace quel {
namespace {

// Serialize handles both directions and may change the item, so the parameter is a non-const
// reference and callers need an item they can modify.
std::string StoreItem(CFreeTextItem& item) {
  CArchive archive = CArchive::ForStoring("plan.plan");
  item.Serialize(archive);
  return archive.GetBuffer();
}

// The AtEnd check covers every test that loads through here: a field read with the wrong width
// leaves bytes over or runs out of them, even when the compared members look right.
CFreeTextItem LoadItem(const std::string& bytes, std::string_view planVersion = {}) {
  CArchive archive = CArchive::ForLoading(bytes, "plan.plan");
  CFreeTextItem item;
  item.Serialize(archive, false, planVersion);
  EXPECT_TRUE(archive.AtEnd());
  return item;
}

CFreeTextItem Picture() {
  CFreeTextItem item;
  item.isText = 0;
  // The explicit length is needed because the data has a zero byte after "BM". The bitmap test
  // below writes the count 6 by hand, so a change of size here must be made there too.
  item.image = std::string("BM\0\1\2\3", 6);
  item.insertedHeight = 500;
  item.insertedWidth = 625;
  item.extentRight = 625;
  item.extentBottom = 500;
  item.horizFromPage = 0;
  item.horizTaskId = "A100";
  item.horizTaskIndex = 4;
  // A nonzero reserved value lets the tests see whether it is stored, and whether CopyFrom carries
  // it over.
  item.reserved[16] = 77;
  return item;
}

TEST(FreeTextItem, ANewTextBox) {
  const CFreeTextItem item;
  EXPECT_EQ(item.text, "right click to edit");
  EXPECT_EQ(item.logFont.lfHeight, -11);
  EXPECT_EQ(item.logFont.lfPitchAndFamily, 0x22);
  EXPECT_EQ(item.logFont.lfFaceName, "Arial");
  EXPECT_EQ(item.horizAlign, CFreeTextItem::kAlignFinish);
  EXPECT_EQ(item.boxBackColor, 0xFFFFFFu);
}

TEST(FreeTextItem, TextBoxesAndPicturesComeBackWithColoursOutsideThePalette) {
  CFreeTextItem box;
  box.text = "Line 1\nLine 2";
  box.boxBackColor = 0x123456;
  box.lineColor = 0x654321;
  box.textColor = 0x0000FF;
  box.logFont.lfItalic = 1;
  box.vertFromPage = 0;
  box.vertTaskId = "T1";
  // The items are copied into the loop variable because StoreItem cannot take a const item.
  for (CFreeTextItem item : {box, Picture()}) {
    const std::string bytes = StoreItem(item);
    const CFreeTextItem loaded = LoadItem(bytes);
    EXPECT_EQ(loaded, item);
  }
}

// The stored form of a text box as an older program wrote it: palette
// indexes of the given width and no full colours after them.
std::string OlderTextBox(bool byteIndexes, int backIndex = 9, int lineIndex = 4) {
  CArchive archive = CArchive::ForStoring();
  for (int i = 0; i < 9; ++i) archive.WriteInt32(i == 8 ? 1 : 0);  // extent, anchors, isText
  // These are the five integers that open a LOGFONT, height to weight; its eight single-byte
  // members and the face name follow.
  for (int value : {-11, 0, 0, 0, 400}) archive.WriteInt32(value);
  for (int i = 0; i < 8; ++i) archive.WriteUInt8(0);
  archive.WriteString("Arial");
  archive.WriteString("old box");
  archive.WriteInt32(0);          // justification
  archive.WriteUInt32(0x0000FF);  // text colour
  // back: 0xFF0000
  byteIndexes ? archive.WriteUInt8(static_cast<std::uint8_t>(backIndex)) : archive.WriteInt32(backIndex);
  archive.WriteInt32(0);          // transparent
  for (int value : {2, 2, 2, 2, 1}) archive.WriteInt32(value);
  // line: 0x000080
  byteIndexes ? archive.WriteUInt8(static_cast<std::uint8_t>(lineIndex)) : archive.WriteInt32(lineIndex);
  for (int value : {1, 0, 0, 1, 1}) archive.WriteInt32(value);
  archive.WriteString("");
  archive.WriteInt32(-1);
  archive.WriteInt32(1);
  archive.WriteString("");
  archive.WriteInt32(-1);
  archive.WriteInt32(2);  // horizontal alignment
  // A zero here, where a newer item has its colour marker, leaves the palette indexes above as the
  // source of the colours.
  archive.WriteInt32(0);  // no full colours
  archive.WriteInt32(0);
  archive.WriteInt32(0);
  for (int i = 0; i < CFreeTextItem::kReservedCount; ++i) archive.WriteInt32(0);
  return archive.GetBuffer();
}

TEST(FreeTextItem, OlderPlansKeepPaletteColoursOfTheirIndexWidth) {
  struct Case {
    const char* version;
    bool byteIndexes;
  };
  // The indexes are single bytes in the listed plans from 7.6.0009 to 7.6.0013, and four bytes in
  // 7.6.0014, in 7.5.0100 and when no version is given. A wrong width shifts all that follows by
  // three bytes. The text is stored before the indexes, so it is the line colour and the AtEnd
  // check in LoadItem that notice.
  for (const Case& c : {Case{"7.6.0010", true}, Case{"7.6.0009", true}, Case{"7.6.0013", true},
                        Case{"7.6.0014", false}, Case{"7.5.0100", false}, Case{"", false}}) {
    const CFreeTextItem item = LoadItem(OlderTextBox(c.byteIndexes), c.version);
    EXPECT_EQ(item.boxBackColor, 0xFF0000u) << c.version;
    EXPECT_EQ(item.lineColor, 0x000080u) << c.version;
    EXPECT_EQ(item.text, "old box") << c.version;
  }
}

TEST(FreeTextItem, APaletteIndexOutsideThePaletteReadsBlack) {
  struct Case {
    bool byteIndexes;
    const char* version;
    int index;
  };
  // The byte case uses 200 because its index must fit into 8 bits.
  for (const Case& c : {Case{false, "", 16}, Case{false, "", -1}, Case{false, "", 1000000}, Case{true, "7.6.0010", 200}}) {
    const CFreeTextItem item = LoadItem(OlderTextBox(c.byteIndexes, c.index, c.index), c.version);
    EXPECT_EQ(item.boxBackColor, 0u) << c.index;
    EXPECT_EQ(item.lineColor, 0u) << c.index;
    // The rest of the box is read as stored.
    EXPECT_EQ(item.text, "old box") << c.index;
  }
}

TEST(FreeTextItem, BrokenPicturesAreReadErrors) {
  CFreeTextItem picture = Picture();
  const std::string bytes = StoreItem(picture);
  // With ten bytes cut from the end, the archive runs out before the item is complete.
  EXPECT_THROW(LoadItem(bytes.substr(0, bytes.size() - 10)), CArchiveException);

  // The byte count of the picture made negative.
  CFreeTextItem probe = Picture();
  // An empty picture is stored with a count of 0, so format, count, alignment and marker lie side
  // by side and can be found as one run of bytes.
  probe.image.clear();
  const std::string empty = StoreItem(probe);
  std::string negative = empty;
  // Format 1 and count 0, then the horizontal alignment and the colour marker.
  const std::string countZero("\x01\0\0\0\0\0\0\0\x02\0\0\0\x39\x30\0\0", 16);
  const std::size_t at = negative.find(countZero);
  ASSERT_NE(at, std::string::npos);
  // The count follows the four bytes of the format, hence the offset of 4. Four 0xFF bytes read as
  // -1.
  negative.replace(at + 4, 4, std::string("\xff\xff\xff\xff", 4));
  EXPECT_THROW(LoadItem(negative), CArchiveException);
}

TEST(FreeTextItem, OlderViewsPicturesAreBitmapsReadIntoBmpFiles) {
  // A 1 x 1 bitmap of 24 bits per pixel.
  std::string packed(40, '\0');
  // Offsets into a BITMAPINFOHEADER: header size 40, width 1, height 1, one plane, 24 bits and 4
  // bytes of image. Each value fits in the low byte of its little-endian field, so setting one
  // byte is enough.
  for (const auto& [offset, value] : {std::pair{0, 40}, std::pair{4, 1}, std::pair{8, 1}, std::pair{12, 1},
                                      std::pair{14, 24}, std::pair{20, 4}})
    packed[static_cast<std::size_t>(offset)] = static_cast<char>(value);
  // Bitmap rows are padded to a multiple of four bytes, so the single three-byte pixel takes four.
  packed += std::string("\x11\x22\x33\0", 4);
  CDIB dib;
  dib.SetBitmap(packed);
  CArchive dibBytes = CArchive::ForStoring();
  dib.Serialize(dibBytes);

  CFreeTextItem picture = Picture();
  const std::string bytes = StoreItem(picture);
  // The picture's format, count and bytes, then the alignment and the colour marker.
  std::string pictureBytes("\x01\0\0\0\x06\0\0\0", 8);
  pictureBytes += picture.image;
  // The search includes the alignment and marker to pin down the place, but just the picture's own
  // bytes are replaced below, so those two stay in the stream.
  const std::size_t at = bytes.find(pictureBytes + std::string("\x02\0\0\0\x39\x30\0\0", 8));
  ASSERT_NE(at, std::string::npos);
  std::string older = bytes;
  older.replace(at, pictureBytes.size(), dibBytes.GetBuffer());

  CArchive archive = CArchive::ForLoading(older);
  CFreeTextItem loaded;
  // The second argument selects the older picture form. LoadItem passes false for it, so this test
  // drives the archive itself.
  loaded.Serialize(archive, true);
  EXPECT_TRUE(archive.AtEnd());
  EXPECT_EQ(loaded.imageFormat, CFreeTextItem::kBmpFormat);
  const std::optional<PackedDib> read = ReadDibFile(loaded.image);
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(*read, packed);
  EXPECT_EQ(loaded.horizTaskId, "A100");
}

// The source decides what happens to the image: a text box leaves the target's image in place
// although the target turns into a box, and a picture brings its own. The reserved values stay the
// target's in both directions.
TEST(FreeTextItem, CopyTakesThePictureOnlyIntoAPicture) {
  CFreeTextItem target = Picture();
  target.reserved[0] = 5;
  CFreeTextItem box;
  box.text = "now a box";
  target.CopyFrom(box);
  EXPECT_EQ(target.isText, 1);
  EXPECT_EQ(target.text, "now a box");
  EXPECT_EQ(target.reserved[0], 5);
  EXPECT_EQ(target.image, Picture().image);

  CFreeTextItem other;
  other.CopyFrom(Picture());
  EXPECT_EQ(other.image, Picture().image);
  EXPECT_EQ(other.reserved[16], 0);
}

}  // namespace
}  // namespace quel
