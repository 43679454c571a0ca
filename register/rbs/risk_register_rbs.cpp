/*
 * Edits a tree over private copies of the register's entries and gives them back on OK. m_listWork
 * owns the entries, while the tree items own only their child items and point to their entries.
 * Each move takes an item out with Detach and puts it back with Place; the item keeps its address,
 * so selected_ and the label map, which is keyed by address, stay valid. Names and parent links
 * are written into the entries on OK, so OnInitDialog has to build the tree before that.
 */
#include "register/rbs/risk_register_rbs.h"

#include <algorithm>
#include <functional>

#include "core/resource_strings.h"
#include "core/text_format.h"
#include "register/string_ids.h"
#include "register/window/risk_register_dlg.h"

namespace quel {

CRiskRegisterRBS::CRiskRegisterRBS(CRiskRegisterDlg& reg) : m_pRegister(&reg) {
  for (const auto& entry : reg.m_listRBS) m_listWork.push_back(std::make_unique<CRiskRBS>(*entry));
}

CRiskRegisterRBS::~CRiskRegisterRBS() = default;

// Appends an item for the entry without taking ownership of the entry. The reference stays good
// after the move into the list, since only the pointer moves.
RbsTreeItem& CRiskRegisterRBS::AddItem(RbsTreeItem& parent, CRiskRBS* element) {
  auto item = std::make_unique<RbsTreeItem>();
  item->element = element;
  item->parent = &parent;
  RbsTreeItem& added = *item;
  parent.children.push_back(std::move(item));
  labels_[&added] = element->description;
  return added;
}

void CRiskRegisterRBS::OnInitDialog() {
  root_.children.clear();
  labels_.clear();
  m_mapByGUID.clear();
  // All items start at the top, so a child listed before its parent still finds the parent's item
  // in the later pass.
  for (const auto& entry : m_listWork) AddItem(root_, entry.get());
  for (const auto& entry : m_listWork) m_mapByGUID[entry->guid] = entry.get();
  for (const auto& entry : m_listWork) {
    const auto parent = m_mapByGUID.find(entry->parentGuid);
    if (entry->parentGuid.empty() || parent == m_mapByGUID.end()) continue;
    RbsTreeItem* item = FindItem(entry->guid);
    RbsTreeItem* parentItem = FindItem(parent->second->guid);
    // An entry named as its own ancestor stays where it is.
    bool loop = false;
    // If A names B and B names A, A goes under B first; then the walk up from A meets B, and B
    // stays at the top. An entry naming itself is caught at the first step.
    for (const RbsTreeItem* up = parentItem; up != nullptr; up = up->parent) loop = loop || up == item;
    if (item == nullptr || parentItem == nullptr || loop) continue;
    Place(Detach(*item), *parentItem, parentItem->children.size());
  }
  selected_ = root_.children.empty() ? nullptr : root_.children.front().get();
}

// Searches depth first, a child before its next sibling, and returns the first match. root_ has no
// entry and is never compared.
RbsTreeItem* CRiskRegisterRBS::FindItem(std::string_view guid) const {
  std::function<RbsTreeItem*(const RbsTreeItem&)> find = [&](const RbsTreeItem& under) -> RbsTreeItem* {
    for (const auto& child : under.children) {
      if (child->element->guid == guid) return child.get();
      if (RbsTreeItem* below = find(*child)) return below;
    }
    return nullptr;
  };
  return find(root_);
}

// Needs an item that has a parent, so never pass root_.
std::size_t CRiskRegisterRBS::IndexInParent(const RbsTreeItem& item) const {
  const auto& siblings = item.parent->children;
  for (std::size_t i = 0; i < siblings.size(); ++i)
    if (siblings[i].get() == &item) return i;
  return siblings.size();
}

// Hands the item to the caller; dropping the result destroys the whole branch. The parent link is
// cleared, so callers read the former parent beforehand.
std::unique_ptr<RbsTreeItem> CRiskRegisterRBS::Detach(RbsTreeItem& item) {
  auto& siblings = item.parent->children;
  const std::size_t index = IndexInParent(item);
  std::unique_ptr<RbsTreeItem> taken = std::move(siblings[index]);
  siblings.erase(siblings.begin() + static_cast<std::ptrdiff_t>(index));
  taken->parent = nullptr;
  return taken;
}

// The position counts the siblings after any Detach. One past the end is cut back to an append: 5
// among 3 children becomes 3.
void CRiskRegisterRBS::Place(std::unique_ptr<RbsTreeItem> item, RbsTreeItem& parent, std::size_t position) {
  item->parent = &parent;
  position = std::min(position, parent.children.size());
  parent.children.insert(parent.children.begin() + static_cast<std::ptrdiff_t>(position), std::move(item));
}

void CRiskRegisterRBS::OnInsert() {
  auto entry = std::make_unique<CRiskRBS>();
  entry->description = Format(LoadResString(kStrNewRbsElement), m_nNextNumber);
  // Without a selection the new item goes to the top. The selection does not move, so repeated
  // inserts become siblings.
  RbsTreeItem& parent = selected_ != nullptr ? *selected_ : root_;
  AddItem(parent, entry.get());
  m_listWork.push_back(std::move(entry));
  parent.expanded = true;
  ++m_nNextNumber;
  m_pRegister->SetModified(true);
}

// Drops the records of a branch while its tree items still stand. Children go first, and the guid
// and label are erased before the entry, because erasing from m_listWork frees the entry.
void CRiskRegisterRBS::ForgetBranch(const RbsTreeItem& item) {
  for (const auto& child : item.children) ForgetBranch(*child);
  m_mapByGUID.erase(item.element->guid);
  labels_.erase(&item);
  std::erase_if(m_listWork, [&](const std::unique_ptr<CRiskRBS>& entry) { return entry.get() == item.element; });
}

void CRiskRegisterRBS::OnDelete() {
  if (selected_ == nullptr) return;
  RbsTreeItem& item = *selected_;
  selected_ = nullptr;
  ForgetBranch(item);
  // The result is discarded, which destroys the items; ForgetBranch had to walk them before this.
  Detach(item);
  m_pRegister->SetModified(true);
}

// A null text keeps the old label. The entry's own description stays unchanged until OK.
void CRiskRegisterRBS::OnEndLabelEdit(RbsTreeItem& item, const std::string* text) {
  m_pRegister->SetModified(true);
  if (text != nullptr) labels_[&item] = *text;
}

void CRiskRegisterRBS::OnIndent() {
  if (selected_ == nullptr) return;
  const std::size_t index = IndexInParent(*selected_);
  if (index == 0) return;
  // Removing the moved item shifts pointers in the list, not the items, so this reference survives
  // the Detach.
  RbsTreeItem& sibling = *selected_->parent->children[index - 1];
  RbsTreeItem* moved = selected_;
  Place(Detach(*moved), sibling, sibling.children.size());
  sibling.expanded = true;
  selected_ = moved;
  m_pRegister->SetModified(true);
}

void CRiskRegisterRBS::OnOutdent() {
  if (selected_ == nullptr || selected_->parent == &root_) return;
  RbsTreeItem* moved = selected_;
  RbsTreeItem& former = *moved->parent;
  RbsTreeItem& target = *former.parent;
  // Under a grandparent as its last child; from under a top item, to the
  // top just after it.
  const std::size_t position = &target == &root_ ? IndexInParent(former) + 1 : target.children.size();
  Place(Detach(*moved), target, position);
  target.expanded = true;
  selected_ = moved;
  m_pRegister->SetModified(true);
}

void CRiskRegisterRBS::OnMoveUp() {
  if (selected_ == nullptr) return;
  const std::size_t index = IndexInParent(*selected_);
  if (index == 0) return;
  RbsTreeItem* moved = selected_;
  RbsTreeItem& parent = *moved->parent;
  Place(Detach(*moved), parent, index - 1);
  selected_ = moved;
  m_pRegister->SetModified(true);
}

// With A, B, C and B selected, taking B out leaves A, C, and inserting at 1 + 1 gives A, C, B.
void CRiskRegisterRBS::OnMoveDown() {
  if (selected_ == nullptr) return;
  const std::size_t index = IndexInParent(*selected_);
  if (index + 1 >= selected_->parent->children.size()) return;
  RbsTreeItem* moved = selected_;
  RbsTreeItem& parent = *moved->parent;
  Place(Detach(*moved), parent, index + 1);
  selected_ = moved;
  m_pRegister->SetModified(true);
}

void CRiskRegisterRBS::OnOK() {
  // Items at the top get no parent in the walk, so old links must be cleared first.
  for (const auto& entry : m_listWork) entry->parentGuid.clear();
  m_listOrdered.clear();
  std::function<void(const RbsTreeItem&)> walk = [&](const RbsTreeItem& item) {
    for (const auto& child : item.children) {
      if (&item != &root_) child->element->parentGuid = item.element->guid;
      child->element->description = labels_[child.get()];
      // Recorded before its children are walked, which yields the pre-order.
      m_listOrdered.push_back(child->element);
      walk(*child);
    }
  };
  walk(root_);
  m_pRegister->ClearRBS();
  for (CRiskRBS* entry : m_listOrdered) {
    auto owned = std::find_if(m_listWork.begin(), m_listWork.end(),
                              [&](const std::unique_ptr<CRiskRBS>& work) { return work.get() == entry; });
    // Ownership passes to the register and leaves a null slot, which matches no later entry; the
    // slots are removed after the loop, so the list does not shift during it.
    m_pRegister->m_listRBS.push_back(std::move(*owned));
  }
  std::erase_if(m_listWork, [](const std::unique_ptr<CRiskRBS>& entry) { return entry == nullptr; });
  m_pRegister->RebuildRBSMap();
  root_.children.clear();
  labels_.clear();
  selected_ = nullptr;
}

}  // namespace quel
