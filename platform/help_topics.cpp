/*
 * Maps a requested help topic to the user guide page that covers it. The data is one compile-time
 * table of text pairs, which HelpTopicPages exposes whole and GuidePageOfTopic searches from the
 * top. Many topics may share one page, so the mapping can't be turned round to find the topic from
 * a page. Nothing here opens a page or checks that it exists; the result is just a file name.
 */
#include "platform/help_topics.h"

#include <algorithm>
#include <array>

namespace quel {

namespace {

// Each row is the topic asked for, then the page that answers it; "dlgf_sort.html", for example,
// leads to "gantt.html". The lookup takes the first row that matches, so a second row for the same
// topic would have no effect. std::to_array works out the length, so a row can be added without
// changing a count. The views point at string literals, which live as long as the program.
constexpr std::array kTopicPages = std::to_array<HelpTopicPage>({
    // The Help menu and the start of the program.
    {"index.html", "index.html"},
    {"c00_1welcome.html", "index.html"},
    {"tutorials.html", "tutorials.html"},
    {"dlgf_openDialog.html", "first_steps.html"},
    // Tasks, links and the Gantt chart.
    {"dlge_TD.html", "first_steps.html"},
    {"c04_popUpLinkDlg.html", "first_steps.html"},
    {"dlgt_renameTasks.html", "gantt.html"},
    {"dlgf_columnSetup.html", "gantt.html"},
    {"dlgf_timescale.html", "gantt.html"},
    {"dlgf_barchartStyles.html", "gantt.html"},
    {"dlgf_defaultStyles.html", "gantt.html"},
    {"dlgf_customBars.html", "gantt.html"},
    {"dlgf_indStyles.html", "gantt.html"},
    {"dlgf_outlines.html", "gantt.html"},
    {"dlge_textBox.html", "gantt.html"},
    {"dlge_picture.html", "gantt.html"},
    {"dlgf_filter.html", "gantt.html"},
    {"dlgf_filterManage.html", "gantt.html"},
    {"dlgf_sort.html", "gantt.html"},
    {"dlgf_sortManage.html", "gantt.html"},
    {"c04_logicView.html", "views.html"},
    {"dlgf_pertStyles.html", "views.html"},
    {"dlgf_pertCustomBox.html", "views.html"},
    {"dlgf_graphStyles.html", "views.html"},
    {"dlgf_sheetGraphAttributes.html", "views.html"},
    // Scheduling, the data date and levelling.
    {"dlgt_planOptions.html", "scheduling.html"},
    {"dlgp_timenow.html", "scheduling.html"},
    {"dlgp_target.html", "scheduling.html"},
    {"dlgp_reset.html", "scheduling.html"},
    // Calendars, resources and the plan's own data.
    {"dlgp_calendar.html", "calendars.html"},
    {"dlgf_SumInfo.html", "resources.html"},
    {"dlgp_resources.html", "resources.html"},
    {"c06_resSubResProfiles.html", "resources.html"},
    // Risk inputs and quick risks.
    {"dlgr_quickRisk.html", "risk_inputs.html"},
    {"dlgr_quickResourceRisk.html", "risk_inputs.html"},
    {"dlgr_quickPercentLagRisk.html", "risk_inputs.html"},
    {"dlgr_tempQuickRisk.html", "risk_inputs.html"},
    {"dlgr_riskSummary.html", "risk_inputs.html"},
    {"dlgr_correlate.html", "risk_inputs.html"},
    {"dlgr_riskCalendars.html", "risk_inputs.html"},
    // Running a risk analysis.
    {"dlgr_riskAnalyse.html", "risk_analysis.html"},
    {"dlgr_riskConverge.html", "risk_analysis.html"},
    {"dlgr_riskPercentiles.html", "risk_analysis.html"},
    {"R_riskTestRun.html", "risk_analysis.html"},
    {"R_warnings.html", "risk_analysis.html"},
    {"dlgrt_SensitivitySettings.html", "risk_analysis.html"},
    // Reading the results.
    {"R_DistributionGraph.html", "results.html"},
    {"dlgrv_formatHilite.html", "results.html"},
    {"R_Scatter.html", "results.html"},
    {"R_DistributionAnalyzer.html", "results.html"},
    {"R_PCF.html", "results.html"},
    // The risk register.
    {"RiskRegister.html", "risk_register.html"},
    {"RREG_Wizard.html", "risk_register.html"},
    // Reports and the schedule check.
    {"SummaryRiskReport.html", "reports.html"},
    {"ScheduleCheckReport.html", "reports.html"},
    // Printing and pictures.
    {"dlgf_Print.html", "printing.html"},
    {"dlgf_PageSetup.html", "printing.html"},
    {"dlgf_CustomLegend.html", "printing.html"},
    {"c16_CopyBarchartPicture.html", "printing.html"},
    // Files from and to other planners, merging.
    {"dlgf_MPXunits.html", "import_export.html"},
    {"c17_Varendel_VantryInputMappings.html", "import_export.html"},
    {"dlgf_UpdateMallor.html", "import_export.html"},
    {"dlgf_UpdateMSP.html", "import_export.html"},
    {"dlgf_OpenMSPServer.html", "import_export.html"},
    {"dlgf_UpdateMSPServer.html", "import_export.html"},
    {"dlgf_UpdateVantry.html", "import_export.html"},
    {"dlgf_MergePlans.html", "import_export.html"},
    {"dlgf_MergeSetup.html", "import_export.html"},
    {"dlgf_Demerge.html", "import_export.html"},
    {"dlgf_DemergeDetails.html", "import_export.html"},
    {"C21_WeatherOverview.html", "weather.html"},
});

}  // namespace

// The span looks straight into the constant table without copying it, so it stays valid for the
// whole run and callers have nothing to free.
std::span<const HelpTopicPage> HelpTopicPages() { return kTopicPages; }

// Returns a string of its own, so the result doesn't depend on how long the caller's topic text
// lives.
std::string GuidePageOfTopic(std::string_view topic) {
  // The comparison is exact, including upper and lower case and the ".html" ending: "dlgf_sort"
  // would not find the row of "dlgf_sort.html".
  const auto found = std::find_if(kTopicPages.begin(), kTopicPages.end(),
                                  [topic](const HelpTopicPage& entry) { return entry.topic == topic; });
  // A topic without a row passes through unchanged: "views.html" is no topic in the table, so it
  // comes back as "views.html". An empty topic likewise gives an empty string.
  return std::string(found != kTopicPages.end() ? found->page : topic);
}

}  // namespace quel
