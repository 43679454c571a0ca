// After several projects with different data dates: the "Multiple data
// dates" check, whose report lines join the import's warnings.
#include <string>
#include <vector>

#include "exchange/enterprise/import/vantry_import.h"
#include "exchange/framework/multiple_data_dates.h"
#include "platform/widgets/progress_window.h"

namespace quel::enterprise {

void CVantryJImport::RunMultipleDataDatesCheck() {
  std::vector<std::string> report;
  quel::RunMultipleDataDatesCheck(setup_.context, *newPlan_, report);
  for (const std::string& line : report) LogWarningLine(line, false);
}

void CVantryJImport::LogWarningLine(const std::string& text, bool flag) {
  LogProgress(kProgressLeaveBar, "%s", text, flag);
}

}  // namespace quel::enterprise
