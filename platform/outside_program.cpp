/*
 * Launches child processes with posix_spawn and collects their exit status with waitpid, polling
 * in small steps where there is a deadline. An OutsideProgram holds one process id from Start
 * until the Wait or HasEnded call that reaps the child and sets the id back to 0.
 * RunOutsideProgram chains Start and Wait, while StartDetachedProgram gives the id to a thread of
 * its own. ShowHelpTopic launches nothing itself: it turns a topic into a page below the Help
 * folder and passes that to the shell.
 */
#include "platform/outside_program.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <thread>

#include "core/application_context.h"
#include "core/prompt.h"
#include "core/resource_strings.h"
#include "core/string_ids.h"
#include "core/text_format.h"
#include "platform/help_topics.h"
#include "platform/string_ids.h"

extern char** environ;

namespace quel {
namespace {

constexpr std::chrono::milliseconds kPollInterval{5};
constexpr std::chrono::milliseconds kGraceTime{2000};

// Reaps the child when it has ended by the deadline; true then.
bool WaitUntil(pid_t pid, std::chrono::steady_clock::time_point deadline, int& status) {
  for (;;) {
    const pid_t done = ::waitpid(pid, &status, WNOHANG);
    // A result of 0 means the child still runs. An error other than EINTR ends the wait as well,
    // because asking again would not change it.
    if (done == pid || (done < 0 && errno != EINTR)) return true;
    // Checked after the poll, so a deadline that has already passed still gives one look at the
    // child; HasEnded relies on this.
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(kPollInterval);
  }
}

bool SpawnProgram(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                  const std::filesystem::path* workingFolder, pid_t& pid, std::string& error) {
  // The argument vector needs writable characters, hence the copies. All of them are in place
  // before the first pointer is taken, since growing the vector afterwards could move the strings
  // and leave dangling pointers.
  std::vector<std::string> texts;
  texts.push_back(program.string());
  texts.insert(texts.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& text : texts) argv.push_back(text.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  ::posix_spawn_file_actions_init(&actions);
  if (workingFolder != nullptr && !workingFolder->empty())
    ::posix_spawn_file_actions_addchdir_np(&actions, workingFolder->c_str());
  // A bare "tool" is looked up in PATH, while "./tool" has a parent path and is run as given.
  const bool search = !program.has_parent_path();
  const int result = search ? ::posix_spawnp(&pid, texts[0].c_str(), &actions, nullptr, argv.data(), environ)
                            : ::posix_spawn(&pid, texts[0].c_str(), &actions, nullptr, argv.data(), environ);
  ::posix_spawn_file_actions_destroy(&actions);
  // posix_spawn returns the error number instead of setting errno.
  if (result != 0) {
    error = "Cannot start \"" + program.string() + "\": " + std::strerror(result);
    return false;
  }
  return true;
}

}  // namespace

bool OutsideProgram::Start(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                           std::string& error) {
  pid_t pid = 0;
  if (!SpawnProgram(program, arguments, nullptr, pid, error)) return false;
  pid_ = pid;
  return true;
}

bool StartDetachedProgram(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                          const std::filesystem::path& workingFolder, std::string& error) {
  pid_t pid = 0;
  if (!SpawnProgram(program, arguments, &workingFolder, pid, error)) return false;
  // Reaped by a thread of its own, so an ended program leaves no zombie.
  std::thread([pid] {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  return true;
}

OutsideProgramResult OutsideProgram::Wait(std::chrono::milliseconds limit) {
  OutsideProgramResult result;
  // Also catches a second Wait after the child was reaped; waitpid would take an id of 0 as any
  // child in the process group.
  if (pid_ <= 0) {
    result.error = "No program was started.";
    return result;
  }
  result.started = true;
  int status = 0;
  if (!WaitUntil(pid_, std::chrono::steady_clock::now() + limit, status)) {
    // Still our unreaped child, so the id cannot belong to another process.
    result.stopped = true;
    ::kill(pid_, SIGTERM);
    // The grace time comes on top of the limit: with a limit of 1000 ms, SIGKILL follows after
    // about 3000 ms.
    if (!WaitUntil(pid_, std::chrono::steady_clock::now() + kGraceTime, status)) {
      ::kill(pid_, SIGKILL);
      while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
      }
    }
    result.error = "The program did not end within " + std::to_string(limit.count()) + " ms and was stopped.";
  } else if (WIFEXITED(status)) {
    result.exited = true;
    result.exitCode = WEXITSTATUS(status);
  } else {
    result.error = "The program ended abnormally.";
  }
  pid_ = 0;
  return result;
}

bool OutsideProgram::HasEnded(OutsideProgramResult& result) {
  // Cleared on each call, so a false return leaves `started` false and nothing from an earlier
  // poll.
  result = OutsideProgramResult();
  if (pid_ <= 0) {
    result.error = "No program was started.";
    return true;
  }
  int status = 0;
  if (!WaitUntil(pid_, std::chrono::steady_clock::now(), status)) return false;
  result.started = true;
  if (WIFEXITED(status)) {
    result.exited = true;
    result.exitCode = WEXITSTATUS(status);
  } else {
    result.error = "The program ended abnormally.";
  }
  pid_ = 0;
  return true;
}

OutsideProgramResult RunOutsideProgram(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                                       std::chrono::milliseconds limit) {
  OutsideProgram outside;
  OutsideProgramResult result;
  if (!outside.Start(program, arguments, result.error)) return result;
  return outside.Wait(limit);
}

bool ShowHelpTopic(ApplicationContext& context, std::string_view topic) {
  std::string relative = GuidePageOfTopic(topic);
  for (char& c : relative)
    if (c == '\\') c = '/';
  const std::filesystem::path page = std::filesystem::path(relative).lexically_normal();
  // Normalising has folded inner dots, so "a/../../b" is now "../b" and the first element alone
  // shows a page that leaves the folder. An absolute page would replace the program folder in the
  // join below.
  if (page.empty() || page.is_absolute() || *page.begin() == "..") return false;
  const std::filesystem::path file = context.m_strProgramFolder / "Help" / page;
  if (context.Shell().OpenWebPage(file)) return true;
  // Without a browser the user can still read the page: say which file it is.
  PromptRequest request;
  request.text = Format(LoadResString(kStrHelpPageNotShown), file.string());
  request.caption = LoadResString(kStrProductName);
  request.icon = PromptIcon::Information;
  context.Prompt().Ask(request);
  return false;
}

}  // namespace quel
