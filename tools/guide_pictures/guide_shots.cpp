#include "tools/guide_pictures/guide_shots.h"

#include "platform/commands/command_ids.h"

namespace quel {

const std::vector<GuideShot>& GuideShots() {
  static const std::vector<GuideShot> shots = {
      {"main_window.png", 0, false},
      // File and Edit.
      {"go_to_task.png", 33044},
      {.file = "print_dialog.png", .command = 57607, .resizable = true},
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
      {.file = "resources_dialog.png", .command = 33058, .resizable = true},
      {.file = "task_user_fields.png", .command = 33645, .resizable = true},
      {"set_data_date.png", 33052},
      {"baseline_dialog.png", 33053},
      {"level_resources.png", 33054},
      {"schedule_check_options.png", 36000},
      // Risk.
      {"duration_quick_risk.png", 33130},
      {.file = "templated_quick_risk.png", .command = 35986, .resizable = true},
      {"risk_summary.png", 33209},
      {"risk_analysis_options.png", 35963},
      {"test_run.png", 33285},
      {"risk_percentiles.png", 35975},
      {"sensitivity_settings.png", 33321},
      {.file = "register_start.png", .command = 33573, .then = "risk_register.png", .resizable = true},
      // Tools.
      {"system_options.png", 33070},
      {"customize_toolbars.png", commands::kCustomize, false},
      // Dialogs the guide does not show (those a command opens on the sample
      // as it opens, no task chosen).
      {nullptr, 33056},
      {nullptr, 33067},
      {nullptr, 33089},
      {nullptr, 33090},
      {nullptr, 33162},
      {nullptr, 33173},
      {nullptr, 33204},
      {nullptr, 33211},
      {nullptr, 33268},
      {nullptr, 33269},
      {nullptr, 33279},
      {nullptr, 33284},
      {nullptr, 33398},
      {nullptr, 33399},
      {nullptr, 33412},
      {nullptr, 33458},
      {nullptr, 33476},
      {nullptr, 33483},
      {nullptr, 33486},
      {nullptr, 33488},
      {nullptr, 33489},
      {nullptr, 33498},
      {nullptr, 33580},
      {.file = nullptr, .command = 33615, .resizable = true},
      {nullptr, 33634},
      {nullptr, 33652},
      {nullptr, 35804},
      {nullptr, 35883},
      {nullptr, 35946},
      {nullptr, 35969},
      {nullptr, 35971},
      {nullptr, 36001},
      {nullptr, 57664},
      {nullptr, commands::kFileNew},
      // Dialogs of commands that work on the chosen tasks.
      {.file = nullptr, .command = 33092, .row = 2, .lastRow = 3},
      {.file = nullptr, .command = 35970, .row = 1},
      // The resource graph's dialogs, below the chart.
      {.file = nullptr, .command = 33036, .pane = 1},
      {.file = nullptr, .command = 33083, .pane = 1},
      // The result windows of the sample's saved risk results.
      {.file = "distribution_graph.png", .command = 33556, .width = 1000, .height = 640, .resizable = true},
      {.file = "tornado_graph.png", .command = 33320, .width = 1000, .height = 640, .resizable = true},
      {.file = "scatter_plot.png", .command = 33332, .width = 1000, .height = 640, .resizable = true},
      // Last, as it changes the window: a network view inserted as a sheet
      // of its own, and the window showing it.
      {"insert_view.png", 33478, true, 0, 0, nullptr, true, "Insert view as New Sheet"},
      {"pert_chart.png", 0, false},
  };
  return shots;
}

}  // namespace quel
