#include "document/risk/summary/ui/risk_kind_icons.h"

#include <QString>

#include "platform/ui/pictures/program_pictures.h"
#include "risk/risk_codes.h"

namespace quel {

QIcon RiskKindIcon(int kind) {
  const char* name = "risk_kind_unknown";
  switch (kind) {
    case kRiskKindDuration: name = "risk_kind_duration"; break;
    case kRiskKindAssignment: name = "risk_kind_assignment"; break;
    case kRiskKindSubResource: name = "risk_kind_sub_resource"; break;
    case kRiskKindLinks: name = "risk_kind_links"; break;
    case kRiskKindBranch: name = "risk_kind_branch"; break;
    case kRiskKindCalendar: name = "risk_kind_calendar"; break;
    case kRiskKindExistence: name = "risk_kind_existence"; break;
    default: break;
  }
  return ProgramPicture(QStringLiteral("Pictures"), QString::fromLatin1(name));
}

}  // namespace quel
