/*
 * Keeps the state behind the comparison dialog and turns the user's choices into the request the
 * run works from. The constructor loads the plans and stored boxes, the commands change only the
 * dialog's own copies, and Compare() checks them, stores the boxes and fills the request. Ended()
 * has to follow once the window is gone, because it marks a close without Compare as cancelled.
 */
#include "modules/plan_comparer/compare_dialog.h"

#include <algorithm>

#include "modules/common/automation_calls.h"
#include "modules/common/module_host.h"
#include "modules/plan_comparer/comparer_run.h"

namespace quel::comparer {
namespace {

std::vector<std::string> OpenPlanPaths(Dispatch& application) {
  std::vector<std::string> paths;
  ForEachMember(*GetObjectValue(application, "Plans"), [&](Dispatch& plan) { paths.push_back(GetText(plan, "Path")); });
  return paths;
}

}  // namespace

ComparePlansDialog::ComparePlansDialog(Dispatch& application, ComparisonRequest& request)
    : application_(application), request_(request) {
  request_.dialogCancelled = false;
  // Opening a file is offered only while fewer than two plans are open, so it can bring in the
  // second plan but not a third.
  openEnabled_ = GetLong(*GetObjectValue(application_, "Plans"), "Count") < 2;
  request_.basePlanPath = GetText(*GetObjectValue(application_, "ActivePlan"), "Path");
  FillPlanList();
  for (std::size_t i = 0; i < kCategoryCount; ++i) {
    const CategoryInfo& category = kCompareCategories[i];
    // Only the exact text "YES" ticks a box; any other answer leaves it clear.
    checked_[i] = GetText(application_, "GetModuleSetting",
                          {Variant::Text(std::string(kComparerSettingsModule)), Variant::Text(std::string(category.section)),
                           Variant::Text(std::string(category.key)), Variant::Text("NO")}) == "YES";
  }
}

void ComparePlansDialog::FillPlanList() {
  planList_ = OpenPlanPaths(application_);
  // The last path that differs from the base wins. If there is none, comparePlanText_ keeps what
  // it had.
  for (const std::string& path : planList_)
    if (path != request_.basePlanPath) comparePlanText_ = path;
  basePlanText_ = request_.basePlanPath;
}

void ComparePlansDialog::ChooseBasePlan(const std::string& path) {
  // Only a listed plan can be the base.
  if (std::find(planList_.begin(), planList_.end(), path) == planList_.end()) return;
  basePlanText_ = path;
  for (const std::string& other : OpenPlanPaths(application_))
    if (other != basePlanText_) comparePlanText_ = other;
}

void ComparePlansDialog::Open() {
  // A cancelled file dialog or a refused file leaves the command enabled, so the user can try
  // again.
  if (!openEnabled_ || !OpenComparePlan(application_, request_)) return;
  request_.comparePlanOpened = true;
  FillPlanList();
  openEnabled_ = false;
}

bool ComparePlansDialog::Compare() {
  ProcessModuleMessages();
  // A typed path that names no open plan could not be compared either.
  const std::vector<std::string> open = OpenPlanPaths(application_);
  // Checked against the plans open now, not against planList_, which may be out of date.
  if (comparePlanText_.empty() || std::find(open.begin(), open.end(), comparePlanText_) == open.end()) {
    ShowComparerMessage("Please open a plan to compare the base plan with");
    return false;
  }
  for (std::size_t i = 0; i < kCategoryCount; ++i) {
    const CategoryInfo& category = kCompareCategories[i];
    CallMethod(application_, "SaveModuleSetting",
               {Variant::Text(std::string(kComparerSettingsModule)), Variant::Text(std::string(category.section)),
                Variant::Text(std::string(category.key)), Variant::Text(checked_[i] ? "YES" : "NO")});
  }
  // The request is filled only after the settings are saved. If a save throws, compared_ stays
  // false and Ended() counts the dialog as cancelled.
  request_.categories = checked_;
  request_.basePlanPath = basePlanText_;
  request_.comparePlanPath = comparePlanText_;
  compared_ = true;
  return true;
}

void ComparePlansDialog::Cancel() { request_.dialogCancelled = true; }

void ComparePlansDialog::Ended() {
  if (!compared_) request_.dialogCancelled = true;
}

}  // namespace quel::comparer
