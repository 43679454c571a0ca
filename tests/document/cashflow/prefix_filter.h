#pragma once
// A task filter for the cash-flow tests: tasks whose ID starts with a
// prefix pass. Its XML form has the filter model's layout, with the prefix
// as the selection of its one criterion; an empty prefix passes every task.
#include <memory>
#include <string>
#include <vector>

#include "model/records/plan_records.h"
#include "document/cashflow/cash_flow_filter.h"
#include "core/xml/xml_element.h"

namespace quel {

class PrefixFilter final : public ICashFlowFilter {
 public:
  PrefixFilter(std::string description, std::string prefix)
      : description_(std::move(description)), prefix_(std::move(prefix)) {}

  std::string GetDescription() const override { return description_; }
  void SelectTasks(const PlanRecords& records, std::vector<int>& tasks) const override {
    tasks.clear();
    for (int i = 0; i < records.GetTaskCount(); ++i)
      if (records.GetTask(i)->ID.starts_with(prefix_)) tasks.push_back(i);
  }
  void WriteXml(XmlElement& element) const override {
    XmlElement form = MakeEmptyFilterForm(description_);
    if (!prefix_.empty()) form.FindChild("Criterias")->AppendChild("Criteria").AppendChild("Selection", prefix_);
    element.children = form.children;
  }

  // The factory the plan is given: reads the form back.
  static std::unique_ptr<ICashFlowFilter> FromXml(const XmlElement& form) {
    const XmlElement* criteria = form.FindDescendant("Criteria");
    return std::make_unique<PrefixFilter>(form.GetChildText("Description"),
                                          criteria != nullptr ? criteria->GetChildText("Selection") : std::string());
  }

  const std::string& GetPrefix() const { return prefix_; }

 private:
  std::string description_;
  std::string prefix_;
};

}  // namespace quel
