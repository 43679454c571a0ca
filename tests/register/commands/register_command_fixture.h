/*
 * Lets tests run register commands without real dialogs or modules. A command asks the host for a
 * dialog; the host counts the request and hands the editor to the function the test has set, whose
 * answer becomes the dialog's. Module calls go to the fake port, which logs them and answers from
 * a table. The host owns the two module flags and shares them by address, so the log shows how
 * they stood during each call. A test sets its functions and results first, runs the command, then
 * reads the records.
 */
#pragma once
// A register window's engine over a test plan with a command host that
// answers the dialogs from the test and records what the commands asked of
// it, and a module port whose classes the test registers.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "register/commands/module_port.h"
#include "register/commands/register_command_host.h"
#include "register/window/register_options.h"
#include "tests/register/window/register_window_fixture.h"

namespace quel {

// Registered classes answer with the result set for them; every call is
// recorded with the flags as they were during the call.
class FakeRegisterModules final : public IModulePort {
 public:
  // The flags are stored as values and not as pointers, so an entry keeps the state of its moment
  // after the command has reset them.
  struct Call {
    std::string progId;
    std::string method;
    bool modalSwitch;
    bool busy;
  };
  ModuleCallResult CallMethod(std::string_view progId, std::string_view method) override {
    // Logged before the lookup, so calls to unregistered classes appear as well. A flag whose
    // pointer is not set counts as false.
    calls.push_back({std::string(progId), std::string(method), modalSwitch != nullptr && *modalSwitch,
                     busy != nullptr && *busy});
    const auto found = classes.find(std::string(progId));
    // A class missing from the table gets the answer of the port for unregistered modules, so
    // tests see the same result for it as that port gives.
    if (found == classes.end()) return UnregisteredModulePort().CallMethod(progId, method);
    // Runs after the call was logged and before the result is returned, so a test can look at the
    // window in mid-call. It must not remove the called class, because the entry is read
    // afterwards.
    if (onCall) onCall();
    return found->second;
  }
  // The window's requests are in `requests` while the call runs.
  ModuleCallResult CallWithWindowRequests(std::string_view progId, std::string_view method,
                                          const ModuleWindowRequests& windowRequests) override {
    requests = &windowRequests;
    const ModuleCallResult result = CallMethod(progId, method);
    // The requests belong to the caller, so the pointer is dropped once the call is over. Tests
    // can use it from onCall only.
    requests = nullptr;
    return result;
  }
  bool IsRegistered(std::string_view progId) const override { return classes.count(std::string(progId)) != 0; }

  std::map<std::string, ModuleCallResult> classes;
  std::function<void()> onCall;
  const ModuleWindowRequests* requests = nullptr;
  std::vector<Call> calls;
  bool* modalSwitch = nullptr;
  bool* busy = nullptr;
};

class FakeRegisterCommandHost final : public IRegisterCommandHost {
 public:
  // Points the port at this object's own flags, so the host has to stay where it was made: in a
  // copy, the port would still read the flags of the first.
  FakeRegisterCommandHost() {
    modules.modalSwitch = &modalSwitch;
    modules.busy = &busy;
  }
  bool RunOptionsDialog(RR2Options& options) override {
    ++dialogs;
    // A dialog without a function behaves as if it were cancelled, but it has been counted, so an
    // unexpected dialog can still be noticed. The four dialogs below work the same way.
    return options_ ? options_(options) : false;
  }
  bool RunBreakdownDialog(CRiskRegisterRBS& editor) override {
    ++dialogs;
    return breakdown ? breakdown(editor) : false;
  }
  bool RunUserFieldsDialog(CRiskRegisterUserFieldsDlg& editor) override {
    ++dialogs;
    return userFields ? userFields(editor) : false;
  }
  bool RunRiskIdDialog(CRiskRegisterRiskID& editor) override {
    ++dialogs;
    return riskId ? riskId(editor) : false;
  }
  bool RunExposureDialog(CRiskRegisterBuildExposureDlg& builder) override {
    ++dialogs;
    return exposure ? exposure(builder) : false;
  }
  void DiscardPlansAt(const std::filesystem::path& plan) override { discarded.push_back(plan); }
  void GiveWindows(CBrenmoDoc& plan) override {
    if (giveWindows) giveWindows(plan);
  }
  void OpenBuiltPlan(const std::filesystem::path& plan) override { opened.push_back(plan); }
  // Returns whatever path the test has set; it is empty until then.
  std::filesystem::path PromptExportFile() override { return exportFile; }
  FilePromptResult PromptImportFile() override {
    ++importPrompts;
    return importFile;
  }
  IModulePort& Modules() override { return modules; }
  // Hands out the same two flags that the port reads, which is how a flag set by a command turns
  // up in the log.
  ModuleCallFlags ModuleFlags() override { return {&modalSwitch, &busy}; }
  bool CopyFocusedGrid() override {
    ++copies;
    return true;
  }
  bool PasteFocusedGrid() override {
    ++pastes;
    return true;
  }
  void RefreshPages() override { ++refreshes; }

  std::function<bool(RR2Options&)> options_;
  std::function<bool(CRiskRegisterRBS&)> breakdown;
  std::function<bool(CRiskRegisterUserFieldsDlg&)> userFields;
  std::function<bool(CRiskRegisterRiskID&)> riskId;
  std::function<bool(CRiskRegisterBuildExposureDlg&)> exposure;
  std::function<void(CBrenmoDoc&)> giveWindows;
  std::vector<std::filesystem::path> discarded;
  std::vector<std::filesystem::path> opened;
  std::filesystem::path exportFile;
  FilePromptResult importFile;
  int importPrompts = 0;
  FakeRegisterModules modules;
  bool modalSwitch = false;
  bool busy = false;
  int dialogs = 0;
  int copies = 0;
  int pastes = 0;
  int refreshes = 0;
};

class RegisterCommandTest : public RegisterWindowTest {
 protected:
  // An open register with the fake host.
  std::unique_ptr<CRiskRegisterDlg> OpenCommandRegister() {
    // Must come before the register is opened, as the load options belong to its opening.
    SkipLoadOptions();
    auto dlg = OpenRegister();
    // Set after the opening, so nothing the register does while it opens reaches the fake host.
    // The register gets only the address, so it must not outlive the fixture.
    dlg->SetCommandHost(&host_);
    return dlg;
  }
  std::vector<std::string> MessageTexts() const {
    std::vector<std::string> texts;
    for (const PromptRequest& request : prompt_->Messages()) texts.push_back(request.text);
    return texts;
  }

  FakeRegisterCommandHost host_;
};

}  // namespace quel
