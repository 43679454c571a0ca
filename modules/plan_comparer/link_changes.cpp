/*
 * Compares the preceding links of one task in two plans and writes a change row for each
 * difference. Links are paired by a text key made of the other task's ID and the link type, and a
 * pair is then checked for lag and lag percentage.
 */
#include "modules/common/report_texts.h"
#include "modules/plan_comparer/comparison_calls.h"
#include "modules/plan_comparer/task_changes.h"

namespace quel::comparer {

// Link type 2 to task "A10" gives "A10,fs". The range test guards the array index; a type outside
// 0 to 3 leaves the part after the comma empty, as in "A10,".
std::string LinkKey(Dispatch& link) {
  static constexpr const char* kCodes[] = {"ss", "sf", "fs", "ff"};
  const std::int32_t type = GetLong(link, "LinkType");
  return GetText(*GetObjectValue(link, "Task"), "ID") + "," + (type >= 0 && type <= 3 ? kCodes[type] : "");
}

// Plan A's preceding links that plan B's task lacks, and the lag changes of
// those both have; links only plan B has give no row. A failing read passes
// over that check.
void ComparePrecedingLinks(ReportContext& report, const std::string& id, Dispatch& taskA, Dispatch& taskB) {
  ReportWriter& writer = report.writer;
  IgnoringFailures([&] {
    const Ref<Dispatch> linksA = GetObjectValue(*GetObjectValue(taskA, "Links"), "Preceding");
    // Without links in plan A no row can arise, so plan B's links are not even read.
    if (GetLong(*linksA, "Count") == 0) return;
    const Ref<Dispatch> linksB = GetObjectValue(*GetObjectValue(taskB, "Links"), "Preceding");
    ForEachMember(*linksA, [&](Dispatch& linkA) {
      IgnoringFailures([&] {
        const std::string key = LinkKey(linkA);
        // The type is part of the key, so a link that went from "fs" to "ss" finds no partner and
        // is written as deleted. A lookup that fails counts as no partner too.
        const Ref<Dispatch> linkB = FindCollectionItem(*linksB, key);
        if (!linkB) {
          writer.WriteChangeRow(id, "Preceding Link Deleted", Variant::Text(key), Variant::Text(""), false);
          return;
        }
        // Lag and lag percentage are checked in separate steps: one link can give both rows, and a
        // failing read of one does not stop the other.
        IgnoringFailures([&] {
          const std::int32_t lagA = GetLong(linkA, "Lag");
          const std::int32_t lagB = GetLong(*linkB, "Lag");
          if (lagA != lagB)
            writer.WriteChangeRow(id, ReplacePlaceholders("Preceding Link %x Lag Changed", {Variant::Text(key)}),
                                  Variant::I4(lagA), Variant::I4(lagB), false);
        });
        IgnoringFailures([&] {
          const double percentA = GetReal(linkA, "LagPercent");
          const double percentB = GetReal(*linkB, "LagPercent");
          if (percentA != percentB)
            writer.WriteChangeRow(id,
                                  ReplacePlaceholders("Preceding Link %x Lag Percentage Changed", {Variant::Text(key)}),
                                  Variant::R8(percentA), Variant::R8(percentB), false);
        });
      });
    });
  });
}

}  // namespace quel::comparer
