// Quick risk's estimates end to end: written into a project by the add-in,
// saved as Project XML, then read by the main program's Microsoft Project
// import with its default mappings into the task's duration triangle.
#include <gtest/gtest.h>

#include "companions/msp_addin/quick_risk.h"
#include "document/brenmo_doc.h"
#include "risk/risk.h"
#include "risk/risk_codes.h"
#include "tests/exchange/msproject/msp_stand_in_run.h"

namespace quel {
namespace {

class QuickRiskImport : public MspStandInRun {};

TEST_F(QuickRiskImport, TheEstimatesBecomeTheTasksTriangleInDays) {
  const std::filesystem::path file = test_.Files() / "Deck.xml";
  std::filesystem::copy_file(SourceTreePath("tests/data/msp_addin/Deck.xml"), file);
  {
    const Ref<MspApplication> application = MakeRef<MspApplication>();
    std::string error;
    ASSERT_TRUE(application->OpenFile(file, error)) << error;
    ApplyQuickRisk(*application->ProjectObject(application->ActiveProject()), QuickRiskSettings());
    ASSERT_TRUE(application->ActiveProject()->File().Save(file, error)) << error;
    CallMember(*application, "FileQuit", InvokeKind::Method, {Variant::I4(0)});
  }
  ASSERT_NE(ImportFile(file), 0);
  // Rail (ID 4): 2400 minutes at 90/100/125 % in days of 8 hours.
  const int rail = TaskIndex("000004");
  ASSERT_GE(rail, 0);
  const CTask& task = *Plan().GetTask(rail);
  ASSERT_GE(task.DurationRisk, 0) << task.Description;
  const CRisk& risk = *Plan().GetRisk(task.DurationRisk);
  EXPECT_EQ(risk.m_nType, kRiskTypeTriangle);
  double minimum = 0, mostLikely = 0, maximum = 0;
  ASSERT_TRUE(risk.GetMinimum(minimum) && risk.GetMostLikely(mostLikely) && risk.GetMaximum(maximum));
  EXPECT_EQ(minimum, 4);
  EXPECT_EQ(mostLikely, 5);
  EXPECT_EQ(maximum, 6);
}

}  // namespace
}  // namespace quel
