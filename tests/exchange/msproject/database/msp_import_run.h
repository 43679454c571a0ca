#pragma once
// A whole database import as the program runs it: a scripted prompt, the
// shipped data map in the program folder, the reader registered with a
// recording progress window; the progress texts are kept.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "document/brenmo_doc.h"
#include "exchange/framework/import.h"
#include "exchange/msp_xml/msp_import_mappings.h"
#include "exchange/msproject/dbimport/msp_database_import.h"
#include "model/records/task_record.h"
#include "platform/widgets/progress_window.h"
#include "tests/exchange/framework/import_test_fixture.h"
#include "tests/exchange/msproject/database/sqlite_fixture.h"
#include "tests/exchange/xer/xer_scripted_prompt.h"
#include "tests/support/source_tree.h"

namespace quel {

class MspDatabaseImportRun : public ::testing::Test {
 protected:
  MspDatabaseImportRun() : prompt_(std::make_shared<XerScriptedPrompt>()) {
    test_.Context().SetPrompt(prompt_);
    const std::filesystem::path program = test_.Files() / "program";
    std::filesystem::create_directories(program);
    std::filesystem::copy_file(SourceTreePath("resources") / kMspDataMapFileName, program / kMspDataMapFileName);
    test_.Context().m_strProgramFolder = program;
    RegisterProjectDatabaseReader(test_.Readers(), [] { return std::make_unique<RecordingProgressWindow>(); });
  }

  std::filesystem::path Database(std::string_view sql) {
    const std::filesystem::path file = test_.Files() / "project.mpd";
    EXPECT_TRUE(WriteSqliteFixture(file, sql));
    return file;
  }
  int Import(const std::filesystem::path& file) {
    CImport run(test_.Context(), test_.Host(), test_.Readers());
    ImportOptions options;
    options.saveAsTarget = test_.Files() / "imported.plan";
    const int result = run.Import(file, false, options);
    if (const auto* window = dynamic_cast<const RecordingProgressWindow*>(run.GetProgressWindow())) {
      progressTitle_ = window->Title();
      warnings_ = window->Texts();
    }
    log_ = run.GetWarnings();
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
  const CTask& TaskById(const std::string& id) {
    int index = -1;
    if (!Plan().FindTaskIndexById(id, index)) {
      ADD_FAILURE() << "no task " << id;
      static const CTask none;
      return none;
    }
    return *Plan().GetTask(index);
  }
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

  ImportTestContext test_;
  std::shared_ptr<XerScriptedPrompt> prompt_;
  // The progress texts shown, each also a line of the warnings file.
  std::vector<std::string> warnings_;
  std::vector<std::string> log_;
  std::string progressTitle_;
  std::string firstCalendar_;
};

}  // namespace quel
