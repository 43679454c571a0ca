#pragma once
// A whole XER import in tests: the import run with the given table readers
// (all of them by default), saved to the scratch folder's "imported.plan".
#include <filesystem>
#include <string>
#include <vector>

#include "document/brenmo_doc.h"
#include "exchange/framework/import.h"
#include "exchange/xer/xer_import_driver.h"
#include "exchange/xer/readers/xer_table_readers.h"
#include "model/records/link_record.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"
#include "tests/exchange/framework/import_test_fixture.h"

namespace quel {

struct XerTestImport {
  int result = 0;
  std::vector<std::string> warnings;
};

inline XerReaderOptions AllXerTableReaders() {
  XerReaderOptions options;
  options.tableReaders = XerTableReaders();
  return options;
}

// The choices must be scripted on the test's prompt before.
inline XerTestImport RunXerTestImport(ImportTestContext& test, const std::filesystem::path& file,
                                      XerReaderOptions options = AllXerTableReaders()) {
  RegisterXerReader(test.Readers(), std::move(options));
  CImport run(test.Context(), test.Host(), test.Readers());
  ImportOptions importOptions;
  importOptions.saveAsTarget = test.Files() / "imported.plan";
  XerTestImport done;
  done.result = run.Import(file, false, importOptions);
  done.warnings = run.GetWarnings();
  return done;
}

// Every task's link block (first link, predecessor and successor counts)
// and every link record (task, kind, lag), for comparing link tables.
inline std::vector<std::string> LinkTableRows(const CBrenmoDoc& plan) {
  std::vector<std::string> rows;
  for (int i = 0; i < plan.GetTaskCount(); ++i) {
    const CTask& task = *plan.GetTask(i);
    rows.push_back(task.ID + " block " + std::to_string(task.FirstLink) + " " + std::to_string(task.PredecessorCount) +
                   " " + std::to_string(task.SuccessorCount));
  }
  for (int l = 0; l < plan.GetRecords().GetLinkCount(); ++l) {
    const CLink& link = *plan.GetLink(l);
    rows.push_back(std::to_string(l) + ": " + plan.GetTask(link.Task)->ID + " " + std::to_string(link.Kind) + " " +
                   std::to_string(link.Lag));
  }
  return rows;
}

}  // namespace quel
