#pragma once
// Starting outside programs (registration helpers, companion tools) with an
// argument list, never through a shell, and waiting for them with a time
// limit. Only programs started here are ever stopped, by their own process
// id; a program is never looked up or stopped by name.
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace quel {

class ApplicationContext;

struct OutsideProgramResult {
  bool started = false;
  // The program ended by itself within the limit (exitCode is valid).
  bool exited = false;
  int exitCode = -1;
  // The program outlived the limit and was stopped.
  bool stopped = false;
  // Why the program could not be started or waited for; empty otherwise.
  std::string error;
};

class OutsideProgram {
 public:
  OutsideProgram() = default;
  OutsideProgram(const OutsideProgram&) = delete;
  OutsideProgram& operator=(const OutsideProgram&) = delete;
  // A program still running is left to run; it is reaped by the system
  // when this program ends.
  ~OutsideProgram() = default;

  // Starts the program with the arguments and the program's environment. A
  // program named without a folder is searched in the folders of PATH.
  // False, with the reason, when it cannot be started.
  bool Start(const std::filesystem::path& program, const std::vector<std::string>& arguments, std::string& error);
  // The process id of the started program; 0 before a start or once waited for.
  pid_t ProcessId() const { return pid_; }
  // Waits until the program ends or the limit passes; a program that
  // outlives the limit is asked to end (SIGTERM), then killed after a short
  // grace time, and reaped.
  OutsideProgramResult Wait(std::chrono::milliseconds limit);
  // Whether the started program has ended, without waiting: true once it
  // has (then reaped, with `result` as Wait gives it), false while it runs.
  // A caller may stop asking at any time and leave the program running.
  bool HasEnded(OutsideProgramResult& result);

 private:
  pid_t pid_ = 0;
};

// Starts the program in the working folder and lets it run: nothing waits
// for it, and it is reaped when it ends. False, with the reason, when it
// cannot be started (a missing program among them).
bool StartDetachedProgram(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                          const std::filesystem::path& workingFolder, std::string& error);

// Starts the program and waits for it within the limit.
OutsideProgramResult RunOutsideProgram(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                                       std::chrono::milliseconds limit);

// Opens a topic of the program's help through the desktop: the guide page
// the topic table names for it (platform/help_topics.h), below the "Help"
// folder of the program folder. False when the page would leave that folder
// or nothing could open it; then a message names the page's file.
bool ShowHelpTopic(ApplicationContext& context, std::string_view topic);

}  // namespace quel
