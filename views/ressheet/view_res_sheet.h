#pragma once
// The resource sheet view: every resource of its list in a block of value
// lines per period, from the tasks of the view's own filtered list. So far
// the view keeps and stores its settings, filter and page setup, keeps its
// list of resources whole as resources change, and answers the switches of
// accumulation and of units or costs; it has no window of its own yet.
#include <memory>
#include <string>

#include "document/print/page_setup.h"
#include "views/common/view_base.h"
#include "views/ressheet/res_sheet_settings.h"

namespace quel {

class CommandTarget;
class CTaskList;
class PlanFilterAccess;
class ViewFactory;

class CViewResSheet final : public CViewBase {
 public:
  static constexpr int kAccumulateCommand = 33014;
  static constexpr int kDoNotAccumulateCommand = 33012;
  static constexpr int kCostsCommand = 33018;
  static constexpr int kUnitsCommand = 33016;

  explicit CViewResSheet(CBrenmoDoc* document);
  ~CViewResSheet() override;

  // ---- CViewBase ----
  void SerializeWorkspace(CArchive& archive, int source) override { SerializeWithClassRecord(archive, source); }
  // The filter, the settings sections and, behind the version marker, the
  // page setup. Returns 1.
  int SerializeSettings(CArchive& archive, int source) override;
  int GetViewType() const override { return static_cast<int>(StoredViewKind::ResourceSheet); }
  CTaskList* GetTaskList() override { return taskList_.get(); }
  void OnTaskChange(IDocumentView* sender, int task, int position, int code) override;
  // Header rows, the list of resources made whole, the first row kept.
  void RecalcLayout() override;
  std::string* GetFilterName(std::string* out) override;
  CPageSetup* GetPageSetup() override { return &pageSetup_; }
  void OnUpdate(IDocumentView* sender, int hint, const CUpdateHintObject* hintObject) override;
  // The first visible time two sub-units before the data date.
  void OnInitialUpdate();

  ResSheetSettings& Settings() { return settings_; }
  const ResSheetSettings& Settings() const { return settings_; }
  int TimescaleRows() const { return settings_.displayCode == u'a' ? 3 : 2; }
  // One row per entry of the list of resources.
  int RowCount() const;
  int FirstVisibleRow() const { return firstVisibleRow_; }
  void SetFirstVisibleRow(int row);
  // The plan's resource of a row; -1 when the row's ID names none.
  int RowResource(int row) const;

  // The view's own commands, routed while it is the active view.
  CommandTarget& Commands();

 private:
  void NormaliseDisplayList();
  void Repaint();
  CFilter& Filter();

  ResSheetSettings settings_;
  CPageSetupResSheet pageSetup_;
  std::unique_ptr<PlanFilterAccess> filterAccess_;
  std::unique_ptr<CTaskList> taskList_;
  // The filter of a view without a plan (stored-form tests).
  std::unique_ptr<CFilter> standaloneFilter_;
  std::unique_ptr<CommandTarget> commands_;
  int firstVisibleRow_ = 0;
};

void RegisterResSheetView(ViewFactory& factory);

}  // namespace quel
