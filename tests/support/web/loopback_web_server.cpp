/*
 * Runs an HTTP server on the loopback address that answers from a script and records what it
 * receives. Script entries are added first, then Start binds a port and launches a listener thread
 * and a watchdog thread. Worker threads pass each request to State::Serve, which records it, finds
 * its entry and fills in the answer. The watchdog stops the server after enough answers, at the
 * end of its lifetime or when Stop is called. One mutex and one condition variable guard and
 * signal the state these threads share.
 */
#include "tests/support/web/loopback_web_server.h"

#include <arpa/inet.h>
#include <dirent.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <algorithm>
#include <cctype>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <thread>

#include "tests/support/soap_answer_texts.h"

namespace quel {
namespace {

bool SameNameNoCase(std::string_view a, std::string_view b) {
  // The sizes are compared first because std::equal reads as many characters from b as a has. The
  // casts matter too: tolower is undefined for negative char values.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

int PortOf(const sockaddr_storage& address) {
  // Sockets of other families give -1, which equals no real port.
  if (address.ss_family != AF_INET) return -1;
  return ntohs(reinterpret_cast<const sockaddr_in&>(address).sin_port);
}

// cpp-httplib does not hand its connection to a handler: the socket is
// found among the process's descriptors by its two ports and shut down.
void ShutDownConnection(int localPort, int remotePort) {
  DIR* folder = ::opendir("/proc/self/fd");
  if (folder == nullptr) return;
  while (const dirent* entry = ::readdir(folder)) {
    const int fd = std::atoi(entry->d_name);
    // Skips the standard streams, and also "." and "..", which atoi turns into 0.
    if (fd <= 2) continue;
    sockaddr_storage local{};
    sockaddr_storage peer{};
    socklen_t localSize = sizeof local;
    socklen_t peerSize = sizeof peer;
    if (::getsockname(fd, reinterpret_cast<sockaddr*>(&local), &localSize) != 0) continue;
    // A listening socket has no peer, so it drops out here.
    if (::getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &peerSize) != 0) continue;
    // Both ports must match in this direction: if the server side is 8080 to 40000, a client
    // socket in the same process is 40000 to 8080 and is left alone. The socket is shut down, not
    // closed, because the descriptor still belongs to cpp-httplib.
    if (PortOf(local) == localPort && PortOf(peer) == remotePort) ::shutdown(fd, SHUT_RDWR);
  }
  ::closedir(folder);
}

// One script line; an empty soapAction matches any request to the path.
struct WebScriptEntry {
  std::string path;
  std::string soapAction;
  ScriptedWebAnswer answer;
};

}  // namespace

// Sets the body alone; the other members keep the defaults of ScriptedWebAnswer.
ScriptedWebAnswer XmlWebAnswer(std::string body) {
  ScriptedWebAnswer answer;
  answer.body = std::move(body);
  return answer;
}

ScriptedWebAnswer SoapFaultWebAnswer() {
  ScriptedWebAnswer answer = XmlWebAnswer(SoapFaultAnswerText());
  answer.status = 500;
  return answer;
}

ScriptedWebAnswer HtmlPageWebAnswer() {
  ScriptedWebAnswer answer;
  answer.contentType = "text/html";
  answer.body = HtmlPageAnswerText();
  return answer;
}

// Starts from the HTML page for its content type, then replaces status and body.
ScriptedWebAnswer NotFoundPageWebAnswer() {
  ScriptedWebAnswer answer = HtmlPageWebAnswer();
  answer.status = 404;
  answer.body = NotFoundPageAnswerText();
  return answer;
}

ScriptedWebAnswer DelayedWebAnswer(std::chrono::milliseconds delay, std::string body) {
  ScriptedWebAnswer answer = XmlWebAnswer(std::move(body));
  answer.delay = delay;
  return answer;
}

ScriptedWebAnswer ClosedConnectionWebAnswer() {
  ScriptedWebAnswer answer;
  answer.closeWithoutAnswer = true;
  return answer;
}

ScriptedWebAnswer BasicChallengeWebAnswer() {
  ScriptedWebAnswer answer = HtmlPageWebAnswer();
  answer.status = 401;
  answer.body = "<html><body>Authorization required</body></html>";
  answer.headers.emplace_back("WWW-Authenticate", "Basic realm=\"loopback\"");
  return answer;
}

// A byte count of 0 does not stream: Serve then sends the ordinary body, which is unset here.
ScriptedWebAnswer StreamedWebAnswer(std::size_t bytes, bool announceLength) {
  ScriptedWebAnswer answer;
  answer.streamedBytes = bytes;
  answer.announceLength = announceLength;
  return answer;
}

std::string RecordedWebRequest::Header(std::string_view name) const {
  for (const auto& [key, value] : headers)
    if (SameNameNoCase(key, name)) return value;
  return {};
}

bool RecordedWebRequest::HasHeader(std::string_view name) const {
  return std::any_of(headers.begin(), headers.end(), [&](const auto& header) { return SameNameNoCase(header.first, name); });
}

// Everything the handlers and the two threads share. They hold references to it, so both threads
// must be joined before it is destroyed. The script is read without the mutex and must not change
// while the server runs.
struct LoopbackWebServer::State {
  int maxRequests = 0;
  std::chrono::milliseconds lifetime{0};
  httplib::Server server;
  std::vector<WebScriptEntry> script;
  int port = -1;
  std::thread listener;
  std::thread watchdog;
  mutable std::mutex mutex;
  std::condition_variable changed;
  std::vector<RecordedWebRequest> requests;
  // Requests whose answer is written whole (or that got none by script).
  int answered = 0;
  bool stopping = false;
  // cpp-httplib's stop may run once only.
  std::once_flag stopped;

  void StopServer() {
    std::call_once(stopped, [this] { server.stop(); });
  }

  const ScriptedWebAnswer* Find(const std::string& path, const std::string& soapAction) const {
    // The first match wins, so an entry with an empty action hides later entries for the same
    // path. Actions are compared exactly, including any quotes the client sends.
    for (const WebScriptEntry& entry : script)
      if (entry.path == path && (entry.soapAction.empty() || entry.soapAction == soapAction)) return &entry.answer;
    return nullptr;
  }

  // Waits, in small steps so that a stopping server is not held up.
  void CountAnswered() {
    {
      std::lock_guard lock(mutex);
      ++answered;
    }
    changed.notify_all();
  }

  bool WaitUnlessStopping(std::chrono::milliseconds delay) {
    std::unique_lock lock(mutex);
    // wait_for returns the predicate's value, so the result is true when the whole delay passed
    // and false when a stop cut it short. Notifications for other requests do not end the wait.
    return !changed.wait_for(lock, delay, [this] { return stopping; });
  }

  void Serve(const httplib::Request& request, httplib::Response& response) {
    RecordedWebRequest record{request.method, request.path, {}, request.body, request.remote_port};
    for (const auto& [name, value] : request.headers) {
      // cpp-httplib adds the peer's address as a header of its own.
      if (name != "REMOTE_ADDR" && name != "REMOTE_PORT" && name != "LOCAL_ADDR" && name != "LOCAL_PORT") {
        record.headers.emplace_back(name, value);
      }
    }
    {
      // Recorded before any answer is chosen, so a client that has its answer can already find its
      // request in Requests, even one that no entry matches.
      std::lock_guard lock(mutex);
      requests.push_back(std::move(record));
    }
    changed.notify_all();
    const ScriptedWebAnswer* answer = Find(request.path, request.get_header_value("SOAPAction"));
    if (answer == nullptr) {
      response.status = 404;
      response.set_content("no answer is scripted for this request", "text/plain");
      return;
    }
    if (answer->delay.count() > 0 && !WaitUnlessStopping(answer->delay)) return;
    if (answer->closeWithoutAnswer) {
      ShutDownConnection(request.local_port, request.remote_port);
      CountAnswered();
      return;
    }
    response.status = answer->status;
    for (const auto& [name, value] : answer->headers) response.set_header(name, value);
    if (answer->streamedBytes == 0) {
      response.set_content(answer->body, answer->contentType.c_str());
      return;
    }
    const std::size_t total = answer->streamedBytes;
    // cpp-httplib calls this after Serve has returned, so the total is captured by value. For
    // 100000 bytes the first block is 65536 long and the second 34464; at offset 100000 the
    // chunked form ends with done().
    auto provide = [total, this](std::size_t offset, httplib::DataSink& sink) {
      static const std::string block(64 * 1024, 'x');
      if (offset >= total) {
        sink.done();
        return true;
      }
      {
        std::lock_guard lock(mutex);
        // Returning false aborts the stream, so a long answer cannot hold up Stop.
        if (stopping) return false;
      }
      return sink.write(block.data(), std::min(block.size(), total - offset));
    };
    if (answer->announceLength) {
      response.set_content_provider(total, answer->contentType.c_str(),
                                    [provide](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                      return provide(offset, sink);
                                    });
    } else {
      response.set_chunked_content_provider(answer->contentType.c_str(), provide);
    }
  }
};

LoopbackWebServer::LoopbackWebServer(int maxRequests, std::chrono::milliseconds lifetime)
    : state_(std::make_unique<State>()) {
  state_->maxRequests = maxRequests;
  state_->lifetime = lifetime;
}

LoopbackWebServer::~LoopbackWebServer() { Stop(); }

// Call this before Start: adding an entry may move the vector that Find returns pointers into.
void LoopbackWebServer::Script(std::string path, std::string soapAction, ScriptedWebAnswer answer) {
  state_->script.push_back({std::move(path), std::move(soapAction), std::move(answer)});
}

bool LoopbackWebServer::Start() {
  State& state = *state_;
  httplib::Server& server = state.server;
  // With two workers, one delayed answer still leaves another worker for a second connection.
  server.new_task_queue = [] { return new httplib::ThreadPool(2); };
  server.set_keep_alive_max_count(100000);
  server.set_keep_alive_timeout(1);
  // Headers and body go out in two writes: with Nagle's algorithm the
  // second would wait for the client's delayed acknowledgement.
  server.set_tcp_nodelay(true);
  auto handler = [&state](const httplib::Request& request, httplib::Response& response) {
    state.Serve(request, response);
  };
  server.Get(".*", handler);
  server.Post(".*", handler);
  server.Put(".*", handler);
  server.Delete(".*", handler);
  // Called once an answer is written: a streamed answer is cut off when the
  // server stops, so the limit waits for it.
  server.set_logger([&state](const httplib::Request&, const httplib::Response&) { state.CountAnswered(); });
  // The system picks a free port. If binding fails, no thread has been started, and Stop still
  // works.
  state.port = server.bind_to_any_port("127.0.0.1");
  if (state.port <= 0) return false;
  state.listener = std::thread([&server] { server.listen_after_bind(); });
  // A stop before the server runs would not reach it.
  for (int i = 0; i < 2000 && !server.is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  state.watchdog = std::thread([&state] {
    std::unique_lock lock(state.mutex);
    // The condition is checked before waiting, so a maxRequests of 0 stops the server at once.
    state.changed.wait_for(lock, state.lifetime, [&state] {
      return state.stopping || state.answered >= state.maxRequests;
    });
    // The mutex is released first because workers finishing their answers need it.
    lock.unlock();
    // The last request's answer is still written: stopping closes the
    // listening socket, and the worker finishes its answer.
    state.StopServer();
  });
  return true;
}

// May be called repeatedly, and the destructor calls it again: finished threads are no longer
// joinable and the server is stopped only once.
void LoopbackWebServer::Stop() {
  State& state = *state_;
  {
    std::lock_guard lock(state.mutex);
    // Set under the mutex so that the watchdog cannot miss the change between checking its
    // condition and going to sleep.
    state.stopping = true;
  }
  state.changed.notify_all();
  if (state.watchdog.joinable()) state.watchdog.join();
  // Needed when Start failed or never ran, since no watchdog has then stopped the server.
  state.StopServer();
  if (state.listener.joinable()) state.listener.join();
}

// Stays -1 until Start has bound a port, so Url is usable only after that.
int LoopbackWebServer::Port() const { return state_->port; }

std::string LoopbackWebServer::Url(std::string_view path) const {
  return "http://127.0.0.1:" + std::to_string(state_->port) + std::string(path);
}

std::vector<RecordedWebRequest> LoopbackWebServer::Requests() const {
  // Returns a copy made under the mutex, since workers may still be adding requests.
  std::lock_guard lock(state_->mutex);
  return state_->requests;
}

}  // namespace quel
