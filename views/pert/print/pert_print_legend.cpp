/*
 * Builds the data for the printed legend of the PERT chart: one entry for each style in use, and a
 * key box that names the fields shown in a task box. Both functions work only from their arguments
 * and keep no state, so they can be called at any time and follow the current settings.
 */
#include <algorithm>
#include <string>

#include "core/resource_strings.h"
#include "core/text.h"
#include "core/text/tokens.h"
#include "document/brenmo_doc.h"
#include "model/fields/task_field_ids.h"
#include "model/fields/task_fields.h"
#include "views/pert/pert_geometry.h"
#include "views/pert/print/pert_print.h"
#include "views/pert/pert_settings.h"
#include "views/string_ids.h"

namespace quel {

namespace {

// Styles from this number on get a link sample, those below it a box sample: 20 is a box, 21 a
// link.
constexpr int kFirstPertLinkStyle = 21;

}  // namespace

std::vector<PrintLegendEntry> PertLegendEntries(const PertSettings& settings,
                                                const std::array<bool, kPertStyleUsedCount>& used) {
  // Joining the two lists lets the style number pick its name directly; the first name of the
  // second list follows the last box name. Adding or dropping a box name shifts all names after
  // it.
  const std::string names =
      LoadResString(kStrPertStyleNamesBoxes) + "#" + LoadResString(kStrPertStyleNamesOthers);
  std::vector<PrintLegendEntry> entries;
  for (int style = 0; style < kPertStyleCount; ++style) {
    // The used array must cover at least kPertStyleCount styles.
    if (!used[static_cast<std::size_t>(style)]) continue;
    PrintLegendEntry entry;
    entry.sample = style >= kFirstPertLinkStyle ? PrintLegendEntry::Sample::pertLink : PrintLegendEntry::Sample::pertBox;
    entry.name = GetToken(names, style, U'#');
    entry.lineStyle = settings.styles[static_cast<std::size_t>(style)].lineStyle;
    entry.colour = settings.styles[static_cast<std::size_t>(style)].colour;
    entries.push_back(std::move(entry));
  }
  return entries;
}

PertLegendKey PertLegendKeyBox(const CBrenmoDoc& document, const PertSettings& settings) {
  const CTaskFields& fields = document.GetTaskFields();
  const auto name = [&fields](int field) { return fields.GetField(field).LongName; };
  PertLegendKey key;
  const std::string id = name(task_field::kId);
  const std::string description = name(task_field::kDescription);
  // Widths are counted in UTF-16 units of the field names, not of the tasks' values.
  switch (settings.contentsKind) {
    case kPertBoxIdAndDescription:
      key.widthCharacters = std::max(Utf16Length(id), Utf16Length(description));
      key.lines = {{id, {}, false}, {description, {}, false}, {{}, {}, true}};
      break;
    case kPertBoxCustom: {
      if (settings.ShowDescription()) {
        key.widthCharacters = Utf16Length(description);
        key.lines = {{description, {}, false}, {{}, {}, true}};
      }
      for (int row = 0; row < 6; ++row) {
        // Cell 0 is not a field, so the pairs start at 1: row 0 reads cells 1 and 2, row 5 cells
        // 11 and 12.
        const int left = settings.customCells[static_cast<std::size_t>(1 + 2 * row)];
        const int right = settings.customCells[static_cast<std::size_t>(2 + 2 * row)];
        if (left == task_field::kNothing && right == task_field::kNothing) continue;
        PertLegendKeyLine line;
        // A lone field goes to the left whichever side it was set on, and the empty right text
        // marks the line as having one name.
        if (left == task_field::kNothing || right == task_field::kNothing) {
          line.left = name(left == task_field::kNothing ? right : left);
        } else {
          line.left = name(left);
          line.right = name(right);
        }
        // Two names share the line, so their lengths add up: 5 and 8 units ask for 13.
        key.widthCharacters = std::max(key.widthCharacters, Utf16Length(line.left) + Utf16Length(line.right));
        key.lines.push_back(std::move(line));
      }
      break;
    }
    default:
      // Other contents kinds show the ID alone.
      key.widthCharacters = Utf16Length(id);
      key.lines = {{id, {}, false}};
      break;
  }
  return key;
}

}  // namespace quel
