#pragma once
// The one gate every plan passes on its way into the program: opening a
// file (the Open command, the recent files, the command line, automation),
// a new plan from the template "New Plan.plan", and a blank plan when no
// template can be found.
#include <filesystem>
#include <functional>

namespace quel {

class ApplicationContext;
class CBrenmoDoc;
class PlanDocumentList;

// The events automation clients receive around opening and creating plans.
class IPlanOpenEvents {
 public:
  virtual ~IPlanOpenEvents() = default;
  // A handler that sets `cancel` stops the open.
  virtual void PlanBeforeOpen(const std::filesystem::path& /*path*/, bool& /*cancel*/) {}
  // The plan's own AfterOpen, then the application's PlanAfterOpen.
  virtual void PlanAfterOpen(CBrenmoDoc& /*plan*/) {}
  virtual void PlanAfterCreate(CBrenmoDoc& /*plan*/) {}
};

class PlanOpener {
 public:
  // Reads a file of another planner's format into a new plan; null when it
  // was not read. Without one, such files are "not available".
  using Importer = std::function<CBrenmoDoc*(const std::filesystem::path&)>;

  PlanOpener(ApplicationContext& context, PlanDocumentList& plans);

  // Null events: none are raised.
  void SetEvents(IPlanOpenEvents* events) { events_ = events; }
  void SetImporter(Importer importer) { importer_ = std::move(importer); }
  // Where the graph windows keep their default settings files.
  void SetAppDataFolder(std::filesystem::path folder) { appDataFolder_ = std::move(folder); }

  // Opens the file as a plan; null when nothing opened (refused, cancelled
  // by a PlanBeforeOpen handler, failed; the reason was shown).
  CBrenmoDoc* OpenDocumentFile(const std::filesystem::path& path);
  // Opens the template file as a new, untitled plan starting today.
  CBrenmoDoc* NewPlanFromTemplate(const std::filesystem::path& path);
  // File > New without the dialog: the user's template, else the shared
  // one, else the program folder's (with a message), else a blank plan
  // (with a message). Never null.
  CBrenmoDoc& NewPlan();
  // A new plan without a template.
  CBrenmoDoc& NewBlankPlan();

  // Opens an autosaved backup without entering it in the recent files.
  CBrenmoDoc* OpenBackup(const std::filesystem::path& path);

  // True only while a template opens as a new plan.
  bool IsOpeningTemplate() const { return openingTemplate_; }

 private:
  CBrenmoDoc* OpenTemplate(const std::filesystem::path& path);
  // Opens the file and takes it out of the recent files again.
  CBrenmoDoc* OpenOutsideRecentFiles(const std::filesystem::path& path);
  void RenameOpenedCopy(CBrenmoDoc& plan);
  void MakeNewPlanOfTemplate(CBrenmoDoc& plan);
  CBrenmoDoc* ImportPlan(const std::filesystem::path& path);
  // Copies the graph windows' default settings files into the new plan.
  void ApplyDefaultGraphSettings(CBrenmoDoc& plan) const;

  ApplicationContext& context_;
  PlanDocumentList& plans_;
  IPlanOpenEvents* events_ = nullptr;
  Importer importer_;
  std::filesystem::path appDataFolder_;
  bool openingTemplate_ = false;
};

// The name of the template plan in each template folder.
inline constexpr const char* kNewPlanTemplateName = "New Plan.plan";

}  // namespace quel
