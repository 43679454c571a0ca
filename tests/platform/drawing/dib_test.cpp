/*
 * Takes bitmaps from file bytes to the packed form held in memory and back. ReadDibFile drops the
 * 14-byte file header and gives one block of information header, colour table or masks, and
 * pixels; WriteDibFile puts the file header in front again. CDIB holds such a block with its
 * palette and loads, saves and archives it. BuildBmp supplies the input, so a test can alter one
 * field and leave the rest valid.
 */
#include "platform/drawing/dib.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "platform/archive.h"
#include "platform/files/atomic_file.h"
#include "tests/platform/drawing/bmp_builder.h"
#include "tests/support/temp_config_dir.h"

namespace quel {
namespace {

TEST(ReadDibFile, RefusesShortFilesAndOtherSignatures) {
  const std::string good = BuildBmp({});
  // One byte less than the 14-byte file header.
  EXPECT_FALSE(ReadDibFile(good.substr(0, 13)));
  EXPECT_FALSE(ReadDibFile(""));
  std::string other = good;
  other[0] = 'P';
  EXPECT_FALSE(ReadDibFile(other));
  EXPECT_TRUE(ReadDibFile(good));
}

TEST(ReadDibFile, RefusesFilesThatEndBeforeTheirPixels) {
  const std::string good = BuildBmp({.width = 5, .height = 4});
  EXPECT_FALSE(ReadDibFile(good.substr(0, good.size() - 1)));
  // Cuts the file in the middle of the 40-byte information header.
  EXPECT_FALSE(ReadDibFile(good.substr(0, 14 + 20)));
  // Claims 300 colours where an 8-bit pixel can index 256, and the file carries no table at all.
  BmpSpec palette{.bitCount = 8, .coloursUsed = 300};
  EXPECT_FALSE(ReadDibFile(BuildBmp(palette)));
}

// A height of -2^31 has no magnitude as an int: the picture would pass
// every size check only through an overflow when it is drawn.
TEST(ReadDibFile, RefusesAHeightWithoutAMagnitude) {
  BmpSpec spec{.width = 4, .bitCount = 8, .compression = 1, .colourTable = std::vector<std::uint32_t>(256, 0)};
  // Giving the pixels also stops BuildBmp from working out a pixel size from the height, which
  // turns negative below.
  spec.pixels = std::string("\0\1", 2);  // end of the run-length bitmap
  ASSERT_TRUE(ReadDibFile(BuildBmp(spec)));
  // A negative height means rows stored from the top down and is accepted as long as it can be
  // negated.
  spec.height = -4;
  ASSERT_TRUE(ReadDibFile(BuildBmp(spec)));
  spec.height = std::numeric_limits<int>::min();
  EXPECT_FALSE(ReadDibFile(BuildBmp(spec)));
}

TEST(ReadDibFile, TakesThePixelsFromTheFileHeadersOffset) {
  BmpSpec spec{.width = 3, .height = 2, .bitCount = 24, .gap = 10};
  // Three 24-bit pixels are 72 bits, padded to (72 + 31) / 32 * 4 = 12 bytes a row, so two rows
  // take 24.
  spec.pixels = std::string(BmpRowBytes(24, 3) * 2, '\x11');
  const auto dib = ReadDibFile(BuildBmp(spec));
  ASSERT_TRUE(dib);
  // The ten gap bytes are dropped: in the packed block the pixels follow the 40-byte header
  // directly.
  EXPECT_EQ(FindDibBits(*dib), 40u);
  EXPECT_EQ(dib->size(), 40u + 24u);
  EXPECT_EQ(dib->substr(FindDibBits(*dib)), spec.pixels);
}

TEST(ReadDibFile, ReadsV4AndV5HeadersAsFortyByteOnes) {
  for (std::uint32_t headerSize : {108u, 124u}) {
    BmpSpec spec{.headerSize = headerSize, .width = 4, .height = 3, .bitCount = 8,
                 .colourTable = {0x0000FF, 0x00FF00}, .gap = 0};  // blue, green
    // Without this count an 8-bit bitmap would be taken to have a full table of 256 entries.
    spec.coloursUsed = 2;
    spec.pixels = std::string(BmpRowBytes(8, 4) * 3, '\x01');
    const auto dib = ReadDibFile(BuildBmp(spec));
    ASSERT_TRUE(dib) << headerSize;
    // The fields past byte 40 of the longer headers are cut off and the size field is rewritten,
    // so later code meets one header form.
    EXPECT_EQ(DibHeaderSize(*dib), 40u);
    EXPECT_EQ(DibWidth(*dib), 4);
    EXPECT_EQ(DibHeight(*dib), 3);
    EXPECT_EQ(DibNumColours(*dib), 2u);
    EXPECT_EQ(dib->substr(FindDibBits(*dib)), spec.pixels);
    DibPalette palette;
    ASSERT_TRUE(BuildDibPalette(*dib, palette));
    // The file's table runs blue, green, red while the palette runs red, green, blue: 0x0000FF is
    // written as the bytes FF 00 00 and comes back as {0, 0, 255}.
    EXPECT_EQ(palette.entries[0], (std::array<std::uint8_t, 3>{0, 0, 255}));
    EXPECT_EQ(palette.entries[1], (std::array<std::uint8_t, 3>{0, 255, 0}));
  }
}

TEST(ReadDibFile, KeepsBitFieldMasksAfterTheHeader) {
  BmpSpec spec{.headerSize = 108, .width = 2, .height = 1, .bitCount = 32, .compression = 3};
  std::string file = BuildBmp(spec);
  // The masks at bytes 40-51 of the long header.
  const std::size_t masks = 14 + 40;
  // BuildBmp fills the long header with zeros here, so the masks are patched in. The length is
  // passed because the text contains zero bytes.
  file.replace(masks, 12, std::string("\x00\x00\xFF\x00\x00\xFF\x00\x00\xFF\x00\x00\x00", 12));
  const auto dib = ReadDibFile(file);
  ASSERT_TRUE(dib);
  // The 40-byte header and three 4-byte masks: 40 + 12 = 52. The masks lie outside the shortened
  // header and have to be carried over on their own.
  EXPECT_EQ(FindDibBits(*dib), 52u);
  EXPECT_EQ(dib->substr(40, 4), std::string("\x00\x00\xFF\x00", 4));
}

TEST(Dib, ColourTableRulesOfBothHeaders) {
  struct Case {
    BmpSpec spec;
    std::uint32_t colours;
    std::size_t paletteSize;
  };
  const Case cases[] = {
      {{.bitCount = 1, .colourTable = {0, 0xFFFFFF}}, 2, 8},
      {{.bitCount = 4, .colourTable = std::vector<std::uint32_t>(16, 0)}, 16, 64},
      {{.bitCount = 8, .coloursUsed = 3, .colourTable = {1, 2, 3}}, 3, 12},
      {{.bitCount = 24}, 0, 0},
      {{.headerSize = 12, .bitCount = 4, .colourTable = std::vector<std::uint32_t>(16, 0)}, 16, 48},
  };
  // Table entries take four bytes, but three after a 12-byte header: 16 colours need 64 bytes in
  // one case and 48 in the other. A coloursUsed of 3 shortens an 8-bit table to 3 * 4 = 12, and
  // 24-bit pixels need none.
  for (const Case& c : cases) {
    const auto dib = ReadDibFile(BuildBmp(c.spec));
    ASSERT_TRUE(dib);
    EXPECT_EQ(DibNumColours(*dib), c.colours);
    EXPECT_EQ(DibPaletteSize(*dib), c.paletteSize);
    EXPECT_EQ(FindDibBits(*dib), c.spec.headerSize + c.paletteSize);
  }
}

TEST(WriteDibFile, WritesTheFileFormThatReadsBackEqual) {
  BmpSpec spec{.width = 5, .height = 3, .bitCount = 8, .colourTable = std::vector<std::uint32_t>(256, 0x123456)};
  const std::string file = BuildBmp(spec);
  // Not const, because WriteDibFile fills in the image size in the block it is given. BuildBmp
  // leaves that field 0; here it becomes 8 bytes a row times 3 = 24, which fits the single byte
  // checked below.
  auto dib = ReadDibFile(file);
  ASSERT_TRUE(dib);
  std::string written;
  ASSERT_TRUE(WriteDibFile(*dib, written));
  EXPECT_EQ(written.substr(0, 2), "BM");
  EXPECT_EQ(written.size(), 14 + 40 + 1024 + BmpRowBytes(8, 5) * 3);
  // The image size is now stored in the header.
  EXPECT_EQ(static_cast<unsigned char>((*dib)[20]), BmpRowBytes(8, 5) * 3);
  // Past the file header the file is the block unchanged, including the size just filled in.
  EXPECT_EQ(written.substr(14), *dib);
  EXPECT_EQ(ReadDibFile(written), dib);
}

TEST(WriteDibFile, RefusesCoreHeadersAndShortBlocks) {
  auto core = ReadDibFile(BuildBmp({.headerSize = 12, .bitCount = 24}));
  ASSERT_TRUE(core);
  std::string out;
  EXPECT_FALSE(WriteDibFile(*core, out));
  // A refused block must leave the output untouched, so nothing half-written can reach a file.
  EXPECT_TRUE(out.empty());
  auto dib = ReadDibFile(BuildBmp({}));
  ASSERT_TRUE(dib);
  // One missing pixel byte is enough for a refusal.
  dib->pop_back();
  EXPECT_FALSE(WriteDibFile(*dib, out));
  PackedDib none;
  EXPECT_FALSE(WriteDibFile(none, out));
  EXPECT_TRUE(out.empty());
}

TEST(CDIB, TwentyFourBitBitmapIsHeldWithoutPalette) {
  TempDir dir;
  const auto file = dir.path() / "picture.bmp";
  std::string error;
  ASSERT_TRUE(WriteFileAtomically(file, BuildBmp({.width = 3, .height = 2}), error));
  CDIB dib;
  // Load returns whether a palette was made, not whether the file was read, so it is false here
  // although the bitmap is held. IsNull tells the two apart.
  EXPECT_FALSE(dib.Load(file));
  EXPECT_FALSE(dib.IsNull());
  EXPECT_FALSE(dib.Palette());
  EXPECT_EQ(dib.GetWidth(), 3);
  EXPECT_EQ(dib.GetHeight(), 2);
}

TEST(CDIB, ABrokenFileLeavesTheHeldBitmap) {
  TempDir dir;
  std::string error;
  ASSERT_TRUE(WriteFileAtomically(dir.path() / "good.bmp",
                                  BuildBmp({.bitCount = 8, .colourTable = std::vector<std::uint32_t>(256, 0)}),
                                  error));
  // Has the right signature but ends long before the file header does.
  ASSERT_TRUE(WriteFileAtomically(dir.path() / "bad.bmp", "BMxx", error));
  CDIB dib;
  ASSERT_TRUE(dib.Load(dir.path() / "good.bmp"));
  const PackedDib held = dib.Bitmap();
  EXPECT_FALSE(dib.Load(dir.path() / "bad.bmp"));
  EXPECT_FALSE(dib.Load(dir.path() / "missing.bmp"));
  // A failed load replaces neither the bitmap nor its palette.
  EXPECT_EQ(dib.Bitmap(), held);
  EXPECT_TRUE(dib.Palette());
}

TEST(CDIB, SaveWritesTheBitmapFileAndRefusesCoreHeaders) {
  TempDir dir;
  CDIB dib;
  dib.SetBitmap(*ReadDibFile(BuildBmp({.width = 7, .height = 5})));
  ASSERT_TRUE(dib.Save(dir.path() / "out.bmp"));
  CDIB back;
  // The result is not checked, since a 24-bit bitmap has no palette and gives false; the
  // comparison below proves the load.
  back.Load(dir.path() / "out.bmp");
  EXPECT_EQ(back.Bitmap(), dib.Bitmap());

  CDIB core;
  core.SetBitmap(*ReadDibFile(BuildBmp({.headerSize = 12})));
  std::string error;
  EXPECT_FALSE(core.Save(dir.path() / "core.bmp", &error));
  // The refusal leaves no file behind, and the message names the one that was asked for.
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "core.bmp"));
  EXPECT_NE(error.find("core.bmp"), std::string::npos);
}

TEST(CDIB, ArchivesLargeBitmapsInBlocksOfAtMost32768Bytes) {
  // Two full blocks make 65536 bytes, leaving 70000 - 65536 = 4464. An exact multiple has no empty
  // block at the end.
  EXPECT_EQ(DibArchiveBlocks(70000), (std::vector<std::size_t>{32768, 32768, 4464}));
  EXPECT_EQ(DibArchiveBlocks(32768), (std::vector<std::size_t>{32768}));
  EXPECT_TRUE(DibArchiveBlocks(0).empty());

  // One 32-bit row of 17490 pixels and the 40-byte header: 70000 bytes.
  CDIB dib;
  dib.SetBitmap(*ReadDibFile(BuildBmp({.width = 17490, .height = 1, .bitCount = 32})));
  ASSERT_EQ(dib.Bitmap().size(), 70000u);
  CArchive store = CArchive::ForStoring();
  dib.Serialize(store);
  // A 4-byte length and then the bytes; the block borders leave no mark in the stream.
  ASSERT_EQ(store.GetBuffer().size(), 4u + 70000u);
  // 70000 is 0x00011170, stored low byte first.
  EXPECT_EQ(store.GetBuffer().substr(0, 4), std::string("\x70\x11\x01\x00", 4));

  CArchive load = CArchive::ForLoading(store.TakeBuffer());
  CDIB back;
  back.Serialize(load);
  EXPECT_EQ(back.Bitmap(), dib.Bitmap());
  EXPECT_FALSE(back.Palette());
  // Loading must use up exactly what was stored, or whatever follows in an archive would be read
  // from the wrong place.
  EXPECT_TRUE(load.AtEnd());
}

TEST(CDIB, ANullBitmapStoresSizeZeroAndATruncatedArchiveThrows) {
  CDIB none;
  CArchive store = CArchive::ForStoring();
  none.Serialize(store);
  EXPECT_EQ(store.GetBuffer(), std::string(4, '\0'));
  CArchive load = CArchive::ForLoading(store.TakeBuffer());
  CDIB back;
  back.Serialize(load);
  EXPECT_TRUE(back.IsNull());

  // Announces 16 bytes but carries two.
  CArchive truncated = CArchive::ForLoading(std::string("\x10\x00\x00\x00\x01\x02", 6));
  EXPECT_THROW(back.Serialize(truncated), CArchiveException);
}

TEST(CDIB, ImageKeyChangesWithTheBitmap) {
  CDIB dib;
  EXPECT_EQ(dib.ImageKey(), 0u);
  dib.SetBitmap(*ReadDibFile(BuildBmp({})));
  const auto first = dib.ImageKey();
  // The same contents set again still get a new key, so the key marks the act of setting and not
  // the pixels. A copy keeps the key of its source, and 0 stands for no bitmap.
  dib.SetBitmap(*ReadDibFile(BuildBmp({})));
  EXPECT_NE(dib.ImageKey(), first);
  CDIB copy = dib;
  EXPECT_EQ(copy.ImageKey(), dib.ImageKey());
}

}  // namespace
}  // namespace quel
