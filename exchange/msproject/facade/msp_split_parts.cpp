/*
 * Turns a task's timephased periods into the runs of unbroken work and serves them as a one-based
 * collection. MspSplitParts gathers the readable periods, sorts them by start and merges them in
 * one pass; the two Call methods only read the pairs it produced.
 */
#include "exchange/msproject/facade/msp_split_parts.h"

#include <algorithm>

#include "exchange/msproject/facade/msp_values.h"

namespace quel {

std::vector<std::pair<double, double>> MspSplitParts(const XmlElement& task) {
  struct Period {
    double start;
    double finish;
    bool worked;
  };
  std::vector<Period> periods;
  for (const XmlElement& child : task.children) {
    if (child.name != "TimephasedData") continue;
    double start = 0;
    double finish = 0;
    double minutes = 0;
    if (!ParseMspDateTime(ChildText(child, "Start"), start) || !ParseMspDateTime(ChildText(child, "Finish"), finish) ||
        finish < start)
      continue;
    // A Value that is unreadable or zero still records the period, as an idle one, so it can break
    // a run.
    const bool worked = ParseMspDuration(ChildText(child, "Value"), minutes) && minutes > 0;
    periods.push_back({start, finish, worked});
  }
  std::vector<std::pair<double, double>> parts;
  // The merge compares a period with the last part alone, so it needs ascending starts.
  std::stable_sort(periods.begin(), periods.end(), [](const Period& a, const Period& b) { return a.start < b.start; });
  // True only while the last part may still grow, which also keeps parts.back() off an empty
  // vector.
  bool open = false;
  for (const Period& period : periods) {
    if (!period.worked) {
      open = false;
      continue;
    }
    // Worked 1.0-1.5 and 1.5-2.0, idle 2.0-3.0, worked 3.0-4.0 give the parts 1.0-2.0 and 3.0-4.0.
    // The max keeps a period lying inside the part from shortening it.
    if (open && period.start <= parts.back().second + 1e-9) parts.back().second = std::max(parts.back().second, period.finish);
    else parts.emplace_back(period.start, period.finish);
    open = true;
  }
  // Reached with no parts also when every period was idle.
  if (!parts.empty()) return parts;
  double start = 0;
  double finish = 0;
  if (ParseMspDateTime(ChildText(task, "Start"), start) && ParseMspDateTime(ChildText(task, "Finish"), finish))
    parts.emplace_back(start, finish);
  return parts;
}

HRESULT MspSplitPartsObject::Call(const MemberInfo& member, std::vector<Variant>& args, Variant& result) {
  if (member.id == 1) {
    result = Variant::I4(static_cast<std::int32_t>(parts_.size()));
    return S_OK;
  }
  const long index = ArgumentInteger(args[0], 0);
  if (index < 1 || static_cast<std::size_t>(index) > parts_.size())
    return Fail(kMspErrorArgument, "The argument value is not valid.");
  result = Variant::Object(
      Ref<Dispatch>(new MspSplitPartObject(application_, project_, parts_[static_cast<std::size_t>(index - 1)])));
  return S_OK;
}

HRESULT MspSplitPartObject::Call(const MemberInfo& member, std::vector<Variant>&, Variant& result) {
  result = Variant::Date(member.id == 1 ? part_.first : part_.second);
  return S_OK;
}

}  // namespace quel
