/*
 * Turns the flags a paint left behind into legend entries, in three passes over bar kinds, custom
 * bars and task kinds. Each pass skips what was not drawn and copies styles out of the settings,
 * so the entries do not depend on the settings afterwards.
 */
#include "views/barchart/painting/barchart_legend.h"

#include <string>

#include "core/resource_strings.h"
#include "core/string_ids.h"
#include "core/text/tokens.h"
#include "model/fields/field_name.h"
#include "model/fields/task_fields.h"
#include "views/barchart/styles/default_task_styles.h"
#include "views/styles/custom_bars.h"

namespace quel {

namespace {

// Resolve works on a copy, which leaves the reference stored in the settings untouched.
std::string SymbolFieldName(const CFieldName& at, const CTaskFields& fields) {
  CFieldName field = at;
  return fields.GetField(field.Resolve(fields)).LongName;
}

void AddTaskSymbol(std::vector<PrintLegendEntry>& entries, const ShapeStyle& style, const std::string& kind,
                   const CFieldName& at, const CTaskFields& fields) {
  // A task kind can set one symbol, both or neither; an unset one adds no entry, so a drawn kind
  // yields zero to two entries.
  if (style.Value(ShapeStyle::kSymbol) == ShapeStyle::kNotSet) return;
  PrintLegendEntry entry;
  entry.sample = PrintLegendEntry::Sample::taskSymbol;
  entry.style = style;
  entry.name = kind + ", " + SymbolFieldName(at, fields);
  entries.push_back(std::move(entry));
}

}  // namespace

std::vector<PrintLegendEntry> GenerateBarchartLegend(const BarchartSettings& settings,
                                                     const BarchartDrawnStyles& drawn, const CTaskFields& fields) {
  std::vector<PrintLegendEntry> entries;
  const std::vector<std::string> names = DefaultTaskStyles::EntryNames();
  for (std::size_t kind = 0; kind < drawn.barKinds.size(); ++kind) {
    if (!drawn.barKinds[kind]) continue;
    PrintLegendEntry entry;
    entry.style = settings.m_barStyles[kind];
    entry.sample = entry.style.Value(ShapeStyle::kBarStyle) == ShapeStyle::kNotSet ? PrintLegendEntry::Sample::symbol
                                                                                    : PrintLegendEntry::Sample::bar;
    // A kind beyond the end of the name list still gets its entry, with an empty name.
    entry.name = kind < names.size() ? names[kind] : std::string{};
    entries.push_back(std::move(entry));
  }
  // Both lengths bound the loop, because the drawn flags may be fewer or more than the bars now in
  // the settings.
  for (std::size_t bar = 0; bar < settings.m_customBars.size() && bar < drawn.customBars.size(); ++bar) {
    if (!drawn.customBars[bar]) continue;
    const CCustomBars& custom = settings.m_customBars[bar];
    PrintLegendEntry entry;
    entry.sample = PrintLegendEntry::Sample::customBar;
    entry.name = custom.description;
    entry.style = custom.bar;
    entry.startSymbol = custom.startSymbol;
    entry.finishSymbol = custom.finishSymbol;
    entries.push_back(std::move(entry));
  }
  // One resource string holds the names of all task kinds, separated by #. The task type is the
  // token index, so the order of the names must follow the type numbers.
  const std::string kindNames = LoadResString(kStrTaskTypeNames);
  for (int type = 0; type < BarchartSettings::kTaskKinds; ++type) {
    if (!drawn.taskSymbols[static_cast<std::size_t>(type)]) continue;
    const TaskKindDefaults& kind = settings.m_defaultTaskStyles[static_cast<std::size_t>(type)];
    const std::string name = GetToken(kindNames, type, U'#');
    AddTaskSymbol(entries, kind.symbol1Style, name, kind.symbol1Date, fields);
    AddTaskSymbol(entries, kind.symbol2Style, name, kind.symbol2Date, fields);
  }
  return entries;
}

}  // namespace quel
