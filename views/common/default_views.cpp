#include "views/common/default_views.h"

#include <fstream>
#include <system_error>

#include "views/common/quel_tab_view.h"

namespace quel {

void ApplyDefaultViews(CQuelTabView& window, const std::filesystem::path& programFolder) {
  // Only a file that can be opened counts.
  if (!programFolder.empty()) {
    const std::filesystem::path file = programFolder / kDefaultViewsFileName;
    std::error_code error;
    if (std::filesystem::is_regular_file(file, error) && std::ifstream(file).is_open()) return;
  }
  window.CreateDefaultSheets();
}

}  // namespace quel
