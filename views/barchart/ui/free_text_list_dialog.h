#pragma once
// "Text Boxes and Pictures": the Gantt view's boxes, one line each, with
// Edit (or a double click) opening a box's settings sheet and Delete (or
// the Delete key) removing it at once. OK keeps everything as one undo
// step; Cancel puts the boxes back.
#include <QDialog>

#include <functional>

#include "views/barchart/textboxes/free_text_list.h"

class QListWidget;
class QPushButton;

namespace quel {

class CFreeTextListDlg final : public QDialog {
 public:
  CFreeTextListDlg(FreeTextListSession& session, FreeTextPropertiesDialog properties, QWidget* parent = nullptr);

  QListWidget* List() const { return list_; }
  QPushButton* EditButton() const { return edit_; }
  QPushButton* DeleteButton() const { return delete_; }

 protected:
  // The Delete key on the list deletes its line.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Fill(int select);
  void EditSelected();
  void DeleteSelected();

  FreeTextListSession& session_;
  FreeTextPropertiesDialog properties_;
  QListWidget* list_ = nullptr;
  QPushButton* edit_ = nullptr;
  QPushButton* delete_ = nullptr;
};

// Edit > List Pictures and Text Boxes on the view; `exec` replaces the
// modal run (tests) and gives true for OK.
bool ListFreeTexts(CViewBarchart& view, FreeTextPropertiesDialog properties, QWidget* parent,
                   const std::function<bool(CFreeTextListDlg&)>& exec = {});

}  // namespace quel
