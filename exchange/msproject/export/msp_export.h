#pragma once
// CMSPExport: one run that writes a plan into a new Microsoft Project
// project through Microsoft Project's object model (here the stand-in, which
// saves Project XML): the project settings, then calendars, resources, tasks
// with their assignments, user fields and duration risk, and links, then
// three check fields and a task table comparing Microsoft Project's schedule
// with the plan's. Microsoft Project stays open on the new project.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "exchange/msproject/msp_staged_progress.h"
#include "exchange/msproject/automation/msp_automation.h"

namespace quel {

class CBrenmoDoc;
struct CLink;
class CTask;
class CResource;
class Variant;
class CalendarRecord;
class IProgressWindow;

class CMSPExport {
 public:
  explicit CMSPExport(CBrenmoDoc& document);
  CMSPExport(const CMSPExport&) = delete;
  CMSPExport& operator=(const CMSPExport&) = delete;
  ~CMSPExport();

  // 1 when the Microsoft Project file was saved at `path`, 0 otherwise; the
  // run shows its own failure messages.
  int ExportProject(const std::string& path);

  // The element writers (msp_export_*.cpp), called by ExportProject in this
  // order; each element writer gives 1 when the element was written, 0 when
  // it was skipped.
  int ExportCalendars();
  int ExportResources();
  int ExportTasks();
  int ExportLinks();
  int ExportCalendar(const CalendarRecord& calendar, int index);
  int ExportResource(const CResource& resource);
  int ExportTask(const CTask& task);
  int ExportAssignments(Dispatch& mspTask, const CTask& task);
  int ExportLink(const CTask& predecessor, const CTask& successor, const CLink& link);
  // A period of the day as the "HH:MM" time of day it begins at.
  Variant& SubUnitsToTimeOfDay(Variant& result, int period) const;

  // Where Microsoft Project is found and its error log goes; for tests.
  CMSPAutomation& Automation() { return m_msp; }
  const ImportProgressStages& Progress() const { return m_progress.Stages(); }
  // The window the run shows its stages in; none: the stages are only
  // counted and their texts go to the status line.
  void ShowProgressIn(std::unique_ptr<IProgressWindow> window);
  // What the run refused and went on without (links Microsoft Project did
  // not take), in order; the same lines go to the error log.
  const std::vector<std::string>& Log() const { return m_log; }

 private:
  void WriteProjectSettings(Dispatch& project);
  void NameCheckFields();
  void BuildExportView();
  void ExportUserFields(Dispatch& mspTask, const CTask& task);
  int TakeUserFieldTarget(int fieldId, int type);
  void StepOverall(int itemText, int text);
  void StepItem(int itemText, const std::string& text);
  std::string ItemName(int itemText) const;

  CBrenmoDoc* m_pDoc;
  std::string m_strPath;
  CMSPAutomation m_msp;
  // The run's progress: stages and items as the progress window shows them.
  MspStagedProgress m_progress;
  Ref<Dispatch> m_project;
  std::unordered_map<std::string, std::int32_t> m_mapTaskUids;
  std::unordered_map<int, std::string> m_mapCalendarNames;
  std::unordered_map<int, std::int32_t> m_mapUserFieldTargets;
  std::unordered_map<std::string, std::int32_t> m_mapResourceIds;
  int m_nLinkCount = 0;
  std::vector<std::string> m_log;
  // Free custom fields by kind, the lowest-numbered last (taken from the back).
  std::vector<std::int32_t> m_freeTextFields;
  std::vector<std::int32_t> m_freeStartFields;
  std::vector<std::int32_t> m_freeFinishFields;
  std::vector<std::int32_t> m_freeDurationFields;
  std::vector<std::int32_t> m_freeNumberFields;
  std::vector<std::int32_t> m_freeCostFields;
  std::vector<std::int32_t> m_freeOutlineCodeFields;
};

}  // namespace quel
