/*
 * Runs the criticality report from the first check to the closed window. RunCriticalityReport
 * obtains the application, puts up the wait pointer and hands over to BuildCriticalityProfile,
 * which stops with a message when no plan is open or the plan has no tasks. Otherwise the tasks
 * are counted once, and that one set of counts fills the summary, the plotted series, the range
 * table and the totals before the form is shown modally. Failures during the filling become a
 * message; earlier ones travel up to RunCriticalityReport and end there.
 */
#include "modules/criticality_dist_report/criticality_report.h"

#include <cstdio>
#include <exception>

#include "companions/common/locale_values.h"
#include "core/text.h"
#include "modules/common/automation_calls.h"
#include "modules/common/locale_numbers.h"
#include "modules/common/module_host.h"
#include "modules/common/module_message.h"
#include "modules/common/wait_pointer_scope.h"
#include "modules/criticality_dist_report/criticality_count.h"
#include "modules/criticality_dist_report/criticality_names.h"
#include "modules/criticality_dist_report/criticality_profile_chart.h"
#include "platform/automation/change_type.h"

namespace quel {
namespace {

// A failure of the report's own arithmetic while the window is filled.
class ReportFailure : public std::exception {
 public:
  // Only the pointer is kept, so the text must outlive the exception, as a string literal does.
  explicit ReportFailure(const char* description) : description_(description) {}
  const char* what() const noexcept override { return description_; }

 private:
  const char* description_;
};

// A failure without a description is named by its code in eight hexadecimal digits: E_FAIL gives
// "Automation error 0x80004005".
std::string DescriptionOf(const AutomationFailure& failure) {
  if (!failure.Description().empty()) return failure.Description();
  char code[16];
  std::snprintf(code, sizeof code, "%08X", static_cast<unsigned int>(failure.Code()));
  return std::string("Automation error 0x") + code;
}

void ShowReportError(const std::string& description) {
  ShowModuleMessage(kCriticalityModuleTitle,
                    "An error has occurred producing the Criticality Distribution Profile Report in IOPlot\n\nError - " +
                        description,
                    PromptButtons::Ok, PromptIcon::None);
}

// The critical share and CriticalityCounts::Share both divide by incompleteNormal, so zero is
// refused before the form is made.
void FillAndShowProfile(Dispatch& application, Dispatch& plan, const CriticalityCounts& counts,
                        const std::string& localeSeparator) {
  // No counted task leaves every share undefined.
  if (counts.incompleteNormal == 0) throw ReportFailure("Division by zero");
  CriticalityProfileChart form(Ref<Dispatch>(&application), localeSeparator);

  const Ref<Dispatch> information = GetObjectValue(plan, "Information");
  form.TitleTable().SetCell(1, 0, GetText(*information, "Title"));
  form.TitleTable().SetCell(1, 1, GetText(plan, "Path"));

  PlotTable& summary = form.SummaryTable();
  summary.SetCell(1, 0, std::to_string(counts.incompleteNormal));
  summary.SetCell(1, 1, std::to_string(counts.critical));
  const double criticalShare = RoundHalfEvenTo(static_cast<double>(counts.critical) / counts.incompleteNormal * 100, 2);
  const std::string planSymbol = GetText(*GetObjectValue(plan, "Options"), "DecimalSymbol");
  // The number is first written with the locale's symbol, then that symbol is exchanged for the
  // plan's: with a comma in the locale and a point in the plan, "33,33" becomes "33.33%".
  summary.SetCell(1, 2, ReplaceAll(LocaleNumberText(criticalShare), localeSeparator, planSymbol) + "%");

  PlotChannel& series = form.Series();
  // Points go in by rising range number, so series.x[row] below belongs to range row + 1. The plot
  // takes the unrounded shares, while the table shows whole percentages.
  for (int range = 1; range <= kCriticalityRangeCount; ++range) series.AddPoint(range, counts.Share(range));

  double total = 0;
  PlotTable& ranges = form.RangeTable();
  for (int row = 0; row < kCriticalityRangeCount; ++row) {
    const int range = row + 1;
    ranges.AddRow();
    const std::string name = CriticalityRangeName(range);
    form.XAxis().AddLabel(series.x[static_cast<std::size_t>(row)], name);
    ranges.SetCell(0, static_cast<std::size_t>(row), name);
    ranges.SetCell(1, static_cast<std::size_t>(row), std::to_string(counts.ranges[static_cast<std::size_t>(row)]));
    ranges.SetCell(2, static_cast<std::size_t>(row), LocaleNumberText(RoundHalfEven(counts.Share(range))) + "%");
    // The unrounded shares are added up. With three tasks in three different ranges the rows read
    // 33% each and would add to 99, while this sum comes to about 100.
    total += counts.Share(range);
  }
  form.TotalsTable().SetCell(1, 0, std::to_string(counts.incompleteNormal));
  form.TotalsTable().SetCell(2, 0, LocaleNumberText(total) + "%");
  form.YAxis().SetRange(0, form.MaxY() + 5);

  ModuleHost* host = CurrentModuleHost();
  // The form is a local of this function, so the window has to be finished with it when ShowModal
  // returns.
  if (host == nullptr || host->windows == nullptr || !host->windows->ShowModal(form))
    WriteModuleLog(std::string(kCriticalityModuleTitle) + ": the program shows no report window here.");
}

}  // namespace

void BuildCriticalityProfile(Dispatch& application, const std::string& localeSeparator) {
  if (GetLong(*GetObjectValue(application, "Plans"), "Count") == 0) {
    ShowModuleMessage(kCriticalityModuleTitle, "Please open a plan before you run this report", PromptButtons::Ok,
                      PromptIcon::None);
    return;
  }
  const Ref<Dispatch> plan = GetObjectValue(application, "ActivePlan");
  const Ref<Dispatch> tasks = GetObjectValue(*plan, "Tasks");
  if (GetLong(*tasks, "Count") == 0) {
    ShowModuleMessage(kCriticalityModuleTitle, "No tasks in report to run report.", PromptButtons::Ok,
                      PromptIcon::Information);
    return;
  }
  const CriticalityCounts counts = CountTasksByCriticality(*tasks);
  try {
    FillAndShowProfile(application, *plan, counts, localeSeparator);
  } catch (const AutomationFailure& failure) {
    ShowReportError(DescriptionOf(failure));
  } catch (const ReportFailure& failure) {
    ShowReportError(failure.what());
  }
}

void RunCriticalityReport(Ref<Dispatch>& application) {
  try {
    Dispatch& program = ProgramApplication(application);
    const MouseWaitPointerScope waitPointer(program);
    ProcessModuleMessages();
    BuildCriticalityProfile(program, GetLocaleValue(kLocaleDecimalSymbol));
  } catch (const std::exception&) {
    // The run's one trap: it ends without a word, the pointer already off.
  }
}

}  // namespace quel
