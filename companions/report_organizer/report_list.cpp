/*
 * Keeps the organizer's list of report definitions and carries out the file commands on them. A
 * refresh merges the reports named in the menu document with the ".xrb" files in the folder, then
 * puts the selection back by position. The argument helpers build the semicolon-separated text
 * that the designer takes as its command line. Renaming, copying and deleting work on the disk
 * alone and do not touch the list, so a refresh must follow before it shows their effect.
 */
#include "companions/report_organizer/report_list.h"

#include <system_error>

#include "companions/common/tool_box.h"
#include "companions/common/xml_toolbox.h"
#include "companions/report_organizer/organizer_tool_box.h"
#include "core/prompt.h"
#include "core/text.h"
#include "platform/xml/xml_node_list_wrapper.h"

namespace quel {

namespace {

constexpr const char* kCaption = "Report Organizer";

void TellFailure(IPrompt& prompt, const std::string& text) {
  PromptRequest request;
  request.text = text;
  request.caption = kCaption;
  request.icon = PromptIcon::Error;
  prompt.Ask(request);
}

// The default answer is No, and any result other than Yes counts as a refusal, so nothing is
// replaced or deleted without consent.
bool AskYesNo(IPrompt& prompt, const std::string& text, PromptIcon icon) {
  PromptRequest request;
  request.text = text;
  request.caption = kCaption;
  request.buttons = PromptButtons::YesNo;
  request.icon = icon;
  request.defaultResult = PromptResult::No;
  return prompt.Ask(request).result == PromptResult::Yes;
}

// The folder part with "/" separators, for comparing the menu's paths.
std::string FolderKey(std::string_view path) {
  // Case is evened out as well: "C:\Reports\" and "c:/reports/" give the same key.
  std::string text(path);
  for (char& c : text)
    if (c == '\\') c = '/';
  return MakeUpper(text);
}

bool SameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
  std::error_code error;
  // The form with an error code does not throw. It gives false when the paths cannot be compared,
  // for example when one of them is missing.
  return std::filesystem::equivalent(a, b, error);
}

}  // namespace

int ReportList::Selected() const {
  for (std::size_t i = 0; i < items_.size(); ++i)
    if (items_[i].selected) return static_cast<int>(i);
  return -1;
}

void ReportList::Select(int index) {
  // Selecting one item clears all the others. An index outside the list, such as -1, leaves
  // nothing selected.
  for (std::size_t i = 0; i < items_.size(); ++i) items_[i].selected = static_cast<int>(i) == index;
}

bool ReportList::SelectByName(std::string_view text) {
  for (std::size_t i = 0; i < items_.size(); ++i)
    if (items_[i].text == text) {
      Select(static_cast<int>(i));
      return true;
    }
  // An unknown name also drops the old selection, so a false result means that nothing is
  // selected.
  Select(-1);
  return false;
}

bool ReportList::ListContains(std::string_view text) const {
  for (const ReportListItem& item : items_)
    if (item.text == text) return true;
  return false;
}

void ReportList::CheckAll(bool checked) {
  for (ReportListItem& item : items_) item.checked = checked;
}

std::filesystem::path ReportList::PathOf(std::string_view name) const {
  return std::filesystem::path(StripTrailingSlash(definitionsFolder_)) / std::string(name);
}

std::string ReportList::RefreshReportList(std::string_view folderText, const CXmlDocumentWrapper* menuDocument) {
  // A copy: the caller may pass this list's own folder, which changes below.
  const std::string folder(folderText);
  // Taken before the items are cleared. It is an index and not a name, so after files come or go
  // the same row may hold another report.
  const int position = Selected();
  items_.clear();
  const std::string stripped = StripTrailingSlash(folder);
  // The menu's reports go in first, so the ListContains test below keeps a file of the same name
  // from appearing twice. Without a valid menu document the list comes from the folder alone.
  if (menuDocument && menuDocument->GetRoot().IsValid()) {
    const CXmlNodeListWrapper entries = SelectNodes(menuDocument->GetRoot(), "RRReport");
    for (int i = 0; i < entries.GetCount(); ++i) {
      const std::string location = GetNodeText(entries.GetItem(i), "FileLocation");
      // Only menu entries in the folder being listed count. The separator is added back because
      // stripped has lost it.
      if (FolderKey(FolderOf(location)) == FolderKey(stripped + "/"))
        items_.push_back({GetNodeText(entries.GetItem(i), "MenuName"), true, false});
    }
  }
  std::vector<std::string> names;
  // This follows any folder that exists, even one without definitions, while lastGoodFolder_ moves
  // only when at least one definition is found.
  if (FolderExists(stripped + "/")) definitionsFolder_ = folder;
  if (ListFilesByExtension(stripped, "xrb", names)) {
    for (const std::string& name : names)
      if (!ListContains(name)) items_.push_back({name, false, false});
    lastGoodFolder_ = folder;
  } else {
    // With no definition on disk, the reports taken from the menu go too, and the list ends up
    // empty.
    items_.clear();
  }
  // With row 2 selected before and only two items now, nothing is selected.
  if (position >= 0 && position < static_cast<int>(items_.size())) Select(position);
  return folder;
}

// The leading semicolon leaves the definition part empty, so the folder lands in the second part,
// the dialog folder.
std::string NewDefinitionArguments(std::string_view folder) { return ";" + std::string(folder); }

std::string EditArguments(std::string_view folder, std::string_view name) {
  return (std::filesystem::path(StripTrailingSlash(folder)) / std::string(name)).string();
}

std::string PublishArguments(std::string_view folder, std::string_view name) {
  // For folder "/defs/" and name "A.xrb" this gives "/defs/A.xrb;/defs/;/r;/s", which opens the
  // definition, builds the report and then ends the designer.
  return EditArguments(folder, name) + ";" + std::string(folder) + ";/r;/s";
}

// Cuts at the first dot, not the last. Without a dot, find gives npos and the whole name is kept.
std::string ReportStem(std::string_view name) { return std::string(name.substr(0, name.find('.'))); }

std::string RenamedReportName(std::string_view typed) {
  // An extension typed in any case is replaced by the lower-case one: "Plan.XRB" and "Plan" both
  // become "Plan.xrb".
  if (MakeLower(typed).find(".xrb") != std::string::npos) return ReportStem(typed) + ".xrb";
  return std::string(typed) + ".xrb";
}

FileCommandResult RenameReport(const std::filesystem::path& folder, std::string_view name, std::string_view newName,
                               IPrompt& prompt) {
  // An unchanged name ends here, before any check or question.
  if (newName == name) return FileCommandResult::NotDone;
  // A name is kept within the folder: no separators, no "." or "..", not
  // the bare extension.
  if (newName.empty() || newName.find_first_of("/\\") != std::string_view::npos || newName == "." ||
      newName == ".." || MakeLower(newName) == ".xrb") {
    TellFailure(prompt, "'" + std::string(newName) + "' cannot name a report definition in this folder.");
    return FileCommandResult::Failed;
  }
  const std::filesystem::path from = folder / std::string(name);
  const std::filesystem::path to = folder / std::string(newName);
  std::error_code error;
  // A name differing only in case is the same file on some disks: renaming
  // it is just a rename, never a copy onto itself.
  if (std::filesystem::exists(to, error) && !SameFile(from, to) &&
      !AskYesNo(prompt, "The file '" + to.string() + "' already exists.  Do you want to replace it?",
                PromptIcon::Question))
    return FileCommandResult::NotDone;
  // An existing target is replaced by the rename itself, so the question above must come first.
  // The call sets the error afresh, so whatever the exists test left in it does not matter.
  std::filesystem::rename(from, to, error);
  if (error) {
    TellFailure(prompt, error.message());
    return FileCommandResult::Failed;
  }
  return FileCommandResult::Done;
}

FileCommandResult CopyReport(const std::filesystem::path& folder, std::string_view name, IPrompt& prompt) {
  const std::filesystem::path from = folder / std::string(name);
  const std::filesystem::path to = folder / ("Copy of " + std::string(name));
  std::error_code error;
  // A source that has gone is not reported as a failure; the caller only learns that nothing was
  // done.
  if (!std::filesystem::exists(from, error)) return FileCommandResult::NotDone;
  if (std::filesystem::exists(to, error) &&
      !AskYesNo(prompt, "The file '" + to.string() + "' already exists.  Do you want to replace it?",
                PromptIcon::Question))
    return FileCommandResult::NotDone;
  // By now the user has agreed to replace any existing copy. Without overwrite_existing the call
  // would fail on it.
  std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing, error);
  if (error) {
    TellFailure(prompt, error.message());
    return FileCommandResult::Failed;
  }
  return FileCommandResult::Done;
}

FileCommandResult DeleteReport(const std::filesystem::path& folder, std::string_view name, IPrompt& prompt) {
  if (!AskYesNo(prompt, "Are you sure you wish to delete the report designer file?", PromptIcon::Error))
    return FileCommandResult::NotDone;
  std::error_code error;
  // Removing a file that is already gone sets no error, so this still counts as done.
  std::filesystem::remove(folder / std::string(name), error);
  if (error) {
    TellFailure(prompt, error.message());
    return FileCommandResult::Failed;
  }
  return FileCommandResult::Done;
}

}  // namespace quel
