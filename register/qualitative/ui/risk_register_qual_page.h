/*
 * Declares a widget that is also the view its engine calls back. The page owns the engine and
 * lends it out by reference, while the child widgets belong to Qt's parent tree and are held as
 * plain pointers. Two flags separate the page's own changes from the user's and merge repeated
 * refreshes.
 */
#pragma once
// The register window's "Qualitative" tab: the risk grid over the tab strip
// of sub-pages, with a splitter between them, shown over the page's engine
// (CRiskRegisterQual).
#include <QWidget>
#include <functional>
#include <memory>

#include "register/qualitative/risk_register_qual.h"

class QSplitter;
class QTabWidget;

namespace quel {

class GridWidget;
class RiskDataFormPage;
class RiskHistoryWidget;
class RiskWaterfallWidget;
class RiskMitigationPage;
class RiskNotesPage;
class RiskUserValuesPage;

class RiskRegisterQualPage final : public QWidget, public IRiskRegisterQualView {
 public:
  RiskRegisterQualPage(CRiskRegisterDlg& dlg, QWidget* parent = nullptr);
  ~RiskRegisterQualPage() override;

  // The reference is good only as long as the page lives.
  CRiskRegisterQual& Engine() { return *engine_; }
  GridWidget* Grid() const { return grid_; }
  QTabWidget* SubPages() const { return tabs_; }
  QSplitter* Splitter() const { return splitter_; }
  RiskDataFormPage* DetailsPage() const { return details_; }
  RiskNotesPage* NotesPage() const { return notes_; }
  RiskMitigationPage* MitigationPage() const { return mitigation_; }
  RiskUserValuesPage* UserValuesPage() const { return userValues_; }
  RiskHistoryWidget* HistoryPage() const { return history_; }
  RiskWaterfallWidget* WaterfallPage() const { return waterfall_; }

  // IRiskRegisterQualView.
  void PlaceAreas(const RegisterRect& grid, const RegisterRect& tabs) override;
  void GridChanged() override;
  void GridRowChanged(int row) override;
  void SelectGridRow(int row, int column) override;
  void ShowSubPage(int index) override;
  void SubPageCaptionChanged(int index) override;
  void ShowRisk(CQualitativeRisk* risk) override;
  bool RunColumnChooser(CRiskRegisterColumns& chooser) override;
  // Answers the column chooser in place of the dialog (tests).
  void SetColumnChooser(std::function<bool(CRiskRegisterColumns&)> chooser) { columnChooser_ = std::move(chooser); }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  // Sends the rows of the grid's selection to the engine.
  void TakeSelection();

  CRiskRegisterDlg& dlg_;
  // Created in the constructor's initializer list from the dialog, and never replaced; the
  // sub-pages keep references into it.
  std::unique_ptr<CRiskRegisterQual> engine_;
  QSplitter* splitter_ = nullptr;
  GridWidget* grid_ = nullptr;
  QTabWidget* tabs_ = nullptr;
  RiskDataFormPage* details_ = nullptr;
  RiskNotesPage* notes_ = nullptr;
  RiskMitigationPage* mitigation_ = nullptr;
  RiskUserValuesPage* userValues_ = nullptr;
  RiskHistoryWidget* history_ = nullptr;
  RiskWaterfallWidget* waterfall_ = nullptr;
  // True while the page itself sets the splitter sizes or the current tab; the handlers of both
  // then return without calling the engine.
  bool placing_ = false;
  // True from the first GridChanged until its queued refresh starts; further calls in between add
  // nothing.
  bool refreshPending_ = false;
  // When empty, RunColumnChooser opens the real dialog.
  std::function<bool(CRiskRegisterColumns&)> columnChooser_;
};

}  // namespace quel
