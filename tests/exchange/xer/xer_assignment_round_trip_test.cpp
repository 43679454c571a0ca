// Assignments written to an XER file and read back through the import.
//
// The file counts work in hours. A Normal loading's quantity per day comes
// back as hours per day (the quantity times the hours of a day) and its
// resource's rate as a rate per hour, so the work and the cost of every
// assignment are kept while the unit of a Normal quantity becomes the hour.
// Other loadings come back unchanged.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "document/brenmo_doc.h"
#include "exchange/framework/import.h"
#include "exchange/xer/xer_import_driver.h"
#include "exchange/xer/readers/xer_table_readers.h"
#include "model/records/assignment_record.h"
#include "model/records/plan_records.h"
#include "model/records/resource_record.h"
#include "model/records/task_record.h"
#include "tests/exchange/xer/xer_export_test_support.h"
#include "tests/exchange/xer/xer_scripted_prompt.h"

namespace quel {
namespace {

class XerAssignmentRoundTrip : public XerExportTest {
 protected:
  XerAssignmentRoundTrip() : prompt_(std::make_shared<XerScriptedPrompt>()) { test_.Context().SetPrompt(prompt_); }

  // The plan read back from the file written now.
  CBrenmoDoc& WriteAndImport() {
    const std::filesystem::path file = Write("round.xer", 2);
    XerReaderOptions options;
    options.tableReaders = XerTableReaders();
    RegisterXerReader(test_.Readers(), options);
    CImport run(test_.Context(), test_.Host(), test_.Readers());
    ImportOptions importOptions;
    importOptions.saveAsTarget = test_.Files() / "imported.plan";
    EXPECT_EQ(run.Import(file, false, importOptions), 1);
    return *test_.Host().plans.back();
  }
  static const CAssignment& OnlyAssignment(const CBrenmoDoc& plan, const std::string& taskId, int resource) {
    int task = -1;
    EXPECT_TRUE(plan.FindTaskIndexById(taskId, task)) << taskId;
    const CTask& record = *plan.GetTask(task < 0 ? 0 : task);
    for (int a = record.FirstAssignment; a < record.FirstAssignment + record.AssignmentCount; ++a)
      if (plan.GetAssignment(a)->Resource == resource) return *plan.GetAssignment(a);
    ADD_FAILURE() << "no assignment of " << resource << " on " << taskId;
    return *plan.GetAssignment(0);
  }
  static double Rate(const CBrenmoDoc& plan, int resource) {
    const CResource& record = *plan.GetResource(resource);
    return record.SubResources.empty() ? 0.0 : record.SubResources.front().Amount;
  }

  std::shared_ptr<XerScriptedPrompt> prompt_;
};

TEST_F(XerAssignmentRoundTrip, WorkAndCostAreKeptAndNormalQuantitiesComeBackInHours) {
  ASSERT_TRUE(plan_->AddResource("LAB", "Labour", kLoadingNormal, 400.0, -1, false, false, false));
  ASSERT_TRUE(plan_->AddResource("MAT", "Material", kLoadingSpread, 30.0, -1, false, false, false));
  const int lab = plan_->FindResourceById("LAB");
  const int mat = plan_->FindResourceById("MAT");
  const int t = AddTask("A", 3);
  // Two a day for three days at 400 a day; 5 of material at 30.
  CAssignment labour;
  plan_->NewAssignmentFromDefaults(labour, lab);
  labour.Loading = kLoadingNormal;
  labour.Amount = 2;
  labour.Remaining = 6;
  labour.Budget = 6;
  ASSERT_TRUE(plan_->InsertAssignment(t, labour, 0));
  CAssignment material;
  plan_->NewAssignmentFromDefaults(material, mat);
  material.Loading = kLoadingSpread;
  material.Amount = 5;
  material.Remaining = 5;
  ASSERT_TRUE(plan_->InsertAssignment(t, material, 0));

  const CBrenmoDoc& read = WriteAndImport();
  const int readLab = read.FindResourceById("LAB");
  const int readMat = read.FindResourceById("MAT");
  ASSERT_GE(readLab, 0);
  ASSERT_GE(readMat, 0);
  const double hoursPerDay = 8.0;
  const CAssignment& backLabour = OnlyAssignment(read, "A", readLab);
  EXPECT_EQ(backLabour.Loading, kLoadingNormal);
  EXPECT_DOUBLE_EQ(backLabour.Amount, 2 * hoursPerDay);
  EXPECT_DOUBLE_EQ(backLabour.Remaining, 6 * hoursPerDay);
  EXPECT_DOUBLE_EQ(backLabour.Budget, 6 * hoursPerDay);
  EXPECT_DOUBLE_EQ(Rate(read, readLab), 400.0 / hoursPerDay);
  EXPECT_DOUBLE_EQ(backLabour.Remaining * Rate(read, readLab), 6 * 400.0);

  const CAssignment& backMaterial = OnlyAssignment(read, "A", readMat);
  EXPECT_EQ(backMaterial.Loading, kLoadingSpread);
  EXPECT_DOUBLE_EQ(backMaterial.Amount, 5.0);
  EXPECT_DOUBLE_EQ(backMaterial.Remaining, 5.0);
  EXPECT_DOUBLE_EQ(Rate(read, readMat), 30.0);
}

}  // namespace
}  // namespace quel
