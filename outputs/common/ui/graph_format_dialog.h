#pragma once
// A risk graph's format dialog in Qt over the key-to-control model: the
// mapped controls on their pages (check boxes, edits with their ranges,
// lists, colour buttons), the scope choice "this graph" or "all graphs"
// when the dialog has one, and OK and Cancel. OK refuses a typed value
// outside an edit's range; otherwise it hands every control to the model,
// which stores them.
#include <QDialog>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/colour_ref.h"
#include "outputs/common/format_controls.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace quel {

class ColourButton;

struct GraphFormatSetup {
  QString title;
  // Page names; empty for a dialog of one page.
  QStringList pages;
  int initialPage = 0;
  // The scope radios' texts; empty for a dialog without a scope.
  QString thisGraphText;
  QString allGraphsText;
  // The model loads the scope's controls (and its own rules).
  std::function<void(int scope)> setScope;
  // A check box was clicked; the model may change other controls.
  std::function<void(int id)> switched;
  // The items of a list whose items follow the scope; none keeps the look's.
  std::function<std::vector<std::string>(int id)> listItems;
  // OK after every control went into the model.
  std::function<void()> ok;
};

class GraphFormatDialog final : public QDialog {
 public:
  GraphFormatDialog(FormatControlModel& model, const std::vector<FormatControlLook>& looks, GraphFormatSetup setup,
                    QWidget* parent = nullptr);

  // The colour chooser of the colour buttons: false when cancelled. The
  // desktop's colour dialog when not given.
  void SetColourChooser(std::function<bool(ColourRef& colour, QWidget* parent)> chooser) {
    chooser_ = std::move(chooser);
  }

  QCheckBox* Check(int id) const;
  QLineEdit* Edit(int id) const;
  QComboBox* List(int id) const;
  QPushButton* Colour(int id) const;
  QWidget* Control(int id) const;
  QRadioButton* ThisGraph() const { return thisGraph_; }
  QRadioButton* AllGraphs() const { return allGraphs_; }
  QTabWidget* Pages() const { return pages_; }

  void accept() override;

 private:
  // The model's states into the controls, and back.
  void ShowStates();
  void CollectStates();
  void ChooseColour(int id);
  void ScopeChanged();

  FormatControlModel& model_;
  GraphFormatSetup setup_;
  std::map<int, QWidget*> controls_;
  std::map<int, std::pair<int, int>> ranges_;
  // What each edit showed when the states were last shown: a stored value
  // outside the range that the user leaves alone is kept.
  std::map<int, QString> shownTexts_;
  std::function<bool(ColourRef& colour, QWidget* parent)> chooser_;
  QTabWidget* pages_ = nullptr;
  QRadioButton* thisGraph_ = nullptr;
  QRadioButton* allGraphs_ = nullptr;
  bool showing_ = false;
};

}  // namespace quel
