/*
 * Builds Btrieve files in memory, converts them through real files in a temporary directory and
 * compares what lands in the working file with the records put in. A BtrieveTestFile describes the
 * file, WriteBtrieveImage turns it into bytes, and ConvertImage runs the reader and splits the
 * working file back into records. The damage tests change or cut those bytes between the two
 * steps, so they depend on the exact offsets the test writer uses. Expected losses are checked
 * through RecordsLost, apart from the records that did come through.
 */
#include "exchange/olderplanner/btrieve_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/exchange/olderplanner/btrieve_test_writer.h"
#include "tests/support/temp_config_dir.h"

namespace quel {
namespace {

// What one conversion leaves behind, copied into memory so that tests can look at it after
// ConvertImage has returned and its TempDir object is gone. Without a working file `records` and
// `working` stay empty, so only `workingExists` tells a missing file from an empty one.
struct ConvertedFile {
  BtrieveConversion conversion;
  std::vector<BtrieveBytes> records;
  BtrieveBytes working;
  bool workingExists = false;
  std::string console;
};

// `records` means something only with lengths. Without them SplitWorkingFile takes the first two
// data bytes for a length: "AC" reads as 0x4341, or 17217, which overruns a short file and gives
// no records.
ConvertedFile ConvertImage(const BtrieveBytes& image, bool withLengths = true) {
  TempDir dir;
  const auto source = dir.path() / "ABCDACT.mallor";
  const auto working = dir.path() / "working.tmp";
  WriteBytesFile(source, image);
  std::ostringstream console;
  std::ostringstream errors;
  ConvertedFile result;
  result.conversion = ConvertBtrieveFile(source, working, withLengths, console, errors);
  result.console = console.str();
  result.workingExists = std::filesystem::exists(working);
  if (result.workingExists) {
    result.working = ReadBytesFile(working);
    result.records = SplitWorkingFile(result.working);
  }
  return result;
}

// For a fixed-length file each text has to be exactly `recordLength` long: the writer leaves zeros
// behind a shorter one and cuts a longer one.
std::vector<BtrieveBytes> TextRecords(const std::vector<std::string>& texts) {
  std::vector<BtrieveBytes> records;
  for (const auto& text : texts) records.push_back(BytesOf(text));
  return records;
}

// Records of the shape each format stores: fixed ones of the record length,
// variable ones longer, with trailing blanks and long repeats.
std::vector<BtrieveBytes> RecordsFor(BtrieveFormat format, std::size_t recordLength) {
  std::vector<BtrieveBytes> records;
  for (int i = 0; i < 40; ++i) {
    // The number keeps the records distinct, so a wrong order shows. It takes 7 characters, so a
    // shorter `recordLength` would cut it off.
    std::string text = "REC" + std::to_string(1000 + i);
    text.resize(recordLength, static_cast<char>('a' + i % 26));
    if (format != BtrieveFormat::Fixed) {
      // The repeat's length runs between 0 and 299 and wraps: record 8 gets 296 letters, record 9
      // gets 333 % 300 = 33. The "tail" text ends the repeat, so the blanks added to every third
      // record are a run of their own at the very end.
      text += std::string(static_cast<std::size_t>(i * 37 % 300), static_cast<char>('A' + i % 26));
      text += "tail" + std::to_string(i);
      if (i % 3 == 0) text += std::string(static_cast<std::size_t>(i), ' ');
    }
    records.push_back(BytesOf(text));
  }
  return records;
}

struct RoundTripCase {
  int layout;
  BtrieveFormat format;
  std::size_t fragmentSize;
  bool freeEntries;
};

class BtrieveRoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(BtrieveRoundTrip, EveryRecordComesBackInOrderWithItsLength) {
  const RoundTripCase& c = GetParam();
  BtrieveTestFile file;
  file.layout = c.layout;
  file.format = c.format;
  file.recordLength = 24;
  file.fragmentSize = c.fragmentSize;
  file.freeEntries = c.freeEntries;
  file.records = RecordsFor(c.format, file.recordLength);
  const ConvertedFile converted = ConvertImage(WriteBtrieveImage(file));
  ASSERT_EQ(converted.conversion.result, BtrieveResult::Converted);
  EXPECT_EQ(converted.conversion.format, c.format);
  EXPECT_EQ(converted.conversion.layout, c.layout);
  EXPECT_FALSE(converted.conversion.RecordsLost());
  // Must stop the test on a mismatch, as the loop below indexes both lists by the same number.
  ASSERT_EQ(converted.records.size(), file.records.size());
  for (std::size_t i = 0; i < file.records.size(); ++i) EXPECT_EQ(converted.records[i], file.records[i]) << i;
  ASSERT_FALSE(converted.working.empty());
  // 26 (0x1A) is the end mark that follows the last record.
  EXPECT_EQ(converted.working.back(), 26);
}

// Small fragments make long chains: record 8 has 296 + 5 = 301 bytes behind its fixed part, which
// is 43 fragments of 7 bytes. The fragment size and free entries have no effect on the fixed
// cases, which write no variable pages.
INSTANTIATE_TEST_SUITE_P(
    LayoutsAndFormats, BtrieveRoundTrip,
    ::testing::Values(RoundTripCase{1, BtrieveFormat::Fixed, 200, false}, RoundTripCase{2, BtrieveFormat::Fixed, 200, false},
                      RoundTripCase{1, BtrieveFormat::Variable, 200, false}, RoundTripCase{2, BtrieveFormat::Variable, 200, false},
                      RoundTripCase{1, BtrieveFormat::Variable, 7, true}, RoundTripCase{2, BtrieveFormat::Variable, 7, true},
                      RoundTripCase{1, BtrieveFormat::VariableTruncated, 50, false},
                      RoundTripCase{2, BtrieveFormat::VariableTruncated, 50, true},
                      RoundTripCase{1, BtrieveFormat::Compressed, 200, false}, RoundTripCase{2, BtrieveFormat::Compressed, 200, false},
                      // Fragments of 1 and 3 bytes split count words over two fragments.
                      RoundTripCase{1, BtrieveFormat::Compressed, 1, false}, RoundTripCase{2, BtrieveFormat::Compressed, 3, false},
                      RoundTripCase{1, BtrieveFormat::CompressedVariable, 5, true},
                      RoundTripCase{2, BtrieveFormat::CompressedVariable, 64, false}));

// The default layout 2 puts a word in front of each record in its slot; neither that word nor a
// length may show up between the records here.
TEST(BtrieveReader, FixedRecordsWithoutLengthsAreWrittenBackToBack) {
  BtrieveTestFile file;
  file.recordLength = 8;
  file.records = TextRecords({"ACT00001", "ACT00002", "ACT00003"});
  const ConvertedFile converted = ConvertImage(WriteBtrieveImage(file), false);
  EXPECT_EQ(converted.working, BytesOf("ACT00001ACT00002ACT00003\x1A"));
}

TEST(BtrieveReader, TheHeaderCopyUsedMoreRecentlyHolds) {
  BtrieveTestFile file;
  file.records = TextRecords({"first record....", "second record..."});
  file.firstHeaderUsage = 3;
  file.secondHeaderUsage = 7;  // the first copy then counts no records
  const ConvertedFile converted = ConvertImage(WriteBtrieveImage(file));
  // A reader that took page 0 would find a record count of zero and return nothing.
  EXPECT_EQ(converted.records, file.records);
  file.firstHeaderUsage = 5;
  file.secondHeaderUsage = 5;  // a tie keeps page 0
  EXPECT_EQ(ConvertImage(WriteBtrieveImage(file)).records, file.records);
}

// An older-layout file with page 1 copied to a new page 2 holding other
// records under the same identity.
BtrieveBytes WithDuplicatePage(BtrieveTestFile& file, std::uint16_t firstUsage, std::uint16_t copyUsage) {
  // Layout 1 has no page table, so physical page 1 is the first data page. The records must fit on
  // that one page, since the copy is appended as page 2. The change of layout stays in the
  // caller's `file`.
  file.layout = 1;
  BtrieveBytes image = WriteBtrieveImage(file);
  const std::size_t page = file.pageSize;
  image.at(page + 4) = static_cast<std::uint8_t>(firstUsage & 0xFF);
  image.at(page + 5) = static_cast<std::uint8_t>(firstUsage >> 8);
  for (std::size_t i = 0; i < page; ++i) image.push_back(image.at(page + i));
  // Byte 6 is the first behind the page header, and in layout 1 a slot starts directly with the
  // record. The changed letter shows which of the two pages was read.
  image.at(2 * page + 6) = 'X';  // first byte of the copy's first record
  image.at(2 * page + 4) = static_cast<std::uint8_t>(copyUsage & 0xFF);
  image.at(2 * page + 5) = static_cast<std::uint8_t>(copyUsage >> 8);
  // The count is stored high word first at 38, so its low word is at 40. It goes from 2 to 3, or
  // the new page would lie beyond the counted ones.
  image.at(40) = 3;  // page count, low word
  return image;
}

TEST(BtrieveReader, OfPagesSharingAnIdentityOnlyTheMostUsedCounts) {
  BtrieveTestFile file;
  file.records = TextRecords({"record one......", "record two......"});
  const ConvertedFile newer = ConvertImage(WithDuplicatePage(file, 0x8001, 0x8002));
  // Two records and not four: the page that loses is left out entirely, not merged.
  ASSERT_EQ(newer.records.size(), 2u);
  EXPECT_EQ(newer.records[0][0], 'X');
  const ConvertedFile tie = ConvertImage(WithDuplicatePage(file, 0x8002, 0x8002));
  ASSERT_EQ(tie.records.size(), 2u);
  // With equal usage the page met first in the file stays, so the record still starts with its own
  // 'r'.
  EXPECT_EQ(tie.records[0][0], 'r');
}

TEST(BtrieveReader, FilesItDoesNotReadWriteNoWorkingFile) {
  BtrieveTestFile file;
  file.records = TextRecords({"record one......"});
  file.format = BtrieveFormat::VariableAllocationTables;
  const ConvertedFile vat = ConvertImage(WriteBtrieveImage(file));
  EXPECT_EQ(vat.conversion.result, BtrieveResult::Converted);
  EXPECT_FALSE(vat.workingExists);
  EXPECT_TRUE(vat.conversion.RecordsLost());

  file.format = BtrieveFormat::Fixed;
  // The data page still holds its record, but a header count of zero ends the conversion without a
  // working file and without reporting a loss.
  file.countedRecords = 0;
  const ConvertedFile empty = ConvertImage(WriteBtrieveImage(file));
  EXPECT_FALSE(empty.workingExists);
  EXPECT_FALSE(empty.conversion.RecordsLost());
}

TEST(BtrieveReader, RecordsTheHeaderCountsButTheFileLacksAreReportedLost) {
  BtrieveTestFile file;
  file.records = TextRecords({"record one......", "record two......"});
  file.countedRecords = 5;
  const ConvertedFile converted = ConvertImage(WriteBtrieveImage(file));
  EXPECT_EQ(converted.records.size(), 2u);
  EXPECT_TRUE(converted.conversion.RecordsLost());
  // This is the header's number, not the number of records found.
  EXPECT_EQ(converted.conversion.recordsCounted, 5);
}

// A damaged count the other way: every record the pages hold is kept, and
// the file is still reported damaged.
TEST(BtrieveReader, RecordsBeyondTheHeadersCountAreKeptAndTheFileReportedDamaged) {
  BtrieveTestFile file;
  file.records = TextRecords({"record one......", "record two......", "record three...."});
  file.countedRecords = 1;
  const ConvertedFile converted = ConvertImage(WriteBtrieveImage(file));
  EXPECT_EQ(converted.records, file.records);
  EXPECT_EQ(converted.conversion.recordsWritten, 3);
  EXPECT_TRUE(converted.conversion.RecordsLost());
}

TEST(BtrieveReader, AnOversizedCompressedRecordIsDumpedAndDropped) {
  BtrieveTestFile file;
  file.format = BtrieveFormat::Compressed;
  file.recordLength = 8;
  // The first record is oversized only once expanded: its stream is the five bytes 00 00 28 23 5A,
  // an empty literal run and then 9000 times 'Z'. Dropping it must not stop the record behind it.
  file.records = {BtrieveBytes(9000, 'Z'), BytesOf("kept record")};
  const ConvertedFile converted = ConvertImage(WriteBtrieveImage(file));
  ASSERT_EQ(converted.records.size(), 1u);
  EXPECT_EQ(converted.records[0], BytesOf("kept record"));
  EXPECT_TRUE(converted.conversion.RecordsLost());
  // Four lines per 64 bytes: high digits, low digits, characters, hyphens.
  EXPECT_EQ(converted.console.substr(0, 68), std::string(64, '5') + "\n\t  ");
  EXPECT_NE(converted.console.find(std::string(64, 'Z') + "\n\t  " + std::string(64, '-')), std::string::npos);
}

TEST(BtrieveReader, AFragmentChainThatLoopsLosesOnlyItsRecord) {
  BtrieveTestFile file;
  file.layout = 1;
  file.format = BtrieveFormat::Variable;
  file.recordLength = 4;
  file.fragmentSize = 4;
  file.records = TextRecords({"AAAAbbbbcccc", "DDDDeeee"});
  BtrieveBytes image = WriteBtrieveImage(file);
  // The first record's first fragment (page 2, fragment 0) points to itself.
  const std::size_t fragment0 = 2 * file.pageSize + 6;
  // The bytes are the page's high byte, low byte and middle byte, then the fragment: page 2,
  // fragment 0. Before, they named fragment 1, which holds "cccc". Following the pointers without
  // a limit would now never end.
  image[fragment0] = 0;
  image[fragment0 + 1] = 2;
  image[fragment0 + 2] = 0;
  image[fragment0 + 3] = 0;
  const ConvertedFile converted = ConvertImage(image);
  ASSERT_EQ(converted.records.size(), 1u);
  EXPECT_EQ(converted.records[0], BytesOf("DDDDeeee"));
  EXPECT_TRUE(converted.conversion.RecordsLost());
}

TEST(BtrieveReader, WhatIsNotABtrieveFileIsSaidSo) {
  TempDir dir;
  std::ostringstream console;
  std::ostringstream errors;
  const auto text = dir.path() / "notes.mallor";
  WriteBytesFile(text, BytesOf(std::string(600, 'x')));
  const auto working = dir.path() / "working.tmp";
  // A working file left from an earlier run must not survive a refused conversion, or it could
  // pass for this file's result.
  WriteBytesFile(working, BytesOf("old"));
  EXPECT_EQ(ConvertBtrieveFile(text, working, true, console, errors).result, BtrieveResult::NotBtrieve);
  // Compared before the second call, because both calls write to the same streams.
  EXPECT_EQ(console.str(), text.string() + " is not a Btrieve file.\n");
  EXPECT_FALSE(std::filesystem::exists(working));

  EXPECT_EQ(ConvertBtrieveFile(dir.path() / "missing.mallor", working, true, console, errors).result,
            BtrieveResult::CannotOpen);
  EXPECT_NE(errors.str().find("missing.mallor"), std::string::npos);
}

TEST(BtrieveReader, ACutFileGivesTheRecordsItStillHolds) {
  BtrieveTestFile file;
  file.format = BtrieveFormat::Variable;
  file.records = RecordsFor(BtrieveFormat::Variable, file.recordLength);
  const BtrieveBytes image = WriteBtrieveImage(file);
  // The cuts go from inside the first header page to a single missing byte. That byte is the high
  // half of fragment entry 0 on the last variable page: with 1024-byte pages the entry takes bytes
  // 1022 and 1023.
  for (std::size_t keep : {std::size_t{300}, image.size() / 3, image.size() / 2, image.size() - 1}) {
    const ConvertedFile converted = ConvertImage(BtrieveBytes(image.begin(), image.begin() + static_cast<std::ptrdiff_t>(keep)));
    EXPECT_EQ(converted.conversion.result, BtrieveResult::Converted) << keep;
    EXPECT_TRUE(converted.conversion.RecordsLost()) << keep;
    // A record comes back whole or not at all; a shortened one would match none of the originals.
    for (const auto& record : converted.records) {
      EXPECT_TRUE(std::find(file.records.begin(), file.records.end(), record) != file.records.end()) << keep;
    }
  }
}

}  // namespace
}  // namespace quel

namespace quel {
namespace {

// Byte-flipped copies of a file of each format: records or a refusal,
// never a crash, and the lengths in the working file always add up.
TEST(BtrieveReader, FlippedBytesNeverBreakTheWorkingFile) {
  // A fixed seed makes each run damage the same bytes, so a failing round can be repeated. The
  // shift drops the low bits, which repeat after short periods in a generator of this kind.
  std::uint32_t state = 12345;
  const auto next = [&state] {
    state = state * 1103515245u + 12345u;
    return state >> 8;
  };
  for (int layout : {1, 2}) {
    for (BtrieveFormat format : {BtrieveFormat::Fixed, BtrieveFormat::Variable, BtrieveFormat::VariableTruncated,
                                 BtrieveFormat::Compressed, BtrieveFormat::CompressedVariable}) {
      BtrieveTestFile file;
      file.layout = layout;
      file.format = format;
      file.pageSize = 512;
      file.fragmentSize = 11;
      file.records = RecordsFor(format, file.recordLength);
      const BtrieveBytes image = WriteBtrieveImage(file);
      for (int round = 0; round < 40; ++round) {
        BtrieveBytes damaged = image;
        // The mask lies between 1 and 255, never 0, so each flip really changes its byte.
        for (int flip = 0; flip < 8; ++flip) damaged[next() % damaged.size()] ^= static_cast<std::uint8_t>(1 + next() % 255);
        const ConvertedFile converted = ConvertImage(damaged);
        if (!converted.workingExists) continue;
        // Starts at 1 for the end mark; each record adds its two length bytes and its content, so
        // records of 10 and 12 bytes need a file of 27. A length that runs past the end stops the
        // split early and leaves the total short.
        std::size_t total = 1;
        for (const auto& record : converted.records) total += 2 + record.size();
        EXPECT_EQ(total, converted.working.size()) << layout << " " << static_cast<int>(format) << " " << round;
      }
    }
  }
}

}  // namespace
}  // namespace quel
