#pragma once
// A window of the program's own that shows an HTML report. A shell that
// can show reports itself also implements this port, and reports asked for
// in the report browser show there when the browser is not installed.
#include <filesystem>
#include <string>

namespace quel {

class IReportViewer {
 public:
  virtual ~IReportViewer() = default;
  // Shows the file in a report window titled `title` (the file's name when
  // empty); false when it could not be shown.
  virtual bool ShowReport(const std::filesystem::path& report, const std::string& title) = 0;
};

}  // namespace quel
