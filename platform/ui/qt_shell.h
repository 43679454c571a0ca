#pragma once
// The desktop shell of the Qt program: files open in the program the desktop
// associates with them; our own programs start detached with an argument
// list, never through a command shell.
#include "core/app/shell_port.h"

namespace quel {

class QtShell final : public ShellPort {
 public:
  bool OpenDocument(const std::filesystem::path& file) override;
  bool StartProgram(const std::filesystem::path& program, const std::string& argument,
                    const std::filesystem::path& workingFolder) override;
  bool OpenAddress(const std::string& address) override;
};

}  // namespace quel
