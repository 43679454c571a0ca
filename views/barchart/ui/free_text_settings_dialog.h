#pragma once
// "Free Text Settings", the text box's property sheet: its text and inner
// margins, its box style, and its size. It works on the caller's item and
// writes the pages back only on OK.
#include <QDialog>

#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QPlainTextEdit;
class QSpinBox;
class QTabWidget;

namespace quel {

class CFreeTextItem;
class ColourButton;

class CFreeTextSheet final : public QDialog {
 public:
  CFreeTextSheet(CFreeTextItem& item, QWidget* parent = nullptr);

  void accept() override;

  QTabWidget* Tabs() const { return tabs_; }
  // &Text page.
  QPlainTextEdit* Contents() const { return contents_; }
  // Left, top, bottom, right.
  QSpinBox* Margin(int side) const { return margins_[static_cast<std::size_t>(side)]; }
  QComboBox* Justification() const { return justification_; }
  // Box Style page.
  ColourButton* BackColour() const { return backColour_; }
  QCheckBox* Transparent() const { return transparent_; }
  ColourButton* LineColour() const { return lineColour_; }
  QComboBox* LineStyle() const { return lineStyle_; }
  QSpinBox* LineWeight() const { return lineWeight_; }
  // Size && Position page.
  QSpinBox* BoxHeight() const { return height_; }
  QSpinBox* BoxWidth() const { return width_; }

 private:
  CFreeTextItem& item_;
  QTabWidget* tabs_ = nullptr;
  QPlainTextEdit* contents_ = nullptr;
  std::array<QSpinBox*, 4> margins_{};
  QComboBox* justification_ = nullptr;
  ColourButton* backColour_ = nullptr;
  QCheckBox* transparent_ = nullptr;
  ColourButton* lineColour_ = nullptr;
  QComboBox* lineStyle_ = nullptr;
  QSpinBox* lineWeight_ = nullptr;
  QSpinBox* height_ = nullptr;
  QSpinBox* width_ = nullptr;
};

// The text box's sheet on `item`; `exec` replaces the modal run (tests).
// True on OK with the item changed.
bool RunFreeTextSheet(CFreeTextItem& item, QWidget* parent, const std::function<bool(CFreeTextSheet&)>& exec = {});

}  // namespace quel
