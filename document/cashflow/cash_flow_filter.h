#pragma once
// The task filters of the cash-flow collection, as the collection uses
// them: a description (the filter's name in the settings and the data file),
// the tasks that pass, and the filter's XML form (written into the data file
// and read back from the settings).
//
// The plan supplies a factory that makes filters from their XML form: on a
// plan document, PlanCashFlowFilter (a CFilter of the plan's fields). Cash
// flows built without a document (tests, benchmarks) fall back to
// StoredCashFlowFilter, which keeps the form as read and lets every task
// pass, which is exactly what the default "Entire Plan" filter (no
// criteria) does.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/xml/xml_element.h"
#include "model/filters/filter.h"

namespace quel {

class CBrenmoDoc;
class PlanRecords;

class ICashFlowFilter {
 public:
  virtual ~ICashFlowFilter() = default;
  virtual std::string GetDescription() const = 0;
  // Replaces `tasks` by the ascending indexes of the plan's tasks that pass.
  virtual void SelectTasks(const PlanRecords& records, std::vector<int>& tasks) const = 0;
  // Writes the filter's XML form onto the element (attributes, text and
  // children; the element's name is the caller's).
  virtual void WriteXml(XmlElement& element) const = 0;
};

using CashFlowFilterFactory = std::function<std::unique_ptr<ICashFlowFilter>(const XmlElement& form)>;

// Every task of the plan, in order.
void SelectAllTasks(const PlanRecords& records, std::vector<int>& tasks);

class StoredCashFlowFilter final : public ICashFlowFilter {
 public:
  explicit StoredCashFlowFilter(XmlElement form);
  // The text of the form's child "Description" (empty when missing).
  std::string GetDescription() const override;
  void SelectTasks(const PlanRecords& records, std::vector<int>& tasks) const override;
  void WriteXml(XmlElement& element) const override;
  // True when the form holds criteria (which this stand-in does not apply).
  bool HasCriteria() const;

 private:
  XmlElement form_;
};

std::unique_ptr<ICashFlowFilter> MakeStoredCashFlowFilter(const XmlElement& form);

// A filter of the plan document read from its XML form (CFilter::LoadXml).
// A form the filter model refuses is shown to the user with the reason and
// replaced by the empty "Entire Plan" filter, so the collection goes on
// with every task rather than with none. Tasks are selected as task lists
// select them: ignored tasks are not left out.
class PlanCashFlowFilter final : public ICashFlowFilter {
 public:
  // The document must outlive the filter.
  PlanCashFlowFilter(const CBrenmoDoc& document, const XmlElement& form);

  std::string GetDescription() const override { return filter_.GetDescription(); }
  // One matcher over the plan for the whole selection; `records` are the
  // document's.
  void SelectTasks(const PlanRecords& records, std::vector<int>& tasks) const override;
  void WriteXml(XmlElement& element) const override { filter_.SaveXml(element); }

  const CFilter& GetFilter() const { return filter_; }
  // True when the form was refused and the empty filter took its place.
  bool WasRefused() const { return refused_; }

 private:
  const CBrenmoDoc& document_;
  CFilter filter_;
  bool refused_ = false;
};

// The factory of a plan document's cash-flow filters.
CashFlowFilterFactory MakePlanCashFlowFilterFactory(const CBrenmoDoc& document);

// The XML form of a filter without criteria (every task passes) with that
// description, laid out as the filter model writes it.
XmlElement MakeEmptyFilterForm(std::string_view description);

}  // namespace quel
