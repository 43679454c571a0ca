#pragma once
// Files of other planners' formats come into the program through the import
// run: each import makes its plan in the program's plan list, and a failed
// one closes it again.
#include <filesystem>
#include <functional>
#include <vector>

#include "exchange/exchange_formats.h"
#include "exchange/framework/import_host.h"
#include "exchange/framework/import_reader_table.h"

namespace quel {

class ApplicationContext;
class CImport;
class PlanDocumentList;

class PlanImporter final : public IImportHost {
 public:
  PlanImporter(ApplicationContext& context, PlanDocumentList& plans, const ImportProgressWindows& makeProgressWindow = {});

  // The imported plan, open and saved; null when nothing was imported (the
  // reason was shown).
  // `fromAddIn`: the Microsoft Project add-in handed the file over.
  // `options` preset the run (its import type, for one).
  CBrenmoDoc* Import(const std::filesystem::path& path, bool fromAddIn = false, const ImportOptions& options = {});
  // An import of the caller's own (a Project Server project, say) on a run
  // of this importer: its plan, or null when `import` gave 0.
  CBrenmoDoc* RunImport(const std::function<int(CImport&)>& import);
  // The readers by format; every format the program knows is registered.
  ImportReaders& Readers() { return readers_; }

  // IImportHost.
  CBrenmoDoc* CreateDocument() override;
  void CloseDocument(CBrenmoDoc& plan) override;
  IFileDialogSystem* GetFileDialogSystem() override;
  FileDialogFolders* GetRememberedFolders() override;
  void ResortActiveBarchart(CBrenmoDoc& plan, const std::function<void(CSortSpec&)>& arrange) override;
  // An import that left warnings shows its log at once.
  void ShowImportWarnings(CBrenmoDoc& plan) override;

 private:
  ApplicationContext& context_;
  PlanDocumentList& plans_;
  ImportReaders readers_;
  // The documents the running imports made, newest last.
  std::vector<CBrenmoDoc*> made_;
};

}  // namespace quel
