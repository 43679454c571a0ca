#pragma once
// "Links Column Setup": which columns the link grids of every plan show, in
// which order, chosen from the fields this plan can show as columns.
#include <QDialog>

#include <vector>

#include "model/fields/link_columns_setup.h"

class QListWidget;
class QPushButton;

namespace quel {

class CBrenmoDoc;

class CLinksSetupDlg final : public QDialog {
 public:
  // `columns` is the program's list; OK replaces it and writes the profile.
  CLinksSetupDlg(CBrenmoDoc& plan, std::vector<CFieldName>& columns, QWidget* parent = nullptr);

  void accept() override;

  QListWidget* AvailableList() const { return available_; }
  QListWidget* SelectedList() const { return selected_; }
  QPushButton* AddButton() const { return add_; }
  QPushButton* RemoveButton() const { return remove_; }
  QPushButton* UpButton() const { return up_; }
  QPushButton* DownButton() const { return down_; }

 private:
  void ShowLists();
  void Select(QListWidget& list, const std::vector<int>& rows, int current);
  void MoveItems(bool toSelected);
  void Shift(bool up);

  CBrenmoDoc& plan_;
  std::vector<CFieldName>& columns_;
  LinksSetup setup_;
  QListWidget* available_ = nullptr;
  QListWidget* selected_ = nullptr;
  QPushButton* add_ = nullptr;
  QPushButton* remove_ = nullptr;
  QPushButton* up_ = nullptr;
  QPushButton* down_ = nullptr;
};

}  // namespace quel
