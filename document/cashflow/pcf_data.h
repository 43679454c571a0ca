#pragma once
// The probabilistic cash-flow data of a risk analysis and its file. During
// a run, for every iteration, the per-period series of chosen resources
// over chosen task filters are recorded; the file beside the plan's results
// file keeps them for the cash-flow window.
//
// A run: construct, LoadSettings, CollectIteration for iterations 0, 1, 2,
// ..., Close. A reader: construct, then CheckFile, ReadContents or
// ReadCombination as often as needed.
//
// The file (UTF-8 XML), root "PCFData", children in this order:
//   Periods          one Period per period, each with the child Date: the
//                    plan time at which the period starts
//   Filters          one Filter name="..." per filter used, most recently
//                    added first, each holding Resources (one
//                    Resource name="..." per resource, most recently added
//                    first, each holding Iterations with one
//                    Iteration FinishDate="..." per iteration: the values
//                    "%f" joined by '#', and the latest finish of the
//                    filter's tasks) and FilterDefinition (the filter's form)
//   CollectionPeriod the period type
//   CheckSum         the plan input fingerprint when the run started, "%f"
//   StartDate        the collection start, "YYYY-MM-DD" with INTVAL
//   PeriodCount      the longest series of the run
//   IterationCount   the number of iterations collected
// A series may be shorter than PeriodCount; missing periods count as 0.
//
// The run keeps the iteration texts per combination and writes the whole
// file once, at Close (a temporary file, then a rename); readers stream the
// file, so a large file is never held in memory as a document.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "document/cashflow/cash_flow_filter.h"

namespace quel {

class PlanCashFlow;
struct XmlElement;

// Results of CPCFData::CheckFile.
inline constexpr int kPcfFileCurrent = 0;
inline constexpr int kPcfFileMissing = 1;
inline constexpr int kPcfFilePlanChanged = 3;

// One iteration's series and latest finish of every combination of a
// collection, in the collection's order: read from one plan's schedule and
// recorded by a collection of the same settings, possibly on another copy
// of the plan.
struct CashFlowIterationValues {
  std::vector<std::vector<double>> series;
  std::vector<int> latestFinishes;
};

// A resource and filter pair found in a data file; the filter is the
// caller's.
struct CashFlowCombination {
  int resource = -1;
  std::unique_ptr<ICashFlowFilter> filter;
};

class CPCFData {
 public:
  // The data file of the results file: its last four characters (".rsk")
  // replaced by "-PCF.xml".
  static std::filesystem::path MakeDataFilePath(const std::filesystem::path& resultsFile);

  // A collection or reader for the plan whose results file is given.
  CPCFData(PlanCashFlow& plan, const std::filesystem::path& resultsFile);
  ~CPCFData();
  CPCFData(const CPCFData&) = delete;
  CPCFData& operator=(const CPCFData&) = delete;

  const std::filesystem::path& GetPath() const { return path_; }

  // ---- A run ----
  // Prepares a run from the parsed analysis settings (see pcf_settings.h):
  // reloads the custom periods, notes the collection period type, the plan
  // fingerprint and the start date (the settings' StartDate, else the
  // discount start date), makes the filters and the combinations of a
  // resource the plan has and a filter the settings define. False when no
  // such combination remains; the run then collects nothing.
  bool LoadSettings(const XmlElement& settings);
  // Parses the settings text first; false when it does not parse.
  bool LoadSettings(std::string_view settingsText);
  // Records the series of every combination for this iteration's schedule.
  void CollectIteration(int iteration);
  // The two halves of CollectIteration, for a run whose iterations are
  // scheduled on copies of the plan: ReadIteration reads the schedule of
  // this collection's plan (a copy's) and changes nothing of the
  // collection, so each copy's collection may read on a thread of its own;
  // RecordIteration records values read so into this collection, once per
  // iteration and in iteration order. False when the values are not those
  // of this collection's combinations (nothing is recorded).
  void ReadIteration(CashFlowIterationValues& values) const;
  bool RecordIteration(const CashFlowIterationValues& values);
  // Writes the file (also after a stopped run: what was collected). False
  // when it cannot be written, with GetSaveError telling why; an earlier
  // file is then left as it was.
  bool Close();
  const std::string& GetSaveError() const { return saveError_; }
  int GetCombinationCount() const { return static_cast<int>(combinations_.size()); }
  int GetPeriodCount() const { return periodCount_; }
  int GetIterationCount() const { return iterationCount_; }
  int GetStartDate() const { return startDate_; }
  int GetCollectionPeriod() const { return collectionPeriod_; }

  // ---- Reading ----
  // kPcfFileCurrent when the file is readable and was written from the plan
  // as it is now (fingerprints compared as "%f" texts), kPcfFileMissing
  // (no readable file) or kPcfFilePlanChanged; the message for the user
  // (empty when current) is kept.
  int CheckFile();
  const std::string& GetMessage() const { return message_; }
  // True when the file can be read as XML with a root element.
  bool OpenFile();
  // The values of one combination, period-major: values[p * N + i] is
  // period p of iteration i (N the iteration count), finishes[i] the latest
  // finish of iteration i. Also reads the file's period type, counts and
  // start date into this object. False when the file cannot be read or has
  // no such filter with such a resource. Values beyond the file's counts
  // are ignored; counts larger than the file can hold make it unreadable.
  // Counts above what the file holds, or more values than a run of the plan
  // writes, are refused: false with the message set and GetReadProblem
  // telling what was wrong.
  bool ReadCombination(std::string_view filterName, std::string_view resourceId, std::vector<double>& values,
                       std::vector<int>& finishes);
  // What made the last ReadCombination refuse the file (for logs); empty
  // otherwise.
  const std::string& GetReadProblem() const { return problem_; }
  // Every (resource, filter) pair of the file whose resource the plan has,
  // with filters made from the file's definitions. False when the file
  // cannot be read (pairs then untouched).
  bool ReadContents(std::vector<CashFlowCombination>& pairs);

 private:
  struct ResourceOut {
    std::string name;
    std::string iterations;  // the Iteration elements, in order
  };
  struct FilterOut {
    std::string name;
    std::string definition;              // the FilterDefinition element
    std::vector<ResourceOut> resources;  // in the order added
  };
  struct Combination {
    int resource = -1;
    const ICashFlowFilter* filter = nullptr;
    int filterOut = -1;  // positions in filters_ once collected
    int resourceOut = -1;
  };

  void ResetRun();
  void Locate(Combination& combination);
  std::string WriteFileText() const;

  PlanCashFlow& plan_;
  std::filesystem::path path_;
  std::string message_;
  std::string problem_;
  std::string saveError_;

  int collectionPeriod_ = 0;
  int startDate_ = 0;
  std::string checkSum_;
  std::string startDateXml_;
  std::map<std::string, std::unique_ptr<ICashFlowFilter>> filterMap_;
  std::vector<Combination> combinations_;
  std::vector<FilterOut> filters_;  // in the order added
  int periodCount_ = 0;
  int iterationCount_ = 0;
  CashFlowIterationValues collected_;
};

}  // namespace quel
