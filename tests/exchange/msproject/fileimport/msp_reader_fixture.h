#pragma once
// What the object-model reader's tests run on: the stand-in for Microsoft
// Project in a registry of the test's own, the wrapper attached to it with
// its error log in the test's folder, a new plan, the file import's state
// with default mappings, a recording notice board, the progress stages and
// an XML import log; and Project XML files written from the element
// reference.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "exchange/framework/import_log_file.h"
#include "exchange/msproject/msp_staged_progress.h"
#include "exchange/msp_xml/msp_file_import_mappings.h"
#include "exchange/msproject/automation/msp_automation.h"
#include "exchange/msproject/facade/msp_application.h"
#include "exchange/msproject/fileimport/msp_file_import.h"
#include "exchange/msproject/fileimport/msp_notice_board.h"
#include "exchange/msproject/fileimport/msp_object_model_reader.h"
#include "platform/automation/class_registry.h"
#include "platform/xml/xml_node_list_wrapper.h"
#include "tests/exchange/framework/import_test_fixture.h"

namespace quel {

class RecordingNoticeBoard final : public IMspNoticeBoard {
 public:
  void Show(const std::string& text) override {
    shown.push_back(text);
    open = true;
  }
  void Close() override { open = false; }
  std::vector<std::string> shown;
  bool open = false;
};

// A Project XML file: the project's own elements, then calendars,
// resources and tasks (each the elements inside their collection).
inline std::string MspReaderProject(const std::string& name, const std::string& settings,
                                    const std::string& calendars, const std::string& resources,
                                    const std::string& tasks) {
  return R"(<?xml version="1.0" encoding="UTF-8"?><Project xmlns="http://schemas.microsoft.com/project"><SaveVersion>12</SaveVersion><Name>)" +
         name + "</Name>" + settings + "<Calendars>" + calendars + "</Calendars><Tasks>" + tasks +
         "</Tasks><Resources>" + resources + "</Resources></Project>";
}

// A project start the tests' files share.
inline constexpr const char* kMspReaderStart = "<StartDate>2024-03-04T08:00:00</StartDate>";

inline std::string MspReaderStandardCalendar(int uid = 1, const std::string& name = "Standard") {
  return "<Calendar><UID>" + std::to_string(uid) + "</UID><Name>" + name +
         "</Name><IsBaseCalendar>1</IsBaseCalendar><BaseCalendarUID>-1</BaseCalendarUID></Calendar>";
}

inline std::string MspReaderTask(int uid, const std::string& name, const std::string& outline,
                                 const std::string& more = "") {
  return "<Task><UID>" + std::to_string(uid) + "</UID><ID>" + std::to_string(uid) + "</ID><Name>" + name +
         "</Name><OutlineNumber>" + outline + "</OutlineNumber>" + more + "</Task>";
}

class MspReaderTest : public ::testing::Test {
 protected:
  MspReaderTest() {
    RegisterMSProjectClass(registry);
    automation.SetClassRegistry(&registry);
    automation.SetErrorLogFolder(test.Files());
    mappings.settings.lastPlanningUnit = 1;
    // A master project keeps the tasks' unique IDs in Number10.
    mappings.fields.uniqueId = 188743986;
    Reset();
  }
  ~MspReaderTest() override { Quit(); }
  // Ends the stand-in the wrapper is attached to.
  void Quit() {
    Ref<Dispatch> application = automation.GetApplication();
    if (!application) return;
    CallArguments arguments;
    arguments.positional = {Variant::I4(0)};
    application->Invoke(114, InvokeKind::Method, arguments);
  }
  // A new plan, file import, reader and log; the stand-in is ended.
  void Reset() {
    Quit();
    plan = test.Host().CreateDocument();
    plan->OnNewDocument();
    import = std::make_unique<CMSPFileImport>();
    import->document = plan;
    import->mappings = &mappings;
    import->automation = &automation;
    import->notices = &notices;
    import->progress = &progress;
    import->minutesPerDay = 480;
    reader = std::make_unique<CImportMSP_API>();
    log = std::make_unique<CImportXmlLogFile>(test.Clock());
  }
  std::filesystem::path Write(const std::string& name, const std::string& text) {
    const std::filesystem::path file = test.Files() / name;
    std::ofstream(file, std::ios::binary) << text;
    return file;
  }
  // Opens the file in a new stand-in and reads it; the reader's result.
  bool Read(const std::filesystem::path& file) {
    if (!automation.CreateInstance(plan, 1, 0) || !automation.OpenFile(file.string(), 1, 0)) return false;
    import->path = file.string();
    return reader->ImportProject_Data(*import, log.get());
  }
  std::vector<std::string> PromptTexts() const {
    std::vector<std::string> texts;
    for (const PromptRequest& request : test.Prompt().Shown()) texts.push_back(request.text);
    return texts;
  }
  // The issue texts of the log, in order.
  std::vector<std::string> LogTexts() const {
    std::vector<std::string> texts;
    CXmlDocumentWrapper document = log->GetDocument();
    CXmlNodeListWrapper issues = document.GetRoot().SelectNodes("//Issue");
    for (int i = 0; i < issues.GetCount(); ++i) texts.push_back(issues.GetItem(i).GetText());
    return texts;
  }

  mutable ImportTestContext test;
  ClassRegistry registry;
  CBrenmoDoc* plan = nullptr;
  CMSPAutomation automation;
  MspFileImportMappings mappings;
  RecordingNoticeBoard notices;
  MspStagedProgress progress;
  std::unique_ptr<CImportXmlLogFile> log;
  std::unique_ptr<CMSPFileImport> import;
  std::unique_ptr<CImportMSP_API> reader;
};

}  // namespace quel
