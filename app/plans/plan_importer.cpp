/*
 * Runs imports and serves as the host they call back. RunImport builds a CImport over the shared
 * reader table; the run asks this object for a plan through CreateDocument and gives a plan up
 * through CloseDocument. Plans created on the way are marked in the plan list as being imported
 * and noted in made_, which tells RunImport whose marks to take off at its end.
 */
#include "app/plans/plan_importer.h"

#include "app/plans/plan_document_list.h"
#include "document/commands/import_log_command.h"
#include "exchange/framework/import.h"
#include "exchange/exchange_formats.h"
#include "model/sorting/task_list.h"
#include "views/barchart/view_barchart.h"
#include "views/common/plan_workspaces.h"

namespace quel {

PlanImporter::PlanImporter(ApplicationContext& context, PlanDocumentList& plans,
                           const ImportProgressWindows& makeProgressWindow)
    : context_(context), plans_(plans) {
  RegisterImportFormats(readers_, makeProgressWindow);
}

CBrenmoDoc* PlanImporter::Import(const std::filesystem::path& path, bool fromAddIn, const ImportOptions& options) {
  return RunImport([&](CImport& run) { return run.Import(path, fromAddIn, options); });
}

CBrenmoDoc* PlanImporter::RunImport(const std::function<int(CImport&)>& import) {
  // The plans this import makes are its own until it ends, however it ends.
  struct EndOfImport {
    PlanImporter& importer;
    // Runs can nest: if an outer run has made one plan, the inner run starts with 1 here and
    // releases entries from index 1 on, so the outer plan stays marked.
    std::size_t before;
    ~EndOfImport() {
      for (std::size_t i = before; i < importer.made_.size(); ++i) importer.plans_.EndImportOf(*importer.made_[i]);
      importer.made_.resize(before);
    }
  } end{*this, made_.size()};
  // Declared after end, so the run is destroyed first and the marks come off after it.
  CImport run(context_, *this, readers_);
  if (import(run) == 0) return nullptr;
  return run.GetDocument();
}

CBrenmoDoc* PlanImporter::CreateDocument() {
  CBrenmoDoc& plan = plans_.Create();
  plans_.BeginImportOf(plan);
  made_.push_back(&plan);
  return &plan;
}

void PlanImporter::CloseDocument(CBrenmoDoc& plan) {
  plans_.EndImportOf(plan);
  plans_.Discard(plan);
}

IFileDialogSystem* PlanImporter::GetFileDialogSystem() { return plans_.GetFileDialogSystem(); }

FileDialogFolders* PlanImporter::GetRememberedFolders() { return plans_.GetRememberedFolders(); }

void PlanImporter::ResortActiveBarchart(CBrenmoDoc& plan, const std::function<void(CSortSpec&)>& arrange) {
  auto* barchart = dynamic_cast<CViewBarchart*>(GetActivePlanView(plan));
  CTaskList* tasks = barchart != nullptr ? barchart->GetTaskList() : nullptr;
  if (tasks == nullptr) return;
  // The new sort order has to be in place before Sort runs.
  arrange(tasks->GetSortSpec());
  tasks->ApplyFilter(false);
  tasks->Sort();
}

// The qualified name reaches the free function; unqualified, the call would find this method
// again.
void PlanImporter::ShowImportWarnings(CBrenmoDoc& plan) { ::quel::ShowImportWarnings(plan); }

}  // namespace quel
