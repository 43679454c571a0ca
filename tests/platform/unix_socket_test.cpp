/*
 * Checks that ListenAtSocketPath takes over a path in a temporary folder, judging the result from
 * outside by the folder's entries, the file's type and a real client connection.
 */
#include "platform/ipc/unix_socket.h"

#include <gtest/gtest.h>
#include <sys/socket.h>

#include <fstream>
#include <vector>

#include "tests/support/temp_config_dir.h"

namespace quel {
namespace {

std::vector<std::filesystem::path> FolderEntries(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> entries;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) entries.push_back(entry.path());
  return entries;
}

// A stream connect succeeds once the socket is listening with room in its queue, so no accept call
// is needed on the other side.
bool ConnectsTo(const std::filesystem::path& path) {
  sockaddr_un address{};
  if (!MakeSocketAddress(path, address)) return false;
  FileDescriptor client(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
  return ::connect(client.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
}

TEST(ListenAtSocketPath, ReplacesAStaleFileAndLeavesOnlyTheListeningSocket) {
  TempDir folder;
  const auto path = folder.path() / "server.socket";
  // The leftover is a regular file, so the later is_socket check can pass only if it was replaced.
  std::ofstream(path) << "left by a dead server";
  const FileDescriptor listener = ListenAtSocketPath(path);
  ASSERT_TRUE(listener.IsOpen());
  EXPECT_TRUE(std::filesystem::is_socket(path));
  EXPECT_EQ(FolderEntries(folder.path()), std::vector<std::filesystem::path>{path});
  EXPECT_TRUE(ConnectsTo(path));
}

TEST(ListenAtSocketPath, APathTooLongForAnAddressListensNowhere) {
  TempDir folder;
  // The file name alone already fills sun_path, leaving no room for the folder or a terminating
  // null.
  const auto path = folder.path() / std::string(sizeof(sockaddr_un{}.sun_path), 's');
  EXPECT_FALSE(ListenAtSocketPath(path).IsOpen());
  EXPECT_TRUE(FolderEntries(folder.path()).empty());
}

}  // namespace
}  // namespace quel
