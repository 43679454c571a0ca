#include "views/barchart/styles/custom_bar_date_extent.h"

#include <algorithm>

#include "document/brenmo_doc.h"
#include "model/fields/field_type_queries.h"
#include "views/barchart/painting/document_custom_bar_values.h"
#include "views/styles/parsed_condition_values.h"

namespace quel {

namespace {

// A displayed definition with its date fields resolved once for the pass.
struct ShownCustomBar {
  const CCustomBars* bar;
  int startField;
  int endField;
  bool startIsFinish;
};

}  // namespace

std::pair<int, int> WidenByCustomBars(const CBrenmoDoc& document, const std::vector<CCustomBars>& bars,
                                      std::pair<int, int> span) {
  const CTaskFields& fields = document.GetTaskFields();
  std::vector<ShownCustomBar> shown;
  for (const CCustomBars& bar : bars) {
    if (bar.display == 0) continue;
    const int start = bar.startField.FindCurrentId(fields);
    const int end = bar.endField.FindCurrentId(fields);
    if (start < 0 && end < 0) continue;
    shown.push_back({&bar, start, end, start >= 0 && IsFinishDateField(start, &fields)});
  }
  if (shown.empty()) return span;
  const DocumentCustomBarValues plain(document);
  const ParsedConditionValues values(plain);
  // A finish date as the start of a bar stands at the end of its period,
  // as the chart draws it; an end date compares with the tasks' finishes
  // as it is.
  const auto date = [&document](int field, bool finish, const CTask& task) {
    if (field < 0) return 0;
    const int t = document.GetTaskDateField(field, task);
    return t != 0 && finish ? t + 1 : t;
  };
  for (int index = 0; index < document.GetTaskCount(); ++index) {
    const CTask& task = *document.GetTask(index);
    for (const ShownCustomBar& entry : shown) {
      if (!entry.bar->AppliesToTask(values, task)) continue;
      if (const int start = date(entry.startField, entry.startIsFinish, task); start != 0)
        span.first = std::min(span.first, start);
      if (const int end = date(entry.endField, false, task); end != 0) span.second = std::max(span.second, end);
    }
  }
  return span;
}

}  // namespace quel
