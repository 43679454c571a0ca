/*
 * Checks that opening or creating a plan reaches the listeners joined to the context's event hub.
 * The opener reports to the hub events object, which passes the call on to the joined listeners;
 * before an open they can also refuse it through a shared flag. Two listeners are joined, so the
 * tests can see that both are asked and that one refusal is enough.
 */
#include "app/plans/plan_open_hub_events.h"

#include <gtest/gtest.h>

#include <vector>

#include "app/plans/plan_document_list.h"
#include "app/plans/recent_file_list.h"
#include "core/app/application_events.h"
#include "document/brenmo_doc.h"
#include "tests/document/document_test_context.h"
#include "tests/support/temp_config_dir.h"

namespace fs = std::filesystem;

namespace quel {
namespace {

// An automation client: it records the plan events and may refuse opens.
class OpenListener final : public IApplicationEvents {
 public:
  void PlanBeforeOpen(bool& cancel) override {
    ++beforeOpen;
    // The flag is only ever set, never cleared, so a listener that agrees cannot undo the refusal
    // of an earlier one.
    if (refuse) cancel = true;
  }
  void PlanAfterOpen(CBrenmoDoc* plan) override { afterOpen.push_back(plan); }
  void PlanAfterCreate(CBrenmoDoc* plan) override { afterCreate.push_back(plan); }

  bool refuse = false;
  int beforeOpen = 0;
  std::vector<CBrenmoDoc*> afterOpen;
  std::vector<CBrenmoDoc*> afterCreate;
};

class PlanOpenHubEventsTest : public ::testing::Test {
 protected:
  PlanOpenHubEventsTest() {
    opener.SetEvents(&events);
    test.Context().events.Join(first);
    test.Context().events.Join(second);
  }
  // The listeners leave the hub while they still exist; as the last members they are destroyed
  // first, before the context with the hub.
  ~PlanOpenHubEventsTest() override {
    test.Context().events.Leave(first);
    test.Context().events.Leave(second);
  }
  fs::path WritePlan(const fs::path& path) {
    // The plan is made by the test context and not by the plan list, so the list is still empty
    // when the open begins. EXPECT is used because ASSERT cannot stand in a function that returns
    // a value.
    EXPECT_TRUE(test.MakeNewPlan()->OnSaveDocument(path)) << path;
    return path;
  }

  DocumentTestContext test;
  TempDir folder;
  RecentFileList recent{&test.GetProfile()};
  PlanDocumentList plans{test.Context(), recent};
  PlanOpener opener{test.Context(), plans};
  PlanOpenHubEvents events{test.Context().events};
  OpenListener first;
  OpenListener second;
};

TEST_F(PlanOpenHubEventsTest, EveryListenerHearsTheOpen) {
  const fs::path file = WritePlan(folder.path() / "a.plan");
  CBrenmoDoc* plan = opener.OpenDocumentFile(file);
  ASSERT_NE(plan, nullptr);
  for (const OpenListener* listener : {&first, &second}) {
    EXPECT_EQ(listener->beforeOpen, 1);
    EXPECT_EQ(listener->afterOpen, std::vector<CBrenmoDoc*>{plan});
  }
}

TEST_F(PlanOpenHubEventsTest, OneListenersCancelRefusesTheOpenAndLeavesTheRecentFiles) {
  const fs::path file = WritePlan(folder.path() / "a.plan");
  first.refuse = true;
  EXPECT_EQ(opener.OpenDocumentFile(file), nullptr);
  // The second listener is asked even though the first has already refused.
  EXPECT_EQ(second.beforeOpen, 1);
  EXPECT_TRUE(second.afterOpen.empty());
  EXPECT_TRUE(plans.Plans().empty());
  EXPECT_TRUE(recent.Entries().empty());
}

TEST_F(PlanOpenHubEventsTest, ABlankPlanRaisesAfterCreate) {
  CBrenmoDoc& plan = opener.NewBlankPlan();
  EXPECT_EQ(first.afterCreate, std::vector<CBrenmoDoc*>{&plan});
  // A blank plan is created, not opened, so no listener is asked for leave.
  EXPECT_EQ(first.beforeOpen, 0);
}

}  // namespace
}  // namespace quel
