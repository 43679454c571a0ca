#pragma once
// How the engine hands files to the desktop: opening a file in the program
// the desktop associates with it, and starting one of our own programs. The
// Qt application opens through the desktop services; headless nothing is
// started; tests record the calls.
#include <filesystem>
#include <string>

namespace quel {

class ShellPort {
 public:
  virtual ~ShellPort() = default;
  // Opens the file maximised in its associated program; false when nothing
  // could be started.
  virtual bool OpenDocument(const std::filesystem::path& file) = 0;
  // Starts the program maximised with one argument, in the working folder.
  virtual bool StartProgram(const std::filesystem::path& program, const std::string& argument,
                            const std::filesystem::path& workingFolder) = 0;
  // Opens a web address in the desktop's browser; false when nothing could
  // be started.
  virtual bool OpenAddress(const std::string& address) = 0;
  // Opens one of our own web pages (the user guide) in a browser; false
  // when nothing could show it. By default as any document.
  virtual bool OpenWebPage(const std::filesystem::path& file) { return OpenDocument(file); }
};

// Starts nothing: the shell of a run without a desktop.
class HeadlessShell final : public ShellPort {
 public:
  bool OpenDocument(const std::filesystem::path&) override { return false; }
  bool StartProgram(const std::filesystem::path&, const std::string&, const std::filesystem::path&) override {
    return false;
  }
  bool OpenAddress(const std::string&) override { return false; }
};

}  // namespace quel
