#pragma once
// "Lines": the Gantt view's ruled lines (after every so many tasks, above
// summary tasks down to an outline level) with their drawn line styles and
// colours, and the alternate row colours. Works on the caller's fields and
// writes them back only on OK; an entry out of range keeps it open.
#include <QDialog>

#include <functional>

class QCheckBox;
class QComboBox;
class QSpinBox;

namespace quel {

class ApplicationContext;
class CViewBarchart;
class ColourButton;
struct LinesFields;

class CLines final : public QDialog {
 public:
  CLines(LinesFields& fields, ApplicationContext* context, QWidget* parent = nullptr);

  void accept() override;

  QCheckBox* RuleEvery() const { return ruleEvery_; }
  QSpinBox* Every() const { return every_; }
  QComboBox* EveryStyle() const { return everyStyle_; }
  ColourButton* EveryColour() const { return everyColour_; }
  QCheckBox* RuleAboveLevel() const { return ruleLevel_; }
  QSpinBox* Level() const { return level_; }
  QComboBox* LevelStyle() const { return levelStyle_; }
  ColourButton* LevelColour() const { return levelColour_; }
  QCheckBox* AlternateRows() const { return alternate_; }
  ColourButton* RowColour(int row) const { return row == 0 ? rowColour1_ : rowColour2_; }

 private:
  bool CheckRange(QSpinBox* box, int minimum, int maximum);

  LinesFields& fields_;
  ApplicationContext* context_;
  QCheckBox* ruleEvery_ = nullptr;
  QSpinBox* every_ = nullptr;
  QComboBox* everyStyle_ = nullptr;
  ColourButton* everyColour_ = nullptr;
  QCheckBox* ruleLevel_ = nullptr;
  QSpinBox* level_ = nullptr;
  QComboBox* levelStyle_ = nullptr;
  ColourButton* levelColour_ = nullptr;
  QCheckBox* alternate_ = nullptr;
  ColourButton* rowColour1_ = nullptr;
  ColourButton* rowColour2_ = nullptr;
};

// Format > Lines on the view; `exec` replaces the modal run (tests) and
// gives true for OK.
bool FormatBarchartLines(CViewBarchart& view, QWidget* parent, const std::function<bool(CLines&)>& exec = {});

}  // namespace quel
