/*
 * Maps a path's ending to a save format and a format back to its ending; whatever is not
 * recognised counts as native, so choosing never fails.
 */
#include "document/files/plan_save_format.h"

#include <string>

#include "core/text.h"

namespace quel {

PlanSaveFormat ChoosePlanSaveFormat(const std::filesystem::path& path) {
  // Four characters cover both lengths: "a.MPP" gives ".mpp", then "mpp", while "a.plnx" gives
  // "plnx" with no dot to remove.
  std::string ending = MakeLower(Utf16Right(path.string(), 4));
  std::erase(ending, '.');
  if (ending == "mpx") return PlanSaveFormat::Mpx;
  if (ending == "mpp") return PlanSaveFormat::Mpp;
  if (ending == "mpd") return PlanSaveFormat::Mpd;
  if (ending == "xer") return PlanSaveFormat::Xer;
  if (ending == "plnx") return PlanSaveFormat::XmlPlan;
  return PlanSaveFormat::Native;
}

std::string PlanSaveFormatEnding(PlanSaveFormat format) {
  switch (format) {
    case PlanSaveFormat::Mpx:
      return "mpx";
    case PlanSaveFormat::Mpp:
      return "mpp";
    case PlanSaveFormat::Mpd:
      return "mpd";
    case PlanSaveFormat::Xer:
      return "xer";
    case PlanSaveFormat::XmlPlan:
      return "plnx";
    case PlanSaveFormat::Native:
      // Leaves the switch for the shared return below.
      break;
  }
  return "plan";
}

}  // namespace quel
