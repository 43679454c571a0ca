#pragma once
// A whole database import as the program runs it, with the progress texts
// and the warnings of the last run kept.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "document/brenmo_doc.h"
#include "exchange/framework/import.h"
#include "exchange/msp_xml/msp_import_mappings.h"
#include "exchange/msproject/dbimport/msp_database_import.h"
#include "model/records/task_record.h"
#include "tests/exchange/framework/import_test_fixture.h"
#include "tests/exchange/framework/reader_import_run.h"
#include "tests/exchange/msproject/database/sqlite_fixture.h"
#include "tests/exchange/xer/xer_scripted_prompt.h"
#include "tests/support/source_tree.h"

namespace quel {

// The database route as the program runs it: the reader registered with a
// recording progress window and the shipped data map in the program folder.
class MspDatabaseImportRoute : public ReaderImportRun {
 public:
  MspDatabaseImportRoute()
      : ReaderImportRun([](ImportReaders& readers, const ReaderProgressWindows& windows) {
          RegisterProjectDatabaseReader(readers, windows);
        }) {
    const std::filesystem::path program = Test().Files() / "program";
    std::filesystem::create_directories(program);
    std::filesystem::copy_file(SourceTreePath("resources") / kMspDataMapFileName, program / kMspDataMapFileName);
    Test().Context().m_strProgramFolder = program;
  }
};

class MspDatabaseImportRun : public ::testing::Test {
 protected:
  MspDatabaseImportRun() : test_(route_.Test()), prompt_(&route_.Prompt()) {}

  std::filesystem::path Database(std::string_view sql) {
    const std::filesystem::path file = test_.Files() / "project.mpd";
    EXPECT_TRUE(WriteSqliteFixture(file, sql));
    return file;
  }
  int Import(const std::filesystem::path& file) {
    const int result = route_.Import(file);
    progressTitle_ = route_.ProgressTitle();
    warnings_ = route_.ProgressTexts();
    log_ = route_.Warnings();
    return result;
  }
  bool Warned(const std::string& text) const {
    return std::find(warnings_.begin(), warnings_.end(), text) != warnings_.end();
  }
  // Whether the import log (the warnings file's lines) holds `text`.
  bool Logged(const std::string& text) const { return std::find(log_.begin(), log_.end(), text) != log_.end(); }
  // The row of the shipped data map that starts with `fieldConstant`, as
  // the mapping settings store it; -1 when the map has none.
  int DataMapRow(std::string_view fieldConstant) const {
    std::vector<std::string> rows;
    if (!LoadMspDataMap(SourceTreePath("resources") / kMspDataMapFileName, rows)) return -1;
    for (std::size_t r = 0; r < rows.size(); ++r)
      if (rows[r].rfind(std::string(fieldConstant) + "|", 0) == 0) return static_cast<int>(r);
    return -1;
  }
  // The plan task whose final ID is `id`.
  const CTask& TaskById(const std::string& id) { return quel::TaskById(Plan(), id); }
  // The statements with every "%s" replaced by the name of the new
  // plan's first calendar.
  std::string WithPlanCalendarName(std::string_view statements) {
    auto probe = test_.MakeNewPlan();
    firstCalendar_ = probe->GetCalendarNames().at(0);
    std::string sql(statements);
    for (std::size_t at = sql.find("%s"); at != std::string::npos; at = sql.find("%s", at))
      sql.replace(at, 2, firstCalendar_);
    return sql;
  }
  CBrenmoDoc& Plan() { return *test_.Host().plans.back(); }

  MspDatabaseImportRoute route_;
  ImportTestContext& test_;
  XerScriptedPrompt* prompt_;
  // The progress texts shown, each also a line of the warnings file.
  std::vector<std::string> warnings_;
  std::vector<std::string> log_;
  std::string progressTitle_;
  std::string firstCalendar_;
};

}  // namespace quel
