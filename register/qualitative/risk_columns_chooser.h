#pragma once
// "Risk Register Columns", without any window: every column the risk grid
// offers as a tree of check boxes under six groups, a name, and saving and
// loading the set as a named definition. OK hands the set to the register.
#include <string>
#include <vector>

#include "register/risk_columns.h"

namespace quel {

class CRiskRegisterDlg;
class IDefinitionDialogs;

struct RiskColumnTreeItem {
  std::string text;
  // The column id; -1 for a group.
  int id = -1;
  bool checked = true;
  std::vector<RiskColumnTreeItem> children;
};

class CRiskRegisterColumns {
 public:
  explicit CRiskRegisterColumns(CRiskRegisterDlg& owner);

  std::vector<RiskColumnTreeItem>& Tree() { return tree_; }
  // A group's tick ticks or unticks all its columns; a column's changes only itself.
  void SetChecked(RiskColumnTreeItem& item, bool checked);
  // The working set from the tree: every unticked item "hide".
  void Collect();
  // The page's set becomes the working one (name and states).
  void OnOK();
  // Save... and Load... through the named definitions of column sets; false
  // when cancelled or failed (the set file shows why).
  bool OnSave(IDefinitionDialogs& dialogs);
  bool OnLoad(IDefinitionDialogs& dialogs);

  CRiskColumns m_Columns;

 private:
  void FillTree();

  CRiskRegisterDlg& register_;
  std::vector<RiskColumnTreeItem> tree_;
};

}  // namespace quel
