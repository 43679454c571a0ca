/*
 * Tests how a later start of the program hands a request to the instance already running. Claim
 * settles the role: the first to claim a name in a folder listens, and a later one becomes Second
 * and sends. The tests play both sides in one process, with Receive polling the listener's
 * descriptor and accepting what arrives. The encoding of a request is also checked by itself,
 * including bytes that must be refused.
 */
#include "platform/ipc/hand_over_channel.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/commands/command_ids.h"
#include "tests/support/temp_config_dir.h"

namespace quel {
namespace {

using namespace std::chrono_literals;

// Takes every request that arrives within the time.
std::vector<HandOverRequest> Receive(HandOverChannel& channel, std::size_t count) {
  std::vector<HandOverRequest> received;
  const auto giveUp = std::chrono::steady_clock::now() + 5s;
  // Stops as soon as count requests are in, or after five seconds with fewer, so callers have to
  // check the size.
  while (received.size() < count && std::chrono::steady_clock::now() < giveUp) {
    pollfd waiting{channel.ListenDescriptor(), POLLIN, 0};
    // Waits at most 100 milliseconds at a time, so the deadline is looked at again even when
    // nothing arrives.
    if (::poll(&waiting, 1, 100) > 0) {
      if (auto request = channel.AcceptRequest()) received.push_back(std::move(*request));
    }
  }
  return received;
}

TEST(HandOverRequest, RoundTripsAndRefusesDamagedBytes) {
  // The space in the path and the empty value must both survive; an empty value is not the same as
  // a missing one.
  HandOverRequest request{commands::kOpenFileFromCommandLine, {{"FileOpenName", "/p/a b.plan"}, {"empty", ""}}};
  const auto decoded = DecodeHandOverRequest(EncodeHandOverRequest(request));
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->command, commands::kOpenFileFromCommandLine);
  EXPECT_EQ(decoded->Value("FileOpenName"), "/p/a b.plan");
  EXPECT_EQ(decoded->values.size(), 2u);
  // The lengths are given because these texts contain zero bytes, which would otherwise end them
  // early.
  for (std::string_view bad : {std::string_view(""), std::string_view("12"), std::string_view("x\0", 2),
                               std::string_view("1\0k\0", 4)})
    EXPECT_FALSE(DecodeHandOverRequest(bad)) << bad;
}

TEST(HandOverChannel, TheFirstListensInAPrivateFolderAndASecondHandsOver) {
  TempDir runtime;
  const auto folder = runtime.path() / "quellarion";
  HandOverChannel first(folder, "QUELLARION8.7.0012");
  ASSERT_EQ(first.Claim(), HandOverChannel::Role::First);
  struct stat status {};
  ASSERT_EQ(::stat(folder.c_str(), &status), 0);
  // The mask removes the file type bits; what is left must give access to the owner alone.
  EXPECT_EQ(status.st_mode & 0777, 0700u);

  HandOverChannel second(folder, "QUELLARION8.7.0012");
  ASSERT_EQ(second.Claim(), HandOverChannel::Role::Second);
  // Must succeed before Receive runs on this same thread, so sending can't depend on an answer
  // from the listener.
  ASSERT_TRUE(second.Send({commands::kOpenFileFromCommandLine, {{"FileOpenName", "/p/a.plan"}}}, 1s));
  const auto received = Receive(first, 1);
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0].Value("FileOpenName"), "/p/a.plan");

  // Another version runs beside it.
  HandOverChannel other(folder, "QUELLARION9.0.0001");
  // The name is part of the claim, so another name is First in the same folder while the earlier
  // one is still held.
  EXPECT_EQ(other.Claim(), HandOverChannel::Role::First);
}

TEST(HandOverChannel, TenRequestsSentTogetherAllArrive) {
  TempDir runtime;
  HandOverChannel first(runtime.path(), "Q");
  ASSERT_EQ(first.Claim(), HandOverChannel::Role::First);
  std::vector<std::thread> senders;
  for (int i = 0; i < 10; ++i) {
    // Copies i, which the loop goes on changing, and refers to the folder, which outlives the
    // threads because they are joined below.
    senders.emplace_back([&, i] {
      HandOverChannel second(runtime.path(), "Q");
      EXPECT_EQ(second.Claim(), HandOverChannel::Role::Second);
      EXPECT_TRUE(
          second.Send({commands::kOpenFileFromCommandLine, {{"FileOpenName", std::to_string(i) + ".plan"}}}, 2s));
    });
  }
  const auto received = Receive(first, 10);
  for (std::thread& sender : senders) sender.join();
  // Counts distinct names, so a request delivered twice could not hide one that was lost.
  std::set<std::string> files;
  for (const HandOverRequest& request : received) files.insert(request.Value("FileOpenName"));
  EXPECT_EQ(files.size(), 10u);
}

TEST(HandOverChannel, AFreedLockMakesTheNextStartTheFirst) {
  TempDir runtime;
  {
    HandOverChannel gone(runtime.path(), "Q");
    ASSERT_EQ(gone.Claim(), HandOverChannel::Role::First);
  }
  // Its socket file is left behind, as after a crash.
  HandOverChannel next(runtime.path(), "Q");
  // The role must follow the lock and not the leftover socket file, and the request sent below
  // shows that the new listener can be reached.
  EXPECT_EQ(next.Claim(), HandOverChannel::Role::First);
  HandOverChannel second(runtime.path(), "Q");
  ASSERT_EQ(second.Claim(), HandOverChannel::Role::Second);
  EXPECT_TRUE(second.Send({commands::kShowMainWindow, {}}, 1s));
  EXPECT_EQ(Receive(next, 1).size(), 1u);
}

TEST(HandOverChannel, NoRunningInstanceMeansNoHandOver) {
  TempDir runtime;
  HandOverChannel lone(runtime.path(), "Q");
  // Nobody has claimed the name, so there is no listener and Send reports failure.
  EXPECT_FALSE(lone.Send({commands::kShowMainWindow, {}}, 100ms));
}

}  // namespace
}  // namespace quel
