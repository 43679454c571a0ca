#pragma once
// Choosing one entry of the register's risk breakdown structure from a
// tree, without any window: the tree built from the entries' parent GUIDs,
// the entry selected first and the GUID the choice ends with.
#include <string>
#include <vector>

namespace quel {

class CRiskRegisterDlg;

struct RbsTreeNode {
  std::string guid;
  std::string name;
  std::vector<RbsTreeNode> children;
};

class CRBSSelect {
 public:
  CRBSSelect(const CRiskRegisterDlg& owner, std::string initialGuid);

  // The roots in list order, each entry under its parent; an entry whose
  // parent is no entry (or that would sit under itself) stays at the root.
  const std::vector<RbsTreeNode>& Tree() const { return tree_; }
  // The entry selected when the tree opens: the given one, else the first
  // root; empty when there are no entries.
  const std::string& InitialSelection() const { return initialSelection_; }
  void OnSelectionChanged(const std::string& guid) { m_strSelectedGUID = guid; }

  std::string m_strSelectedGUID;
  std::string m_strInitialGUID;

 private:
  std::vector<RbsTreeNode> tree_;
  std::string initialSelection_;
};

}  // namespace quel
