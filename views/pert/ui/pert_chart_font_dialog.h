#pragma once
// "Precedence Network Fonts": bold, italics, underline and a colour per task
// type, and the face and size of the chart's text, on a font choice.
#include <QDialog>

#include <array>
#include <functional>

#include "views/pert/pert_style_edit.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace quel {

class ApplicationContext;
class CFontDlg;
class ColourButton;

class CPertChartFont final : public QDialog {
 public:
  static constexpr int kBold = 0;
  static constexpr int kItalic = 1;
  static constexpr int kUnderline = 2;

  CPertChartFont(PertFontChoice& choice, ApplicationContext* context, QWidget* parent = nullptr);

  void accept() override;

  // By font entry (task type 0-5).
  QCheckBox* StyleBox(int entry, int bit) const;
  ColourButton* ColourOf(int entry) const { return colours_.at(static_cast<std::size_t>(entry)); }
  QLineEdit* FontText() const { return fontText_; }
  QPushButton* FontButton() const { return fontButton_; }
  void SetFontDialogRunner(std::function<bool(CFontDlg&)> exec) { fontExec_ = std::move(exec); }

 private:
  void PickFont();
  void ShowFont();

  PertFontChoice& choice_;
  ApplicationContext* context_;
  std::function<bool(CFontDlg&)> fontExec_;
  std::array<std::array<QCheckBox*, 3>, kPertFontEntryCount> boxes_{};
  std::array<ColourButton*, kPertFontEntryCount> colours_{};
  QLineEdit* fontText_ = nullptr;
  QPushButton* fontButton_ = nullptr;
};

}  // namespace quel
