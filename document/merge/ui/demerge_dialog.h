#pragma once
// "De-merge": the plan's merged plans, each with its check box, sorted by
// their texts; Edit Merge Details... opens "De-merge Details" for one.
// OK keeps the choices; De-merge Now ends with kDemergeNowResult.
#include <QDialog>

#include <memory>
#include <vector>

#include "document/merge/demerge.h"

class QListWidget;
class QPushButton;

namespace quel {

class IFileDialogSystem;

class CDemergeDlg final : public QDialog {
  Q_OBJECT

 public:
  CDemergeDlg(ApplicationContext& context, IFileDialogSystem& files, std::vector<CMergeObject>& entries,
              QWidget* parent);

  QListWidget* List() const { return list_; }
  QPushButton* EditButton() const { return edit_; }
  QPushButton* DemergeNowButton() const { return demergeNow_; }
  QPushButton* OkButton() const { return ok_; }
  // The item text of the entry, its title fitted to half the list's width.
  QString GetItemText(const CMergeObject& entry) const;

 private:
  void AddItem(int entry);
  bool Validate();
  void EditDetails();

  ApplicationContext& context_;
  IFileDialogSystem& files_;
  std::vector<CMergeObject>& entries_;
  QListWidget* list_ = nullptr;
  QPushButton* edit_ = nullptr;
  QPushButton* demergeNow_ = nullptr;
  QPushButton* ok_ = nullptr;
};

// "De-merge Details" of one entry: OK writes its paths, plan texts and
// flags back.
class CDemergeDetails final : public QDialog {
  Q_OBJECT

 public:
  CDemergeDetails(ApplicationContext& context, IFileDialogSystem& files, CMergeObject& entry, QWidget* parent);
  void accept() override;

 private:
  void ChooseFile();

  ApplicationContext& context_;
  IFileDialogSystem& files_;
  CMergeObject& entry_;
  struct Controls;
  std::shared_ptr<Controls> controls_;
};

}  // namespace quel
