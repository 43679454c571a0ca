// An answer followed while the bridge's writer still writes it: the records
// read are those of the file it puts in place; a file that never comes in
// place, another one in its place, or markup only the general parser
// reads, leave the reading to the step.
#include <gtest/gtest.h>
#include <unistd.h>

#include <any>
#include <chrono>
#include <fstream>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include "core/text.h"
#include "exchange/enterprise/export/business_object_writer.h"
#include "exchange/enterprise/import/answer_readers.h"
#include "exchange/enterprise/import/answers/answer_stream.h"
#include "platform/files/atomic_file.h"
#include "tests/support/temp_config_dir.h"

namespace quel::enterprise {
namespace {

namespace answer_stream_test {

// Several megabytes: the writer writes them out a megabyte at a time.
constexpr int kStreamedActivities = 4000;

// Activities as the bridge writes them; `middle` goes in the middle as an
// element of its own.
void WriteActivities(BusinessObjectWriter& writer, int from, int to, const char* middle = nullptr) {
  for (int a = from; a < to; ++a) {
    writer.Start("Activity");
    writer.Field("ObjectId", std::to_string(a));
    writer.Field("Name", "Task & " + std::to_string(a) + " M\xC3\xBCller <\"x\">");
    for (const char* field : {"Id", "WBSObjectId", "CalendarObjectId", "EarlyStartDate", "EarlyFinishDate",
                              "LateStartDate", "LateFinishDate", "RemainingDuration", "PlannedTotalCost"})
      writer.Field(field, std::string(field) + " of " + std::to_string(a) + " 2024-05-10T17:00:05");
    writer.Start("Code");
    writer.Field("TypeObjectId", std::to_string(a % 7));
    writer.End();
    writer.End();
    if (middle != nullptr && a == (from + to) / 2) writer.Field(middle, "");
  }
}

// Each record's ObjectId and every text below it, a line each.
std::string RecordsListed(const AnswerRecords& records) {
  std::string out;
  for (std::size_t i = 0; i < records.Count(); ++i)
    out += ReadChildTextPlain(records[i], "ObjectId") + ":" + std::string(records[i].Text()) + "\n";
  return out;
}

// The records the step reads from the file in place.
std::string RecordsOfFile(const std::filesystem::path& file) {
  std::string bytes, error;
  if (!ReadWholeFile(file, bytes, error)) return "no file";
  AnswerRecords records("Activity");
  if (!records.ReadOwn(bytes)) return "not read";
  return RecordsListed(records);
}

// Waits until this process holds the writer's temporary file of `file`
// open, as the stream does once it follows the answer.
// The writer, in this process too, holds the temporary file open: the
// stream follows it once a second descriptor is on it.
bool FollowedAlready(const std::filesystem::path& file) {
  const std::string temporary = file.string() + ".";
  for (int tries = 0; tries < 5000; ++tries) {
    std::error_code error;
    int open = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd", error)) {
      std::error_code linkError;
      const std::filesystem::path target = std::filesystem::read_symlink(entry.path(), linkError);
      if (!linkError && target.string().starts_with(temporary)) ++open;
    }
    if (open >= 2) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return false;
}

}  // namespace answer_stream_test

using answer_stream_test::FollowedAlready;
using answer_stream_test::kStreamedActivities;
using answer_stream_test::RecordsListed;
using answer_stream_test::RecordsOfFile;
using answer_stream_test::WriteActivities;

// The work on each part sees that part's records: its results, in order,
// cover every record once.
TEST(AnswerStream, AnAnswerFollowedWhileItIsWrittenGivesTheRecordsOfTheFileInPlace) {
  TempDir dir;
  const std::filesystem::path file = dir.path() / "ACT1.xml";
  AnswerStream stream(file, "Activity", [](const AnswerRecords& part) {
    std::string ids;
    for (std::size_t i = 0; i < part.Count(); ++i) ids += ReadChildTextPlain(part[i], "ObjectId") + ",";
    return std::any(ids);
  });
  {
    BusinessObjectWriter writer(file);
    WriteActivities(writer, 0, kStreamedActivities / 2);
    ASSERT_TRUE(FollowedAlready(file));
    WriteActivities(writer, kStreamedActivities / 2, kStreamedActivities);
    writer.Finish();
  }
  const AnswerRecords* records = stream.Finish();
  ASSERT_NE(records, nullptr);
  ASSERT_EQ(records->Count(), static_cast<std::size_t>(kStreamedActivities));
  EXPECT_EQ(RecordsListed(*records), RecordsOfFile(file));
  std::string worked, expected;
  for (const std::any& result : stream.PartResults()) worked += std::any_cast<const std::string&>(result);
  for (int a = 0; a < kStreamedActivities; ++a) expected += std::to_string(a) + ",";
  EXPECT_EQ(worked, expected);
}

// Whole before it is followed: the parts cut once it is answered, smaller
// and read at once beside the rest, still give every record once, in order.
TEST(AnswerStream, AnAnswerAlreadyInPlaceIsReadToo) {
  TempDir dir;
  const std::filesystem::path file = dir.path() / "ACT1.xml";
  {
    BusinessObjectWriter writer(file);
    WriteActivities(writer, 0, kStreamedActivities);
    writer.Finish();
  }
  AnswerStream stream(file, "Activity", [](const AnswerRecords& part) {
    std::string ids;
    for (std::size_t i = 0; i < part.Count(); ++i) ids += ReadChildTextPlain(part[i], "ObjectId") + ",";
    return std::any(ids);
  });
  const AnswerRecords* records = stream.Finish();
  ASSERT_NE(records, nullptr);
  EXPECT_EQ(RecordsListed(*records), RecordsOfFile(file));
  std::string worked, expected;
  for (const std::any& result : stream.PartResults()) worked += std::any_cast<const std::string&>(result);
  for (int a = 0; a < kStreamedActivities; ++a) expected += std::to_string(a) + ",";
  EXPECT_EQ(worked, expected);
  EXPECT_GT(stream.PartResults().size(), 2u);
}

// A writer that fails removes what it wrote: nothing in place, another
// answer written in its place later, or a copy of it put there, is not what
// was followed.
TEST(AnswerStream, WhatIsNotTheWholeFileFollowedInPlaceIsLeftToTheStep) {
  enum class After { kNothing, kAnotherFile, kACopy };
  for (const After after : {After::kNothing, After::kAnotherFile, After::kACopy}) {
    TempDir dir;
    const std::filesystem::path file = dir.path() / "ACT1.xml";
    AnswerStream stream(file, "Activity");
    {
      std::optional<BusinessObjectWriter> writer(std::in_place, file);
      WriteActivities(*writer, 0, kStreamedActivities / 2);
      ASSERT_TRUE(FollowedAlready(file));
      if (after == After::kACopy) {
        WriteActivities(*writer, kStreamedActivities / 2, kStreamedActivities);
        writer->Finish();
      }
    }
    if (after == After::kAnotherFile) {
      BusinessObjectWriter other(file);
      WriteActivities(other, 0, 10);
      other.Finish();
    }
    if (after == After::kACopy) {
      const std::filesystem::path copy = dir.path() / "copy.xml";
      std::filesystem::copy_file(file, copy);
      std::filesystem::rename(copy, file);
    }
    EXPECT_EQ(stream.Finish(), nullptr) << static_cast<int>(after);
  }
}

// Markup the bridge does not write, past the first megabytes: the step
// reads the file itself (and the general parser reads it).
TEST(AnswerStream, OtherMarkupInALaterPartIsLeftToTheStep) {
  TempDir dir;
  const std::filesystem::path file = dir.path() / "ACT1.xml";
  const std::filesystem::path written = file.string() + ".Ab12Cd";
  std::u16string text = u"<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n<BusinessObjects>\n";
  for (int a = 0; a < 3 * kStreamedActivities; ++a) {
    text += u" <Activity>\n  <ObjectId>" + ToUtf16(std::to_string(a)) + u"</ObjectId>\n  <Name>Some name</Name>\n </Activity>\n";
    if (a == 2 * kStreamedActivities) text += u" <!-- a note -->\n";
  }
  text += u"</BusinessObjects>\n";
  std::string bytes = "\xFF\xFE";
  for (const char16_t unit : text) {
    bytes += static_cast<char>(unit & 0xFF);
    bytes += static_cast<char>(unit >> 8);
  }
  AnswerStream stream(file, "Activity");
  {
    std::ofstream out(written, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size() / 3));
    out.flush();
    ASSERT_TRUE(FollowedAlready(file));
    out.write(bytes.data() + bytes.size() / 3, static_cast<std::streamsize>(bytes.size() - bytes.size() / 3));
  }
  std::filesystem::rename(written, file);
  EXPECT_EQ(stream.Finish(), nullptr);
  EXPECT_EQ(RecordsOfFile(file), "not read");
}

// The export failed: the step abandons the stream without finishing it.
TEST(AnswerStream, AStreamGivenUpWhileTheAnswerIsWrittenEndsAtOnce) {
  TempDir dir;
  const std::filesystem::path file = dir.path() / "ACT1.xml";
  BusinessObjectWriter writer(file);
  {
    AnswerStream stream(file, "Activity");
    WriteActivities(writer, 0, kStreamedActivities / 2);
    ASSERT_TRUE(FollowedAlready(file));
  }
  WriteActivities(writer, kStreamedActivities / 2, kStreamedActivities);
  writer.Finish();
  EXPECT_NE(RecordsOfFile(file), "not read");
}

}  // namespace
}  // namespace quel::enterprise
