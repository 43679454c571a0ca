#include "platform/automation/ipc/serve_loop.h"

#include <poll.h>

#include <cerrno>
#include <vector>

#include "platform/automation/ipc/automation_server.h"
#include "platform/automation/ipc/socket_io.h"

namespace quel {

void ServeAutomationLoop(AutomationServer& server, int listenFd, const std::function<bool()>& keepRunning,
                         std::chrono::milliseconds tick) {
  while (keepRunning()) {
    std::vector<pollfd> watched;
    watched.push_back({listenFd, POLLIN, 0});
    for (int fd : server.Descriptors()) watched.push_back({fd, POLLIN, 0});
    const int ready = ::poll(watched.data(), watched.size(), static_cast<int>(tick.count()));
    if (ready < 0 && errno != EINTR) return;
    if (ready <= 0) continue;
    if (watched[0].revents & POLLIN) {
      while (true) {
        FileDescriptor connection = AcceptSameUser(listenFd);
        if (!connection.IsOpen()) break;
        server.AddConnection(std::move(connection));
      }
    }
    for (std::size_t i = 1; i < watched.size(); ++i) {
      if (watched[i].revents & (POLLIN | POLLHUP | POLLERR)) server.ServeReadable(watched[i].fd);
    }
  }
}

}  // namespace quel
