#pragma once
// The resource graph's two modal dialogs: "Graph & Sheet Attributes" (which
// series show and how values are calculated) and "Resource Graph Styles"
// (series styles, downtime, value scale). Each edits its own copy of the
// fields; the caller reads Fields() after OK. QtResGraphDialogs runs them
// for the view.
#include <QDialog>

#include <functional>
#include <utility>
#include <vector>

#include "views/resgraph/res_graph_commands.h"
#include "views/resgraph/res_graph_style_dialogs.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QRadioButton;

namespace quel {

class ApplicationContext;
class CBrenmoDoc;
class ColourButton;

class CResContentsDlg final : public QDialog {
 public:
  // `help` opens the help topic (none: no help).
  CResContentsDlg(const ResContentsFields& fields, ApplicationContext* help, QWidget* parent);
  const ResContentsFields& Fields() const { return fields_; }
  void accept() override;

 private:
  void ShowFromRadios();

  ResContentsFields fields_;
  QCheckBox* shows_[6] = {};
  QCheckBox* accumulate_ = nullptr;
  QRadioButton* planStart_ = nullptr;
  QRadioButton* dataDate_ = nullptr;
};

class CResourceStylesDlg final : public QDialog {
 public:
  // `runAttributes` runs the attributes dialog on the dialog's copy.
  CResourceStylesDlg(const ResStylesFields& fields, ResGraphNumberFormat numbers,
                     std::function<bool(ResContentsFields&)> runAttributes, ApplicationContext* help, QWidget* parent);
  const ResStylesFields& Fields() const { return fields_; }
  void accept() override;

 private:
  void ShowCurrentStyle();
  void ShowScaleMode();
  void ShowDowntime();
  void TakeEdits();
  QLineEdit* AddNumberEdit(const char* name, std::function<std::string(std::string_view)> take, QWidget* parent);

  ResStylesFields fields_;
  ResGraphNumberFormat numbers_;
  std::function<bool(ResContentsFields&)> runAttributes_;
  QListWidget* styles_ = nullptr;
  QComboBox* type_ = nullptr;
  QComboBox* line_ = nullptr;
  QComboBox* fill_ = nullptr;
  ColourButton* colour_ = nullptr;
  QCheckBox* showDowntime_ = nullptr;
  QRadioButton* inFront_ = nullptr;
  QRadioButton* behind_ = nullptr;
  QRadioButton* automatic_ = nullptr;
  QRadioButton* valuesBetween_ = nullptr;
  QLineEdit* minimum_ = nullptr;
  QLineEdit* maximum_ = nullptr;
  QCheckBox* ruleLines_ = nullptr;
  QLineEdit* ruleEvery_ = nullptr;
  QCheckBox* useUnit_ = nullptr;
  QLineEdit* unit_ = nullptr;
  // Edits that take their text when they lose the focus.
  std::vector<std::pair<QLineEdit*, std::function<std::string(std::string_view)>>> edits_;
};

// Shows the dialogs over a window; numbers read and shown as the plan does.
class QtResGraphDialogs final : public IResGraphDialogs {
 public:
  // How a built dialog is run: exec() unless a test scripts it.
  using Runner = std::function<int(QDialog&)>;

  QtResGraphDialogs(CBrenmoDoc* plan, QWidget* parent);
  void SetRunner(Runner runner) { runner_ = std::move(runner); }

  bool RunStyles(ResStylesFields& fields) override;
  bool RunContents(ResContentsFields& fields) override;

 private:
  CBrenmoDoc* plan_;
  QWidget* parent_;
  Runner runner_;
};

}  // namespace quel
