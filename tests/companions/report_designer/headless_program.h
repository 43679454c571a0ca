#pragma once
// The running program for the designer's tests: the headless automation
// server in a process of its own, registered as "Quellarion8.Application"
// under a test folder, holding one plan.
#include <filesystem>
#include <string>

#include "platform/automation/dispatch.h"
#include "platform/outside_program.h"

namespace quel {

class HeadlessProgram {
 public:
  // Registers the server; `folder` holds its socket (XDG_DATA_HOME must
  // point at a test folder).
  explicit HeadlessProgram(const std::filesystem::path& folder);
  ~HeadlessProgram();
  HeadlessProgram(const HeadlessProgram&) = delete;
  HeadlessProgram& operator=(const HeadlessProgram&) = delete;

  // Starts it with a new plan holding the register; saved as `planFile` when given.
  bool Start(const std::string& registerText, const std::filesystem::path& planFile);
  bool SetRegister(const std::string& registerText);
  // Ends the process (as a program that went away).
  void Kill();
  Dispatch& Plan() { return *plan_; }
  const std::filesystem::path& Socket() const { return socket_; }

 private:
  std::filesystem::path server_;
  std::filesystem::path socket_;
  OutsideProgram running_;
  Ref<Dispatch> application_;
  Ref<Dispatch> plan_;
};

}  // namespace quel
