#pragma once
// The 16-pixel pictures of the risk kinds that lists of risks show.
#include <QIcon>

namespace quel {

QIcon RiskKindIcon(int kind);

}  // namespace quel
