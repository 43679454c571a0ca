/*
 * Maps command ids to picture names through one constant table, searched from the top at each
 * request. The table is grouped by toolbar for the reader; the search ignores the groups.
 */
#include "platform/commands/command_images.h"

#include <algorithm>
#include <array>

#include "platform/commands/command_ids.h"

namespace quel {
namespace {

// One row of the table. The name views a string literal, so it stays valid for the whole run of
// the program.
struct CommandImage {
  int id;
  std::string_view name;
};

// Ids should stay unique, since a second row for the same id would never be reached. Names may
// repeat: 57601 and 33599 both show "open". The array takes its length from the rows, so adding
// one needs no count changed. Rows written as plain numbers do not follow the constants in
// command_ids.h: 57603 equals kFileSave today, but changing that constant would leave this row as
// it is.
constexpr auto kCommandImages = std::to_array<CommandImage>({
    // Standard toolbar.
    {commands::kFileNew, "new"},
    {commands::kFileOpen, "open"},
    {57603, "save"},
    {57607, "print"},
    {57635, "cut"},
    {57634, "copy"},
    {57637, "paste"},
    {57643, "undo"},
    {57644, "redo"},
    {57636, "find"},
    // Risk toolbar.
    {33184, "duration_risk"},
    {33130, "quick_risk"},
    {33627, "templated_quick_risk"},
    {35986, "templated_quick_risk"},
    {33215, "run_risk"},
    {33209, "risk_summary"},
    {33320, "tornado"},
    {33556, "distribution_graph"},
    // Plan toolbar.
    {33035, "new_task"},
    {33034, "delete"},
    {33038, "promote"},
    {33039, "demote"},
    {33092, "link"},
    {33094, "unlink"},
    {33054, "level_resources"},
    // Gantt chart toolbar.
    {33062, "columns"},
    {33159, "bars"},
    {33065, "gantt_chart"},
    {33085, "synchronize_timescales"},
    {33066, "filter"},
    {33067, "sort"},
    {35761, "downtime"},
    {35767, "baseline"},
    // Other planners.
    {33307, "open_project"},
    {33308, "update_project"},
    {35912, "save_project"},
    {35883, "options"},
    {33682, "save_xer"},
    // Format toolbar.
    {35750, "bold"},
    {35751, "italic"},
    {35752, "underline"},
    {35753, "align_left"},
    {35754, "align_center"},
    {35755, "align_right"},
    {33007, "font_larger"},
    {33008, "font_smaller"},
    // Logic view and PERT chart toolbars.
    {35759, "show_links"},
    {35770, "track_self"},
    {35805, "parent_tasks"},
    {35806, "pred_then_succ"},
    {35758, "show_risks"},
    {35760, "show_float"},
    {33003, "box_size"},
    {33023, "custom_box"},
    {33009, "spacing_wider"},
    {33010, "spacing_narrower"},
    // Resource and timescale toolbars.
    {33058, "resources"},
    {36017, "resource_tree"},
    {33063, "timescale"},
    {33102, "zoom_in"},
    {33103, "zoom_out"},
    // The risk register's toolbar.
    {33599, "open"},
    {33600, "save"},
    {33597, "add"},
    {33598, "delete"},
    {33601, "previous"},
    {33602, "next"},
    // The task selector's toolbar.
    {35935, "task_tree"},
    {35936, "task_list"},
    {35847, "expand_level"},
    {35848, "collapse_all"},
    {35937, "filter"},
    {35955, "filter_remove"},
});

}  // namespace

// The returned view points into the constant table, so callers may keep it without copying. For an
// unlisted id the result is an empty view, which callers can test with empty().
std::string_view CommandImageName(int commandId) {
  const auto found = std::find_if(kCommandImages.begin(), kCommandImages.end(),
                                  [commandId](const CommandImage& image) { return image.id == commandId; });
  return found == kCommandImages.end() ? std::string_view() : found->name;
}

}  // namespace quel
