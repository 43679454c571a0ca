#pragma once
// The report organizer as its window drives it (`frmManager`): start-up
// (one instance per user), the definitions list and its folder, the
// designers it starts and watches, the file commands, the menu chooser's
// document and the close that stores the folder and asks the program to
// read its menus again.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "companions/common/companion_lock.h"
#include "companions/report_organizer/organizer_tool_box.h"
#include "companions/report_organizer/report_list.h"
#include "companions/report_organizer/reports_menu.h"
#include "platform/xml/xml_document_wrapper.h"

namespace quel {

class IPrompt;
class OutsideProgram;

class ReportOrganizer {
 public:
  ReportOrganizer(IPrompt& prompt, std::filesystem::path organizerFolder);
  ~ReportOrganizer();
  ReportOrganizer(const ReportOrganizer&) = delete;
  ReportOrganizer& operator=(const ReportOrganizer&) = delete;

  // False when another organizer runs for this user (this one then ends).
  bool Start();
  // The folder box's text after every refresh.
  const std::string& FolderText() const { return folderText_; }
  ReportList& List() { return list_; }
  const OrganizerSettingsRoot& Settings() const { return root_; }
  const std::filesystem::path& ProgramFolder() const { return programFolder_; }
  std::filesystem::path DesignerProgram() const;

  void Refresh(const std::string& folder);
  // The folder box: a missing folder is told and the last good one comes back.
  void FolderTyped(const std::string& text);
  // A folder from the picker (empty: cancelled).
  void FolderChosen(const std::string& folder);

  // The designer for a new definition, on the selected one, and publishing
  // every selected one (not watched).
  void NewReport();
  void EditReport();
  void PublishReports();
  void CopyReport();
  // The rename of the selected item to the dialog's or the in-place text.
  void RenameSelected(const std::string& newName);
  void DeleteSelected();
  void ResetStyles();

  // The timer: on while a designer it started may still save.
  bool TimerOn() const { return timerOn_; }
  // One tick: refreshes and stops when the running flag reads "false" or
  // every designer it started has ended (one that crashed leaves the flag
  // "true").
  bool TimerTick();

  // The chooser: its document and list, and the menu files on its close.
  void OpenChooser(ReportList& chooserList);
  bool CloseChooser(const ReportList& chooserList);
  // Closing: "BuilderFiles" and the program asked to read its menus again.
  void Close(const std::string& folderBoxText);

 private:
  bool StartDesigner(const std::string& arguments, bool watch);

  IPrompt& prompt_;
  std::filesystem::path organizerFolder_;
  OrganizerSettingsRoot root_;
  std::filesystem::path programFolder_;
  CompanionLock lock_;
  ReportList list_;
  std::string folderText_;
  CXmlDocumentWrapper menuDocument_;
  std::vector<std::unique_ptr<OutsideProgram>> designers_;
  bool timerOn_ = false;
};

}  // namespace quel
