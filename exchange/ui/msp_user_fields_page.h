#pragma once
// The "User Defined Fields" page of the Microsoft Project import mappings:
// the custom fields offered (left) and those chosen, in the order chosen
// (right), moved with ">", "<", ">>" and "<<" or a double click. Entries
// keep their place in the first order, which the chosen list is read in.
#include <QWidget>

#include <string>
#include <vector>

class QListWidget;
class QPushButton;

namespace quel {

class MspUserFieldsPage final : public QWidget {
 public:
  // `labels` in their first order; `chosen` the indices among them that
  // open on the right, in their order.
  MspUserFieldsPage(const std::vector<std::string>& labels, const std::vector<int>& chosen, QWidget* parent = nullptr);

  QListWidget* Available() const { return available_; }
  QListWidget* Selected() const { return selected_; }
  QPushButton* Button(int index) const { return buttons_[static_cast<std::size_t>(index)]; }

  // The chosen entries as indices into the first order, in list order.
  std::vector<int> Chosen() const;

  // ">": the selected entries on the left go to the end of the right, in
  // their order.
  void MoveToSelected();
  // "<": the selected entries on the right go back, into their first order.
  void MoveToAvailable();
  // The left list in its first order without the chosen entries.
  void RebuildAvailable();
  void MoveAllToSelected();
  void MoveAllToAvailable();

 private:
  static void MoveSelectedEntries(QListWidget& from, QListWidget& to);
  void SelectAndMove(int index);

  std::vector<std::string> labels_;
  QListWidget* available_ = nullptr;
  QListWidget* selected_ = nullptr;
  std::vector<QPushButton*> buttons_;
};

}  // namespace quel
