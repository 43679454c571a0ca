// The files a build writes and the plans it replaces: names beside the
// source, a source never saved, targets that cannot or may be replaced.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "register/build/risk_plan_names.h"
#include "register/window/risk_register_dlg.h"
#include "tests/register/build/impacted_plan_fixture.h"

namespace quel {
namespace {

// source is the path of the plan being built from, target the path expected for its pre-mitigated
// plan. name only labels the case.
struct PlanNameCase {
  const char* name;
  const char* source;
  const char* target;
};

// Needs no plan and no files: the paths are worked out from the text alone, so /jobs does not have
// to exist.
class ImpactedPlanNameTest : public ::testing::TestWithParam<PlanNameCase> {};

TEST_P(ImpactedPlanNameTest, TheTargetIsTheSourceStemAndThePlanName) {
  EXPECT_EQ(ImpactedPlanPath(GetParam().source, "Pre-mitigated"), std::filesystem::path(GetParam().target));
}

// Only the last ending is dropped, and the result ends in .plan whatever the source had:
// Bridge.v2.plan keeps its .v2 and becomes Bridge.v2-Pre-mitigated.plan.
INSTANTIATE_TEST_SUITE_P(
    Sources, ImpactedPlanNameTest,
    ::testing::Values(PlanNameCase{"Plan", "/jobs/Bridge.plan", "/jobs/Bridge-Pre-mitigated.plan"},
                      PlanNameCase{"OlderPlan", "/jobs/Bridge.pln", "/jobs/Bridge-Pre-mitigated.plan"},
                      PlanNameCase{"PlanX", "/jobs/Bridge.plnx", "/jobs/Bridge-Pre-mitigated.plan"},
                      PlanNameCase{"ThreeLetterEnding", "/jobs/x.mpp", "/jobs/x-Pre-mitigated.plan"},
                      PlanNameCase{"DotsInTheName", "/jobs/Bridge.v2.plan", "/jobs/Bridge.v2-Pre-mitigated.plan"}),
    [](const ::testing::TestParamInfo<PlanNameCase>& param) { return std::string(param.param.name); });

TEST(ImpactedPlanNames, TheMitigatingTasksFileSitsBesideTheSource) {
  EXPECT_EQ(MitigatingTasksPath("/jobs/Bridge.plan", "Post-mitigated"),
            std::filesystem::path("/jobs/Bridge-Post-mitigated-MitigatingTasks.plan"));
}

// The second name has 245 + 5 = 250 characters and would fit the 255 bytes usual for a file name,
// but the longer temporary name beside it would not. In the third, the file name is short and the
// folder makes the path too long.
TEST(ImpactedPlanNames, ANameTooLongForItsTemporaryTwinIsTooLong) {
  EXPECT_FALSE(IsImpactedPlanPathTooLong("/jobs/" + std::string(200, 'a') + ".plan"));
  EXPECT_TRUE(IsImpactedPlanPathTooLong("/jobs/" + std::string(245, 'a') + ".plan"));
  EXPECT_TRUE(IsImpactedPlanPathTooLong("/" + std::string(5000, 'a') + "/x.plan"));
}

// Reads the whole file in binary, so two results compare byte for byte. file_size throws for a
// file that does not exist, which ends the test and is not mistaken for an empty file.
std::string ReadImpactedFileBytes(const std::filesystem::path& path) {
  std::string bytes(static_cast<std::size_t>(std::filesystem::file_size(path)), '\0');
  std::ifstream in(path, std::ios::binary);
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return bytes;
}

using RiskPlanFileTest = ImpactedPlanTest;

TEST_F(RiskPlanFileTest, ASourceNeverSavedIsSavedFirstAndNothingIsBuilt) {
  AddTask("A", 5);
  AddImpact(AddRisk("R", kRiskThreat, 50.0), "A", kShapeTriangle, 1, 2, 3);
  // Both plans are asked for, but the last argument leaves the source without a file, and there is
  // no name to derive the targets from.
  EXPECT_FALSE(Build({true, true}, false));
  ASSERT_FALSE(Prompt().Shown().empty());
  EXPECT_EQ(Prompt().Shown()[0].text, "You must save your plan before you can continue");
  EXPECT_TRUE(host_.opened.empty());
  // The folder and the remembered choices are both checked: a build that stops here must leave
  // neither a file nor a BUILTPLANS entry.
  EXPECT_TRUE(std::filesystem::is_empty(folder_.path()));
  EXPECT_EQ(Doc().GetPlanDataValue(kRegisterExtraData, "BUILTPLANS", "0", ""), "");
}

TEST_F(RiskPlanFileTest, OnlyThePostMitigatedPlanIsWrittenWhenOnlyItIsChecked) {
  AddTask("A", 5);
  // The first flag asks for the pre-mitigated plan and the second for the post-mitigated one,
  // matching the keys 0 and 1 of BUILTPLANS. The unchecked plan is stored as NO and not left out.
  ASSERT_TRUE(Build({false, true}));
  EXPECT_FALSE(std::filesystem::exists(BuiltPath("Pre-mitigated")));
  EXPECT_TRUE(std::filesystem::exists(BuiltPath("Post-mitigated")));
  EXPECT_EQ(Doc().GetPlanDataValue(kRegisterExtraData, "BUILTPLANS", "0", ""), "NO");
  EXPECT_EQ(Doc().GetPlanDataValue(kRegisterExtraData, "BUILTPLANS", "1", ""), "YES");
  ASSERT_EQ(host_.marked.size(), 1u);
  EXPECT_EQ(host_.marked[0]->GetPathName(), BuiltPath("Post-mitigated"));
  auto post = OpenBuilt("Post-mitigated");
  ASSERT_NE(post, nullptr);
  EXPECT_EQ(post->GetPlanDataValue("RR2BUILTPLAN", "RR2", "SourcePlan", ""), sourcePath_.string());
  EXPECT_EQ(post->GetPlanDataValue("RR2BUILTPLAN", "RR2", "PlanType", ""), "Post-mitigated");
  // The suffix, with its leading space, is 17 characters long. A title shorter than that makes
  // substr throw.
  EXPECT_EQ(post->PlanInfo().Title.substr(post->PlanInfo().Title.size() - 17), " (Post-mitigated)");
}

TEST_F(RiskPlanFileTest, AReadOnlyTargetIsSkippedAndItsOpenWindowKeepsItsChanges) {
  AddTask("A", 5);
  AddImpact(AddRisk("R", kRiskThreat, 50.0), "A", kShapeTriangle, 1, 2, 3);
  ASSERT_TRUE(Build({true, false}));
  const std::filesystem::path pre = BuiltPath("Pre-mitigated");
  // Drops the plan opened by the first build, then opens the file again through the host, so that
  // exactly one known window shows the target.
  host_.opened.clear();
  CBrenmoDoc* open = host_.OpenBuiltPlan(pre);
  ASSERT_NE(open, nullptr);
  // Marks the open plan as changed. If the build closed or reloaded it, this flag would be lost.
  open->SetModifiedFlag(true);
  const std::string before = ReadImpactedFileBytes(pre);
  // Takes the write permission from the file after its bytes were read, so the comparison below
  // covers the second build alone.
  ASSERT_EQ(::chmod(pre.c_str(), 0444), 0);
  // The build still reports success: the read-only plan is skipped with a message and the
  // post-mitigated one is written.
  ASSERT_TRUE(Build({true, true}));
  // rfind with position 0 can match only at the very start, so this tests the beginning of the
  // message and leaves its end open.
  EXPECT_EQ(Prompt().Shown().back().text.rfind("It is not possible to build the selected risk plan as the existing", 0), 0u);
  EXPECT_EQ(ReadImpactedFileBytes(pre), before);
  EXPECT_TRUE(host_.closed.empty());
  EXPECT_TRUE(open->IsModified());
  EXPECT_TRUE(std::filesystem::exists(BuiltPath("Post-mitigated")));
}

TEST_F(RiskPlanFileTest, ATargetOpenInAWindowIsClosedUnsavedAndReplaced) {
  AddTask("A", 5);
  // The risk has no impact yet, so the first plan holds no task A:R. Its impact is added between
  // the builds, and finding A:R afterwards proves that the file was replaced.
  CQualitativeRisk& risk = AddRisk("R", kRiskThreat, 50.0);
  ASSERT_TRUE(Build({true, false}));
  const std::filesystem::path pre = BuiltPath("Pre-mitigated");
  CBrenmoDoc* first = host_.opened.back().get();
  // The open plan has unsaved changes, which must neither stop the build nor be written over the
  // new file.
  first->SetModifiedFlag(true);
  AddImpact(risk, "A", kShapeTriangle, 1, 2, 3);
  ASSERT_TRUE(Build({true, false}));
  ASSERT_EQ(host_.closed.size(), 1u);
  EXPECT_EQ(host_.closed[0], pre);
  // One plan is open, not two: the host has let go of the old one before the new one was opened.
  // first must not be used from here on.
  ASSERT_EQ(host_.opened.size(), 1u);
  auto built = OpenBuilt();
  ASSERT_NE(built, nullptr);
  EXPECT_GE(Index(*built, "A:R"), 0);
  // Nothing of the replacement is left beside the plans.
  for (const auto& entry : std::filesystem::directory_iterator(folder_.path()))
    EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos) << entry.path();
}

TEST_F(RiskPlanFileTest, ATargetNameTooLongIsRefusedWithItsMessage) {
  // The source name has 235 characters and can be saved. With -Pre-mitigated added it has 249,
  // which leaves too little room for the temporary name.
  sourcePath_ = folder_.path() / (std::string(230, 'b') + ".plan");
  AddTask("A", 5);
  // True although no plan was written: a refused target is reported by message and does not make
  // the build fail.
  ASSERT_TRUE(Build({true, false}));
  ASSERT_FALSE(Prompt().Shown().empty());
  EXPECT_EQ(Prompt().Shown().back().text,
            "It is not possible to build the selected risk plan as the file name or path is too long");
  EXPECT_TRUE(host_.opened.empty());
}

}  // namespace
}  // namespace quel
