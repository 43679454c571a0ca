// The top of the project structure and the scopes of activity code types,
// on SQLite and on the throwaway PostgreSQL cluster.
#include <gtest/gtest.h>

#include "exchange/enterprise/export/business_object_export.h"
#include "exchange/enterprise/export/eps_tree.h"
#include "tests/exchange/enterprise/enterprise_test_databases.h"
#include "tests/support/temp_config_dir.h"

namespace quel::enterprise {
namespace {

using Ids = std::vector<std::string>;

class EpsTreeTest : public testing::BothEngines {
 protected:
  void SetUp() override {
    BothEngines::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    db_ = testing::NewEnterpriseDatabase(GetParam(), dir_.path());
    // EPS 1 at the top with 2 below it; 3's parent is not in the database.
    db_->Execute("INSERT INTO EPS (eps_id, parent_eps_id, eps_name) VALUES ('1', NULL, 'Company'), "
                 "('2', '1', 'Division'), ('3', '99', 'Orphan')");
    db_->Execute("INSERT INTO PROJECT (proj_id, eps_id, proj_short_name) VALUES ('10', '1', 'A'), ('11', '2', 'B'), "
                 "('12', NULL, 'C'), ('13', '3', 'D')");
    db_->Execute("INSERT INTO ACTVTYPE (actv_code_type_id, proj_id, actv_code_type) VALUES ('100', '10', 'a'), "
                 "('101', '11', 'b'), ('102', NULL, 'global'), ('103', '13', 'd')");
  }
  TempDir dir_;
  std::unique_ptr<SqlConnection> db_;
};

TEST_P(EpsTreeTest, TheTopNodesAndTheProjectsDirectlyUnderThemOrOutsideTheTree) {
  const TopOfEpsTree top = ReadTopOfEpsTree(*db_);
  EXPECT_EQ(top.epsIds, (Ids{"1", "3"}));
  EXPECT_EQ(top.projectIds, (Ids{"10", "12", "13"}));
}

TEST_P(EpsTreeTest, CodeTypesOfProjectsOrOfTheProjectsOfEpsNodesAndTheGlobalOnes) {
  const struct {
    Ids objects;
    bool ofEps;
    bool global;
    Ids types;
  } cases[] = {
      {{"10"}, false, false, {"100"}},
      {{" 10x", "11"}, false, true, {"100", "101", "102"}},
      {{"1"}, true, false, {"100"}},
      {{"2", "3"}, true, false, {"101", "103"}},
      {{}, false, true, {"102"}},
      {{}, false, false, {}},
      {{"77"}, true, false, {}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CodeTypesOfObjects(*db_, c.objects, c.ofEps, c.global), c.types)
        << c.objects.size() << " " << c.ofEps << c.global;
  db_->Execute("DROP TABLE ACTVTYPE");
  EXPECT_THROW(CodeTypesOfObjects(*db_, {"10"}, false, true), MissingDataError);
}

QUEL_INSTANTIATE_FOR_BOTH_ENGINES(EpsTreeTest);

}  // namespace
}  // namespace quel::enterprise
