/*
 * Maps a short link code to the long type name that the checks compare with; there is no final
 * else, so an unknown code changes nothing.
 */
#include "companions/msp_addin/schedule_checker/cls_link.h"

namespace quel {

void clsLink::LinkType(std::string_view code) {
  if (code == "SS")
    linkType_ = kLinkStartToStart;
  else if (code == "SF")
    linkType_ = kLinkStartToFinish;
  else if (code == "FS")
    linkType_ = kLinkFinishToStart;
  else if (code == "FF")
    linkType_ = kLinkFinishToFinish;
  else if (code == "0")
    linkType_ = kLinkNothing;
}

}  // namespace quel
