// An answer read on its own thread: the file the bridge puts in place while
// the import works is read into the same records the step would read; a
// file that never comes, or markup only the general parser reads, leaves
// the reading to the step at once.
#include <gtest/gtest.h>

#include <any>
#include <chrono>
#include <fstream>
#include <string>
#include <string_view>
#include <thread>

#include "core/text.h"
#include "exchange/enterprise/import/answer_readers.h"
#include "exchange/enterprise/import/answers/answer_read_ahead.h"
#include "tests/support/temp_config_dir.h"

namespace quel::enterprise {
namespace {

namespace read_ahead_test {

// UTF-16, little-endian, with its mark, as the bridge writes its files.
std::string BridgeFileBytes(std::string_view text) {
  std::string bytes = "\xFF\xFE";
  for (const char16_t unit : ToUtf16(text)) {
    bytes += static_cast<char>(unit & 0xFF);
    bytes += static_cast<char>(unit >> 8);
  }
  return bytes;
}

// Written whole under another name and renamed into place, as the bridge
// writes its answers.
void PutInPlace(const std::filesystem::path& file, std::string_view text) {
  const std::filesystem::path written = file.string() + ".part";
  std::ofstream(written, std::ios::binary) << BridgeFileBytes(text);
  std::filesystem::rename(written, file);
}

constexpr std::string_view kTwoLinks =
    "<?xml version=\"1.0\" encoding=\"UTF-16\"?><BusinessObjects>"
    "<Relationship><ObjectId>7</ObjectId><Type>Finish to Start</Type></Relationship>"
    "<Relationship><ObjectId>8</ObjectId><Type>Start to Start</Type></Relationship></BusinessObjects>";

}  // namespace read_ahead_test

using read_ahead_test::PutInPlace;

// The work on the records sees them all, on the reading thread.
TEST(AnswerReadAhead, AFilePutInPlaceLaterIsReadIntoItsRecords) {
  TempDir dir;
  const std::filesystem::path file = dir.path() / "REL1.xml";
  AnswerReadAhead ahead(file, "Relationship", [](const AnswerRecords& records) {
    std::string ids;
    for (std::size_t i = 0; i < records.Count(); ++i) ids += ReadChildTextPlain(records[i], "ObjectId") + ",";
    return std::any(ids);
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(5));
  PutInPlace(file, read_ahead_test::kTwoLinks);
  const AnswerRecords* records = ahead.Finish();
  ASSERT_NE(records, nullptr);
  ASSERT_EQ(records->Count(), 2u);
  EXPECT_EQ(ReadChildTextPlain((*records)[0], "ObjectId"), "7");
  EXPECT_EQ(ReadChildTextPlain((*records)[1], "Type"), "Start to Start");
  EXPECT_EQ(std::any_cast<std::string>(ahead.Result()), "7,8,");
}

// Nothing in place when the call has answered (a failed call, a directory
// in the file's place), or markup the bridge does not write: the step reads
// the file itself, which reports what is wrong.
TEST(AnswerReadAhead, WhatTheOwnReaderCannotReadIsLeftToTheStep) {
  TempDir dir;
  struct Case {
    const char* name;
    std::string_view text;  // empty: no file
    bool directory;
  };
  const Case cases[] = {{"never written", {}, false},
                        {"a directory", {}, true},
                        {"a comment", "<?xml version=\"1.0\"?><BusinessObjects><!-- x --></BusinessObjects>", false},
                        {"broken", "<BusinessObjects><Relationship>", false}};
  for (const Case& c : cases) {
    const std::filesystem::path file = dir.path() / (std::string(c.name) + ".xml");
    if (c.directory) std::filesystem::create_directories(file);
    AnswerReadAhead ahead(file, "Relationship", [](const AnswerRecords&) { return std::any(1); });
    if (!c.text.empty()) PutInPlace(file, c.text);
    EXPECT_EQ(ahead.Finish(), nullptr) << c.name;
    EXPECT_FALSE(ahead.Result().has_value()) << c.name;
  }
}

}  // namespace
}  // namespace quel::enterprise
