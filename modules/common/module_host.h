#pragma once
// What the program gives its modules beside the automation object model:
// the prompt their message boxes go through, the port their windows open
// through, the program's log, its spreadsheet application and its command
// routing. The program sets it while it runs; a test
// sets its own. Modules live on the user-interface thread; so does this.
#include <functional>
#include <string>

namespace quel {

class IPrompt;
class IModuleWindowPort;
class ExcelFactory;

// A file-open dialog a module asks for: its title, one filter (name and
// pattern) and the extension added to a name typed without one.
struct ModuleFileRequest {
  std::string title;
  std::string filterName;
  std::string pattern;
  std::string defaultExtension;
};

struct ModuleHost {
  IPrompt* prompt = nullptr;
  IModuleWindowPort* windows = nullptr;
  std::function<void(const std::string&)> log;
  // Lets the program handle the window messages waiting now (a repaint
  // after the wait pointer changed); may be empty.
  std::function<void()> processMessages;
  // The file the user chose; empty when cancelled. Empty function: no
  // dialog can be shown (headless), which reads as cancelled.
  std::function<std::string(const ModuleFileRequest&)> chooseOpenFile;
  // A file dialog opening in `folder` (empty: the dialog's own choice), for
  // an existing file to open or, with `save`, a file to save to. Empty
  // function: cancelled, as above.
  std::function<std::string(const ModuleFileRequest&, const std::string& folder, bool save)> chooseFileIn;
  // Shows a page (a help file) with the desktop's program; false when it
  // could not. Empty function: nothing can be shown.
  std::function<bool(const std::string& path)> openPage;
  // The user's folder for plans (the program's options); may be empty.
  std::function<std::string()> plansFolder;
  // Opens the guide page of a help topic; false when it could not (the
  // program has said why). Empty function: no help can be shown.
  std::function<bool(const std::string& topic)> showHelpTopic;
  // Makes the spreadsheet application that report exports write through;
  // none stands for a machine without a spreadsheet program.
  ExcelFactory* excel = nullptr;
  // Runs one of the program's own commands by number, through its command
  // routing, and returns once it has run; false when it did not run. Empty:
  // the program routes no commands (headless).
  std::function<bool(int)> runCommand;
  // Closes the program's top-level window of that class and caption through
  // the window's own close path (its save question included); false when
  // the window stayed open. Empty: no such window is open.
  std::function<bool(const std::string& windowClass, const std::string& caption)> closeWindow;
  // The older planner's own settings file "mallor.ini" where the program's
  // Mallor update finds it; empty when none is known. Empty function: none.
  std::function<std::string()> mallorIniPath;
  // The older planner's batch program as the program finds it, asking the
  // user nothing; empty when none was found. Empty function: none.
  std::function<std::string()> findMallorBatchProgram;
};

// Null: no host (nothing is shown, nothing logged).
void SetModuleHost(ModuleHost* host);
ModuleHost* CurrentModuleHost();

// A line for the program's log; dropped without a host.
void WriteModuleLog(const std::string& line);
void ProcessModuleMessages();
// The host's file-open dialog; empty without one.
std::string ChooseModuleOpenFile(const ModuleFileRequest& request);
// The host's dialog in a folder, to open or to save; empty without one.
std::string ChooseModuleFileIn(const ModuleFileRequest& request, const std::string& folder, bool save);
// False without a host that shows pages.
bool OpenModulePage(const std::string& path);
// Empty without a host that knows it.
std::string ModulePlansFolder();
// The host's help page of the topic; false without one.
bool ShowModuleHelpTopic(const std::string& topic);
// The host's command routing; false without one or when the command did not
// run.
bool RunProgramCommand(int command);
// The host's window close; true without a host or window to close.
bool CloseProgramWindow(const std::string& windowClass, const std::string& caption);
// The host's "mallor.ini" and batch program; empty without a host that knows them.
std::string ModuleMallorIniPath();
std::string FindModuleMallorBatchProgram();

}  // namespace quel
