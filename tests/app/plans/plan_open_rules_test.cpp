/*
 * Checks the path rules used around opening a plan: which kind a path is, the path of a copy, the
 * text of its folder and whether it lies below a given folder. They are called with plain path
 * texts, and no file is created for them.
 */
#include "app/plans/plan_open_rules.h"

#include <gtest/gtest.h>

namespace quel {
namespace {

struct KindCase {
  const char* path;
  PlanPathKind kind;
};

class PlanPathKinds : public ::testing::TestWithParam<KindCase> {};

TEST_P(PlanPathKinds, FollowTheEndingWithItsDot) {
  EXPECT_EQ(ClassifyPlanPath(GetParam().path), GetParam().kind) << GetParam().path;
}

// Case does not matter. Native endings need their dot: uniform ends in orm and explan in plan, yet
// both go to import. The vue ending is refused even without a dot, as somevue shows. Other endings
// go to import.
INSTANTIATE_TEST_SUITE_P(Endings, PlanPathKinds,
                         ::testing::Values(KindCase{"/p/a.plan", PlanPathKind::Native},
                                           KindCase{"/p/X.PLAN", PlanPathKind::Native},
                                           KindCase{"/p/old.pln", PlanPathKind::Native},
                                           KindCase{"/p/old.qla", PlanPathKind::Native},
                                           KindCase{"/p/old.Orm", PlanPathKind::Native},
                                           KindCase{"/p/old.mca", PlanPathKind::Native},
                                           KindCase{"/p/uniform", PlanPathKind::Import},
                                           KindCase{"/p/explan", PlanPathKind::Import},
                                           KindCase{"/p/a.xer", PlanPathKind::Import},
                                           KindCase{"/p/a.mpp", PlanPathKind::Import},
                                           KindCase{"/p/a.vue", PlanPathKind::Refused},
                                           KindCase{"/p/a.VuE", PlanPathKind::Refused},
                                           KindCase{"/p/somevue", PlanPathKind::Refused}));

TEST(CopyOfPlanPath, RenamesTheFileOnly) {
  EXPECT_EQ(CopyOfPlanPath("/p/Bridge/Bridge.plan", "Copy of Bridge.plan"),
            std::filesystem::path("/p/Bridge/Copy of Bridge.plan"));
}

TEST(PlanFolderText, HasNoTrailingSeparator) {
  EXPECT_EQ(PlanFolderText("/p/plans/a.plan"), "/p/plans");
  // The root keeps its separator, since without it the text would be empty.
  EXPECT_EQ(PlanFolderText("/a.plan"), "/");
}

TEST(IsPathBelowFolder, IgnoresCaseAndNeedsASeparator) {
  EXPECT_TRUE(IsPathBelowFolder("/opt/Q/samples/a.plan", "/opt/Q/Samples"));
  EXPECT_TRUE(IsPathBelowFolder("/opt/Q/Samples/x/a.plan", "/opt/Q/Samples/"));
  // Samples2 begins with the folder's text, but no separator follows it, so a plain prefix
  // comparison would wrongly accept it.
  EXPECT_FALSE(IsPathBelowFolder("/opt/Q/Samples2/a.plan", "/opt/Q/Samples"));
  // A folder does not lie below itself.
  EXPECT_FALSE(IsPathBelowFolder("/opt/Q/Samples", "/opt/Q/Samples"));
}

}  // namespace
}  // namespace quel
