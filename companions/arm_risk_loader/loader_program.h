#pragma once
// The running program as the loader reaches it: its Application object
// through the generated proxies (over the socket, or the live object in
// tests), and the main window's commands. A call the program refuses, or a
// program that is gone, throws LoaderCallError with the program's reason.
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/automation/dispatch.h"
#include "platform/automation/ref.h"

namespace quel::armloader {

class LoaderCallError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Runs one command on the program's main window and returns once it has
// run: S_OK; S_FALSE when the program did not take it; a failure when the
// program is gone or did not answer in time.
using MainWindowCommandSender = std::function<HRESULT(int command)>;

class LoaderProgram {
 public:
  // Without a sender the command goes over the connection the application
  // came from.
  explicit LoaderProgram(Ref<Dispatch> application, MainWindowCommandSender sendCommand = {});

  bool HasActivePlan();
  // The active plan's file; "" for one never saved.
  std::string PlanPath();
  void MouseWaitPointer(bool on);
  std::string GetModuleSetting(std::string_view module, std::string_view section, std::string_view entry,
                               std::string_view defaultValue);
  std::filesystem::path ExePath();
  void SaveCustomData(std::string_view name, std::string_view text);
  std::string GetCustomData(std::string_view name);
  // The command on the program's main window, waited for until it has run
  // (`SendMainWindowCommand`).
  void SendMainWindowCommand(int command);

  // The calls made to the program so far, and those that wrote a plan text.
  int Calls() const { return calls_; }
  int PlanTextWrites() const { return planTextWrites_; }

 private:
  Ref<Dispatch> ActivePlan();
  Ref<Dispatch> application_;
  MainWindowCommandSender sendCommand_;
  int calls_ = 0;
  int planTextWrites_ = 0;
};

}  // namespace quel::armloader
