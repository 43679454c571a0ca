#pragma once
// What the native plan file reads and writes, gathered in one place: the
// document's components (records, calendars, dates, numbers, fields, splits,
// settings) and the values the file stores and restores that no component
// holds yet (PlanFileValues). The writer and the readers of the plan file
// take a PlanFileParts, so they work on any document that can lend these
// parts; BindPlanFileParts lends a CBrenmoDoc's.
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/program_version.h"
#include "core/text/tokens.h"
#include "document/plan_settings.h"
#include "platform/value_archive.h"
#include "model/dates/any_date.h"
#include "model/fields/field_name.h"
#include "model/plan_texts.h"

namespace quel {

class ApplicationContext;
class CBrenmoDoc;
class CTask;
class CTaskFields;
class DocumentMonitorFilters;
class IPlanPageSetupsStore;
class IPlanViewsStore;
class PlanCalendars;
class PlanDates;
class PlanMonitors;
class PlanNumberFormat;
class PlanRecords;
class PlanRiskList;
class SubResourceProfiles;
class TaskSplitTable;


// The plan-level numbered user values.
struct PlanUserValues {
  static constexpr int kTextCount = 30;
  static constexpr int kIntegerCount = 15;
  static constexpr int kDecimalCount = 15;
  static constexpr int kFlagCount = 30;

  std::array<std::string, kTextCount> texts;
  std::array<int, kIntegerCount> integers{};
  std::array<double, kDecimalCount> decimals{};
  std::array<int, kFlagCount> flags{};
  // One comment per value: texts, integers, decimals, flags, dates.
  StringArray comments;

  bool operator==(const PlanUserValues&) const = default;
};

// One task of the summary structure kept by Organise.
struct OrganiseTaskEntry {
  std::string Description;
  std::string ID;
  std::string WBS;
  std::string SummaryID;  // ID of its own summary

  bool operator==(const OrganiseTaskEntry&) const = default;
};

// Settings values whose meaning belongs to the document; the file stores and
// restores them unchanged. Named after the section and element that hold them.
struct PlanCarriedValues {
  int summaryDate = 0;        // "Summary Info" 8
  std::string summaryText;    // "Summary Info" 15
  int summaryValue = 0;       // "Summary Info" 26
  int defaultTaskMethod = 0;  // "Default Task" 7
  int optionsFlag = 1;        // "Options" 33, "NPV" 8
  std::array<int, 2> riskOptions8To9{};
  int riskOptions24 = 0;
  std::array<int, 2> riskOptions35To36{};
  std::uint16_t riskOptions37 = 0;
  int riskOptions57 = 0;
  std::array<int, 2> riskOptions81To82{};
  std::array<int, 5> riskView1To5{};
  std::string riskView6;
  std::string levelling2;
  std::array<int, 8> levelling6To13{};
  std::array<int, 3> levelling15To17{};
  std::string levelling18;
  // 1 when the plan was imported from several enterprise projects at once
  // (the write-back then leaves the project mappings alone), else 0.
  int vantry5 = 0;
  std::array<std::string, 3> msProject3To5;
  int settingsValue = 0;  // the value between the user values and the version text

  bool operator==(const PlanCarriedValues&) const = default;
};

// Parts of the risk report that the risk options carry.
struct RiskReportSettings {
  int m_bRiskViewHeader = 0;
  int m_bRiskViewFooter = 0;
  int m_bRiskViewStatistics = 0;
  int m_nRiskViewStatOps = 0;
  int m_bRiskViewGraph = 0;

  bool operator==(const RiskReportSettings&) const = default;
};

// What the plan file holds for a plan beyond the document's components.
struct PlanFileValues {
  // The plan password (empty: none) and whether others may open the plan
  // read-only.
  std::string password;
  int readOnlyPermission = 0;
  // Read and not used; written empty.
  std::string reservedText;
  // Kept with the plan and written back unchanged.
  std::string planExtraText;
  // The version text of the program that wrote the file last read or saved.
  std::string savedVersionText;
  // The length of one period in minutes as the file states it; 0 until a
  // file is read.
  int minutesPerSubUnit = 0;
  PlanUserValues userValues;
  // The enterprise write-back's task mappings (A) and project mappings (B),
  // one mapping text each; empty for plans never imported from there.
  StringArray textListA;
  StringArray textListB;
  StringArray reportTexts;
  StringArray footerTexts;
  // Text forms of the merged sub-plans.
  StringArray mergedPlans;
  // The resource profile table in its text form.
  std::string profileTableText;
  // Links to an enterprise project (-1 none), to the older planner and to a
  // Microsoft Project file or server project (-1 none).
  int vantryProjectId = -1;
  std::string olderPlannerSource;
  std::string olderPlannerText;
  std::string olderPlannerUpdateFields;
  int msProjectId = -1;
  std::string msProjectSource;
  RiskReportSettings riskReport;
  // Measures of the sensitivity calculation.
  std::string durationMeasure;
  std::string costMeasure;
  // Options of the levelling priority sort.
  int levelKeepSummaryStructure = 1;
  int levelCaseSensitive = 0;
  int levelOrderByGroupCode = 0;
  // The organise field list and the kept summary structure.
  std::vector<CFieldName> organiseFields;
  std::vector<OrganiseTaskEntry> organiseTasks;
  PlanCarriedValues carried;
  // A list of plan texts read from a file that the plan texts refused
  // (damaged index); written back as it was while the plan has no texts.
  StringArray refusedPlanTexts;
  // The view list as read, kept whole while no view layer holds the plan's
  // windows: the number of windows and the bytes of their workspaces.
  int storedViewCount = 0;
  std::string storedViews;
};

// The parts a plan file is made of. References are not owned.
struct PlanFileParts {
  ApplicationContext& context;
  PlanRecords& records;
  PlanCalendars& calendars;
  PlanDates& dates;
  PlanNumberFormat& numberFormat;
  CTaskFields& taskFields;
  TaskSplitTable& splits;
  PlanSettings& settings;
  PlanInformation& planInfo;
  std::vector<ColourRef>& linkColours;
  RiskPercentileTable& riskPercentiles;
  // The 30 plan user dates.
  std::span<CAnyDate> userDates;
  // The plan's named texts.
  PlanTexts& planTexts;
  PlanFileValues& fileValues;
  // The plan's value archive: sections read from a file are written back
  // with their unknown elements when the plan is saved again.
  CValueArchive& valueArchive;
  // The version text of the running program.
  std::string programVersion = std::string(kProgramVersionText);
  // Index of a merged sub-plan being written back (-1 none), as the document
  // had it when the parts were bound: bind them just before saving. The
  // writer refuses to write such a sub-plan in the native format.
  int demergeTarget = -1;
  // Shows progress in the status bar; may be empty.
  std::function<void(const std::string&)> statusText = {};
  // Run by readers after the default task record was read, and after the
  // settings were read: the document brings what depends on them up to date
  // (its default-task settings, the calendars' time axis). May be empty.
  std::function<void()> afterDefaultTaskRead = {};
  std::function<void()> afterSettingsRead = {};
  // Gives out run-time numbers of records read; empty: numbers counted from
  // 1 by each read.
  std::function<std::int32_t()> nextRunTimeNumber = {};
  // The plan's risk list; null: the parts hold no risks (a file with risks
  // is then refused).
  PlanRiskList* risks = nullptr;
  // The plan's monitor table and the maker of its entries' filters; null:
  // the parts hold no monitors (a file with monitor slots is then refused).
  PlanMonitors* monitors = nullptr;
  DocumentMonitorFilters* monitorFilters = nullptr;
  // The plan's windows; null: the view list is kept as bytes in fileValues.
  IPlanViewsStore* views = nullptr;
  // The plan's page setups; null: the list is written empty and a file
  // holding page setups is refused.
  IPlanPageSetupsStore* pageSetups = nullptr;
  // The plan's sub-resource profile table; null: its text form is kept as
  // read and written back unchanged.
  SubResourceProfiles* profiles = nullptr;
  // Asked between the parts of a file being read and between blocks of
  // records; true ends the load at once (PlanLoadStopped). Empty: a load
  // always runs to its end.
  std::function<bool()> stopLoading = {};
  // The risk section holds the number of the plan's risks and none of
  // their records, alike when storing and when loading: a stream for a copy
  // of the plan that reads the risk inputs from the plan itself. Such a
  // load leaves the risk list empty and checks the records' risk indexes
  // against that number. Never set for a file.
  bool riskRecordsLeftOut = false;
  // Task records kept beside the stream rather than in it (a stream for
  // the copies of a risk run): storing with tasksStoredAside (an empty
  // store) appends copies of the records there as they are, with the link
  // table their link blocks name, and writes only their count; loading
  // with tasksToLoad takes those records as a read would append them, but
  // reads them in place (PlanRecords::ShareTasksOf: tasksToLoadKeep holds
  // them alive), and refuses a count that is not theirs. So goes the link
  // table, into a plan without links, with the run-time numbers such a
  // read gives (PlanRecords::ShareLinksOf). Null: the records
  // are in the stream. Never set for a file. With tasksStoredAsideKeep
  // (holding that store alive) the plan lends its own records there
  // instead of copies (PlanRecords::LendTasksTo): it writes them through
  // copies of its own until it takes them back (TakeBackTasksFrom), also
  // when the store fails later on.
  PlanRecords* tasksStoredAside = nullptr;
  std::shared_ptr<const void> tasksStoredAsideKeep = {};
  const PlanRecords* tasksToLoad = nullptr;
  std::shared_ptr<const void> tasksToLoadKeep = {};
};

// What ends a load that its stopLoading asked to end: no message is shown,
// nobody waits for an answer.
struct PlanLoadStopped {};

// Throws PlanLoadStopped when the parts' load was asked to stop.
void StopLoadingIfAsked(const PlanFileParts& parts);

// What a document keeps for its plan file until it holds these itself.
struct PlanFileCompanion {
  PlanFileValues values;
  PlanTexts planTexts;
  CValueArchive valueArchive;
  // Handed to the parts the document binds (PlanFileParts::stopLoading,
  // PlanFileParts::riskRecordsLeftOut).
  std::function<bool()> stopLoading;
  bool riskRecordsLeftOut = false;
  // Handed over as PlanFileParts::tasksStoredAside, tasksStoredAsideKeep,
  // tasksToLoad and tasksToLoadKeep.
  PlanRecords* tasksStoredAside = nullptr;
  std::shared_ptr<const void> tasksStoredAsideKeep;
  const PlanRecords* tasksToLoad = nullptr;
  std::shared_ptr<const void> tasksToLoadKeep;
  // The length of the plan's stream last loaded or stored: the room the
  // next store makes at once (0: none known).
  std::size_t lastStreamBytes = 0;
};

// The parts of a document, with the companion's values, texts and archive.
PlanFileParts BindPlanFileParts(CBrenmoDoc& document, PlanFileCompanion& companion);
// The parts of a document with the companion the document keeps itself.
PlanFileParts BindPlanFileParts(CBrenmoDoc& document);

// Shows "<text> : <index>" through the parts' status text; between blocks
// of records, so a load asked to stop ends here too (StopLoadingIfAsked).
void ShowPlanFileProgress(const PlanFileParts& parts, unsigned int stringNumber, int index);

}  // namespace quel
