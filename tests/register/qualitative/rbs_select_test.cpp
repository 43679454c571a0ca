/*
 * Checks the tree that CRBSSelect builds from a register's RBS entries, and the entry it starts
 * on. The fixture opens a register and empties its RBS; Entry then adds to the list and rebuilds
 * the map, and the select object is built only after its entries are in place.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "register/qualitative/rbs_select.h"
#include "tests/register/window/register_window_fixture.h"

namespace quel {
namespace {

class RbsSelectTest : public RegisterWindowTest {
 protected:
  RbsSelectTest() {
    SkipLoadOptions();
    dlg_ = OpenRegister();
    dlg_->ClearRBS();
  }
  void Entry(const char* guid, const char* name, const char* parent) {
    dlg_->m_listRBS.push_back(std::make_unique<CRiskRBS>(guid, name, parent));
    dlg_->RebuildRBSMap();
  }
  std::unique_ptr<CRiskRegisterDlg> dlg_;
};

TEST_F(RbsSelectTest, TheTreeFollowsTheParents) {
  Entry("t", "Technical", "");
  Entry("d", "Design", "t");
  Entry("o", "Orphan", "missing");
  Entry("c", "Commercial", "");
  Entry("s", "Self", "s");
  const CRBSSelect select(*dlg_, "d");
  const std::vector<RbsTreeNode>& roots = select.Tree();
  // Five entries give four roots, in list order. Only "d" has another listed entry as its parent;
  // "o" names a parent that is not there and "s" names itself, and both become roots instead of
  // being lost.
  ASSERT_EQ(roots.size(), 4u);
  EXPECT_EQ(roots[0].name, "Technical");
  ASSERT_EQ(roots[0].children.size(), 1u);
  EXPECT_EQ(roots[0].children[0].name, "Design");
  EXPECT_EQ(roots[1].name, "Orphan");
  EXPECT_EQ(roots[3].name, "Self");
  EXPECT_EQ(select.InitialSelection(), "d");
  EXPECT_EQ(dlg_->GetRBSPath(select.m_strSelectedGUID), "Technical.Design");
}

TEST_F(RbsSelectTest, TheSelectionItStartsFrom) {
  struct Case {
    bool entries;
    std::string given;
    std::string selected;
  };
  // An empty or unknown guid falls back to the first entry, "t". With no entries to fall back on,
  // the given guid is kept as it is.
  const Case cases[] = {{true, "", "t"}, {true, "unknown", "t"}, {true, "c", "c"}, {false, "kept", "kept"}, {false, "", ""}};
  for (const Case& c : cases) {
    dlg_->ClearRBS();
    if (c.entries) {
      Entry("t", "Technical", "");
      Entry("c", "Commercial", "");
    }
    CRBSSelect select(*dlg_, c.given);
    EXPECT_EQ(select.m_strSelectedGUID, c.selected) << c.given;
    EXPECT_EQ(select.Tree().empty(), !c.entries);
  }
}

}  // namespace
}  // namespace quel
