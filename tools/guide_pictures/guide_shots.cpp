#include "tools/guide_pictures/guide_shots.h"

#include "platform/commands/command_ids.h"

namespace quel {

const std::vector<GuideShot>& GuideShots() {
  static const std::vector<GuideShot> shots = {
      {"main_window.png", 0, false},
      // File and Edit.
      {"go_to_task.png", 33044},
      {"print_dialog.png", 57607},
      {"page_setup.png", 57605},
      {"merge_plans.png", 33028},
      {"find_in_columns.png", 57636, false},
      // Format.
      {"columns_dialog.png", 33062},
      {"timescale_dialog.png", 33063},
      {"bars_dialog.png", 33159},
      {"gantt_chart_dialog.png", 33065},
      {"filter_manager.png", 33066},
      // Plan.
      {"plan_information.png", 33060},
      {"plan_options.png", 33112},
      {"calendars_dialog.png", 33057},
      {"resources_dialog.png", 33058},
      {"task_user_fields.png", 33645},
      {"set_data_date.png", 33052},
      {"baseline_dialog.png", 33053},
      {"level_resources.png", 33054},
      {"schedule_check_options.png", 36000},
      // Risk.
      {"duration_quick_risk.png", 33130},
      {"templated_quick_risk.png", 35986},
      {"risk_summary.png", 33209},
      {"risk_analysis_options.png", 35963},
      {"test_run.png", 33285},
      {"risk_percentiles.png", 35975},
      {"sensitivity_settings.png", 33321},
      {"register_start.png", 33573, true, 0, 0, "risk_register.png"},
      // Tools.
      {"system_options.png", 33070},
      {"customize_toolbars.png", commands::kCustomize, false},
      // The result windows of the sample's saved risk results.
      {"distribution_graph.png", 33556, true, 1000, 640},
      {"tornado_graph.png", 33320, true, 1000, 640},
      {"scatter_plot.png", 33332, true, 1000, 640},
      // Last, as it changes the window: a network view inserted as a sheet
      // of its own, and the window showing it.
      {"insert_view.png", 33478, true, 0, 0, nullptr, true, "Insert view as New Sheet"},
      {"pert_chart.png", 0, false},
  };
  return shots;
}

}  // namespace quel
