#pragma once
// "Sheet Title": the title of a sheet tab in one edit, which opens with the
// current title selected. Any text is a title, the empty one too.
#include <QDialog>

#include <string>

#include "core/app/text_prompt.h"

class QLineEdit;

namespace quel {

class CTabTitleDlg final : public QDialog {
 public:
  explicit CTabTitleDlg(QWidget* parent = nullptr);

  // Shows `title` in the edit, selected and focused (exec does this first).
  void LoadTitle();
  int exec() override;
  void accept() override;

  QLineEdit* Edit() const { return edit_; }

  // Set before exec; after OK, the edit's text.
  std::string title;

 private:
  QLineEdit* edit_ = nullptr;
};

// The program's answer to the sheet title request: the dialog on the
// request's text.
TextPromptAnswer AskSheetTitle(const TextPromptRequest& request, QWidget* parent);

}  // namespace quel
