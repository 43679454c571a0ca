#pragma once
// "Precedence Network Fonts": the task fonts page of the Bars dialog over
// the chart's text: the face and size, and bold, italics, underline and a
// colour per task type.
#include <QDialog>

#include <functional>

#include "views/barchart/ui/default_task_tab_font.h"
#include "views/pert/pert_style_edit.h"

namespace quel {

class ApplicationContext;
class CFontDlg;

class CPertChartFont final : public QDialog {
 public:
  static constexpr int kBold = CDefaultTaskTabFont::kBold;
  static constexpr int kItalic = CDefaultTaskTabFont::kItalic;
  static constexpr int kUnderline = CDefaultTaskTabFont::kUnderline;

  CPertChartFont(PertFontChoice& choice, ApplicationContext* context, QWidget* parent = nullptr);

  void accept() override;

  CDefaultTaskTabFont* Page() const { return page_; }
  // By font entry (task type 0-5).
  QCheckBox* StyleBox(int entry, int bit) const { return page_->StyleBox(entry, bit); }
  ColourButton* ColourOf(int entry) const { return page_->ColourOf(entry); }
  QLineEdit* FontText() const { return page_->FontText(); }
  QPushButton* FontButton() const { return page_->FontButton(); }
  void SetFontDialogRunner(std::function<bool(CFontDlg&)> exec) { page_->SetFontDialogRunner(std::move(exec)); }

 private:
  PertFontChoice& choice_;
  // The choice's style bits and colours as the page edits them.
  CDefaultTaskTabFont::KindFonts fonts_{};
  CDefaultTaskTabFont* page_ = nullptr;
};

}  // namespace quel
