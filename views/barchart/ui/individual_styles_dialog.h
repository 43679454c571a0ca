#pragma once
// "Individual Task Style": six pages over the selected tasks' own styles
// (Bar Styles, Bar Text, Text Style, Symbol 1, Symbol 2, Other). OK writes
// what the user set into every selected task, Reset unsets them all; each
// is one undo step.
#include <QDialog>

#include <array>
#include <functional>
#include <vector>

#include "views/barchart/styles/individual_style_fields.h"
#include "views/barchart/styles/individual_styles_command.h"

class QComboBox;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace quel {

class CStylesPane;
class CViewBarchart;
class ColourButton;

class CIndividualStylesDlg final : public QDialog {
 public:
  CIndividualStylesDlg(CViewBarchart& view, std::vector<int> tasks, QWidget* parent = nullptr);

  void accept() override;
  // Asks first; on Yes every selected task's style is unset and the dialog
  // ends as reset.
  void OnReset();
  IndividualStylesEnd End() const { return end_; }

  QTabWidget* Tabs() const { return tabs_; }
  CStylesPane* BarPane() const { return barPane_; }
  // Top, left, right, inside.
  QComboBox* BarText(int place) const { return barTexts_[static_cast<std::size_t>(place)]; }
  // Bold, italic, underline.
  QComboBox* FontChoice(int attribute) const { return fonts_[static_cast<std::size_t>(attribute)]; }
  ColourButton* TextColour() const { return textColour_; }
  ColourButton* BackColour() const { return backColour_; }
  QComboBox* Show() const { return show_; }
  CStylesPane* SymbolPane(int symbol) const { return symbolPanes_[static_cast<std::size_t>(symbol)]; }
  QComboBox* SymbolAt(int symbol) const { return symbolAt_[static_cast<std::size_t>(symbol)]; }
  // Above, below.
  QComboBox* LineStyle(int line) const { return lineStyles_[static_cast<std::size_t>(line)]; }
  ColourButton* LineColour(int line) const { return lineColours_[static_cast<std::size_t>(line)]; }
  QRadioButton* MultipleBars(int mode) const { return multipleBars_[static_cast<std::size_t>(mode)]; }
  QComboBox* IgnoreOutlineColours() const { return ignoreOutline_; }
  QComboBox* ChildLinks() const { return childLinks_; }
  QPushButton* ResetButton() const { return reset_; }

 private:
  QWidget* MakeBarTextPage();
  QWidget* MakeTextStylePage();
  QWidget* MakeSymbolPage(int symbol);
  QWidget* MakeOtherPage();
  QComboBox* FieldCombo(bool dates, int selected, QWidget* parent);
  QComboBox* ChoiceCombo(unsigned strings, int selected, QWidget* parent);
  ColourButton* MakeColour(int colour, QWidget* parent);
  void StoreControls();

  CViewBarchart& view_;
  std::vector<int> tasks_;
  IndividualStyleFields fields_;
  IndividualStylesEnd end_ = IndividualStylesEnd::cancelled;
  QTabWidget* tabs_ = nullptr;
  CStylesPane* barPane_ = nullptr;
  std::array<QComboBox*, 4> barTexts_{};
  std::array<QComboBox*, 3> fonts_{};
  ColourButton* textColour_ = nullptr;
  ColourButton* backColour_ = nullptr;
  QComboBox* show_ = nullptr;
  std::array<CStylesPane*, 2> symbolPanes_{};
  std::array<QComboBox*, 2> symbolAt_{};
  std::array<QComboBox*, 2> lineStyles_{};
  std::array<ColourButton*, 2> lineColours_{};
  std::array<QRadioButton*, 4> multipleBars_{};
  QComboBox* ignoreOutline_ = nullptr;
  QComboBox* childLinks_ = nullptr;
  QPushButton* reset_ = nullptr;
};

// Format > Individual Task Styles on the view; `exec` replaces the modal
// run (tests) and gives true for OK or Reset.
bool FormatIndividualStyles(CViewBarchart& view, QWidget* parent,
                            const std::function<void(CIndividualStylesDlg&)>& exec = {});

}  // namespace quel
