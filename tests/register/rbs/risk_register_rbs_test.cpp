// The breakdown structure editor: the tree it opens with, its moves, and the
// entries the register takes on OK.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "register/rbs/risk_register_rbs.h"
#include "tests/register/commands/register_command_fixture.h"

namespace quel {
namespace {

// The tree as text: each item's label, its children in brackets.
std::string RbsTreeText(const CRiskRegisterRBS& editor) {
  // A std::function rather than a plain lambda because it calls itself for the children. An item A
  // with children B and C, where C holds D, comes out as "A[B C[D]]".
  std::function<std::string(const std::vector<std::unique_ptr<RbsTreeItem>>&)> list =
      [&](const std::vector<std::unique_ptr<RbsTreeItem>>& items) {
        std::string text;
        for (const auto& item : items) {
          if (!text.empty()) text += ' ';
          text += editor.GetItemText(*item);
          if (!item->children.empty()) text += "[" + list(item->children) + "]";
        }
        return text;
      };
  return list(editor.TopItems());
}

class RegisterRbsTest : public RegisterCommandTest {
 protected:
  // A: B, C[D], E at the top, listed out of tree order with a parent that
  // names no entry.
  std::unique_ptr<CRiskRegisterDlg> OpenRbsRegister() {
    auto dlg = OpenCommandRegister();
    dlg->ClearRBS();
    // The pairs are GUID and parent. D comes before its parent C, and E names a parent that is not
    // in the list. The GUID doubles as the description, so tree texts show GUIDs.
    for (const auto& [guid, parent] : std::vector<std::pair<std::string, std::string>>{
             {"D", "C"}, {"A", ""}, {"B", "A"}, {"C", "A"}, {"E", "gone"}})
      dlg->m_listRBS.push_back(std::make_unique<CRiskRBS>(guid, guid, parent));
    // The entries were pushed straight into the list, so the map over them has to be rebuilt by
    // hand.
    dlg->RebuildRBSMap();
    return dlg;
  }
  void Select(CRiskRegisterRBS& editor, const char* guid) { editor.SelectItem(editor.FindItem(guid)); }
  std::vector<std::string> SavedOrder(const CRiskRegisterDlg& dlg) {
    std::vector<std::string> order;
    // "B<A" reads as B below A; nothing after the sign means a top-level entry.
    for (const auto& entry : dlg.m_listRBS) order.push_back(entry->guid + "<" + entry->parentGuid);
    return order;
  }
};

TEST_F(RegisterRbsTest, EntriesOpenUnderTheirParentsAndUnknownParentsAtTheTop) {
  auto dlg = OpenRbsRegister();
  CRiskRegisterRBS editor(*dlg);
  editor.OnInitDialog();
  // An item moved below a parent listed later brings its own children.
  EXPECT_EQ(RbsTreeText(editor), "A[B C[D]] E");
  EXPECT_EQ(editor.GetSelectedItem()->element->guid, "A");
  editor.OnOK();
  // OK saves the tree depth first, each parent ahead of its children, whatever order the list had.
  // E's unknown parent is replaced by an empty one.
  EXPECT_EQ(SavedOrder(*dlg), (std::vector<std::string>{"A<", "B<A", "C<A", "D<C", "E<"}));
}

// One move: the item selected, the editor method to call and the tree expected afterwards. The
// name becomes the test's suffix.
struct RbsMoveCase {
  const char* name;
  const char* selected;
  void (CRiskRegisterRBS::*move)();
  const char* tree;
};

// RegisterRbsTest already brings the gtest fixture base, so only the parameter interface is added;
// TestWithParam would bring in a second one.
class RegisterRbsMoveTest : public RegisterRbsTest, public ::testing::WithParamInterface<RbsMoveCase> {};

TEST_P(RegisterRbsMoveTest, MoveKeepsTheBranchTogether) {
  auto dlg = OpenRbsRegister();
  CRiskRegisterRBS editor(*dlg);
  editor.OnInitDialog();
  ASSERT_EQ(RbsTreeText(editor), "A[B C[D]] E");
  Select(editor, GetParam().selected);
  (editor.*GetParam().move)();
  EXPECT_EQ(RbsTreeText(editor), GetParam().tree);
  // The selection stays with the moved item, so a user can repeat a move.
  EXPECT_EQ(editor.GetSelectedItem()->element->guid, GetParam().selected);
}

// The first four cases have nowhere to go and must leave the tree alone. Indenting makes an item
// the last child of its previous sibling: E goes behind C within A. Outdenting puts it right after
// its old parent: D lands behind C, and B lands between A and E. Children travel along in each
// case.
INSTANTIATE_TEST_SUITE_P(
    Moves, RegisterRbsMoveTest,
    ::testing::Values(RbsMoveCase{"UpOnFirstChild", "B", &CRiskRegisterRBS::OnMoveUp, "A[B C[D]] E"},
                      RbsMoveCase{"DownOnLastChild", "C", &CRiskRegisterRBS::OnMoveDown, "A[B C[D]] E"},
                      RbsMoveCase{"IndentOnFirstChild", "B", &CRiskRegisterRBS::OnIndent, "A[B C[D]] E"},
                      RbsMoveCase{"OutdentOnTopLevel", "A", &CRiskRegisterRBS::OnOutdent, "A[B C[D]] E"},
                      RbsMoveCase{"UpWithChildren", "C", &CRiskRegisterRBS::OnMoveUp, "A[C[D] B] E"},
                      RbsMoveCase{"DownAtTop", "A", &CRiskRegisterRBS::OnMoveDown, "E A[B C[D]]"},
                      RbsMoveCase{"IndentUnderPreviousSibling", "C", &CRiskRegisterRBS::OnIndent, "A[B[C[D]]] E"},
                      RbsMoveCase{"IndentAtTop", "E", &CRiskRegisterRBS::OnIndent, "A[B C[D] E]"},
                      RbsMoveCase{"OutdentToGrandparent", "D", &CRiskRegisterRBS::OnOutdent, "A[B C D] E"},
                      RbsMoveCase{"OutdentToTopAfterParent", "B", &CRiskRegisterRBS::OnOutdent, "A[C[D]] B E"}),
    [](const ::testing::TestParamInfo<RbsMoveCase>& param) { return std::string(param.param.name); });

TEST_F(RegisterRbsTest, TwoInsertsAreNumberedUnderTheSelectionAndTheRegisterIsMarked) {
  auto dlg = OpenRbsRegister();
  CRiskRegisterRBS editor(*dlg);
  editor.OnInitDialog();
  Select(editor, "B");
  editor.OnInsert();
  // The first insert leaves B selected, so the second becomes a sibling of the new entry and not
  // its child.
  editor.OnInsert();
  EXPECT_EQ(RbsTreeText(editor), "A[B[New RBS Element 1 New RBS Element 2] C[D]] E");
  EXPECT_TRUE(editor.FindItem("B")->expanded);
  EXPECT_EQ(editor.GetSelectedItem()->element->guid, "B");
  // Checked ahead of OnOK, as the mark does not wait for it.
  EXPECT_TRUE(dlg->IsModified());
  editor.OnOK();
  ASSERT_EQ(dlg->m_listRBS.size(), 7u);
  // Depth-first saving puts A and B at 0 and 1, so B's first new child is at 2.
  EXPECT_EQ(dlg->m_listRBS[2]->description, "New RBS Element 1");
  EXPECT_EQ(dlg->m_listRBS[2]->parentGuid, "B");
  EXPECT_EQ(dlg->m_listRBS[2]->guid.front(), '{');
  // The counter starts again each time the editor opens.
  CRiskRegisterRBS again(*dlg);
  again.OnInitDialog();
  // With nothing selected, the new entry goes to the end of the top level. Its number is 1
  // although the register already holds an element with that text.
  again.SelectItem(nullptr);
  again.OnInsert();
  EXPECT_EQ(again.GetItemText(*again.TopItems().back()), "New RBS Element 1");
}

TEST_F(RegisterRbsTest, DeletingABranchEmptiesTheRisksPathButKeepsTheirGuid) {
  auto dlg = OpenRbsRegister();
  CQualitativeRisk& below = dlg->AddRisk("R1");
  below.RBSGUID = "B";
  below.RBS = dlg->GetRBSPath("B");
  CQualitativeRisk& kept = dlg->AddRisk("R2");
  kept.RBSGUID = "E";
  // A path joins the descriptions from the top down with dots.
  ASSERT_EQ(below.RBS, "A.B");
  // The command runs this callback with the opened editor in place of a user; returning true
  // stands for a dialog closed with OK.
  host_.breakdown = [&](CRiskRegisterRBS& editor) {
    Select(editor, "A");
    // Takes B, C and D along with A, leaving E alone.
    editor.OnDelete();
    // A null text is a label edit that brings no new text; the edit after it supplies one.
    editor.OnEndLabelEdit(*editor.FindItem("E"), nullptr);
    std::string renamed = "Everything else";
    editor.OnEndLabelEdit(*editor.FindItem("E"), &renamed);
    editor.OnOK();
    return true;
  };
  dlg->OnCommand(33684);
  EXPECT_EQ(SavedOrder(*dlg), (std::vector<std::string>{"E<"}));
  // The risk keeps pointing at the deleted entry, while its path, worked out from the entries
  // still there, becomes empty. The other risk had no path before and gets one from the renamed
  // entry.
  EXPECT_EQ(below.RBSGUID, "B");
  EXPECT_EQ(below.RBS, "");
  EXPECT_EQ(kept.RBS, "Everything else");
}

TEST_F(RegisterRbsTest, CancelLeavesTheRegistersStructure) {
  auto dlg = OpenRbsRegister();
  const std::vector<std::string> before = SavedOrder(*dlg);
  host_.breakdown = [&](CRiskRegisterRBS& editor) {
    Select(editor, "C");
    editor.OnMoveUp();
    editor.OnInsert();
    Select(editor, "A");
    editor.OnDelete();
    // OnOK is not called and false is returned, so the moves, the insert and the deletion stay
    // within the editor. Even the unsorted order of the list survives, with A still at index 1.
    return false;
  };
  dlg->OnCommand(33684);
  EXPECT_EQ(SavedOrder(*dlg), before);
  EXPECT_EQ(dlg->m_listRBS[1]->description, "A");
}

TEST_F(RegisterRbsTest, ASelfParentOrRingOpensWithoutLooping) {
  auto dlg = OpenCommandRegister();
  dlg->ClearRBS();
  // S is its own parent, and X and Y are each other's.
  for (const auto& [guid, parent] : std::vector<std::pair<std::string, std::string>>{{"S", "S"}, {"X", "Y"}, {"Y", "X"}})
    dlg->m_listRBS.push_back(std::make_unique<CRiskRBS>(guid, guid, parent));
  dlg->RebuildRBSMap();
  CRiskRegisterRBS editor(*dlg);
  editor.OnInitDialog();
  // The ring is broken at one place: X goes below Y, and Y, which cannot go below its own child,
  // stays at the top. S does too. Saving then writes empty parents for both, so the ring is gone
  // from the register.
  EXPECT_EQ(RbsTreeText(editor), "S Y[X]");
  editor.OnOK();
  EXPECT_EQ(SavedOrder(*dlg), (std::vector<std::string>{"S<", "Y<", "X<Y"}));
}

}  // namespace
}  // namespace quel
