#pragma once
// The organizer's list of report definitions (".xrb") of one folder, as its
// window and its menu chooser show it, and what it does with them: the
// designer's arguments, copy, rename and delete, each kept within the folder.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/xml/xml_document_wrapper.h"

namespace quel {

class IPrompt;

struct ReportListItem {
  std::string text;
  bool checked = false;
  bool selected = false;
};

class ReportList {
 public:
  // Lists the folder's definitions (with the menu document's entries of
  // this folder first, checked, when one is given) and keeps the selected
  // position. The folder is returned unchanged for the folder box.
  std::string RefreshReportList(std::string_view folder, const CXmlDocumentWrapper* menuDocument = nullptr);

  std::vector<ReportListItem>& Items() { return items_; }
  const std::vector<ReportListItem>& Items() const { return items_; }
  // The first selected item; none (-1) when no item is selected.
  int Selected() const;
  void Select(int index);
  bool SelectByName(std::string_view text);
  bool ListContains(std::string_view text) const;
  void CheckAll(bool checked);
  const std::string& DefinitionsFolder() const { return definitionsFolder_; }
  const std::string& LastGoodFolder() const { return lastGoodFolder_; }
  std::filesystem::path PathOf(std::string_view name) const;

 private:
  std::vector<ReportListItem> items_;
  std::string definitionsFolder_;
  std::string lastGoodFolder_;
};

// The designer's command lines: a new definition, an edit, a publish.
std::string NewDefinitionArguments(std::string_view folder);
std::string EditArguments(std::string_view folder, std::string_view name);
std::string PublishArguments(std::string_view folder, std::string_view name);

// The rename dialog's stem ("Plan" of "Plan.xrb") and the new name of a typed
// text: "Plan B" is "Plan B.xrb", "Plan.B" "Plan.B.xrb", "Plan.B.XRB" "Plan.xrb".
std::string ReportStem(std::string_view name);
std::string RenamedReportName(std::string_view typed);

// The outcome of a file command: done, not done (the user declined, or
// nothing to do), or failed with the system's reason (already told).
enum class FileCommandResult { Done, NotDone, Failed };

// Renames within the folder: an empty name, one naming another folder or
// the unchanged name does nothing (an unusable name is told); replacing
// another definition asks first.
FileCommandResult RenameReport(const std::filesystem::path& folder, std::string_view name, std::string_view newName,
                               IPrompt& prompt);
// "Copy of <name>", asking before replacing one.
FileCommandResult CopyReport(const std::filesystem::path& folder, std::string_view name, IPrompt& prompt);
// Asks "Are you sure you wish to delete the report designer file?".
FileCommandResult DeleteReport(const std::filesystem::path& folder, std::string_view name, IPrompt& prompt);

}  // namespace quel
