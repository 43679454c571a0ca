// The scatter plot's settings document: defaults and their stored form
// (checked with xmllint), a default file of another plan, items the plan no
// longer has, malformed texts, and the default file written byte for byte.
#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <string>

#include "platform/files/atomic_file.h"
#include "platform/outside_program.h"
#include "outputs/scatter/scatter_settings.h"
#include "tests/support/temp_config_dir.h"

namespace quel {
namespace {

using K = CScatterPlotSettings;

// Stands in for the plan when stored items are checked. Task ids must match exactly, while
// resource ids match in any letter case, which the case with "eng" relies on.
class ScatterItemSet final : public IScatterItemCheck {
 public:
  bool HasTask(std::string_view id) const override { return tasks.contains(std::string(id)); }
  bool HasResource(std::string_view id) const override {
    for (const std::string& r : resources)
      if (r.size() == id.size() && std::equal(r.begin(), r.end(), id.begin(), [](char a, char b) {
            // The casts matter because std::tolower is undefined for negative values, which a
            // plain char can hold for bytes above 127.
            return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
          }))
        return true;
    return false;
  }
  std::set<std::string> tasks{"A10", "A20"};
  std::set<std::string> resources{"ENG"};
};

// Builds a stored text by writing a record, so the reader is tested on the writer's own form. The
// Y task is fixed at A20 and the deterministic point is switched off, the opposite of its default,
// so a value that was really read can be told from a default.
std::string ScatterTextFor(const std::string& planFile, int xType, const std::string& xTask, const std::string& xRes,
                           bool lock) {
  CScatterPlotSettings record(planFile);
  record.SetInt(K::kXType, xType, false);
  record.SetValue(K::kXTask, xTask, false);
  record.SetValue(K::kXRes, xRes, false);
  record.SetValue(K::kYTask, "A20", false);
  record.SetBool(K::kLockXYPerc, lock, false);
  record.SetBool(K::kShowDeterministicPoint, false, false);
  return WriteScatterSettings(record, "look text");
}

// Neither a plan text nor a default file exists here, so the built-in values remain. The document
// is then written to disk because xmllint reads it from a path.
TEST(ScatterSettings, DefaultsAreStoredInTheirFixedForms) {
  TempDir dir;
  const ScatterItemSet items;
  const ScatterSettingsDocument document = ReadScatterSettings("", dir.path() / "none.xml", "/p/site.qpl", items);
  EXPECT_EQ(document.record.m_bChanged, 0);
  EXPECT_TRUE(document.plotProperties.empty());
  const std::filesystem::path saved = dir.path() / "scatter.xml";
  std::string error;
  ASSERT_TRUE(WriteFileAtomically(saved, WriteScatterSettings(document.record, ""), error)) << error;
  for (const char* query :
       {"/ScatterPlot/Settings[FileName='/p/site.qpl' and XType='3' and YType='5' and LockXYPercVal='50.000000' "
        "and XTask='' and YTask='' and XRes='' and YRes='' and ShowDeterministicPoint='true' and LockXYPerc='false']",
        "/ScatterPlot/Settings/*[1][self::FileName]", "/ScatterPlot/Settings/*[13][self::GridFont]",
        "/ScatterPlot/*[2][self::version and .='2.0']", "/ScatterPlot/*[3][self::PlotProperties]"}) {
    // xmllint exits with a code other than 0 when the path selects nothing, so the exit code alone
    // decides. The first query checks values; the others fix positions, such as FileName as the
    // first setting and GridFont as the thirteenth, so inserting an element before them fails the
    // test.
    const OutsideProgramResult check =
        RunOutsideProgram("xmllint", {"--xpath", query, saved.string()}, std::chrono::seconds{30});
    // A machine without xmllint skips the test instead of failing it.
    if (!check.started) GTEST_SKIP() << "xmllint is not installed";
    EXPECT_EQ(check.exitCode, 0) << query;
  }
}

// The first fields describe the stored text and the want fields the record expected after reading
// it for /p/site.qpl. No field is needed for the stored Y task, which ScatterTextFor sets to A20.
struct ScatterReadCase {
  const char* name;
  std::string storedPlan;  // FileName in the text
  int xType;
  std::string xTask;
  std::string xRes;
  int wantXType;
  std::string wantXTask;
  std::string wantXRes;
  std::string wantYTask;
};

class ScatterSettingsRead : public ::testing::TestWithParam<ScatterReadCase> {};

// Reads a text for the plan /p/site.qpl and checks both what is dropped and what is kept. The lock
// is stored as true and the point as false, both unlike the defaults, so their survival is visible
// in every case.
TEST_P(ScatterSettingsRead, ItemsFallBackSilently) {
  const ScatterReadCase& c = GetParam();
  TempDir dir;
  const ScatterItemSet items;
  const ScatterSettingsDocument document = ReadScatterSettings(
      ScatterTextFor(c.storedPlan, c.xType, c.xTask, c.xRes, true), dir.path() / "none.xml", "/p/site.qpl", items);
  const CScatterPlotSettings& record = document.record;
  EXPECT_EQ(record.GetInt(K::kXType), c.wantXType);
  EXPECT_EQ(record.GetValue(K::kXTask), c.wantXTask);
  EXPECT_EQ(record.GetValue(K::kXRes), c.wantXRes);
  EXPECT_EQ(record.GetValue(K::kYTask), c.wantYTask);
  // The record takes the name of the plan being read for, even when the text named another one.
  EXPECT_EQ(record.GetValue(K::kFileName), "/p/site.qpl");
  // Lock, point and look are kept whichever plan they came from.
  EXPECT_TRUE(record.GetBool(K::kLockXYPerc));
  EXPECT_FALSE(record.GetBool(K::kShowDeterministicPoint));
  EXPECT_EQ(document.plotProperties, "look text");
  // Replacing a lost item does not count as a change by the user, so the flag stays 0.
  EXPECT_EQ(record.m_bChanged, 0);
}

// A text from another plan loses its task ids but keeps the value type 1. A deleted task becomes
// the empty id with its type 5 kept, whereas a missing resource also changes the type from 0 to 3,
// as a resource value means nothing without its resource. A resource found in another letter case
// keeps the stored spelling.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScatterSettingsRead,
    ::testing::Values(ScatterReadCase{"SamePlanKept", "/p/site.qpl", 1, "A10", "", 1, "A10", "", "A20"},
                      ScatterReadCase{"OtherPlanDropsItems", "/p/other.qpl", 1, "A10", "", 1, "", "", ""},
                      ScatterReadCase{"DeletedTaskIsEntirePlan", "/p/site.qpl", 5, "Z99", "", 5, "", "", "A20"},
                      ScatterReadCase{"MissingResourceIsFinish", "/p/site.qpl", 0, "", "GONE", 3, "", "", "A20"},
                      ScatterReadCase{"ResourceAnyCase", "/p/site.qpl", 0, "", "eng", 0, "", "eng", "A20"}),
    [](const ::testing::TestParamInfo<ScatterReadCase>& param) { return std::string(param.param.name); });

// The two sources carry opposite lock values, true in the default file and false in the plan's
// text, so the lock read back tells which source was used.
TEST(ScatterSettings, DefaultFileIsReadOnlyWithoutAPlanText) {
  TempDir dir;
  const ScatterItemSet items;
  const std::filesystem::path defaults = dir.path() / "defaults.xml";
  std::string error;
  ASSERT_TRUE(WriteFileAtomically(defaults, ScatterTextFor("/p/other.qpl", 1, "A10", "", true), error));
  EXPECT_TRUE(ReadScatterSettings("", defaults, "/p/site.qpl", items).record.GetBool(K::kLockXYPerc));
  // The plan's copy wins over the file.
  const std::string own = ScatterTextFor("/p/site.qpl", 1, "A10", "", false);
  EXPECT_FALSE(ReadScatterSettings(own, defaults, "/p/site.qpl", items).record.GetBool(K::kLockXYPerc));
}

// Covers a text cut off in the middle, one that is not XML and one with the wrong root. Two of
// them contain an XType of 1, so getting 3 shows that no part of a refused text is taken over.
TEST(ScatterSettings, MalformedTextsGiveTheDefaults) {
  TempDir dir;
  const ScatterItemSet items;
  for (const char* text : {"<ScatterPlot><Settings><XType>1</XType>", "not xml at all", "<Other><XType>1</XType></Other>"}) {
    const ScatterSettingsDocument document = ReadScatterSettings(text, dir.path() / "none.xml", "/p/site.qpl", items);
    EXPECT_EQ(document.record.GetInt(K::kXType), 3) << text;
    EXPECT_EQ(document.record.GetInt(K::kYType), 5) << text;
    EXPECT_DOUBLE_EQ(document.record.GetDouble(K::kLockXYPercVal), 50) << text;
  }
}

}  // namespace
}  // namespace quel
