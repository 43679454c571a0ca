/*
 * Turns the organizer window's commands into work on one folder of report definitions. Start must
 * come first, since the registry reads, the designer's path and the menu files rest on the
 * settings root and program folder it reads. Refresh refills list_ and the folder text, and runs
 * again after a file command has changed something. Designers are separate programs, so TimerTick
 * polls the watched ones and refreshes when the wait is over. OpenChooser must precede
 * CloseChooser, as both work on menuDocument_.
 */
#include "companions/report_organizer/report_organizer.h"

#include <iostream>

#include "companions/common/argument_lists.h"
#include "companions/common/registry_access.h"
#include "companions/common/tool_box.h"
#include "companions/report_organizer/appearance_settings.h"
#include "core/prompt.h"
#include "platform/outside_program.h"

namespace quel {

namespace {

constexpr const char* kOrganizerLock = "ReportOrganizer";

}  // namespace

ReportOrganizer::ReportOrganizer(IPrompt& prompt, std::filesystem::path organizerFolder)
    : prompt_(prompt), organizerFolder_(std::move(organizerFolder)) {}

// Defaulted here and not in the header, where OutsideProgram is only declared: destroying
// designers_ needs the complete type.
ReportOrganizer::~ReportOrganizer() = default;

bool ReportOrganizer::Start() {
  root_ = ReadSettingsRoot(organizerFolder_, prompt_);
  if (!lock_.TryTake(kOrganizerLock)) return false;
  const std::string& key = root_.programKey;
  programFolder_ = GetRegValue(RegistryRoot::CurrentUser, key + "\\Network", "Exe_Path", "");
  // The folder stored by Close comes first; an empty value, which Close also leaves for an empty
  // folder box, moves on to the fallbacks.
  std::string folder = GetRegValue(RegistryRoot::CurrentUser, key + "\\RiskRegister", "BuilderFiles", "");
  // The user's own Others folder, as the program's options name it; the
  // program's own one is read-only once installed.
  if (folder.empty()) folder = GetRegValue(RegistryRoot::CurrentUser, key + "\\Options", "OtherPath", "");
  if (folder.empty()) folder = (programFolder_ / "Others").string();
  Refresh(folder);
  return true;
}

std::filesystem::path ReportOrganizer::DesignerProgram() const {
  return CompanionExecutable(programFolder_ / "RiskRegister", "RegisterReportDesigner.exe");
}

void ReportOrganizer::Refresh(const std::string& folder) { folderText_ = list_.RefreshReportList(folder); }

void ReportOrganizer::FolderTyped(const std::string& text) {
  // A refused text never reaches Refresh, so the listed items stay as they were while the box gets
  // the last good folder back.
  if (!FolderExistsOrSay(text, true, &prompt_)) {
    folderText_ = list_.LastGoodFolder();
    return;
  }
  Refresh(text);
}

void ReportOrganizer::FolderChosen(const std::string& folder) {
  if (!folder.empty() && FolderExistsOrSay(folder, false, nullptr)) Refresh(folder);
}

bool ReportOrganizer::StartDesigner(const std::string& arguments, bool watch) {
  auto designer = std::make_unique<OutsideProgram>();
  std::string problem;
  if (!designer->Start(DesignerProgram(), ArgumentsForCommandText(arguments), problem)) {
    std::cerr << "ReportOrganizer: " << problem << "\n";
    return false;
  }
  // An unwatched designer's object is destroyed on return, so TimerTick never waits for it.
  if (watch) designers_.push_back(std::move(designer));
  return true;
}

void ReportOrganizer::NewReport() {
  StartDesigner(NewDefinitionArguments(list_.DefinitionsFolder()), true);
  timerOn_ = true;
}

void ReportOrganizer::EditReport() {
  const int selected = list_.Selected();
  if (selected < 0) return;
  StartDesigner(EditArguments(list_.DefinitionsFolder(), list_.Items()[static_cast<std::size_t>(selected)].text), true);
  // Set even when the start failed: if no other designer is alive, the next tick refreshes once
  // and switches the timer off.
  timerOn_ = true;
}

void ReportOrganizer::PublishReports() {
  for (const ReportListItem& item : list_.Items())
    if (item.selected) StartDesigner(PublishArguments(list_.DefinitionsFolder(), item.text), false);
}

void ReportOrganizer::CopyReport() {
  const int selected = list_.Selected();
  if (selected < 0) return;
  // Copied out, because the Refresh below refills the items this text lives in.
  const std::string name = list_.Items()[static_cast<std::size_t>(selected)].text;
  // The quel:: is needed, as the plain name would find this member function first.
  const FileCommandResult result = quel::CopyReport(StripTrailingSlash(list_.DefinitionsFolder()), name, prompt_);
  // After Failed nothing is opened. After Done the copy is selected by name for EditReport to
  // open; after NotDone the selection still stands on the original, which is opened instead.
  if (result == FileCommandResult::Failed) return;
  if (result == FileCommandResult::Done) {
    Refresh(list_.DefinitionsFolder());
    list_.SelectByName(FileTitle("Copy of " + name) + ".xrb");
  }
  EditReport();
}

void ReportOrganizer::RenameSelected(const std::string& newName) {
  const int selected = list_.Selected();
  if (selected < 0) return;
  const std::string name = list_.Items()[static_cast<std::size_t>(selected)].text;
  if (RenameReport(StripTrailingSlash(list_.DefinitionsFolder()), name, newName, prompt_) == FileCommandResult::Done)
    Refresh(list_.DefinitionsFolder());
}

void ReportOrganizer::DeleteSelected() {
  const int selected = list_.Selected();
  if (selected < 0) return;
  DeleteReport(StripTrailingSlash(list_.DefinitionsFolder()), list_.Items()[static_cast<std::size_t>(selected)].text,
               prompt_);
  Refresh(list_.DefinitionsFolder());
}

void ReportOrganizer::ResetStyles() { ResetReportStyles(root_.programKey); }

bool ReportOrganizer::TimerTick() {
  if (!timerOn_) return false;
  const bool running = ToBool(GetRegValue(RegistryRoot::CurrentUser, root_.programKey + "\\RiskRegister",
                                          "BuilderAppRunning", "false"));
  bool anyAlive = false;
  for (auto& designer : designers_) {
    OutsideProgramResult result;
    if (designer->ProcessId() > 0 && !designer->HasEnded(result)) anyAlive = true;
  }
  // Waits only while both signs agree: a flag left at true does not hold it once the watched
  // designers have ended, and a false flag ends the wait even with a process alive.
  if (running && anyAlive) return false;
  designers_.clear();
  Refresh(list_.DefinitionsFolder());
  timerOn_ = false;
  return true;
}

void ReportOrganizer::OpenChooser(ReportList& chooserList) {
  std::string exePath;
  menuDocument_ = LoadMenuDocument({programFolder_, root_.applicationDataFolder}, exePath, prompt_);
  chooserList.RefreshReportList(list_.DefinitionsFolder(), &menuDocument_);
}

bool ReportOrganizer::CloseChooser(const ReportList& chooserList) {
  return WriteReportsMenu(chooserList.Items(), list_.DefinitionsFolder(), menuDocument_,
                          {programFolder_, root_.applicationDataFolder}, prompt_);
}

void ReportOrganizer::Close(const std::string& folderBoxText) {
  SetRegValue(RegistryRoot::CurrentUser, root_.programKey + "\\RiskRegister", "BuilderFiles", kRegSz, folderBoxText);
  // Drops the chooser's document; a later CloseChooser would need OpenChooser again.
  menuDocument_ = CXmlDocumentWrapper();
  PostToMainWindow(kReloadMenusCommand, root_.programKey);
}

}  // namespace quel
