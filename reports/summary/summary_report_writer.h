#pragma once
// Writing the summary risk report: the report's own folder, made when the
// report is built, the document turned into "<plan>-Summary Risk Report.html"
// by the style sheet, and the plan text "SUMMARYRISKREPORT" naming the
// latest report.
#include <filesystem>
#include <string>
#include <vector>

namespace quel {

class ApplicationContext;
class CBrenmoDoc;
class IProgressWindow;
struct SummaryReportInputs;

inline constexpr std::string_view kSummaryReportEntry = "SUMMARYRISKREPORT";

// The report tasks of the input task choice: every task in index order,
// the given filtered list, or the picked IDs (those the plan holds).
std::vector<int> SummaryReportTasks(const CBrenmoDoc& plan, int taskChoice, const std::vector<int>& filtered,
                                    const std::vector<std::string>& pickedIds);

// A new folder of the user's under `reportsFolder`; empty when it cannot
// be made.
std::filesystem::path MakeSummaryReportFolder(const std::filesystem::path& reportsFolder);

// The totals of the build's progress bars: the stages (the inputs, and the
// outputs when the results are current) and the items of the inputs stage
// (the report tasks, the plan's risk inputs for the correlations, its
// resources for their costs).
int SummaryReportOverallTotal(const SummaryReportInputs& inputs);
int SummaryReportDetailTotal(const CBrenmoDoc& plan, const SummaryReportInputs& inputs);

// Builds and transforms the report, its progress shown on `progressWindow`
// when one is given; the HTML file on success. A failed transform shows its
// message, removes the new folder and leaves "SUMMARYRISKREPORT" as it was
// (an empty result).
std::filesystem::path WriteSummaryRiskReport(CBrenmoDoc& plan, ApplicationContext& context,
                                             const SummaryReportInputs& inputs,
                                             const std::filesystem::path& reportsFolder,
                                             const std::filesystem::path& styleSheet,
                                             IProgressWindow* progressWindow = nullptr);

}  // namespace quel
