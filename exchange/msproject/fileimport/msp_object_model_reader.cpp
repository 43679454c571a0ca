// The frame of the object-model reader: the order of reading, the progress
// definition, the plan's time base, the project settings and what a failure
// leaves behind.
#include "exchange/msproject/fileimport/msp_object_model_reader.h"

#include <exception>
#include <system_error>

#include "core/dates/ole_date_time.h"
#include "core/resource_strings.h"
#include "core/text_format.h"
#include "document/brenmo_doc.h"
#include "document/document_messages.h"
#include "document/plan_settings.h"
#include "exchange/framework/import_log_file.h"
#include "exchange/msproject/msp_staged_progress.h"
#include "exchange/msp_xml/msp_file_import_mappings.h"
#include "exchange/msproject/automation/msp_automation.h"
#include "exchange/msproject/fileimport/msp_com_calls.h"
#include "exchange/msproject/fileimport/msp_dispatch_ids.h"
#include "exchange/msproject/fileimport/msp_file_import.h"
#include "exchange/msproject/fileimport/msp_notice_board.h"
#include "exchange/string_ids.h"
#include "model/dates/plan_dates.h"
#include "model/dates/plan_number_format.h"
#include "platform/automation/change_type.h"
#include "platform/xml/xml_document_wrapper.h"
#include "platform/xml/xml_node_wrapper.h"

namespace quel {
namespace {

using namespace mspid;

// Fills the plan from the project held by the automation object, in one fixed sequence run by
// ImportProject_Data. The steps share members borrowed from the file import, such as the document,
// mappings and progress, so these are set before any other step. The time base comes before the
// settings and all items, because dates and durations are converted to plan units with it.
// Automation errors travel as exceptions to the handlers in ImportProject_Data, and FailWith then
// closes the file and shows the message. Below version 12 the projects are first copied into a
// work folder.
constexpr int kTimeFormatWithTime = 2;
constexpr int kMinimiseStretchImported = 2;
constexpr const char* kWorkFolderName = "MSP Import Files";

// Project members by dispatch id.

constexpr const char* kProgressDefinition =
    "<ImportProgress><Title>Microsoft Project Import</Title><Items>"
    "<Item><Name>Projects</Name><Count/></Item>"
    "<Item><Name>Calendars</Name><Count/></Item>"
    "<Item><Name>Resources</Name><Count/></Item>"
    "<Item><Name>Tasks</Name><Count/></Item>"
    "<Item><Name>Links</Name><Count/></Item>"
    "<Item><Name>Building Summary Structure</Name><Count/></Item>"
    "</Items></ImportProgress>";

int CollectionCount(Dispatch& project, DispId collection) {
  Ref<Dispatch> members = MspGetObject(project, collection);
  return members ? MspCount(*members) : 0;
}

}  // namespace

std::string_view MspImportProgressDefinition() { return kProgressDefinition; }

// An item the definition lacks is passed over silently, so a custom definition may leave stages
// out. The name is placed between single quotes in the path and must not contain one itself.
void SetMspProgressCount(CXmlNodeWrapper& root, std::string_view item, int count) {
  CXmlNodeWrapper node = root.FindNode(Format("Items/Item[Name='%s']/Count", std::string(item).c_str()));
  if (node.IsValid()) node.SetText(std::to_string(count));
}

void CImportMSP_API::AddLog(int category, std::string_view text, std::string_view id,
                            std::string_view description) const {
  if (m_pLog != nullptr) m_pLog->AddIssue(category, text, id, description);
}

// The flag is set only after both pointers were found usable, which is why CloseNotice can use
// them without checking again and can be called when nothing is shown.
void CImportMSP_API::ShowNotice(const std::string& text) {
  if (m_pFileImport == nullptr || m_pFileImport->notices == nullptr) return;
  m_pFileImport->notices->Show(text);
  noticeShown_ = true;
}

void CImportMSP_API::CloseNotice() {
  if (!noticeShown_) return;
  m_pFileImport->notices->Close();
  noticeShown_ = false;
}

Ref<Dispatch> CImportMSP_API::ProjectOf(const std::string& name) const {
  for (const auto& [projectName, project] : m_projects)
    if (projectName == name) return project;
  return {};
}

// Needs m_project and the counts of the inserted projects, so it runs after the analysis. 40 tasks
// in the top project and 15 in inserted ones give a count of 55. Links get no count here;
// ImportLinks sets theirs later. A definition that does not parse ends the import even when no
// progress is shown.
bool CImportMSP_API::LoadProgressDefinition() {
  CXmlDocumentWrapper definition;
  if (!definition.LoadXml(progressDefinition.empty() ? std::string(kProgressDefinition) : progressDefinition))
    return false;
  CXmlNodeWrapper root = definition.GetRoot();
  if (!root.IsValid()) return false;
  SetMspProgressCount(root, "Projects", 1);
  SetMspProgressCount(root, "Tasks", CollectionCount(*m_project, kProjectTasks) + m_subTaskCount);
  SetMspProgressCount(root, "Calendars", CollectionCount(*m_project, kProjectBaseCalendars) + m_subCalendarCount);
  SetMspProgressCount(root, "Resources", CollectionCount(*m_project, kProjectResources) + m_subResourceCount);
  if (m_pProgress != nullptr) m_pProgress->LoadStages(root);
  return true;
}

void CImportMSP_API::SetUpTimeBase() {
  CBrenmoDoc& plan = *m_pDoc;
  const MspMappingSettings& settings = m_pMappings->settings;
  // Only 24 and 96 are taken as units per day; any other setting plans in whole days.
  const int perDay = settings.lastPlanningUnit == 24 || settings.lastPlanningUnit == 96 ? settings.lastPlanningUnit : 1;
  const Variant startValue = MspGet(*m_project, kProjectStart);
  OleDateTime start;
  Variant date;
  if (ChangeType(date, startValue, VT_DATE) >= 0) start = OleDateTime(date.RealValue());
  PlanDateSettings& dates = plan.GetDates().Settings();
  if (perDay > 1) {
    dates.m_eDateTimeFormat = kTimeFormatWithTime;
    dates.DefaultStartTimeMins = 0;
  } else {
    // The hours first: setting them centres the working day.
    plan.GetDates().SetHoursPerDay(m_pMappings->hoursPerDay);
    // Must follow SetHoursPerDay, which would otherwise overwrite the start time. A negative
    // result means no time of day was found, and the centred start stays.
    const int dayStart = m_pFileImport->VariantToTimeOfDay(startValue);
    if (dayStart >= 0) dates.DefaultStartTimeMins = dayStart;
  }
  std::string error;
  plan.RestructureSubUnits(perDay, start.IsValid() ? &start : nullptr, error);
}

void CImportMSP_API::ReadProjectSettings() {
  CBrenmoDoc& plan = *m_pDoc;
  Dispatch& project = *m_project;
  plan.SetTitle(MspGetText(project, kProjectName));
  PlanInformation& info = plan.PlanInfo();
  info.Title = MspGetText(project, kProjectTitle);
  info.SubTitle1 = MspGetText(project, kProjectSubject);
  info.Planner = MspGetText(project, kProjectAuthor);
  info.Company = MspGetText(project, kProjectCompany);
  info.Notes = MspGetText(project, kProjectComments);
  const int status = m_pFileImport->VariantToPlanDate(MspGet(project, kProjectStatusDate));
  // The status date is compared with the plan's start, so the time base has to be settled first.
  // With a start of 100, a status of 90 becomes 100.
  info.TimeNow = status < info.StartDate ? info.StartDate : status;
  PlanSettings& settings = plan.Settings();
  const long weekStart = MspGetLong(project, kProjectWeekStart, 0);
  // A missing week start reads as 0, which is out of range and leaves the plan's setting alone.
  // The fiscal month falls back to 1 instead, so it is still written, as 0; April, 4, becomes 3.
  if (weekStart >= 1 && weekStart <= 7) settings.display.m_nWeekDay = CMSPFileImport::MapWeekDay(static_cast<int>(weekStart));
  const long fiscal = MspGetLong(project, kProjectFiscalStart, 1);
  if (fiscal >= 1 && fiscal <= 12) settings.display.m_nFiscalStartMonth = static_cast<int>(fiscal) - 1;
  settings.options.MinimiseStretch = kMinimiseStretchImported;
  PlanNumberFormat& numbers = plan.GetNumberFormat();
  const long position = MspGetLong(project, kProjectCurrencyPosition, 0);
  numbers.SetCurrencyPosition(position == 0 || position == 2 ? 0 : 1);
  numbers.SetCurrencySymbol(MspGetText(project, kProjectCurrencySymbol));
  numbers.SetCostDecimals(static_cast<int>(MspGetLong(project, kProjectCurrencyDigits, 2)));
  const int slack = static_cast<int>(MspGetLong(project, kProjectCriticalSlack, 0));
  settings.options.CriticalFloat = slack;
  settings.options.VeryCriticalFloat = slack;
  // Hours become minutes, 8 giving 480, which is also the value used when the project names none.
  m_pFileImport->SetMinutesPerDay(MspGetDouble(project, kProjectHoursPerDay, 8) * 60);
}

void CImportMSP_API::CopyProjectsToDatabase() {
  ShowNotice(LoadResString(kStrMspAnalyzingProject));
  m_bSubProjectsSaved = true;
  const std::string dataFolder = m_pAutomation->ErrorLogFolder().string();
  m_workFolder = std::filesystem::path(dataFolder) / kWorkFolderName;
  std::error_code error;
  // create_directories also returns false when the folder already exists, so the error code tells
  // that case from a real failure. Only a real failure clears the path and tries again.
  if (!std::filesystem::create_directories(m_workFolder, error) && error) {
    std::filesystem::remove_all(m_workFolder, error);
    std::filesystem::create_directories(m_workFolder, error);
  }
  std::vector<Ref<Dispatch>> opened;
  for (const auto& [name, project] : m_projects) {
    if (!m_pAutomation->OpenFile(MspGetText(*project, kProjectFullName), 1, 0)) continue;
    Ref<Dispatch> copy = m_pAutomation->GetProject();
    if (!copy) continue;
    opened.push_back(copy);
    // For a project "Plant" this gives the work folder and name in angle brackets, then the name
    // again: <folder\Plant>\Plant.
    const std::string reference = Format("<%s\\%s>\\%s", m_workFolder.string(), name, name);
    // One failed save clears the flag for the whole tree, but the remaining projects are still
    // copied.
    if (!m_pAutomation->SaveFileToMPD(*copy, reference)) m_bSubProjectsSaved = false;
  }
  for (const Ref<Dispatch>& project : opened) m_pAutomation->CloseFile(*project, 0);
  CloseNotice();
}

// Returns false so that callers can return its result directly. It uses the automation object and
// the document unchecked, so it may be called only after ImportProject_Data has tested them.
bool CImportMSP_API::FailWith(const std::string& text) {
  m_errorText = text;
  if (m_project) m_pAutomation->CloseFile(0);
  CloseNotice();
  ShowDocumentMessage(m_pDoc->Context(), m_errorText);
  return false;
}

// Returns false without a message of its own when a pointer is missing, the analysis fails or the
// progress definition cannot be loaded; later failures go through FailWith.
bool CImportMSP_API::ImportProject_Data(CMSPFileImport& fileImport, CImportXmlLogFile* log) {
  m_bAbort = false;
  m_pFileImport = &fileImport;
  m_pAutomation = fileImport.automation;
  m_pDoc = fileImport.document;
  m_pProgress = fileImport.progress;
  m_pMappings = fileImport.mappings;
  if (m_pAutomation == nullptr || m_pDoc == nullptr || m_pMappings == nullptr) return false;
  m_pAutomation->EnableAlerts(0);
  const int version = m_pAutomation->GetVersion();
  try {
    if (!AnalyzeSubProjects()) return false;
    if (version < 12) {
      CopyProjectsToDatabase();
      // The copies closed the projects this reader reads: open the file
      // again whether or not every copy was saved.
      if (!m_pAutomation->OpenFile(fileImport.path, 1, 0) || !AnalyzeSubProjects()) return false;
    }
    if (!LoadProgressDefinition()) return false;
    // Until here AddLog has no log from this run to write to. The file import gets the same log,
    // so its entries and the reader's end up together.
    m_pLog = log;
    fileImport.log = log;
    if (m_pLog != nullptr)
      m_pLog->Begin(kImportLogSourceMsProject, LoadResString(kStrMspImportLogTitle), fileImport.path,
                    std::to_string(version));
    SetUpTimeBase();
    const std::string projects = LoadResString(kStrMspProjectsItem);
    if (m_pProgress != nullptr) {
      m_pProgress->StepStage(projects, LoadResString(kStrMspImportingProjects));
      m_pProgress->StepItem(projects, MspGetText(*m_project, kProjectName));
    }
    ReadProjectSettings();
    ImportCalendars();
    ImportResources();
    if (!ImportTasks()) return FailWith(m_errorText);
    fileImport.BuildSummaryStructure();
    m_pAutomation->CloseFile(0);
    // Released only after the file is closed. FailWith closes the file only while m_project is
    // held, so a failure after this line does not close it a second time.
    m_project.Reset();
    if (m_pLog != nullptr) m_pLog->SetItemsImported(kMspLogProjects, 1);
  } catch (const MspComError& failure) {
    // Once the tree is analysed, the error is reported and the message names the error log. Before
    // that, the likely cause is an inserted project, so the message names the path last stored in
    // m_subProjectPath.
    if (m_bAnalysed) {
      if (m_pAutomation->Errors() != nullptr) m_pAutomation->Errors()->Report(failure.error, "ImportProject_Data", 1);
      const std::string logPath = (m_pAutomation->ErrorLogFolder() / std::string(kMspErrorLogName)).string();
      return FailWith(Format(LoadResString(kStrMspComErrorReview), logPath));
    }
    return FailWith(Format(LoadResString(kStrMspSubProjectProblem), m_subProjectPath));
  } catch (const std::exception&) {
    return FailWith(LoadResString(kStrMspGeneralException));
  }
  if (version < 12) {
    std::error_code error;
    // The overload with an error code does not throw on a file system error, so a folder that
    // cannot be deleted does not undo a finished import.
    std::filesystem::remove_all(m_workFolder, error);
  }
  return true;
}

}  // namespace quel
