#pragma once
// The breakdown structure editor's engine: working copies of the register's
// breakdown entries in a tree, the tree moves of its buttons, and OK, which
// hands the entries to the register in the tree's pre-order. The register
// keeps its own entries until OK.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "register/risk_rbs.h"

namespace quel {

class CRiskRegisterDlg;

// One item of the tree: an entry and the items below it.
struct RbsTreeItem {
  CRiskRBS* element = nullptr;
  RbsTreeItem* parent = nullptr;
  std::vector<std::unique_ptr<RbsTreeItem>> children;
  bool expanded = false;
};

class CRiskRegisterRBS {
 public:
  // Copies the register's entries in list order.
  explicit CRiskRegisterRBS(CRiskRegisterDlg& reg);
  ~CRiskRegisterRBS();
  CRiskRegisterRBS(const CRiskRegisterRBS&) = delete;
  CRiskRegisterRBS& operator=(const CRiskRegisterRBS&) = delete;

  // Builds the tree: every entry under its parent's item as its last child
  // (at the top when the parent is unknown); the first top item selected.
  void OnInitDialog();

  // The items at the top of the tree.
  const std::vector<std::unique_ptr<RbsTreeItem>>& TopItems() const { return root_.children; }
  RbsTreeItem* GetSelectedItem() const { return selected_; }
  void SelectItem(RbsTreeItem* item) { selected_ = item; }
  // The item that shows the entry; null when none does.
  RbsTreeItem* FindItem(std::string_view guid) const;
  // The label of an item (its entry's name until OK writes it).
  const std::string& GetItemText(const RbsTreeItem& item) const { return labels_.at(&item); }

  // The buttons. Every one but Insert acts on the selected item and does
  // nothing without one; a move that cannot be made changes nothing.
  void OnInsert();
  void OnDelete();
  // The label edit of Edit and of the tree itself.
  void OnEndLabelEdit(RbsTreeItem& item, const std::string* text);
  void OnIndent();    // ">": under the previous sibling, as its last child
  void OnOutdent();   // "<": one level up, just after the former parent
  void OnMoveUp();    // "^": before the previous sibling
  void OnMoveDown();  // "v": after the next sibling
  // Parents and names from the tree; the register takes the entries in
  // pre-order.
  void OnOK();

  CRiskRegisterDlg* m_pRegister;
  std::vector<std::unique_ptr<CRiskRBS>> m_listWork;
  std::unordered_map<std::string, CRiskRBS*> m_mapByGUID;
  std::vector<CRiskRBS*> m_listOrdered;
  int m_nNextNumber = 1;

 private:
  RbsTreeItem& AddItem(RbsTreeItem& parent, CRiskRBS* element);
  // Takes the item out of its parent, with everything below it.
  std::unique_ptr<RbsTreeItem> Detach(RbsTreeItem& item);
  void Place(std::unique_ptr<RbsTreeItem> item, RbsTreeItem& parent, std::size_t position);
  void ForgetBranch(const RbsTreeItem& item);
  std::size_t IndexInParent(const RbsTreeItem& item) const;

  RbsTreeItem root_;
  RbsTreeItem* selected_ = nullptr;
  std::unordered_map<const RbsTreeItem*, std::string> labels_;
};

}  // namespace quel
