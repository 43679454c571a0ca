#pragma once
// The choice of what a view retrieved from a view file takes over: its
// filter and sort, titles, styles, timescale, text boxes and pictures, the
// settings of the other view types, the window's place, and whether to ask
// again for this view.
#include <QDialog>

#include <array>
#include <string>
#include <string_view>

#include "core/app/choice_prompt.h"
#include "views/common/version7/retrieve_view_options.h"

class QCheckBox;
class QLabel;

namespace quel {

class CRetrieveViewOptionsDlg final : public QDialog {
 public:
  explicit CRetrieveViewOptionsDlg(QWidget* parent = nullptr);

  // Shows `options` and `text` (exec does this first).
  void LoadValues();
  int exec() override;
  void accept() override;

  // The box of an options-file key; null for a key without one (COLUMNS).
  QCheckBox* Box(std::string_view key) const;
  QLabel* Text() const { return text_; }

  // Set before exec; after OK, the boxes' states. A switch without a box
  // passes through.
  RetrieveViewOptions options;
  // The line at the top, "View Name: <name>".
  std::string text;

 private:
  std::array<QCheckBox*, kRetrieveViewSwitchCount> boxes_{};
  QLabel* text_ = nullptr;
};

// The dialog as a retrieval asks it, over the view of that name.
RetrieveViewOptionsAsk RetrieveViewOptionsDialog(const std::string& viewName, QWidget* parent);
// The dialog answering the retrieval's choice request
// (RetrieveViewOptionsRequest): its text on top, a check box per switch.
ChoicePromptAnswer AskRetrieveViewOptions(const ChoicePromptRequest& request, QWidget* parent);

}  // namespace quel
