#pragma once
// The "Page Setup" dialog: the Page tab (orientation, paper, scaling and a
// live miniature of the printout), the Margins tab (margins and page
// borders), the Header and Footer tabs and the kind's options tab. Every control writes into the page setup as it changes; the
// print flow that runs the dialog puts the old values back on Cancel. It
// ends with OK, Cancel, or the print or preview step.
#include <QDialog>

#include "document/print/page_miniature.h"

class QButtonGroup;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace quel {

class CPageSetup;
class CPageSetupHeader;
class IPrintDialogHost;
class IPrompt;

class CPageSetupDlg final : public QDialog {
 public:
  CPageSetupDlg(CPageSetup& setup, IPrintDialogHost& host, IPrompt& prompt, QWidget* parent = nullptr);

  QTabWidget* Tabs() const { return tabs_; }
  QWidget* Miniature() const { return miniature_; }
  QComboBox* PaperBox() const { return paper_; }
  QRadioButton* Portrait() const { return portrait_; }
  QRadioButton* Landscape() const { return landscape_; }
  QRadioButton* ScalingRadio(int mode) const;
  // The pages wide, pages tall and percent edits by scaling mode.
  QLineEdit* ScalingEdit(int mode) const;
  // Left, right, top, bottom, then the border width.
  QLineEdit* MarginEdit(int index) const;
  QRadioButton* BorderRadio(int mode) const;
  QPushButton* OkButton() const { return ok_; }
  QPushButton* CancelButton() const { return cancel_; }
  QPushButton* PrintButton() const { return print_; }
  QPushButton* PreviewButton() const { return preview_; }
  QPushButton* PrinterButton() const { return printer_; }
  QPushButton* LoadButton() const { return load_; }
  QPushButton* SaveButton() const { return save_; }
  QPushButton* HelpButton() const { return help_; }
  // The time-range tab of the Gantt chart, resource graph and resource
  // sheet: its radios by range and its from and to edits; null otherwise.
  QRadioButton* TimeRangeRadio(int range) const { return timeRanges_[range]; }
  QLineEdit* RangeEdit(int index) const { return rangeEdits_[index]; }
  // The Header and Footer tabs.
  CPageSetupHeader* HeaderPage() const { return headerPage_; }
  CPageSetupHeader* FooterPage() const { return footerPage_; }
  // The Gantt chart's "Print first N columns on all pages" edit; null for
  // other page setups.
  QLineEdit* FixedColumnsEdit() const { return fixedColumns_; }
  // The printer's papers as the dialog read them.
  const PrinterPaperTable& Papers() const { return papers_; }

  // Paints the miniature on `painter`'s device (the miniature widget's).
  void PaintMiniature(class QPainter& painter, const QRect& rect);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  // The header and footer grids go into the page setup however the dialog
  // ends, so the step that follows sees them.
  void done(int result) override;

 private:
  QWidget* MakePageTab();
  QWidget* MakeMarginsTab();
  void ReadPapers();
  void FillPaperBox();
  void RefreshPage();
  void RefreshMargins();
  void LeaveScalingEdit(int mode);
  void LeaveMarginEdit(int index);
  QWidget* MakeTimeRangeTab(class CPageSetupTimeRange& ranged);
  void RefreshTimeRange();
  void LeaveRangeEdit(int index);
  void LeaveFixedColumnsEdit();
  // The fixed columns as typed lie in 0-20; otherwise the range message is
  // shown, the edit is focused and false is given.
  bool ValidateFixedColumns();

  CPageSetup& setup_;
  IPrintDialogHost& host_;
  IPrompt& prompt_;
  PrinterPaperTable papers_;
  QTabWidget* tabs_ = nullptr;
  QWidget* miniature_ = nullptr;
  QComboBox* paper_ = nullptr;
  QRadioButton* portrait_ = nullptr;
  QRadioButton* landscape_ = nullptr;
  QRadioButton* scaling_[3] = {};
  QLineEdit* scalingEdits_[3] = {};
  QLineEdit* marginEdits_[5] = {};
  QRadioButton* borders_[3] = {};
  CPageSetupTimeRange* ranged_ = nullptr;
  QRadioButton* timeRanges_[3] = {};
  QLineEdit* rangeEdits_[2] = {};
  CPageSetupHeader* headerPage_ = nullptr;
  CPageSetupHeader* footerPage_ = nullptr;
  class CPageSetupBarchart* barchart_ = nullptr;
  QLineEdit* fixedColumns_ = nullptr;
  QPushButton* ok_ = nullptr;
  QPushButton* cancel_ = nullptr;
  QPushButton* print_ = nullptr;
  QPushButton* preview_ = nullptr;
  QPushButton* printer_ = nullptr;
  QPushButton* load_ = nullptr;
  QPushButton* save_ = nullptr;
  QPushButton* help_ = nullptr;
};

}  // namespace quel
