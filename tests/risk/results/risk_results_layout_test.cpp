// The bytes of a results file at the offsets of its layout, checked against
// sizes and offsets worked out by hand for a small plan.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "core/resource_strings.h"
#include "core/text.h"
#include "platform/files/atomic_file.h"
#include "risk/results/risk_results_file.h"
#include "risk/results/risk_results_layout.h"
#include "tests/risk/results/fixture_results_plan.h"
#include "tests/support/temp_config_dir.h"

namespace quel {

namespace {

namespace fs = std::filesystem;

// Little-endian reads written out byte by byte, independent of the code
// under test.
std::int32_t IntAt(const std::string& bytes, std::size_t offset) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < 4; ++i)
    value |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes.at(offset + i))) << (8 * i);
  return static_cast<std::int32_t>(value);
}

double DoubleAt(const std::string& bytes, std::size_t offset) {
  std::uint64_t value = 0;
  for (std::size_t i = 0; i < 8; ++i)
    value |= static_cast<std::uint64_t>(static_cast<unsigned char>(bytes.at(offset + i))) << (8 * i);
  return std::bit_cast<double>(value);
}

// A names string: the count of UTF-16 units, then the units (ASCII here).
std::string NamesString(const std::string& ascii) {
  std::string out(4, '\0');
  out[0] = static_cast<char>(ascii.size());
  for (const char c : ascii) {
    out.push_back(c);
    out.push_back('\0');
  }
  return out;
}

std::string IntBytes(std::int32_t value) {
  std::string out(4, '\0');
  for (std::size_t i = 0; i < 4; ++i) out[i] = static_cast<char>(static_cast<std::uint32_t>(value) >> (8 * i));
  return out;
}

std::string ReadLayoutFile(const fs::path& file) {
  std::string bytes;
  std::string error;
  EXPECT_TRUE(ReadWholeFile(file, bytes, error)) << error;
  return bytes;
}

// Two tasks and two resources:
//   A1 "Design": assignments to resource 1 (8 units, risk 0), resource 0
//                (3 units, no risk) and resource 0 (5 units, risk 2)
//   B22 "":      no assignments
//   ENG "Engineer": sub-resource entries naming resource 1 (amount 2, risk 3)
//                   and resource 1 (amount 1, constant)
//   X "":        none
class ResultsLayoutTest : public ::testing::Test {
 protected:
  ResultsLayoutTest() : plan(dir.path() / "site.rsk") {
    plan.AddTask("A1", "Design", kTaskNormal,
                 {FixtureResultsPlan::Assignment(1, 8.0, 0), FixtureResultsPlan::Assignment(0, 3.0, -1),
                  FixtureResultsPlan::Assignment(0, 5.0, 2)});
    plan.AddTask("B22", "");
    CSubResourceEntry risky;
    risky.Resource = 1;
    risky.Amount = 2.0;
    risky.Code = 3;
    CSubResourceEntry constant;
    constant.Resource = 1;
    constant.Amount = 1.0;
    plan.AddResource("ENG", "Engineer", {risky, constant});
    plan.AddResource("X", "");
    plan.options.iterations = 50;

    CTask& a = plan.Task(0);
    a.RemainingDuration = 7;
    a.CalculatedDuration = 99;
    a.Start = 100;
    a.Finish = 107;
    a.TotalStartFloat = 3;
    a.TotalFloat = 9;
    a.RemainingCost = 250.5;
    plan.removed[1] = true;
    plan.dates = {90, 95, 120, 130};
    plan.totalCost = 1000.25;
    plan.resourceTotals = {11.0, 4.5};
    plan.npv = 1234.5;
    plan.irr = 0.125;
  }

  std::string WriteOneIteration() {
    CRiskFile file(&plan);
    EXPECT_TRUE(file.OpenForWriting());
    EXPECT_TRUE(file.WriteHeader());
    EXPECT_TRUE(file.AppendIteration());
    EXPECT_TRUE(file.WriteConvergedIterations(0, 0));
    EXPECT_TRUE(file.WriteIterationCount(1));
    file.Close();
    return ReadLayoutFile(plan.file);
  }

  TempDir dir;
  FixtureResultsPlan plan;
};

TEST_F(ResultsLayoutTest, HeaderEntriesNamesAndRecordWithResourcesAndNpv) {
  plan.options.saveResourceInfo = true;
  plan.options.saveNpv = true;
  const std::string bytes = WriteOneIteration();

  // 7 entries: names at 60 + 7 x 16 = 172. Names block: A1 20 + 2 x 8 + 4 x 2
  // = 44, B22 20 + 6 = 26, plan 8 + 4 x 9 + 4 x 2 = 52, ENG 12 + 2 x 11 + 4 = 38,
  // X 12 + 2 = 14: 174 bytes, so the records start at 346. Record: A1 24 + 16,
  // B22 24, plan 24, ENG 8 + 8, X 8, NPV 8, IRR 8 = 128 bytes.
  ASSERT_EQ(bytes.size(), 346u + 128u);
  EXPECT_EQ(DoubleAt(bytes, 0), 4096.5);
  EXPECT_EQ(DoubleAt(bytes, 8), 8.0);
  const std::int32_t header[] = {60, 172, 346, 128, 1, 2, 2, 1, 1, 0, 0};
  for (std::size_t i = 0; i < std::size(header); ++i) EXPECT_EQ(IntAt(bytes, 16 + 4 * i), header[i]) << 16 + 4 * i;

  // Entries: record offset, record size, name offset, count.
  const std::int32_t entries[7][4] = {
      {0, 40, 0, 2},    {40, 24, 44, 0}, {64, 24, 70, 2}, {88, 16, 114, 1},
      {104, 8, 148, 0}, {112, 8, 0, 0},  {120, 8, 0, 0},
  };
  for (std::size_t e = 0; e < 7; ++e) {
    for (std::size_t f = 0; f < 4; ++f) EXPECT_EQ(IntAt(bytes, 60 + 16 * e + 4 * f), entries[e][f]) << e << "," << f;
  }

  // Names block, record by record, then zeros to its reserved end.
  std::string names = NamesString("A1") + NamesString("Design");
  const std::int32_t a1Ints[] = {-1, kTaskNormal, 0, 1, 0};  // parent, type, critical, resources 1 and 0
  for (const std::int32_t value : a1Ints) names += IntBytes(value);
  names += NamesString("B22") + NamesString("");
  const std::int32_t b22Ints[] = {-1, kTaskNormal, 0};
  for (const std::int32_t value : b22Ints) names += IntBytes(value);
  names += NamesString("Site Plan") + NamesString("Site Plan");
  names += NamesString("ENG") + NamesString("Engineer");
  names += IntBytes(1);  // the sub-resource named by the counted entry
  names += NamesString("X") + NamesString("");
  ASSERT_EQ(names.size(), 158u);
  names.resize(174, '\0');
  EXPECT_EQ(bytes.substr(172, 174), names);

  // The record.
  const std::size_t r = 346;
  EXPECT_EQ(IntAt(bytes, r + 0), 7);    // remaining duration of a Normal task
  EXPECT_EQ(IntAt(bytes, r + 4), 100);  // scheduled start (no actual start)
  EXPECT_EQ(IntAt(bytes, r + 8), 107);
  EXPECT_EQ(IntAt(bytes, r + 12), 3);  // total start float (no actual start)
  EXPECT_EQ(DoubleAt(bytes, r + 16), 250.5);
  EXPECT_EQ(DoubleAt(bytes, r + 24), 8.0);  // counted assignments in task order
  EXPECT_EQ(DoubleAt(bytes, r + 32), 5.0);
  EXPECT_EQ(IntAt(bytes, r + 40), -1);  // B22 switched off in the iteration
  EXPECT_EQ(IntAt(bytes, r + 44), -1);
  EXPECT_EQ(IntAt(bytes, r + 48), -1);
  EXPECT_EQ(IntAt(bytes, r + 52), 0);
  EXPECT_EQ(DoubleAt(bytes, r + 56), 0.0);
  EXPECT_EQ(IntAt(bytes, r + 64), 31);  // plan: 120 - 90 + 1
  EXPECT_EQ(IntAt(bytes, r + 68), 95);
  EXPECT_EQ(IntAt(bytes, r + 72), 120);
  EXPECT_EQ(IntAt(bytes, r + 76), 0);
  EXPECT_EQ(DoubleAt(bytes, r + 80), 1000.25);
  EXPECT_EQ(DoubleAt(bytes, r + 88), 11.0);  // ENG total, then its risky entry
  EXPECT_EQ(DoubleAt(bytes, r + 96), 2.0);
  EXPECT_EQ(DoubleAt(bytes, r + 104), 4.5);  // X total
  EXPECT_EQ(DoubleAt(bytes, r + 112), 1234.5);
  EXPECT_EQ(DoubleAt(bytes, r + 120), 12.5);  // IRR in percent
}

TEST_F(ResultsLayoutTest, WithoutResourceValuesOrNpvTheNamesBlockStillReservesTheirRoom) {
  const std::string bytes = WriteOneIteration();
  // 3 entries: names at 108; names block 44 + 26 + 52 = 122 (A1 writes 36
  // bytes without its resource indexes, the plan 44): records at 230.
  ASSERT_EQ(bytes.size(), 230u + 72u);
  const std::int32_t header[] = {60, 108, 230, 72, 1, 2, -1, 0, 0, 0, 0};
  for (std::size_t i = 0; i < std::size(header); ++i) EXPECT_EQ(IntAt(bytes, 16 + 4 * i), header[i]) << 16 + 4 * i;
  const std::int32_t entries[3][4] = {{0, 24, 0, 0}, {24, 24, 36, 0}, {48, 24, 62, 2}};
  for (std::size_t e = 0; e < 3; ++e) {
    for (std::size_t f = 0; f < 4; ++f) EXPECT_EQ(IntAt(bytes, 60 + 16 * e + 4 * f), entries[e][f]) << e << "," << f;
  }
  EXPECT_EQ(bytes.substr(108 + 106, 16), std::string(16, '\0'));
  EXPECT_EQ(IntAt(bytes, 230 + 24), -1);
  EXPECT_EQ(IntAt(bytes, 230 + 48), 31);
}

TEST_F(ResultsLayoutTest, TaskValuesFollowTypeProgressAndIgnoreFlags) {
  struct Case {
    const char* what;
    int type;
    int actualStart;
    int actualFinish;
    bool ignored;
    std::int32_t duration, start, finish, floatValue;
    double cost;
  };
  const Case cases[] = {
      {"normal, not started", kTaskNormal, 0, 0, false, 7, 100, 107, 3, 250.5},
      {"started", kTaskNormal, 98, 0, false, 7, 98, 107, 9, 250.5},
      {"finished", kTaskNormal, 98, 105, false, 7, 98, 105, 9, 250.5},
      {"summary: calculated duration", kTaskSummary, 0, 0, false, 99, 100, 107, 3, 250.5},
      {"ignored", kTaskNormal, 0, 0, true, -1, -1, -1, 0, 0.0},
  };
  plan.options.saveResourceInfo = true;
  for (const Case& c : cases) {
    CTask& a = plan.Task(0);
    a.TaskType = c.type;
    a.ActualStart = c.actualStart;
    a.ActualFinish = c.actualFinish;
    a.IgnoreTask = c.ignored;
    const std::string bytes = WriteOneIteration();
    const std::size_t r = static_cast<std::size_t>(IntAt(bytes, 24));
    EXPECT_EQ(IntAt(bytes, r + 0), c.duration) << c.what;
    EXPECT_EQ(IntAt(bytes, r + 4), c.start) << c.what;
    EXPECT_EQ(IntAt(bytes, r + 8), c.finish) << c.what;
    EXPECT_EQ(IntAt(bytes, r + 12), c.floatValue) << c.what;
    EXPECT_EQ(DoubleAt(bytes, r + 16), c.cost) << c.what;
    // An absent task still carries its assignment values.
    EXPECT_EQ(DoubleAt(bytes, r + 24), 8.0) << c.what;
  }
}

TEST_F(ResultsLayoutTest, PlanWithoutResourcesSavingResourceValues) {
  FixtureResultsPlan bare(dir.path() / "bare.rsk");
  bare.AddTask("T", "Task");
  bare.options.saveResourceInfo = true;
  CRiskFile file(&bare);
  ASSERT_TRUE(file.OpenForWriting());
  ASSERT_TRUE(file.WriteHeader());
  ASSERT_TRUE(file.WriteIterationCount(0));
  file.Close();
  const std::string bytes = ReadLayoutFile(bare.file);
  EXPECT_EQ(IntAt(bytes, 40), 0);            // resources in the plan
  EXPECT_EQ(IntAt(bytes, 32), 0);            // no iteration done
  EXPECT_EQ(IntAt(bytes, 60 + 16 + 12), 0);  // the plan entry's count
  EXPECT_EQ(bytes.size(), static_cast<std::size_t>(IntAt(bytes, 24)));
}

TEST_F(ResultsLayoutTest, ConvergenceAndIterationCountAreWrittenAtTheEnd) {
  CRiskFile file(&plan);
  ASSERT_TRUE(file.OpenForWriting());
  ASSERT_TRUE(file.WriteHeader());
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(file.AppendIteration());
  ASSERT_TRUE(file.WriteConvergedIterations(2, 3));
  ASSERT_TRUE(file.WriteIterationCount(3));
  file.Close();
  const std::string bytes = ReadLayoutFile(plan.file);
  EXPECT_EQ(IntAt(bytes, 32), 3);
  EXPECT_EQ(IntAt(bytes, 52), 2);
  EXPECT_EQ(IntAt(bytes, 56), 3);
  EXPECT_EQ(bytes.size(), 230u + 3u * 72u);
}

// A fingerprint still in the making when the header is written goes into the
// file with the iteration count, in the same write: the file is the one a
// ready fingerprint gives, byte for byte, after as many writes.
TEST_F(ResultsLayoutTest, AFingerprintMadeBesideTheRunComesWithTheIterationCount) {
  std::vector<std::string> files;
  std::vector<int> writes;
  for (const bool beside : {false, true}) {
    plan.fingerprintBeside = beside;
    int written = 0;
    CRiskFile file(&plan);
    ASSERT_TRUE(file.OpenForWriting());
    file.SetWriteCheck([&](std::uint64_t, std::size_t, CFileException&) { return ++written > 0; });
    ASSERT_TRUE(file.WriteHeader());
    for (int i = 0; i < 2; ++i) ASSERT_TRUE(file.AppendIteration());
    ASSERT_TRUE(file.WriteConvergedIterations(1, 2));
    ASSERT_TRUE(file.WriteIterationCount(2));
    EXPECT_EQ(file.CheckStatus(), CRiskFile::kStatusCurrent);
    file.Close();
    files.push_back(ReadLayoutFile(plan.file));
    writes.push_back(written);
    EXPECT_EQ(DoubleAt(files.back(), 0), 4096.5) << beside;
    EXPECT_EQ(IntAt(files.back(), 32), 2) << beside;
  }
  EXPECT_EQ(files[1], files[0]);
  EXPECT_EQ(writes[1], writes[0]);
}

// A file given up before its count is written is dropped whatever became of
// its fingerprint: the earlier results stay.
TEST_F(ResultsLayoutTest, AFileGivenUpWhileItsFingerprintIsMadeLeavesTheEarlierOne) {
  ASSERT_TRUE(WriteOneIteration().size() > 0);
  const std::string earlier = ReadLayoutFile(plan.file);
  plan.fingerprintBeside = true;
  {
    CRiskFile file(&plan);
    ASSERT_TRUE(file.OpenForWriting());
    ASSERT_TRUE(file.WriteHeader());
    ASSERT_TRUE(file.AppendIteration());
    file.Close();
  }
  EXPECT_EQ(ReadLayoutFile(plan.file), earlier);
}

TEST_F(ResultsLayoutTest, NamesCountUtf16Units) {
  FixtureResultsPlan wide(dir.path() / "wide.rsk");
  wide.AddTask(
      "\xC3\x84"
      "1",
      "\xF0\x9F\x99\x82");  // "Ä1" (2 units), an emoji (2 units)
  wide.title = "";
  CRiskFile file(&wide);
  ASSERT_TRUE(file.OpenForWriting());
  ASSERT_TRUE(file.WriteHeader());
  ASSERT_TRUE(file.WriteIterationCount(0));
  std::string id;
  std::string description;
  int parent = 0;
  int type = 0;
  int critical = 0;
  ASSERT_TRUE(file.ReadTaskNames(0, id, description, parent, type, critical));
  EXPECT_EQ(id,
            "\xC3\x84"
            "1");
  EXPECT_EQ(description, "\xF0\x9F\x99\x82");
  file.Close();
  const std::string bytes = ReadLayoutFile(wide.file);
  const std::size_t names = static_cast<std::size_t>(IntAt(bytes, 20));
  EXPECT_EQ(IntAt(bytes, names), 2);
  EXPECT_EQ(static_cast<unsigned char>(bytes[names + 4]), 0xC4u);
  EXPECT_EQ(IntAt(bytes, names + 8), 2);
  // Task 20 + 2 x 4, plan 8: the records begin 36 bytes after the names.
  EXPECT_EQ(IntAt(bytes, 24), static_cast<std::int32_t>(names) + 36);
}

// A plan large enough that its task names are laid out in several runs:
// the names block is every task's names in task order (ASCII and not, with
// the counted assignments' resources), each entry points at its own, and
// the records follow one another.
TEST_F(ResultsLayoutTest, ManyTasksKeepTheirNamesInTaskOrder) {
  FixtureResultsPlan many(dir.path() / "many.rsk");
  many.AddResource("R0", "");
  many.AddResource("R1", "");
  constexpr int kTasks = 9001;
  const auto idOf = [](int t) {
    return (t % 7 == 3 ? std::string("\xC3\x84") : std::string("T")) + std::to_string(t);
  };
  const auto descriptionOf = [](int t) {
    return t % 5 == 0 ? std::string() : std::string(static_cast<std::size_t>(t % 40), 'd');
  };
  for (int t = 0; t < kTasks; ++t) {
    std::vector<CAssignment> assignments;
    if (t % 3 == 0) assignments.push_back(FixtureResultsPlan::Assignment(t % 2, 1.0, 0));
    if (t % 4 == 0) assignments.push_back(FixtureResultsPlan::Assignment(1, 2.0, -1));
    many.AddTask(idOf(t), descriptionOf(t), kTaskNormal, assignments);
  }
  many.options.saveResourceInfo = true;
  CRiskFile file(&many);
  ASSERT_TRUE(file.OpenForWriting());
  ASSERT_TRUE(file.WriteHeader());
  ASSERT_TRUE(file.WriteIterationCount(0));
  EXPECT_EQ(file.TaskEntryOf(idOf(kTasks - 1)), kTasks - 1);
  EXPECT_EQ(file.TaskEntryOf(idOf(4099)), 4099);
  file.Close();

  const auto utf16 = [](const std::string& text) {
    const std::u16string units = ToUtf16(text);
    std::string out = IntBytes(static_cast<std::int32_t>(units.size()));
    for (const char16_t unit : units) {
      out.push_back(static_cast<char>(unit & 0xFF));
      out.push_back(static_cast<char>(unit >> 8));
    }
    return out;
  };
  const std::string bytes = ReadLayoutFile(many.file);
  const auto namesAt = static_cast<std::size_t>(IntAt(bytes, 20));
  std::string expected;
  std::int32_t recordOffset = 0;
  for (int t = 0; t < kTasks; ++t) {
    const std::size_t entry = 60 + 16 * static_cast<std::size_t>(t);
    const int counted = t % 3 == 0 ? 1 : 0;
    ASSERT_EQ(IntAt(bytes, entry), recordOffset) << t;
    ASSERT_EQ(IntAt(bytes, entry + 4), 24 + 8 * counted) << t;
    ASSERT_EQ(IntAt(bytes, entry + 8), static_cast<std::int32_t>(expected.size())) << t;
    ASSERT_EQ(IntAt(bytes, entry + 12), counted) << t;
    recordOffset += 24 + 8 * counted;
    expected += utf16(idOf(t)) + utf16(descriptionOf(t)) + IntBytes(-1) + IntBytes(kTaskNormal) + IntBytes(0);
    if (counted != 0) expected += IntBytes(t % 2);
  }
  EXPECT_EQ(bytes.substr(namesAt, expected.size()), expected);
}

TEST_F(ResultsLayoutTest, IrrWarningNamesTheIterationCountedFromOne) {
  plan.options.saveNpv = true;
  CRiskFile file(&plan);
  ASSERT_TRUE(file.OpenForWriting());
  ASSERT_TRUE(file.WriteHeader());
  ASSERT_TRUE(file.AppendIteration());
  plan.irrCode = 3;
  plan.irr = -0.5;
  ASSERT_TRUE(file.AppendIteration());
  ASSERT_EQ(plan.runErrors.size(), 1u);
  EXPECT_EQ(plan.runErrors[0], "Warning on iteration 2:\r\nThe IRR could not be calculated because reason 3.");
  ASSERT_TRUE(file.WriteIterationCount(2));
  file.Close();
  // The IRR is written all the same.
  const std::string bytes = ReadLayoutFile(plan.file);
  const std::size_t second = static_cast<std::size_t>(IntAt(bytes, 24) + IntAt(bytes, 28));
  EXPECT_EQ(DoubleAt(bytes, second + static_cast<std::size_t>(IntAt(bytes, 28)) - 8), -50.0);
}

// A name's stored form is its UTF-16 count and units, low byte first, as
// the units ToUtf16 gives; read back it is the name again (an invalid byte
// comes back as the character it stood for).
TEST(RiskResultsStringTest, NamesOfEveryKindGoInAsUtf16AndComeBack) {
  struct Case {
    std::string name;
    std::string readBack;
  };
  const std::string longAscii(700, 'n');
  const std::string longMixed = std::string(300, 'a') + "\xC3\xA9\xF0\x9F\x98\x80" + std::string(300, 'b');
  const Case cases[] = {
      {"", ""},
      {"Task 1", "Task 1"},
      {"\xC3\x89t\xC3\xA9 \xE2\x82\xAC", "\xC3\x89t\xC3\xA9 \xE2\x82\xAC"},
      {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
      {"a\xFF" "b", "a\xC3\xBF" "b"},
      {longAscii, longAscii},
      {longMixed, longMixed},
  };
  for (const Case& c : cases) {
    std::string out = "x";
    AppendResultsString(out, c.name);
    const std::u16string units = ToUtf16(c.name);
    std::string expected = "x";
    const auto count = static_cast<std::uint32_t>(units.size());
    for (int i = 0; i < 4; ++i) expected.push_back(static_cast<char>((count >> (8 * i)) & 0xFFu));
    for (const char16_t unit : units) {
      expected.push_back(static_cast<char>(unit & 0xFF));
      expected.push_back(static_cast<char>(unit >> 8));
    }
    EXPECT_EQ(out, expected) << c.name.size() << " bytes";
    const std::span<const std::uint8_t> block(reinterpret_cast<const std::uint8_t*>(out.data()), out.size());
    std::size_t pos = 1;
    std::string read;
    ASSERT_TRUE(ReadResultsString(block, pos, read));
    EXPECT_EQ(pos, out.size());
    EXPECT_EQ(read, c.readBack);
  }
}

TEST(RiskResultsPathTest, ThePlanPathWithTheExtensionRsk) {
  EXPECT_EQ(MakeRiskResultsPath("/plans/site.plan"), fs::path("/plans/site.rsk"));
  EXPECT_EQ(MakeRiskResultsPath("/Plans/Site.PLAN"), fs::path("/Plans/Site.rsk"));  // case kept
  EXPECT_EQ(MakeRiskResultsPath("/my.plans/site"),
            fs::path("/my.plans/site.rsk"));  // the folder's dot is not the extension
  EXPECT_EQ(MakeRiskResultsPath("/plans/site.v2.plan"), fs::path("/plans/site.v2.rsk"));
  EXPECT_EQ(MakeRiskResultsPath("/plans/site.plan", "/home/u/data"), fs::path("/home/u/data/site.rsk"));
  EXPECT_EQ(MakeRiskResultsPath(""), fs::path());
}

}  // namespace

}  // namespace quel
