#pragma once
// "Free Text Settings", the text box's property sheet (its text, margins
// and font, its box style, its size and anchors), and "Picture Settings",
// the picture's (size and anchors with the aspect lock and Reset
// Dimensions, and the outline). Both work on the caller's item and write
// the pages back only on OK.
#include <QDialog>

#include <array>
#include <functional>
#include <string>

#include "views/barchart/textboxes/free_text_pages.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;

namespace quel {

class CFreeTextItem;
class CViewBarchart;
class ColourButton;

class CFreeTextSheet final : public QDialog {
 public:
  // `view` gives the anchor tasks and their visibility; without it the
  // task lists are empty.
  CFreeTextSheet(CFreeTextItem& item, CViewBarchart* view, QWidget* parent = nullptr);

  void accept() override;
  // Replaces the font dialog's modal run (tests): true for OK.
  void SetFontRunner(std::function<bool(FreeTextFont&)> run) { fontRunner_ = std::move(run); }

  QTabWidget* Tabs() const { return tabs_; }
  // &Text page (text boxes only).
  QPlainTextEdit* Contents() const { return contents_; }
  // Left, top, bottom, right.
  QSpinBox* Margin(int side) const { return margins_[static_cast<std::size_t>(side)]; }
  QComboBox* Justification() const { return justification_; }
  QPushButton* FontButton() const { return fontButton_; }
  // Box Style page (the picture's has only the line).
  ColourButton* BackColour() const { return backColour_; }
  QCheckBox* Transparent() const { return transparent_; }
  ColourButton* LineColour() const { return lineColour_; }
  QComboBox* LineStyle() const { return lineStyle_; }
  QSpinBox* LineWeight() const { return lineWeight_; }
  // Size && Position page.
  QSpinBox* BoxHeight() const { return height_; }
  QSpinBox* BoxWidth() const { return width_; }
  // Anchors: 0 vertical, 1 horizontal.
  QRadioButton* FromTask(int anchor) const { return fromTask_[static_cast<std::size_t>(anchor)]; }
  QRadioButton* FromPage(int anchor) const { return fromPage_[static_cast<std::size_t>(anchor)]; }
  QComboBox* AnchorTask(int anchor) const { return anchorTasks_[static_cast<std::size_t>(anchor)]; }
  // Start, centre, finish of the horizontal anchor task.
  QRadioButton* AnchorDate(int align) const { return anchorDates_[static_cast<std::size_t>(align)]; }
  // Picture only.
  QCheckBox* LockAspect() const { return lockAspect_; }
  QPushButton* ResetDimensions() const { return resetDimensions_; }

 private:
  QWidget* MakeTextPage();
  QWidget* MakeStylePage(bool picture);
  QWidget* MakeSizePage(bool picture);
  void ChooseFont();
  void ShowFont();
  void AnchorChanged(int anchor);
  // The ID of the task on the row the box's top lies in; empty when none.
  std::string TaskOnBoxRow() const;
  void StorePosition();

  CFreeTextItem& item_;
  CViewBarchart* view_;
  FreeTextFont font_;
  bool fontChanged_ = false;
  FreeTextPosition position_;
  std::function<bool(FreeTextFont&)> fontRunner_;
  QTabWidget* tabs_ = nullptr;
  QPlainTextEdit* contents_ = nullptr;
  std::array<QSpinBox*, 4> margins_{};
  QComboBox* justification_ = nullptr;
  QPushButton* fontButton_ = nullptr;
  ColourButton* backColour_ = nullptr;
  QCheckBox* transparent_ = nullptr;
  ColourButton* lineColour_ = nullptr;
  QComboBox* lineStyle_ = nullptr;
  QSpinBox* lineWeight_ = nullptr;
  QSpinBox* height_ = nullptr;
  QSpinBox* width_ = nullptr;
  std::array<QRadioButton*, 2> fromTask_{};
  std::array<QRadioButton*, 2> fromPage_{};
  std::array<QComboBox*, 2> anchorTasks_{};
  std::array<QRadioButton*, 3> anchorDates_{};
  QButtonGroup* dates_ = nullptr;
  QCheckBox* lockAspect_ = nullptr;
  QPushButton* resetDimensions_ = nullptr;
};

// The item's sheet ("Free Text Settings" for a text box, "Picture Settings"
// for a picture); `exec` replaces the modal run (tests). True on OK with
// the item changed.
bool RunFreeTextSheet(CFreeTextItem& item, CViewBarchart* view, QWidget* parent,
                      const std::function<bool(CFreeTextSheet&)>& exec = {});
inline bool RunFreeTextSheet(CFreeTextItem& item, QWidget* parent, const std::function<bool(CFreeTextSheet&)>& exec = {}) {
  return RunFreeTextSheet(item, nullptr, parent, exec);
}

}  // namespace quel
