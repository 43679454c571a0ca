#pragma once
// What the project database benchmarks share: the test database of each
// size, written once for the run, and a new plan with the readers' state
// for project 1, made outside the timed part of every iteration.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "bench/exchange/import_bench_support.h"
#include "core/application_context.h"
#include "core/dates/ole_date_time.h"
#include "document/brenmo_doc.h"
#include "exchange/msproject/dbimport/msp_database_import.h"
#include "tests/exchange/msproject/database/sqlite_fixture.h"

namespace quel {

// The file "<stem><size>.mpd" made from `sql` when first asked for; empty
// when it could not be written.
inline const std::filesystem::path& MspBenchDatabase(const std::string& stem, int size,
                                                     const std::function<std::string()>& sql) {
  static TemporaryRuntimeFolder folder;
  static std::map<std::string, std::filesystem::path> files;
  std::filesystem::path& file = files[stem + std::to_string(size)];
  if (file.empty()) {
    file = folder.Folder() / (stem + std::to_string(size) + ".mpd");
    if (!WriteSqliteFixture(file, sql())) file.clear();
  }
  return file;
}

// A new plan of `subUnitsPerDay` from Monday 1 January 2024 and the
// readers' state of project 1.
struct MspBenchPlan {
  explicit MspBenchPlan(int subUnitsPerDay) : plan(std::make_unique<CBrenmoDoc>(context)) {
    plan->OnNewDocument();
    const OleDateTime start(2024, 1, 1);
    std::string error;
    plan->RestructureSubUnits(subUnitsPerDay, &start, error);
    tables.projectId = 1;
    tables.projectFilter = "PROJ_ID = 1";
  }
  ApplicationContext context;
  std::unique_ptr<CBrenmoDoc> plan;
  MspDatabaseState tables;
};

}  // namespace quel
