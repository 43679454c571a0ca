/*
 * Builds the list of links on one side of a task from its dependency collection. Both public
 * initialisers go through Fill, which picks the near and far ends by direction and converts the
 * lag. Each call replaces the previous list, and a failing host call leaves by exception with the
 * links gathered so far.
 */
#include "companions/msp_addin/schedule_checker/cls_links.h"

#include <cmath>

#include "companions/common/tool_box.h"
#include "companions/msp_addin/schedule_checker/msp_calls.h"

namespace quel {

const char* LinkTypeCode(long type) {
  switch (type) {
    case 0: return "FF";
    case 1: return "FS";
    case 2: return "SF";
    case 3: return "SS";
    // clsLink ignores an empty code, so a new link of unknown type keeps an empty type.
    default: return "";
  }
}

void clsLinks::MyInitialiseSuccessors(Dispatch& task, Dispatch& project) { Fill(task, project, true); }

void clsLinks::MyInitialisePredecessors(Dispatch& task, Dispatch& project) { Fill(task, project, false); }

void clsLinks::Fill(Dispatch& task, Dispatch& project, bool successors) {
  links_.clear();
  const Ref<Dispatch> dependencies = MspObjectOf(task, "TaskDependencies");
  if (!dependencies) return;
  const long self = MspLong(task, "UniqueID");
  const double minutesPerDay = MspNumber(project, "HoursPerDay") * 60.0;
  const long count = MspCollectionCount(*dependencies);
  for (long i = 1; i <= count; ++i) {
    const Ref<Dispatch> dependency = MspItem(*dependencies, i);
    if (!dependency) continue;
    const Ref<Dispatch> from = MspObjectOf(*dependency, "From");
    const Ref<Dispatch> to = MspObjectOf(*dependency, "To");
    const Ref<Dispatch>& here = successors ? from : to;
    const Ref<Dispatch>& other = successors ? to : from;
    // The collection is filtered by its near end, which drops links running the other way.
    // UniqueID decides identity, while the ID is what the record keeps.
    if (!here || MspLong(*here, "UniqueID") != self) continue;
    if (other && MspLong(*other, "UniqueID") == self) continue;
    clsLink link;
    link.LinkID(other ? static_cast<std::int32_t>(MspLong(*other, "ID")) : 0);
    link.LinkType(LinkTypeCode(MspLong(*dependency, "Type")));
    const double lag = MspNumber(*dependency, "Lag");
    // With a 480-minute day, a successor lag of 720 minutes is 1.5 days and becomes 2, and 1200 is
    // 2.5 and also becomes 2. A day length of 0 gives 0 instead of a division by zero. Predecessor
    // lags stay in minutes, so the two kinds must not be compared.
    const std::optional<int> days =
        successors ? (minutesPerDay > 0 ? RoundedToInt(lag / minutesPerDay) : std::optional<int>(0)) : RoundedToInt(lag);
    link.LinkLag(days.value_or(0));
    link.LinkTask(other);
    links_.push_back(std::move(link));
  }
}

}  // namespace quel
