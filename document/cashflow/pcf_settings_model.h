#pragma once
// The "Cash Flow Settings" dialog's model: which resources and filters a
// risk analysis collects the cash flow of, which of their combinations are
// recorded, the collection period and its start date. It works on a copy of
// the plan's settings text and writes it back, with the period, only on OK.
#include <map>
#include <string>
#include <vector>

#include "model/filters/filter.h"

namespace quel {

class CBrenmoDoc;
struct XmlElement;

class PcfSettingsModel {
 public:
  // Reads the plan's settings text; one that does not parse starts empty.
  explicit PcfSettingsModel(CBrenmoDoc& plan);

  struct ResourceRow {
    int resource = -1;
    std::string text;  // "ID - Description"
    bool checked = false;
  };
  struct FilterRow {
    CFilter filter;
    bool checked = false;
  };
  const std::vector<ResourceRow>& Resources() const { return resources_; }
  const std::vector<FilterRow>& Filters() const { return filters_; }
  void SetResourceChecked(int row, bool checked);
  void SetFilterChecked(int row, bool checked);

  // The name a new filter takes: "Filter %d" with the smallest number no
  // row uses.
  std::string NewFilterName() const;
  // The names of the filter rows but one (-1: all), TAB separated, for the
  // filter dialog's list mode.
  std::string OtherFilterNames(int except) const;
  // A new, checked row; the filter of a row replaced; a row removed.
  void AddFilter(const CFilter& filter);
  void ReplaceFilter(int row, const CFilter& filter);
  void RemoveFilter(int row);

  // The combinations grid: checked resources down, checked filters across.
  std::vector<std::string> CombinationResources() const;
  std::vector<std::string> CombinationFilters() const;
  // New pairs start checked; the states chosen stay while the dialog is
  // open, also for rows and columns taken away and given back.
  bool IsCombinationChecked(const std::string& resourceId, const std::string& filterName) const;
  void SetCombinationChecked(const std::string& resourceId, const std::string& filterName, bool checked);

  int CollectionPeriod() const { return collectionPeriod_; }
  // The start date in plan time (the discount start date when the text has
  // none).
  int StartDate() const { return startDate_; }

  // OK: with a start date of 0 tells the planner (9008) and returns false,
  // writing nothing; otherwise stores the text and the period type.
  bool OnOK(int startDate, int collectionPeriod);
  // The settings text OK would write.
  std::string BuildText(int startDate) const;

 private:
  static std::string Key(const std::string& resourceId, const std::string& filterName);

  CBrenmoDoc& plan_;
  std::string original_;
  std::vector<ResourceRow> resources_;
  std::vector<FilterRow> filters_;
  std::map<std::string, bool> combinations_;
  int collectionPeriod_ = 0;
  int startDate_ = 0;
};

}  // namespace quel
