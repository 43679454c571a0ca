#pragma once
// Shared by the export tests: a plan joined to a scripted application whose
// save dialogs answer from a script (a path, and the type chosen or the one
// the dialog opened with), the status-bar texts and wait cursors recorded,
// and a splitter of comma-separated text written from RFC 4180 alone.
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "document/brenmo_doc.h"
#include "document/document_shell.h"
#include "document/files/file_dialog_record.h"
#include "platform/file_dialog_system.h"
#include "tests/exchange/framework/import_test_fixture.h"

namespace quel {

class ScriptedExportShell final : public IPlanDocumentShell, public IFileDialogSystem {
 public:
  // The next dialog chooses the path under the type (1-based); without a
  // type the one it opened with stays chosen. An empty path cancels.
  void Script(std::string path, std::optional<int> type = std::nullopt) {
    answers_.push_back({std::move(path), type});
  }

  FileDialogAnswer Run(const FileDialogRequest& request) override {
    requests.push_back(request);
    FileDialogAnswer answer;
    if (answers_.empty()) return answer;
    auto [path, type] = answers_.front();
    answers_.pop_front();
    if (path.empty()) return answer;
    answer.accepted = true;
    answer.paths.push_back(path);
    answer.filterIndex = type.value_or(request.filterIndex);
    return answer;
  }
  IFileDialogSystem* GetFileDialogSystem() override { return this; }
  FileDialogFolders* GetRememberedFolders() override { return &folders; }

  std::vector<FileDialogRequest> requests;
  FileDialogFolders folders;

 private:
  std::deque<std::pair<std::string, std::optional<int>>> answers_;
};

class ExportTest : public ::testing::Test {
 protected:
  ExportTest();
  ~ExportTest() override;

  // The texts of the message boxes shown so far.
  std::vector<std::string> Messages();
  int AddTask(const std::string& id, int remaining = 5);

  ImportTestContext test_;
  ScriptedExportShell shell_;
  std::unique_ptr<CBrenmoDoc> plan_;
  std::vector<std::string> statusTexts_;
  std::vector<bool> waitCursors_;
};

// The fields of each line of comma-separated text: a field in double quotes
// may hold commas, quotes (doubled) and line breaks; lines end in CR LF.
// Throws on text that breaks the rules (a quote inside an unquoted field,
// text after a closing quote, an unterminated quote or a bare LF).
std::vector<std::vector<std::string>> SplitCsv(std::string_view text);

}  // namespace quel
