#pragma once
// The desktop shell of the Qt program: files open in the program the desktop
// associates with them; our own programs start detached with an argument
// list, never through a command shell; HTML reports show in the program's
// report window.
#include "core/app/shell_port.h"
#include "platform/xml/report_viewer.h"

namespace quel {

class QtShell final : public ShellPort, public IReportViewer {
 public:
  // In a report window of its own, beside the program's windows.
  bool ShowReport(const std::filesystem::path& report, const std::string& title) override;
  bool OpenDocument(const std::filesystem::path& file) override;
  bool StartProgram(const std::filesystem::path& program, const std::string& argument,
                    const std::filesystem::path& workingFolder) override;
  bool OpenAddress(const std::string& address) override;
  // Through the desktop when it associates a program with web pages,
  // otherwise straight in the user's default browser.
  bool OpenWebPage(const std::filesystem::path& file) override;
};

}  // namespace quel
