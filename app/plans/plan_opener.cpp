/*
 * Brings plan files, templates and blank plans into the plan list. OpenDocumentFile sorts a path
 * by its ending, then either hands it to the importer or loads it into a plan whose windows appear
 * once the load has succeeded. Templates and backups take that same route and then leave the
 * recent files; a template's plan is afterwards made untitled and dated today. NewPlan goes
 * through the template folders and falls back on NewBlankPlan. Events, importer and application
 * data folder are optional, and the code checks for each before using it.
 */
#include "app/plans/plan_opener.h"

#include <system_error>

#include "app/plans/plan_document_list.h"
#include "app/plans/plan_open_rules.h"
#include "app/plans/recent_file_list.h"
#include "app/shell/program_folder_rules.h"
#include "app/string_ids.h"
#include "core/application_context.h"
#include "core/dates/ole_date_time.h"
#include "core/prompt.h"
#include "core/resource_strings.h"
#include "core/text_format.h"
#include "document/brenmo_doc.h"
#include "document/document_messages.h"
#include "document/plan_settings.h"
#include "document/view_notification.h"
#include "model/dates/plan_dates.h"
#include "model/plan_texts.h"
#include "platform/dont_tell_me.h"
#include "platform/xml/xml_document_wrapper.h"

namespace quel {

namespace {

// The graph windows' saved defaults, copied into each new plan.
struct DefaultGraphSettings {
  // The file's name inside the application data folder.
  const char* file;
  // The plan data entry that receives the file's whole XML text.
  const char* planDataName;
};
constexpr DefaultGraphSettings kDefaultGraphSettings[] = {
    {"DistributionGraphDefaultSettings.xml", "HISTOGRAM"},
    {"TornadoGraphDefaultSettings.xml", "TORNADO"},
    {"ScatterGraphDefaultSettings.xml", "SCATTERPLOT"},
    {"PCFDefaultSettings.xml", "PCFDialogSettings"},
};

constexpr std::string_view kPlanDataName = "PLAN";
constexpr std::string_view kPathsSection = "Paths";
constexpr std::string_view kLastSavedPathKey = "LastSavedPath";

void SetLastSavedPath(CBrenmoDoc& plan, std::string_view folder) {
  plan.SetPlanDataValue(kPlanDataName, kPathsSection, kLastSavedPathKey, folder);
}

// The error code overload makes an unreachable path count as missing instead of throwing.
bool FileExists(const std::filesystem::path& path) {
  std::error_code error;
  return std::filesystem::is_regular_file(path, error);
}

void ShowTemplateMessage(ApplicationContext& context, unsigned int text, const char* key) {
  PromptRequest request;
  request.caption = LoadResString(kStrTemplatePlanCaption);
  request.text = LoadResString(text);
  request.icon = PromptIcon::Information;
  request.dontTellMeKey = key;
  AskWithDontTellMe(context, request);
}

// Plan start, data date and discounting base date become today.
void StartToday(ApplicationContext& context, CBrenmoDoc& plan) {
  // The clock is read once, so the four dates agree even when midnight passes meanwhile.
  const OleDateTime now = OleDateTime::FromTimePoint(context.Clock().Now(), true);
  const int today = plan.GetDates().OleDateToDate(now, false);
  plan.PlanInfo().StartDate = today;
  plan.PlanInfo().TimeNow = today;
  plan.PlanInfo().DCFStartDate = today;
  plan.GetDates().Settings().dataDate = today;
}
}  // namespace

PlanOpener::PlanOpener(ApplicationContext& context, PlanDocumentList& plans) : context_(context), plans_(plans) {}

CBrenmoDoc* PlanOpener::OpenDocumentFile(const std::filesystem::path& path) {
  // Refused and imported files return before the events are reached, so this method raises
  // PlanBeforeOpen and PlanAfterOpen for native files only.
  switch (ClassifyPlanPath(path)) {
    case PlanPathKind::Refused:
      return nullptr;
    case PlanPathKind::Import:
      return ImportPlan(path);
    case PlanPathKind::Native:
      break;
  }
  if (events_ != nullptr) {
    bool cancel = false;
    events_->PlanBeforeOpen(path, cancel);
    if (cancel) return nullptr;
  }

  // The plan gets its windows after loading, so a file that fails to load is discarded before
  // ShowWindows is called for it.
  CBrenmoDoc& plan = plans_.CreateUnshown();
  // A load can also report failure through the plan's own flag, so a true result alone is not
  // enough.
  if (!plan.OnOpenDocument(path) || plan.IsLoadFailed()) {
    plans_.Discard(plan);
    return nullptr;
  }
  plans_.ShowWindows(plan);
  plan.RebuildDefinitionMenus();
  // The renaming must come before the folder is stored: a copied sample moves to the user's plan
  // folder, and LastSavedPath is taken from the path it has by then.
  if (plan.IsOpenedAsCopy()) RenameOpenedCopy(plan);
  SetLastSavedPath(plan, PlanFolderText(plan.GetPathName()));
  if (events_ != nullptr) events_->PlanAfterOpen(plan);
  plan.UpdateFrameTitle();
  return &plan;
}

void PlanOpener::RenameOpenedCopy(CBrenmoDoc& plan) {
  // The formatted title serves as both the file name and the plan's title, and is built before
  // SetTitle replaces the title it is made from.
  const std::string title = Format(LoadResString(kStrCopyOf), plan.GetTitle());
  std::filesystem::path path = CopyOfPlanPath(plan.GetPathName(), title);
  // A copy of a sample goes where the user keeps plans, not into the
  // program's folder.
  if (IsPathBelowFolder(path, SamplesFolder(context_.m_strProgramFolder))) {
    // The current plan folder moves along with the path, so both point to where the copy now
    // belongs.
    path = std::filesystem::path(context_.options.planPath) / title;
    context_.options.currentPlanFolder = context_.options.planPath;
  }
  plan.SetPathName(path, false);
  plan.SetTitle(title);
  plan.SetOpenedAsCopy(false);
}

CBrenmoDoc* PlanOpener::ImportPlan(const std::filesystem::path& path) {
  // As for a plan file, a missing file opens nothing without a message.
  if (!FileExists(path)) return nullptr;
  // The importer's result is returned as it is, null included; the message below is just for a
  // program without an importer.
  if (importer_) return importer_(path);
  ShowDocumentMessage(context_, Format(LoadResString(kStrOpenFormatNotAvailable), path.extension().string()));
  return nullptr;
}

CBrenmoDoc* PlanOpener::OpenTemplate(const std::filesystem::path& path) {
  // Both marks stand while the file opens, so event handlers called during the open see
  // IsOpeningTemplate return true. They are lowered before MakeNewPlanOfTemplate changes the plan.
  openingTemplate_ = true;
  plans_.SetQuietTemplateOpen(true);
  CBrenmoDoc* plan = OpenOutsideRecentFiles(path);
  plans_.SetQuietTemplateOpen(false);
  openingTemplate_ = false;
  return plan;
}

CBrenmoDoc* PlanOpener::OpenBackup(const std::filesystem::path& path) { return OpenOutsideRecentFiles(path); }

CBrenmoDoc* PlanOpener::OpenOutsideRecentFiles(const std::filesystem::path& path) {
  // The removal below takes the top entry, so it has to follow the open directly. After a failed
  // open it must be skipped, or another plan's entry would be lost.
  CBrenmoDoc* plan = OpenDocumentFile(path);
  // The open entered the file in the recent files; a failed open did not.
  if (plan != nullptr) plans_.RecentFiles().RemoveFirst();
  return plan;
}

void PlanOpener::MakeNewPlanOfTemplate(CBrenmoDoc& plan) {
  StartToday(context_, plan);
  plan.MakeUntitled();
  plan.LoadPlanDefaults();
  // Opening the template has just stored the template's folder here; the new plan has not been
  // saved anywhere yet, so the value is emptied.
  SetLastSavedPath(plan, "");
  ApplyDefaultGraphSettings(plan);
  plan.UpdateViewBases(nullptr, kHintPlanInformation);
  plan.UpdateFrameTitle();
}

void PlanOpener::ApplyDefaultGraphSettings(CBrenmoDoc& plan) const {
  // Without a folder the plan keeps the graph settings its template brought along.
  if (appDataFolder_.empty()) return;
  for (const DefaultGraphSettings& settings : kDefaultGraphSettings) {
    CXmlDocumentWrapper xml;
    // A missing or unreadable file leaves the plan's entry as it was.
    if (xml.Load((appDataFolder_ / settings.file).string()))
      plan.GetPlanTexts().SetPlanData(settings.planDataName, xml.GetXml());
  }
}

CBrenmoDoc* PlanOpener::NewPlanFromTemplate(const std::filesystem::path& path) {
  CBrenmoDoc* plan = OpenTemplate(path);
  if (plan != nullptr) MakeNewPlanOfTemplate(*plan);
  return plan;
}

CBrenmoDoc& PlanOpener::NewPlan() {
  const ApplicationOptions& options = context_.options;
  std::filesystem::path path = std::filesystem::path(options.templatesPath) / kNewPlanTemplateName;
  // Only a missing file leads to the shared folder. A user's template that exists but does not
  // open goes straight on to the program folder's template below.
  if (!FileExists(path)) path = std::filesystem::path(options.globalTemplatesPath) / kNewPlanTemplateName;
  CBrenmoDoc* plan = OpenTemplate(path);
  // A PlanBeforeOpen handler that cancels gives null as well, so the search moves on. If the
  // program's template is cancelled too, the result is a blank plan, which asks no handler.
  if (plan == nullptr) {
    ShowTemplateMessage(context_, kStrProgramTemplateUsed, "TemplateBlankplan");
    plan = OpenTemplate(context_.m_strProgramFolder / kNewPlanTemplateName);
  }
  if (plan == nullptr) {
    ShowTemplateMessage(context_, kStrBlankPlanCreated, "Blankplan");
    return NewBlankPlan();
  }
  MakeNewPlanOfTemplate(*plan);
  return *plan;
}

CBrenmoDoc& PlanOpener::NewBlankPlan() {
  CBrenmoDoc& plan = plans_.Create();
  plan.OnNewDocument();
  // A plan without a file starts with the resource list file's resources.
  plan.LoadDefaultResources();
  plan.RebuildDefinitionMenus();
  plan.MakeUntitled();
  plan.UpdateFrameTitle();
  // Blank plans raise PlanAfterCreate; a plan made from a template has gone through
  // OpenDocumentFile and raised the open events instead.
  if (events_ != nullptr) events_->PlanAfterCreate(plan);
  return plan;
}

}  // namespace quel
