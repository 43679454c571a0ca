#include "exchange/msproject/facade/msp_project_settings.h"

#include "exchange/msproject/facade/msp_object.h"
#include "platform/automation/change_type.h"

namespace quel {
namespace {

struct SummaryArgument {
  std::size_t position;
  std::string_view element;
};

constexpr SummaryArgument kTexts[] = {{1, "Title"},   {2, "Subject"},   {3, "Author"},
                                      {4, "Company"}, {5, "Manager"},   {15, "Category"}};

}  // namespace

bool ApplyMspSummaryInfo(MspProjectData& project, const std::vector<Variant>& args, Variant& result) {
  XmlElement& root = project.File().Root();
  if (args.size() > 13 && IsGiven(args[13])) {
    Variant date;
    if (Failed(ChangeType(date, args[13].Deref(), VT_DATE))) return false;
    const std::string text = FormatMspDateTime(date.RealValue());
    if (text.empty()) return false;
    SetChildText(root, "StatusDate", text);
  }
  for (const SummaryArgument& argument : kTexts)
    if (args.size() > argument.position && IsGiven(args[argument.position]))
      SetChildText(root, argument.element, ArgumentText(args[argument.position]));
  result = Variant::Bool(true);
  return true;
}

bool IsBuiltInMspTable(std::string_view name) {
  for (std::string_view table : {"Entry", "Cost", "Schedule", "Summary", "Tracking", "Usage", "Variance", "Work"})
    if (table == name) return true;
  return false;
}

const std::vector<std::string_view>& BuiltInMspViews() {
  static const std::vector<std::string_view> views{"Gantt Chart",   "Tracking Gantt", "Network Diagram",
                                                   "Task Usage",    "Calendar",       "Resource Sheet",
                                                   "Resource Usage"};
  return views;
}

bool IsBuiltInMspView(std::string_view name) {
  for (std::string_view view : BuiltInMspViews())
    if (view == name) return true;
  return false;
}

}  // namespace quel
