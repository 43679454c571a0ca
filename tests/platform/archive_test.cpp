/*
 * Checks that CArchive stores and loads texts, counts, numbers and blocks in an exact byte form,
 * and that a refused call leaves the archive in a known state. Expected bytes are spelled out by
 * hand with RawBytes and WideAscii, while Stored and Loaded run one text through a storing and a
 * loading archive. Other tests take two ways to the same bytes and compare them: a block copied
 * into WriteRoom against WriteBytes, a view against a held copy, random writes against
 * ReferenceStore, a store to a file against a buffered one. The file tests work in a TempDir,
 * mostly with an old content in place, to show that the target changes only at a successful
 * commit.
 */
#include "platform/archive.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <cstdint>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "core/text.h"
#include "platform/files/atomic_file_writer.h"
#include "tests/platform/test_files.h"
#include "tests/support/temp_config_dir.h"

namespace quel {

namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

// Takes ints so that byte values such as 0xFF and characters such as 'a' can stand in one list
// without narrowing casts at each call.
std::string RawBytes(std::initializer_list<int> values) {
  std::string out;
  for (const int v : values) out += static_cast<char>(static_cast<unsigned char>(v));
  return out;
}

// The UTF-16LE bytes of an ASCII text.
std::string WideAscii(const std::string& text) {
  // Right only for characters below 0x80, whose UTF-16 unit is the character and a zero high byte:
  // "ab" becomes 61 00 62 00.
  std::string out;
  // The braces matter: they build a string of two characters, while parentheses would pick the
  // constructor that repeats '\0' c times.
  for (const char c : text) out += std::string{c, '\0'};
  return out;
}

// Gives the complete stored form, prefix and characters, as a string of its own that outlives the
// local archive.
std::string Stored(const std::string& text) {
  CArchive archive = CArchive::ForStoring();
  archive.WriteString(text);
  return archive.GetBuffer();
}

// Also fails the calling test when bytes are left over, so a reader that takes too short a length
// is caught even if the text looks right. An exception from ReadString passes through to the
// caller.
std::string Loaded(const std::string& bytes) {
  CArchive archive = CArchive::ForLoading(bytes);
  std::string text = archive.ReadString();
  EXPECT_TRUE(archive.AtEnd()) << "the whole text is consumed";
  return text;
}

struct StringForm {
  const char* label;
  std::string text;
  // The marker FF FE FF and the length. For 300 characters that is the marker, then FF to announce
  // a two-byte length, then 2C 01 (0x012C).
  std::string prefix;  // everything before the characters
};

// The lengths stand on both sides of each change of form. Up to 254 the length is one byte; from
// 255 it is FF and two bytes; from 65534 it is FF, FF FF and four bytes. 0xFFFE cannot use the
// two-byte form, because FF followed by FE FF is the marker itself. 70000 is 0x11170, stored as 70
// 11 01 00.
TEST(ArchiveStrings, WideFormsByLength) {
  const std::vector<StringForm> forms = {
      {"empty", "", RawBytes({0xFF, 0xFE, 0xFF, 0x00})},
      {"one", "A", RawBytes({0xFF, 0xFE, 0xFF, 0x01})},
      {"254", std::string(254, 'x'), RawBytes({0xFF, 0xFE, 0xFF, 0xFE})},
      {"255", std::string(255, 'x'), RawBytes({0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0x00})},
      {"300", std::string(300, 'x'), RawBytes({0xFF, 0xFE, 0xFF, 0xFF, 0x2C, 0x01})},
      {"65533", std::string(65533, 'x'), RawBytes({0xFF, 0xFE, 0xFF, 0xFF, 0xFD, 0xFF})},
      {"65534", std::string(65534, 'x'), RawBytes({0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00})},
      {"70000", std::string(70000, 'x'), RawBytes({0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00})},
  };
  for (const StringForm& form : forms) {
    SCOPED_TRACE(form.label);
    // Storing and loading are each checked against the hand-built bytes, not against each other,
    // so a mistake shared by writer and reader still shows.
    const std::string expected = form.prefix + WideAscii(form.text);
    EXPECT_EQ(Stored(form.text), expected);
    EXPECT_EQ(Loaded(expected), form.text);
  }
}

// A writer gathering bytes of its own gets a plain-ASCII text's bytes as
// WriteString stores them, and is told when a text is not plain ASCII.
TEST(ArchiveStrings, AsciiTextsPutApartAreTheBytesWriteStringStores) {
  for (const std::size_t length : {0u, 1u, 254u, 255u, 300u, 65533u, 65534u, 70000u}) {
    SCOPED_TRACE(length);
    std::string text(length, 'x');
    // Runs through the 95 printable characters, space to '~', so that a character put in the wrong
    // place changes the result; a text of one repeated letter would hide it.
    for (std::size_t i = 0; i < length; ++i) text[i] = static_cast<char>(' ' + i % 95);
    // The caller provides the room, and AsciiStringSize must count prefix and characters exactly:
    // 300 characters need 6 + 600 = 606 bytes. A size too large would leave '?' at the end and
    // fail the comparison below.
    std::string out(CArchive::AsciiStringSize(length), '?');
    ASSERT_TRUE(CArchive::PutAsciiString(out.data(), text));
    EXPECT_EQ(out, Stored(text));
  }
  // The third text turns non-ASCII only after 300 plain characters, so a check that stops early
  // would accept it. Only the refusal is tested; what out holds afterwards is left open.
  for (const std::string& text : {"\xC3\xA9"s, "plain then \x80"s, std::string(300, 'a') + "\xE2\x82\xAC"}) {
    SCOPED_TRACE(text);
    std::string out(CArchive::AsciiStringSize(text.size()), '?');
    EXPECT_FALSE(CArchive::PutAsciiString(out.data(), text));
  }
}

// Every short length, and a byte outside ASCII at every place of it: the
// text is told apart wherever the byte stands, and a plain text's bytes are
// those WriteString stores.
TEST(ArchiveStrings, AByteOutsideAsciiIsSeenAtEveryPlaceOfAShortText) {
  // Lengths up to 40 include whole groups of 8, 16 and 32 bytes as well as remainders, so a check
  // that looks at several bytes at once is tried in its main part and in its tail.
  for (std::size_t length = 1; length <= 40; ++length) {
    SCOPED_TRACE(length);
    std::string text(length, 'x');
    // 7 and 90 share no factor, so the characters of a text of up to 40 are all different, and
    // they stay between '!' and 'z'.
    for (std::size_t i = 0; i < length; ++i) text[i] = static_cast<char>('!' + (i * 7) % 90);
    // The eight extra bytes are a guard: they must still be '?' after the call.
    std::string out(CArchive::AsciiStringSize(length) + 8, '?');
    ASSERT_TRUE(CArchive::PutAsciiString(out.data(), text));
    EXPECT_EQ(out.substr(0, CArchive::AsciiStringSize(length)), Stored(text));
    EXPECT_EQ(out.substr(CArchive::AsciiStringSize(length)), std::string(8, '?')) << "nothing written past the text";
    for (std::size_t place = 0; place < length; ++place) {
      std::string wide = text;
      // 0x80 has just the top bit set, so nothing but a test of that bit can tell the byte from
      // ASCII.
      wide[place] = '\x80';
      EXPECT_FALSE(CArchive::PutAsciiString(out.data(), wide)) << place;
    }
  }
}

TEST(ArchiveStrings, NonAsciiTextsAreUtf16LittleEndianAndCountUnits) {
  // é, €, and an emoji (a surrogate pair: two units).
  const std::string text = "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80";
  // Nine UTF-8 bytes become four units, and the length byte counts units, not bytes or characters:
  // 00E9, 20AC, then the pair D83D DE00, each low byte first.
  const std::string expected =
      RawBytes({0xFF, 0xFE, 0xFF, 0x04, 0xE9, 0x00, 0xAC, 0x20, 0x3D, 0xD8, 0x00, 0xDE});
  EXPECT_EQ(Stored(text), expected);
  EXPECT_EQ(Loaded(expected), text);

  // The s suffix keeps the NUL and what follows it in the last text; as a plain literal it would
  // end at "nul".
  for (const std::string& sample : {"Ä ö ü ß 日本語"s, "tab\there\r\nline"s, "nul\0inside"s}) {
    EXPECT_EQ(Loaded(Stored(sample)), sample);
  }
}

TEST(ArchiveStrings, TextsThatLeavePlainAsciiPartWayRoundTrip) {
  // 0x7F is the last character of one byte and C2 80 the first of two. The last text has 303 bytes
  // but 301 units, so a length taken from the bytes would be wrong.
  for (const std::string& sample : {"plain then \xC3\xA9"s, "\x7F"s, "\xC2\x80"s, std::string(300, 'a') + "\xE2\x82\xAC"}) {
    SCOPED_TRACE(sample);
    EXPECT_EQ(Loaded(Stored(sample)), sample);
  }
  // U+0080 takes two bytes in UTF-8 but is one unit.
  EXPECT_EQ(Stored("\xC2\x80"), RawBytes({0xFF, 0xFE, 0xFF, 0x01, 0x80, 0x00}));
  // A unit whose low byte looks like ASCII but whose high byte is set (U+0100).
  EXPECT_EQ(Loaded(RawBytes({0xFF, 0xFE, 0xFF, 0x02, 'a', 0x00, 0x00, 0x01})), "a\xC4\x80");
}

// Without FF FE FF in front, the length counts bytes and each byte is one character. The length
// forms grow as for wide texts: 03; FF 2C 01 for 300; FF FF FF 05 00 00 00 for 5. Bytes 80 and 9F
// tell code page 1252 from Latin-1, where they would be control characters.
TEST(ArchiveStrings, NarrowTextsWithoutTheMarkerAreWidenedFromCodePage1252) {
  struct Case {
    const char* label;
    std::string bytes;
    std::string text;
  };
  const std::vector<Case> cases = {
      {"empty", RawBytes({0x00}), ""},
      {"ascii", RawBytes({0x03, 'a', 'b', 'c'}), "abc"},
      {"code page", RawBytes({0x03, 0x80, 0xE9, 0x9F}), "\xE2\x82\xAC\xC3\xA9\xC5\xB8"},  // € é Ÿ
      {"two-byte length", RawBytes({0xFF, 0x2C, 0x01}) + std::string(300, 'n'), std::string(300, 'n')},
      {"four-byte length", RawBytes({0xFF, 0xFF, 0xFF, 0x05, 0x00, 0x00, 0x00}) + "hello", "hello"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(Loaded(c.bytes), c.text);
  }
}

TEST(ArchiveStrings, WideTextsWithLongerPrefixesThanNeededAreRead) {
  // A writer may use a wider length form than the shortest one.
  EXPECT_EQ(Loaded(RawBytes({0xFF, 0xFE, 0xFF, 0xFF, 0x02, 0x00}) + WideAscii("ok")), "ok");
  // Each length field filled with FF passes on to the next larger one: FF to two bytes, FF FF to
  // four. The reader has to follow these steps without asking whether the length would have fitted
  // a shorter form.
  EXPECT_EQ(Loaded(RawBytes({0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0x02, 0x00, 0x00, 0x00}) + WideAscii("ok")), "ok");
  // Four bytes of FF lead on to an eight-byte length, here 2, so 18 bytes of prefix precede four
  // bytes of characters.
  EXPECT_EQ(Loaded(RawBytes({0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x02, 0, 0, 0, 0, 0, 0, 0}) +
                   WideAscii("ok")),
            "ok");
}

// An exception is caught by hand here, not with EXPECT_THROW, because its cause and the file name
// it carries are part of what is checked.
TEST(ArchiveStrings, EveryTruncationOfATextIsAnEndOfFileError) {
  for (const std::string& text : {""s, "abc"s, std::string(300, 'y'), std::string(70000, 'z')}) {
    const std::string whole = Stored(text);
    // Cut points: each byte of the prefix, and a few inside the characters.
    std::vector<std::size_t> cuts;
    // The longest prefix among these texts has 10 bytes, so 12 cuts go through all of it and into
    // the first character. The empty text is stored in 4 bytes and gives the cuts 0 to 3; a cut
    // that comes up twice does no harm.
    for (std::size_t i = 0; i < std::min<std::size_t>(whole.size(), 12); ++i) cuts.push_back(i);
    if (whole.size() > 1) cuts.push_back(whole.size() - 1);
    if (whole.size() > 13) cuts.push_back(whole.size() / 2);
    for (const std::size_t cut : cuts) {
      if (cut >= whole.size()) continue;
      SCOPED_TRACE(cut);
      CArchive archive = CArchive::ForLoading(whole.substr(0, cut), "short.plan");
      try {
        archive.ReadString();
        ADD_FAILURE() << "a truncated text was read";
      } catch (const CArchiveException& e) {
        EXPECT_EQ(e.m_cause, CArchiveException::endOfFile);
        EXPECT_EQ(e.m_strFileName, "short.plan");
        EXPECT_NE(std::string(e.what()).find("short.plan"), std::string::npos) << e.what();
      }
    }
  }
}

// A claimed length has to be compared with the bytes that remain, without doubling it first: 2^63
// characters times two wraps to 0 in 64 bits, which would seem to fit. An allocation failure would
// not be a CArchiveException and so would fail the test.
TEST(ArchiveStrings, AHugeLengthPrefixIsRefusedBeforeAnythingIsAllocated) {
  const std::vector<std::string> damaged = {
      // wide, 0x7FFFFFFF characters claimed, 4 bytes present
      RawBytes({0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 'a', 0, 'b', 0}),
      // wide, an eight-byte length of 2^63
      RawBytes({0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0x80, 'a', 0}),
      // wide, the largest eight-byte length: twice it would overflow
      RawBytes({0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
             0xFF}),
      // narrow, 0xFFFFFFFE bytes claimed
      RawBytes({0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 'x'}),
      // wide, one character more than present
      RawBytes({0xFF, 0xFE, 0xFF, 0x03, 'a', 0, 'b', 0}),
  };
  for (std::size_t i = 0; i < damaged.size(); ++i) {
    SCOPED_TRACE(i);
    CArchive archive = CArchive::ForLoading(damaged[i]);
    try {
      archive.ReadString();
      ADD_FAILURE() << "a damaged length was accepted";
    } catch (const CArchiveException& e) {
      EXPECT_EQ(e.m_cause, CArchiveException::endOfFile);
    }
    // The same text fails again the same way: nothing was consumed.
    EXPECT_EQ(archive.GetPosition(), 0u);
    // The position is back before the prefix, not just before the characters, so the second call
    // reads the same damaged length again.
    EXPECT_THROW(archive.ReadString(), CArchiveException);
  }
}

// A block laid out in the archive's own room is stored as the same block
// written whole, between other writes, for sizes from none to many times
// the room the archive starts with.
TEST(ArchiveBlocks, ABlockLaidOutInPlaceIsTheBlockWrittenWhole) {
  for (const std::size_t size : {0u, 1u, 47u, 48u, 255u, 256u, 4096u, 100000u}) {
    SCOPED_TRACE(size);
    std::string block(size, '\0');
    // The pattern repeats after 251 bytes, a prime, so a piece shifted by a power of two does not
    // match by chance.
    for (std::size_t i = 0; i < size; ++i) block[i] = static_cast<char>(i * 31 % 251);
    CArchive whole = CArchive::ForStoring();
    CArchive inPlace = CArchive::ForStoring();
    // The same writes go first into both, so the block starts at byte 20 (4 for the number, 4 + 12
    // for "before") and not at the start of the buffer.
    for (CArchive* archive : {&whole, &inPlace}) {
      archive->WriteInt32(7);
      archive->WriteString("before");
    }
    whole.WriteBytes(block);
    // WriteRoom moves the position past the block and leaves its bytes to the caller. They are
    // filled in at once, before the next write, which may grow the buffer and move it.
    std::copy(block.begin(), block.end(), inPlace.WriteRoom(size));
    for (CArchive* archive : {&whole, &inPlace}) archive->WriteString("after");
    EXPECT_EQ(inPlace.GetBytes(), whole.GetBytes());
  }
}

// 0xFFFF in the two-byte place announces a four-byte count, so the count 0xFFFF itself needs the
// long form. Unlike a text's length, 0xFFFE still fits the short one, as no marker has to be told
// apart here.
TEST(ArchiveCounts, TwoByteFormBelowFFFFElseFourBytes) {
  struct Case {
    std::size_t count;
    std::string bytes;
  };
  const std::vector<Case> cases = {
      {0, RawBytes({0x00, 0x00})},
      {5, RawBytes({0x05, 0x00})},
      {0xFFFE, RawBytes({0xFE, 0xFF})},
      {0xFFFF, RawBytes({0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00})},
      {70000, RawBytes({0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    CArchive out = CArchive::ForStoring();
    out.WriteCount(c.count);
    EXPECT_EQ(out.GetBuffer(), c.bytes);
    CArchive in = CArchive::ForLoading(c.bytes);
    EXPECT_EQ(in.ReadCount(), c.count);
  }
}

TEST(ArchiveStringArrays, RoundTripAndByteForm) {
  const std::vector<std::string> texts = {"File Header", "", "1", "\xC3\xA9"};
  CArchive out = CArchive::ForStoring();
  out.WriteStringArray(texts);
  // An array is its count followed by each text in its full form, marker included, with nothing
  // between them; an empty text still takes its four bytes.
  const std::string expected = RawBytes({0x04, 0x00}) + Stored("File Header") + Stored("") + Stored("1") +
                               Stored("\xC3\xA9");
  EXPECT_EQ(out.GetBuffer(), expected);
  CArchive in = CArchive::ForLoading(out.GetBuffer());
  EXPECT_EQ(in.ReadStringArray(), texts);
  EXPECT_TRUE(in.AtEnd());
}

TEST(ArchiveStringArrays, ACountBeyondTheRemainingBytesIsRefused) {
  // 0xFFFFFFFF elements claimed, three bytes of data.
  CArchive huge = CArchive::ForLoading(RawBytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00}));
  // FF FF and then four bytes of FF give the count 4294967295. It must end in an archive error,
  // not in an attempt to make room for that many strings.
  EXPECT_THROW(huge.ReadStringArray(), CArchiveException);
  // Two elements claimed, one present: the second ends the data early.
  CArchive shortList = CArchive::ForLoading(RawBytes({0x02, 0x00}) + Stored("only") + RawBytes({0xFF, 0xFE}));
  // The second text breaks off after two of the three marker bytes.
  EXPECT_THROW(shortList.ReadStringArray(), CArchiveException);
}

// The order and widths of the reads must mirror the writes exactly, as the stored bytes carry no
// type or field marks.
TEST(ArchiveRawValues, LittleEndianAndRoundTrip) {
  CArchive out = CArchive::ForStoring();
  out.WriteInt16(5);
  out.WriteInt32(999);
  out.WriteInt16(-2);
  out.WriteUInt8(0xAB);
  out.WriteInt8(-1);
  out.WriteUInt16(0xBEEF);
  out.WriteUInt32(0xDEADBEEF);
  out.WriteInt64(std::numeric_limits<std::int64_t>::min());
  out.WriteUInt64(0x0102030405060708ULL);
  out.WriteDouble(1.5);
  out.WriteFloat(-0.25f);
  // A block is stored without its length, so the reader below has to know that it has 9 bytes, the
  // NUL counted.
  out.WriteBytes("raw\0block"s);
  const std::string& bytes = out.GetBuffer();
  // 999 is 0x03E7 and -2 is 0xFFFE, each stored low byte first and without padding, so the Int32
  // starts at the odd-looking offset 2.
  EXPECT_EQ(bytes.substr(0, 8), RawBytes({0x05, 0x00, 0xE7, 0x03, 0x00, 0x00, 0xFE, 0xFF}));
  EXPECT_EQ(bytes.substr(8, 8), RawBytes({0xAB, 0xFF, 0xEF, 0xBE, 0xEF, 0xBE, 0xAD, 0xDE}));
  // The smallest 64-bit integer has only its top bit set, which lands in the last byte.
  EXPECT_EQ(bytes.substr(16, 8), RawBytes({0, 0, 0, 0, 0, 0, 0, 0x80}));
  EXPECT_EQ(bytes.substr(24, 8), RawBytes({8, 7, 6, 5, 4, 3, 2, 1}));
  EXPECT_EQ(bytes.substr(32, 8), RawBytes({0, 0, 0, 0, 0, 0, 0xF8, 0x3F}));  // 1.5 as IEEE double

  CArchive in = CArchive::ForLoading(bytes);
  EXPECT_EQ(in.ReadInt16(), 5);
  EXPECT_EQ(in.ReadInt32(), 999);
  EXPECT_EQ(in.ReadInt16(), -2);
  EXPECT_EQ(in.ReadUInt8(), 0xAB);
  EXPECT_EQ(in.ReadInt8(), -1);
  EXPECT_EQ(in.ReadUInt16(), 0xBEEF);
  EXPECT_EQ(in.ReadUInt32(), 0xDEADBEEFu);
  EXPECT_EQ(in.ReadInt64(), std::numeric_limits<std::int64_t>::min());
  EXPECT_EQ(in.ReadUInt64(), 0x0102030405060708ULL);
  // 1.5 and -0.25 have exact binary forms, so comparing them for equality is sound.
  EXPECT_EQ(in.ReadDouble(), 1.5);
  EXPECT_EQ(in.ReadFloat(), -0.25f);
  EXPECT_EQ(in.ReadBytes(9), "raw\0block"s);
  EXPECT_TRUE(in.AtEnd());
  EXPECT_THROW(in.ReadUInt8(), CArchiveException);
}

TEST(ArchiveRawValues, ReadsPastTheEndThrowAndLeaveThePosition) {
  CArchive in = CArchive::ForLoading(RawBytes({1, 2, 3}));
  in.ReadUInt8();
  try {
    in.ReadUInt32();
    ADD_FAILURE() << "read past the end";
  } catch (const CArchiveException& e) {
    EXPECT_EQ(e.m_cause, CArchiveException::endOfFile);
    EXPECT_EQ(e.ToFileException().m_cause, CFileException::endOfFile);
  }
  // Four bytes were asked for with two left. The failed read took neither of them, so the position
  // is still just after the first byte.
  EXPECT_EQ(in.GetPosition(), 1u);
  EXPECT_THROW(in.ReadBytes(3), CArchiveException);
  EXPECT_THROW(in.Skip(3), CArchiveException);
  // The two bytes that three refused calls left alone, 02 03, read as 0x0302.
  EXPECT_EQ(in.ReadUInt16(), 0x0302);
}

// The storing archive is empty, yet reading it reports the wrong mode and not the end of the data:
// the mode is checked first.
TEST(ArchiveModes, ReadingAStoringArchiveOrWritingALoadingOneIsRefused) {
  CArchive out = CArchive::ForStoring();
  try {
    out.ReadUInt8();
    ADD_FAILURE();
  } catch (const CArchiveException& e) {
    EXPECT_EQ(e.m_cause, CArchiveException::writeOnly);
  }
  CArchive in = CArchive::ForLoading("x");
  try {
    in.WriteString("y");
    ADD_FAILURE();
  } catch (const CArchiveException& e) {
    EXPECT_EQ(e.m_cause, CArchiveException::readOnly);
  }
  // The refused write has not touched the bytes being loaded.
  EXPECT_EQ(in.GetBuffer(), "x");
}

TEST(ArchivePositions, AStoringArchiveOverwritesAfterASeek) {
  CArchive out = CArchive::ForStoring();
  out.WriteUInt32(0);  // a table filled in later
  out.WriteString("body");
  // 4 bytes for the number and 4 + 8 for the text: 16.
  const std::size_t end = out.GetPosition();
  out.Seek(0);
  out.WriteUInt32(static_cast<std::uint32_t>(end));
  // Writing after a seek back replaces bytes and does not cut off what follows them.
  EXPECT_EQ(out.GetLength(), end);
  // Without this the next byte would land at position 4, on the marker of "body". The end itself
  // is a valid position to seek to.
  out.Seek(end);
  out.WriteUInt8(7);
  CArchive in = CArchive::ForLoading(out.TakeBuffer());
  EXPECT_EQ(in.ReadUInt32(), end);
  EXPECT_EQ(in.ReadString(), "body");
  EXPECT_EQ(in.ReadUInt8(), 7);
  // One past the end is refused, while the end is allowed.
  EXPECT_THROW(in.Seek(in.GetLength() + 1), CArchiveException);
  in.Seek(4);
  EXPECT_EQ(in.ReadString(), "body");
}

TEST(ArchivePositions, AnOverwriteRunningPastTheEndGrowsTheData) {
  CArchive out = CArchive::ForStoring();
  out.WriteBytes("abcdef");
  out.Seek(4);
  // Low byte first, the value is the text "1234": two bytes replace "ef" and two extend the data,
  // from 6 bytes to 8.
  out.WriteUInt32(0x34333231);
  EXPECT_EQ(out.GetBuffer(), "abcd1234");
  EXPECT_EQ(out.GetPosition(), 8u);
}

TEST(ArchivePositions, WritingTheArchivesOwnBytesWritesWhatWasThere) {
  CArchive out = CArchive::ForStoring();
  out.WriteBytes("abcdefgh");
  // The argument points into the very buffer that has to grow, so its bytes must be fetched before
  // the old memory is given up.
  out.WriteBytes(out.GetBuffer());  // the buffer grows while they are copied
  EXPECT_EQ(out.GetBuffer(), "abcdefghabcdefgh");
  out.Seek(2);
  // "abcd" goes from position 0 to position 2. A plain copy from front to back would read bytes it
  // had just written and give "ababab" where "ababcd" is right.
  out.WriteBytes(std::string_view(out.GetBuffer()).substr(0, 4));  // overlapping
  EXPECT_EQ(out.GetBuffer(), "ababcdghabcdefgh");
  out.Seek(out.GetLength());
  // The same hazard through WriteString, which also turns the characters into units while the
  // buffer may move.
  out.WriteString(std::string_view(out.GetBuffer()).substr(0, 2));
  EXPECT_EQ(out.GetBuffer().substr(16), RawBytes({0xFF, 0xFE, 0xFF, 0x02}) + WideAscii("ab"));
}

// Room made ahead changes nothing a store writes, wherever it is made.
TEST(ArchiveReserve, ChangesNoByteWritten) {
  // Makes the room just before the step numbered reserveAfter; -1 matches no step and so gives the
  // run without any reserve. The last step seeks back to patch the start, which shows that
  // reserved room does not count as data or shift positions.
  const auto write = [](CArchive& out, std::size_t room, int reserveAfter) {
    for (int step = 0; step < 4; ++step) {
      if (step == reserveAfter) out.Reserve(room);
      switch (step) {
        case 0: out.WriteUInt32(0); break;
        case 1: out.WriteString("body \xC3\xA9"); break;
        case 2: out.WriteBytes(std::string(5000, 'z')); break;
        default: {
          out.WriteDouble(1.5);
          const std::size_t end = out.GetPosition();
          out.Seek(0);
          out.WriteUInt32(static_cast<std::uint32_t>(end));
          out.Seek(end);
        }
      }
    }
  };
  CArchive plain = CArchive::ForStoring();
  write(plain, 0, -1);
  // Nothing, less than the 5028 bytes that are written, and far more than that.
  for (const std::size_t room : {std::size_t{0}, std::size_t{1}, std::size_t{100}, std::size_t{1} << 20}) {
    // Before step 0 the archive is empty; before step 2 it holds 20 bytes that have to survive the
    // buffer being enlarged.
    for (const int reserveAfter : {0, 2}) {
      SCOPED_TRACE(testing::Message() << room << " bytes before step " << reserveAfter);
      CArchive reserved = CArchive::ForStoring();
      write(reserved, room, reserveAfter);
      EXPECT_EQ(reserved.GetBuffer(), plain.GetBuffer());
      EXPECT_EQ(reserved.GetPosition(), plain.GetPosition());
    }
  }
  CArchive in = CArchive::ForLoading("abc");
  // On a loading archive the call is allowed and changes neither the bytes nor the position.
  in.Reserve(100);
  EXPECT_EQ(in.GetBuffer(), "abc");
  EXPECT_EQ(in.ReadBytes(3), "abc");
}

TEST(ArchiveReserve, AStoreWithinTheRoomMadeKeepsItsBufferInPlace) {
  for (const std::size_t room : {std::size_t{1} << 12, std::size_t{1} << 20, (std::size_t{1} << 20) + 12345}) {
    SCOPED_TRACE(room);
    CArchive out = CArchive::ForStoring();
    out.Reserve(room);
    out.WriteUInt8(1);
    // Taken after the first write and compared at the end: a reallocation on the way would
    // normally change the address.
    const char* start = out.GetBytes().data();
    // Small values and texts up to the last byte of the room.
    std::size_t written = 1;
    // Each text takes 4 + 16 = 20 bytes, and the loop stops when another would pass the room. With
    // a room of 4096, 204 texts bring the total to 4081, and the next loop adds the last 15 bytes
    // one by one.
    for (int i = 0; written + 4 + 2 * 8 <= room; ++i) {
      out.WriteString("abcdefgh");
      written += 4 + 2 * 8;
    }
    while (written < room) {
      out.WriteUInt8(2);
      ++written;
    }
    EXPECT_EQ(out.GetBytes().size(), room);
    EXPECT_EQ(out.GetBytes().data(), start) << "the buffer moved";
  }
}

// An archive over a view reads as one holding its own copy of the bytes:
// values, positions, seeks and the errors at the end.
TEST(ArchiveViews, ReadAsAnArchiveHoldingTheBytesDoes) {
  CArchive out = CArchive::ForStoring();
  out.WriteUInt32(7);
  out.WriteString("text \xC3\xA9");
  out.WriteStringArray({"a", "b"});
  out.WriteDouble(2.5);
  out.WriteCount(70000);
  const std::string bytes = out.TakeBuffer();
  // Puts each value, position and error message into a list, so that two archives can be compared
  // in one step whatever way their bytes are held.
  const auto readAll = [](CArchive& in) {
    std::vector<std::string> seen;
    seen.push_back(std::to_string(in.ReadUInt32()));
    seen.push_back(in.ReadString());
    for (const std::string& text : in.ReadStringArray()) seen.push_back(text);
    seen.push_back(std::to_string(in.ReadDouble()));
    seen.push_back(std::to_string(in.ReadCount()));
    seen.push_back(std::to_string(in.GetPosition()) + "/" + std::to_string(in.GetLength()) + "/" +
                   std::to_string(in.Remaining()) + (in.AtEnd() ? " at the end" : ""));
    try {
      in.ReadUInt8();
    } catch (const CArchiveException& error) {
      seen.push_back(error.what());
    }
    // Position 4 is just past the number, so the first text is read a second time.
    in.Seek(4);
    seen.push_back(in.ReadString());
    try {
      in.Seek(in.GetLength() + 1);
    } catch (const CArchiveException& error) {
      seen.push_back(error.what());
    }
    return seen;
  };
  CArchive held = CArchive::ForLoading(bytes, "a.plan");
  // The view refers to the bytes without owning them, so the string has to live as long as the
  // archive. Both are given the same name because error texts are compared too.
  CArchive viewed = CArchive::ForLoadingView(bytes, "a.plan");
  const std::vector<std::string> expected = readAll(held);
  EXPECT_EQ(readAll(viewed), expected);
  // Two of the ten entries are errors. If neither archive threw, both lists would be shorter by
  // the same entries and still be equal; the count rules that out.
  EXPECT_EQ(expected.size(), 10u);
  EXPECT_TRUE(viewed.IsLoading());
  // GetBuffer gives the archive's own string, and an archive over a view has none.
  EXPECT_TRUE(viewed.GetBuffer().empty());
  EXPECT_THROW(viewed.WriteUInt8(1), CArchiveException);

  // A view of part of the bytes ends where the view ends, also once moved.
  CArchive cut = CArchive::ForLoadingView(std::string_view(bytes).substr(0, 6));
  // The view covers the 4-byte number and 2 bytes of the text's marker, so the number can be read
  // and the text cannot.
  CArchive moved = std::move(cut);
  EXPECT_EQ(moved.GetLength(), 6u);
  EXPECT_EQ(moved.ReadUInt32(), 7u);
  EXPECT_THROW(moved.ReadString(), CArchiveException);
  // There is no owned buffer to hand over, but taking it still empties the archive, as the next
  // two checks show.
  EXPECT_TRUE(moved.TakeBuffer().empty());
  EXPECT_EQ(moved.GetLength(), 0u);
  EXPECT_TRUE(moved.AtEnd());
}

// A store as the archive's forms define it, written the plain way: every
// value replaces the bytes at the position (growing the data past its end);
// a text is its UTF-16 units after the marker and the shortest length form.
struct ReferenceStore {
  std::string bytes;
  // Must never pass bytes.size(): Put subtracts it from the size, which would wrap around. The
  // random test therefore picks positions up to the size and no further.
  std::size_t position = 0;

  void Put(std::string_view value) {
    // Replaces at most what is left after the position and inserts the rest. Four bytes written at
    // 4 of "abcdef" replace two and lengthen the data to 8.
    bytes.replace(position, std::min(value.size(), bytes.size() - position), value);
    position += value.size();
  }
  template <typename Unsigned>
  void PutNumber(Unsigned value) {
    std::string out;
    // Takes the lowest byte first, then shifts the next one down: 0x0102 gives 02 01. The shift
    // works on a promoted int, so it is also defined for a one-byte value.
    for (std::size_t i = 0; i < sizeof(Unsigned); ++i, value = static_cast<Unsigned>(value >> 8))
      out += static_cast<char>(static_cast<unsigned char>(value & 0xFFu));
    Put(out);
  }
  void PutText(std::string_view text) {
    // The length is counted after conversion, so an emoji counts as two.
    const std::u16string units = ToUtf16(text);
    const std::uint64_t length = units.size();
    const std::size_t start = position;
    Put(RawBytes({0xFF, 0xFE, 0xFF}));
    if (length < 0xFF) {
      PutNumber(static_cast<std::uint8_t>(length));
    } else if (length < 0xFFFE) {
      PutNumber(std::uint8_t{0xFF});
      PutNumber(static_cast<std::uint16_t>(length));
    } else {
      PutNumber(std::uint8_t{0xFF});
      PutNumber(std::uint16_t{0xFFFF});
      PutNumber(static_cast<std::uint32_t>(length));
    }
    for (const char16_t unit : units) PutNumber(static_cast<std::uint16_t>(unit));
    // Checks the reference itself: the prefix is 3 + 1, 3 + 1 + 2 or 3 + 1 + 2 + 4 bytes, and each
    // unit takes two.
    ASSERT_EQ(position - start, (length < 0xFF ? 4u : length < 0xFFFE ? 6u : 10u) + 2 * length);
  }
};

// Random writes, seeks and reserves give the bytes of the plain way.
TEST(ArchiveStores, RandomWritesGiveTheBytesOfThePlainWay) {
  // A fixed seed gives the same steps in each run, so the round and step named in a failure can be
  // reached again.
  std::mt19937 random(27);
  // n must not be 0, as it is a divisor; the callers add 1 where a size could be empty.
  const auto below = [&random](std::size_t n) { return static_cast<std::size_t>(random() % n); };
  // The first three are ASCII, so below(3) builds a plain text. "\x80" and "\xC3" are not valid
  // UTF-8 alone, but side by side as C3 80 they form a character, so conversion has to work on the
  // joined text and treat broken input as ToUtf16 does.
  const std::vector<std::string> pieces = {"a", "Z", "7", "\x7F", "\xC2\x80", "\xC3\xA9", "\xE2\x82\xAC",
                                           "\xF0\x9F\x98\x80", "\x80", "\xC3", "\0"s, " ", "|"};
  for (int round = 0; round < 120; ++round) {
    SCOPED_TRACE(round);
    CArchive archive = CArchive::ForStoring();
    ReferenceStore reference;
    for (int step = 0; step < 50; ++step) {
      switch (below(7)) {
        case 0:
        case 1: {
          // Short texts, texts around 255 where the length form changes, and, in every fortieth
          // round only because they are slow, texts around 65534 where it changes again.
          const std::size_t lengths[] = {below(20), 250 + below(10), round % 40 == 0 ? 65530 + below(10) : below(3)};
          const std::size_t count = lengths[below(3)];
          // Mostly plain ASCII, as most texts are.
          const bool plain = below(2) == 0;
          std::string text;
          for (std::size_t i = 0; i < count; ++i) text += pieces[plain ? below(3) : below(pieces.size())];
          archive.WriteString(text);
          reference.PutText(text);
          break;
        }
        case 2: {
          const auto value = static_cast<std::uint32_t>(random());
          archive.WriteUInt8(static_cast<std::uint8_t>(value));
          archive.WriteUInt16(static_cast<std::uint16_t>(value));
          reference.PutNumber(static_cast<std::uint8_t>(value));
          reference.PutNumber(static_cast<std::uint16_t>(value));
          break;
        }
        case 3: {
          const std::uint64_t value = (std::uint64_t{random()} << 32) | random();
          archive.WriteUInt32(static_cast<std::uint32_t>(value));
          archive.WriteUInt64(value);
          reference.PutNumber(static_cast<std::uint32_t>(value));
          reference.PutNumber(value);
          break;
        }
        case 4: {
          const std::string block(below(300), static_cast<char>(below(256)));
          archive.WriteBytes(block);
          reference.Put(block);
          break;
        }
        case 5: {
          // The + 1 lets the end be drawn too and keeps the divisor above 0 while nothing is
          // stored yet.
          const std::size_t position = below(reference.bytes.size() + 1);
          archive.Seek(position);
          reference.position = position;
          break;
        }
        default:
          archive.Reserve(below(3) == 0 ? std::size_t{1} << 22 : below(5000));
      }
      // Compared after each step and fatal, so the first wrong step is the one reported and not a
      // later one that merely follows from it.
      ASSERT_EQ(archive.GetPosition(), reference.position) << "step " << step;
      ASSERT_EQ(archive.GetBuffer(), reference.bytes) << "step " << step;
      ASSERT_EQ(archive.GetBytes(), reference.bytes) << "step " << step;
    }
  }
}

TEST(ArchiveFiles, CommitWritesTheWholeFileAndLoadingReadsItBack) {
  TempDir dir;
  const fs::path file = dir.path() / "plan.plan";
  PutFileText(file, "the good old content");

  CArchive out = CArchive::ForStoring(file.string());
  out.WriteString("new");
  // Nothing reaches the file before the commit.
  EXPECT_EQ(FileText(file), "the good old content");
  std::string error;
  ASSERT_TRUE(out.CommitToFile(file, error)) << error;
  // The one entry shows that the commit left no temporary file beside the target.
  EXPECT_EQ(FolderEntries(dir.path()), std::vector<std::string>{"plan.plan"});

  CFileException openError;
  std::optional<CArchive> in = CArchive::OpenForLoading(file, openError);
  ASSERT_TRUE(in.has_value());
  EXPECT_TRUE(in->IsLoading());
  EXPECT_EQ(in->GetFileName(), file.string());
  EXPECT_EQ(in->ReadString(), "new");
}

// A store of several megabytes (a large plan) is committed from its own
// buffer, which starts on a page boundary so that the disk takes it
// without a copy: the file is its bytes, a table patched after a Seek back
// at the start included.
TEST(ArchiveFiles, ALargeStoreCommitsItsBytesExactly) {
  TempDir dir;
  const fs::path file = dir.path() / "large.plan";
  PutFileText(file, "the good old content");
  CArchive out = CArchive::ForStoring(file.string());
  // Sixteen bytes held free for the table that is written at the end.
  for (int i = 0; i < 4; ++i) out.WriteInt32(-1);
  std::mt19937 random(80);
  // Each turn adds at most some 40 bytes, so the data ends a few dozen bytes past 5 MB and its
  // last part is not a whole page. The texts in between put later numbers at changing offsets.
  for (std::uint32_t i = 0; out.GetLength() < (std::size_t{5} << 20) + 17; ++i) {
    out.WriteUInt32(static_cast<std::uint32_t>(random()));
    if (i % 97 == 0) out.WriteString("Activity " + std::to_string(i));
  }
  const std::size_t end = out.GetPosition();
  out.Seek(0);
  for (int i = 0; i < 4; ++i) out.WriteInt32(i * 1000);
  out.Seek(end);
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(out.GetBytes().data()) % kDirectWriteAlignment, 0u);
  std::string error;
  ASSERT_TRUE(out.CommitToFile(file, error)) << error;
  const std::string written = FileText(file);
  ASSERT_EQ(written.size(), out.GetLength());
  // Compared inside EXPECT_TRUE so that a failure does not print megabytes of bytes.
  EXPECT_TRUE(written == out.GetBytes());
  // The first two table entries, 0 and 1000 (0x03E8), and no longer the -1 first written there.
  EXPECT_EQ(written.substr(0, 8), RawBytes({0, 0, 0, 0, 0xE8, 0x03, 0, 0}));
  EXPECT_EQ(FolderEntries(dir.path()), std::vector<std::string>{"large.plan"});
}

// Storing to the file passes bytes on while holding only a window of them:
// writes, seeks back over bytes already passed on (a table patched at the
// start, an overwrite running from the file into the window) and blocks
// larger than the window give the file the bytes of the buffered way.
TEST(ArchiveFiles, AStoreToItsFileGivesTheBytesOfTheBufferedWay) {
  std::mt19937 random(41);
  const auto below = [&random](std::size_t n) { return static_cast<std::size_t>(random() % n); };
  const std::vector<std::string> pieces = {"a", "Z", "7", "\xC3\xA9", "\xE2\x82\xAC", "\0"s, " "};
  // A small window passes bytes on often; the program's own passes pages
  // that go to the disk without a copy.
  const std::size_t windows[] = {2 * kDirectWriteAlignment, 3 * kDirectWriteAlignment + 5,
                                 CArchive::kStoreToFileWindow};
  for (const std::size_t window : windows) {
    SCOPED_TRACE(window);
    TempDir dir;
    const fs::path file = dir.path() / "plan.plan";
    PutFileText(file, "the good old content");
    std::string error;
    std::optional<CArchive> out = CArchive::ForStoringToFile(file, error, window);
    ASSERT_TRUE(out.has_value()) << error;
    CArchive reference = CArchive::ForStoring();
    // Five windows of data cannot be held at once, so bytes must have been passed on well before
    // the commit.
    const std::size_t target = window * 5 + 3;
    for (int step = 0; reference.GetLength() < target; ++step) {
      switch (below(8)) {
        case 0:
        case 1: {
          const bool plain = below(2) == 0;
          std::string text;
          // At most an eighth of the window in pieces, each of them one unit, so a text fills
          // about a quarter of the window at most.
          for (std::size_t i = below(window / 8); i > 0; --i) text += pieces[plain ? below(3) : below(pieces.size())];
          out->WriteString(text);
          reference.WriteString(text);
          break;
        }
        case 2: {
          const auto value = static_cast<std::uint32_t>(random());
          out->WriteUInt32(value);
          out->WriteUInt8(static_cast<std::uint8_t>(value));
          reference.WriteUInt32(value);
          reference.WriteUInt8(static_cast<std::uint8_t>(value));
          break;
        }
        case 3: {
          // Now and then a block larger than the window.
          const std::size_t size = below(5) == 0 ? window + below(window) : below(window / 4);
          const std::string block(size, static_cast<char>(below(256)));
          // The room must be one unbroken stretch for the whole block, even when the block is
          // nearly twice the window.
          std::memcpy(out->WriteRoom(size), block.data(), size);
          reference.WriteBytes(block);
          break;
        }
        case 4: {
          // Anywhere: mostly into bytes passed on already.
          const std::size_t position = below(reference.GetLength() + 1);
          out->Seek(position);
          reference.Seek(position);
          break;
        }
        case 5: {
          // Brings the position back to the end. Without this step the random seeks would keep
          // most writes inside old data, and the length would creep towards the target.
          const std::size_t end = reference.GetLength();
          out->Seek(end);
          reference.Seek(end);
          break;
        }
        // The position to come back to may lie inside the data after an earlier seek, so it is the
        // current position that is kept and not the length.
        case 6: {
          // A table written over at the start.
          const std::size_t end = reference.GetPosition();
          out->Seek(0);
          reference.Seek(0);
          for (int i = 0; i < 8; ++i) {
            out->WriteInt32(step + i);
            reference.WriteInt32(step + i);
          }
          out->Seek(end);
          reference.Seek(end);
          break;
        }
        default:
          // Often asks for far more than the small windows; the request must change neither the
          // bytes nor the length.
          out->Reserve(below(2) == 0 ? std::size_t{1} << 26 : below(5000));
      }
      ASSERT_EQ(out->GetPosition(), reference.GetPosition()) << "step " << step;
      ASSERT_EQ(out->GetLength(), reference.GetLength()) << "step " << step;
    }
    // Nothing reaches the file before the commit, and the bytes are no
    // longer all at hand.
    EXPECT_EQ(FileText(file), "the good old content");
    // Refused with an exception, since a view of the window alone would pass for the whole data.
    EXPECT_THROW(static_cast<void>(out->GetBytes()), CArchiveException);
    ASSERT_TRUE(out->CommitToFile(file, error)) << error;
    // The old content was still there just before the commit; now the file must equal the buffered
    // archive byte for byte.
    EXPECT_TRUE(FileText(file) == reference.GetBytes());
    EXPECT_EQ(FolderEntries(dir.path()), std::vector<std::string>{"plan.plan"});
  }
}

TEST(ArchiveFiles, AStoreToItsFileDroppedOrCommittedElsewhereLeavesTheFileAlone) {
  TempDir dir;
  const fs::path file = dir.path() / "plan.plan";
  PutFileText(file, "the good old content");
  std::string error;
  {
    // Lives in a block of its own: leaving it destroys the archive, and the folder is listed only
    // after that, when its temporary file has to be gone.
    std::optional<CArchive> out = CArchive::ForStoringToFile(file, error, 2 * kDirectWriteAlignment);
    ASSERT_TRUE(out.has_value()) << error;
    // At least 24 bytes each, more than 240,000 in all, which a window this small has to pass on
    // along the way.
    for (int i = 0; i < 10000; ++i) out->WriteString("Activity " + std::to_string(i));
    // The bytes were gathered for the file named at the start, so another target is refused, and
    // the error names that other target.
    EXPECT_FALSE(out->CommitToFile(dir.path() / "other.plan", error));
    EXPECT_NE(error.find("other.plan"), std::string::npos) << error;
  }
  EXPECT_EQ(FileText(file), "the good old content");
  EXPECT_EQ(FolderEntries(dir.path()), std::vector<std::string>{"plan.plan"});

  // No folder to make the temporary file in: the error names the file.
  EXPECT_FALSE(CArchive::ForStoringToFile(dir.path() / "missing folder" / "plan.plan", error).has_value());
  EXPECT_NE(error.find("plan.plan"), std::string::npos) << error;
}

// A write that fails part way (here the file-size limit, as a full disk
// would) throws an error naming the file and what failed; the old file
// stays as it was and no temporary file is left.
TEST(ArchiveFiles, AStoreToItsFileThatCannotWriteNamesTheFileAndLosesNothing) {
  TempDir dir;
  const fs::path file = dir.path() / "plan.plan";
  PutFileText(file, "the good old content");
  std::string error;
  std::optional<CArchive> out = CArchive::ForStoringToFile(file, error, 2 * kDirectWriteAlignment);
  ASSERT_TRUE(out.has_value()) << error;
  struct rlimit limit {};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &limit), 0);
  // Keeps the soft and the hard limit for restoring. The limit holds for the whole process, so
  // later tests would fail to write if it stayed lowered.
  const struct rlimit before = limit;
  // Eight times the window: the first writes succeed and a later one fails, with part of the data
  // already in the temporary file.
  limit.rlim_cur = 16 * kDirectWriteAlignment;
  // Going over the limit raises SIGXFSZ, which by default ends the process. With the signal
  // ignored, the write call returns an error that the archive can report.
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
  std::string what;
  try {
    // No fatal check stands between here and the restoring of the limit, since an early return
    // would leave it lowered. If nothing is thrown, the text stays empty and the checks below
    // fail.
    for (int i = 0; i < 100000; ++i) out->WriteString("Activity " + std::to_string(i));
  } catch (const CArchiveException& failure) {
    what = failure.what();
  }
  ::setrlimit(RLIMIT_FSIZE, &before);
  // Restored after the limit, so that no write in between can meet the low limit with the default
  // handler back in place.
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_NE(what.find("plan.plan"), std::string::npos) << what;
  EXPECT_NE(what.find("writing failed"), std::string::npos) << what;
  // The limit is lifted again by now, but the failure sticks: a store that lost bytes must not
  // replace the old file.
  EXPECT_FALSE(out->CommitToFile(file, error));
  EXPECT_EQ(FileText(file), "the good old content");
  EXPECT_EQ(FolderEntries(dir.path()), std::vector<std::string>{"plan.plan"});
}

TEST(ArchiveFiles, AFailedCommitNamesTheFileAndLeavesNothingBehind) {
  TempDir dir;
  const fs::path file = dir.path() / "missing folder" / "plan.plan";
  CArchive out = CArchive::ForStoring();
  out.WriteString("data");
  std::string error;
  EXPECT_FALSE(out.CommitToFile(file, error));
  EXPECT_NE(error.find("plan.plan"), std::string::npos) << error;
  // The missing folder has not been created on the way either.
  EXPECT_TRUE(FolderEntries(dir.path()).empty());

  // A directory in the way of the target is not replaced either.
  const fs::path folder = dir.path() / "taken";
  fs::create_directory(folder);
  // The same archive is committed a second time, so a failed commit does not use it up.
  EXPECT_FALSE(out.CommitToFile(folder, error));
  EXPECT_TRUE(fs::is_directory(folder));
}

TEST(ArchiveFiles, AFileThatCannotBeOpenedGivesItsFileException) {
  TempDir dir;
  CFileException error;
  // The failure comes back as an empty optional with the details in the CFileException passed in;
  // nothing is thrown.
  EXPECT_FALSE(CArchive::OpenForLoading(dir.path() / "absent.plan", error).has_value());
  EXPECT_EQ(error.m_cause, CFileException::fileNotFound);
  EXPECT_EQ(error.m_strFileName, (dir.path() / "absent.plan").string());
}

// NoteCheckFailure returns the count with the new failure included, so the first call gives 1.
TEST(ArchiveCheckFailures, AreCountedPerStream) {
  CArchive in = CArchive::ForLoading("");
  EXPECT_EQ(in.GetCheckFailureCount(), 0);
  EXPECT_EQ(in.NoteCheckFailure(), 1);
  EXPECT_EQ(in.NoteCheckFailure(), 2);
  EXPECT_EQ(in.GetCheckFailureCount(), 2);
}

}  // namespace

}  // namespace quel
