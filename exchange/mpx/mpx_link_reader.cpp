// Predecessor lists of the task records, staged as links together with the
// summary links of the task pass.
#include <algorithm>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "core/resource_strings.h"
#include "core/text.h"
#include "core/text_format.h"
#include "document/brenmo_doc.h"
#include "exchange/framework/import.h"
#include "exchange/mpx/mpx_import.h"
#include "exchange/mpx/mpx_text.h"
#include "exchange/string_ids.h"
#include "model/records/link_record.h"

namespace quel {
namespace {

struct LinkTypeText {
  std::string_view text;
  int kind;
};
// The link type letters of the languages MPX files are written in, tested in
// this order: English, French, German, Spanish, Italian, Portuguese and
// Dutch. No two languages give one pair of letters different kinds ("FF" and
// "II" are shared), so the order decides nothing between them.
constexpr LinkTypeText kLinkTypes[] = {
    {"SS", kLinkStartToStart},  {"FF", kLinkFinishToFinish}, {"SF", kLinkStartToFinish},
    {"FS", kLinkFinishToStart}, {"FD", kLinkFinishToStart},  {"DF", kLinkStartToFinish},
    {"DD", kLinkStartToStart},  {"EA", kLinkFinishToStart},  {"AA", kLinkStartToStart},
    {"EE", kLinkFinishToFinish}, {"AE", kLinkStartToFinish}, {"FC", kLinkFinishToStart},
    {"CC", kLinkStartToStart},  {"CF", kLinkStartToFinish},  {"FI", kLinkFinishToStart},
    {"II", kLinkStartToStart},  {"IF", kLinkStartToFinish},  {"TI", kLinkFinishToStart},
    {"TT", kLinkFinishToFinish}, {"IT", kLinkStartToFinish}, {"EB", kLinkFinishToStart},
    {"BB", kLinkStartToStart},  {"BE", kLinkStartToFinish},
};

}  // namespace

std::vector<MpxPredecessor> CMPXImport::ConvertPredecessors(std::string_view list) const {
  std::vector<MpxPredecessor> items;
  if (Trim(list).empty()) return items;
  for (const std::string& field : SplitMpxFields(list, separator_)) {
    // Types are found in any case; the lag keeps its unit letters as written.
    const std::string written = Trim(field);
    const std::string item = MakeUpper(written);
    if (item.empty()) continue;
    MpxPredecessor predecessor;
    predecessor.kind = kLinkFinishToStart;
    const std::size_t plus = item.find('+');
    const std::size_t minus = item.find('-');
    if (plus != std::string::npos)
      predecessor.lag = written.substr(plus + 1);
    else if (minus != std::string::npos)
      predecessor.lag = written.substr(minus);
    // The type stands between the ID and the lag: letters of the lag's unit
    // are no type. A text before the lag that names a task is that task's ID
    // whatever letters it holds ("CLASS", "STAFF"); otherwise its last two
    // letters are the type.
    const std::string head = Trim(std::string_view(written).substr(0, std::min({plus, minus, item.size()})));
    predecessor.id = head;
    if (head.size() > 2 && FindImportedTask(head) < 0) {
      const std::string letters = MakeUpper(std::string_view(head).substr(head.size() - 2));
      for (const LinkTypeText& type : kLinkTypes) {
        if (letters != type.text) continue;
        predecessor.kind = type.kind;
        predecessor.id = Trim(std::string_view(head).substr(0, head.size() - 2));
        break;
      }
    }
    items.push_back(std::move(predecessor));
  }
  return items;
}

void CMPXImport::ReadLinks() {
  CBrenmoDoc& plan = Plan();
  if (taskPositions_.size() <= kMpxTaskPredecessors || taskPositions_[kMpxTaskPredecessors] < 0) return;
  std::set<std::tuple<int, int, int>> placed;
  int count = 0;
  for (const auto& [task, recordIndex] : predecessorLists_) {
    const MpxRecord& record = records_[static_cast<std::size_t>(recordIndex)];
    ShowStatusCount(kStrAddingLink, count++);
    const std::string& list = FieldAt(record.fields, taskPositions_[kMpxTaskPredecessors]);
    for (const MpxPredecessor& item : ConvertPredecessors(list)) {
      const int predecessor = FindImportedTask(item.id);
      if (predecessor < 0) {
        Warn(record.line, Format(LoadResString(kStrUnknownPredecessor), item.id));
        continue;
      }
      if (predecessor == task) {
        Warn(record.line, Format(LoadResString(kStrSelfLink), item.id));
        continue;
      }
      if (!placed.emplace(predecessor, task, item.kind).second) continue;
      int lag = 0;
      double percent = 0.0;
      if (item.lag.find('%') != std::string::npos) {
        percent = ParseNumber(item.lag);
        run_.SetPercentageLagsFound(true);
      } else {
        lag = ParseDuration(item.lag);
      }
      plan.AddImportedLinkHalf(task, predecessor, lag, item.kind, false, percent);
      plan.AddImportedLinkHalf(predecessor, task, lag, item.kind, true, percent);
    }
  }
}

}  // namespace quel
