// One plan saved by two real processes: a second writer is refused while
// the first holds the plan, and saves killed midway leave nothing behind
// once the plan is opened again.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "document/brenmo_doc.h"
#include "platform/files/atomic_file_writer.h"
#include "platform/files/file_descriptor.h"
#include "tests/document/document_shell_fake.h"
#include "tests/document/files/plan_load_test_support.h"
#include "tests/support/scripted_text_prompt.h"
#include "tests/support/temp_config_dir.h"

namespace quel {

namespace fs = std::filesystem;

namespace {

constexpr const char* kInUse = "The file appears to be being used by somebody else.";

// The peer program saving the plan in a loop, started with pipes to its
// stdin (closed to stop it) and from its stdout (a byte per save).
class SavingPeer {
 public:
  explicit SavingPeer(const fs::path& plan) {
    int toPeer[2];
    int fromPeer[2];
    if (::pipe(toPeer) != 0 || ::pipe(fromPeer) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::dup2(toPeer[0], STDIN_FILENO);
      ::dup2(fromPeer[1], STDOUT_FILENO);
      ::close(toPeer[1]);
      ::close(fromPeer[0]);
      ::execl(QUEL_PLAN_SAVE_PEER, QUEL_PLAN_SAVE_PEER, plan.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(toPeer[0]);
    ::close(fromPeer[1]);
    input_ = FileDescriptor(toPeer[1]);
    output_ = FileDescriptor(fromPeer[0]);
  }
  ~SavingPeer() {
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
  }
  SavingPeer(const SavingPeer&) = delete;
  SavingPeer& operator=(const SavingPeer&) = delete;

  bool Started() const { return pid_ > 0 && output_.IsOpen(); }
  // Waits for the peer's next finished save: '+' while all succeeded.
  char NextSave() {
    char done = 0;
    return ::read(output_.Get(), &done, 1) == 1 ? done : 0;
  }
  // Lets the peer end after its save under way; its exit code.
  int Stop() {
    input_.Reset();
    char rest = 0;
    while (::read(output_.Get(), &rest, 1) == 1) {
    }
    return Wait();
  }
  void Kill() {
    ::kill(pid_, SIGKILL);
    Wait();
  }

 private:
  int Wait() {
    int status = 0;
    const pid_t waited = ::waitpid(pid_, &status, 0);
    pid_ = -1;
    return waited > 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  pid_t pid_ = -1;
  FileDescriptor input_;
  FileDescriptor output_;
};

class PlanTwoWriters : public ::testing::Test {
 protected:
  PlanTwoWriters() { context.Context().SetPrompt(prompt); }

  // Writes a plan of that many tasks to the file and lets go of it.
  void MakePlanFile(const fs::path& file, int tasks) {
    PlanFileHarness source(context);
    PopulatePlan(source, tasks);
    source.Doc().SetDocumentShell(&shell);
    ASSERT_TRUE(source.Doc().OnSaveDocument(file));
    source.Doc().OnCloseDocument();
  }
  std::unique_ptr<CBrenmoDoc> Open(const fs::path& file) {
    auto plan = context.MakeDocument();
    plan->SetDocumentShell(&shell);
    if (!plan->OnOpenDocument(file)) return nullptr;
    return plan;
  }
  // The plan's own temporary files in its folder (".NAME.tmp-" and six
  // characters).
  static std::vector<std::string> TemporaryFiles(const fs::path& plan) {
    std::vector<std::string> names;
    const std::string prefix = "." + plan.filename().string() + ".tmp-";
    for (const auto& entry : fs::directory_iterator(plan.parent_path())) {
      const std::string name = entry.path().filename().string();
      if (name.rfind(prefix, 0) == 0 && name.size() == prefix.size() + 6) names.push_back(name);
    }
    return names;
  }

  // Waits until a temporary file of the plan is made in its folder (a
  // writer makes it under another name and renames it once locked).
  static void WaitForTemporaryFile(const fs::path& plan) {
    const FileDescriptor watch(::inotify_init1(IN_CLOEXEC));
    ASSERT_TRUE(watch.IsOpen());
    ASSERT_GE(::inotify_add_watch(watch.Get(), plan.parent_path().c_str(), IN_CREATE | IN_MOVED_TO), 0);
    const std::string prefix = "." + plan.filename().string() + ".tmp-";
    alignas(inotify_event) char events[4096];
    for (;;) {
      const ssize_t size = ::read(watch.Get(), events, sizeof events);
      ASSERT_GT(size, 0);
      for (ssize_t at = 0; at < size;) {
        const auto* event = reinterpret_cast<const inotify_event*>(events + at);
        if (event->len > 0 && std::string(event->name).rfind(prefix, 0) == 0) return;
        at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
      }
    }
  }

  DocumentTestContext context;
  std::shared_ptr<ScriptedTextPrompt> prompt = std::make_shared<ScriptedTextPrompt>();
  FakeDocumentShell shell;
  TempDir folder;
};

// Every save of the second process comes while the first holds the plan,
// most of them while it writes: each is refused with the in-use message and
// leaves the second plan modified; the first process's saves all succeed
// and the file always opens whole.
TEST_F(PlanTwoWriters, ASecondProcessSavingThePlanIsRefusedAndStaysModified) {
  const fs::path file = folder.path() / "Shared.plan";
  constexpr int kPeerTasks = 1500;
  MakePlanFile(file, kPeerTasks);
  SavingPeer peer(file);
  ASSERT_TRUE(peer.Started());
  ASSERT_EQ(peer.NextSave(), '+');

  PlanFileHarness second(context);
  PopulatePlan(second, 3);
  second.Doc().SetDocumentShell(&shell);
  for (int attempt = 0; attempt < 30; ++attempt) {
    second.Doc().SetModifiedFlag(true);
    const std::size_t messages = prompt->MessageTexts().size();
    EXPECT_FALSE(second.Doc().OnSaveDocument(file)) << "attempt " << attempt;
    EXPECT_TRUE(second.Doc().IsModified());
    ASSERT_EQ(prompt->MessageTexts().size(), messages + 1);
    EXPECT_EQ(prompt->MessageTexts().back().rfind(kInUse, 0), 0u) << prompt->MessageTexts().back();
    // The next attempt falls into another of the peer's saves.
    ASSERT_EQ(peer.NextSave(), '+');
  }
  EXPECT_EQ(peer.Stop(), 0);

  std::unique_ptr<CBrenmoDoc> reopened = Open(file);
  ASSERT_NE(reopened, nullptr);
  EXPECT_EQ(reopened->GetTaskCount(), kPeerTasks);
}

// A save killed at any moment leaves the old plan whole, and the next
// opening removes the temporary files killed saves left; files that only
// look alike, another plan's and one a live writer holds are kept.
TEST_F(PlanTwoWriters, SavesKilledMidwayLeaveNothingOnceThePlanOpens) {
  const fs::path file = folder.path() / "Killed.plan";
  constexpr int kTasks = 800;
  MakePlanFile(file, kTasks);
  const std::vector<std::string> others = {".Other.plan.tmp-AbC123", "Killed.plan.tmp-AbC123",
                                           ".Killed.plan.tmp-AbC123.bak", ".Killed.plan.tmp-AbC"};
  for (const std::string& name : others) {
    FileDescriptor made(::open((folder.path() / name).c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0600));
    ASSERT_TRUE(made.IsOpen()) << name;
  }
  // A save of this process under way all along.
  AtomicFileWriter live;
  std::string error;
  ASSERT_TRUE(live.Open(file, error)) << error;
  const std::vector<std::string> liveFile = TemporaryFiles(file);
  ASSERT_EQ(liveFile.size(), 1u);

  std::mt19937 random(81);
  std::uniform_int_distribution<int> saves(0, 3);
  std::uniform_int_distribution<int> pause(0, 20000);
  for (int round = 0; round < 25; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    {
      SavingPeer peer(file);
      ASSERT_TRUE(peer.Started());
      for (int n = saves(random); n > 0; --n) peer.NextSave();
      if (round % 2 == 0) {
        // Somewhere inside one of the saves that follow.
        ::usleep(static_cast<useconds_t>(pause(random)));
      } else {
        // Just after a save made its temporary file.
        WaitForTemporaryFile(file);
      }
      peer.Kill();
    }
    std::unique_ptr<CBrenmoDoc> reopened = Open(file);
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->GetTaskCount(), kTasks);
    EXPECT_EQ(TemporaryFiles(file), liveFile);
    reopened->OnCloseDocument();
  }
  for (const std::string& name : others) EXPECT_TRUE(fs::exists(folder.path() / name)) << name;
  EXPECT_TRUE(live.Write("still mine", error)) << error;
}

}  // namespace

}  // namespace quel
