#pragma once
// Calls to one object sent one after another without waiting for each
// answer, for a caller that makes many calls in a row: up to `window` calls
// travel at once and their answers are taken in the order the calls went.
// Over a server's object a call costs its sending instead of a round trip;
// the server runs a connection's calls in the order they come, so each call
// sees what the ones before it did. An object of this process runs each
// call at once and its answer waits in line the same way.
//
// The caller takes the oldest answer whenever the window is full, and all
// of them before it relies on their effects; answers not taken when the
// pipeline goes are passed over (their calls still run). A pipelined call
// delivers its result, value and error; by-reference arguments keep their
// values.
#include <cstddef>
#include <cstdint>
#include <deque>

#include "platform/automation/dispatch.h"

namespace quel {

class RemoteObject;
class PipelineSender;

class CallPipeline {
 public:
  CallPipeline(Ref<Dispatch> target, std::size_t window);
  ~CallPipeline();
  CallPipeline(const CallPipeline&) = delete;
  CallPipeline& operator=(const CallPipeline&) = delete;

  // Sends a call: E_UNEXPECTED when the window is full, RPC_E_DISCONNECTED
  // when the connection is gone; otherwise a plain S_OK, and the call's own
  // answer comes from TakeAnswer.
  InvokeResult Send(DispId id, InvokeKind kind, const CallArguments& args);
  // An object whose calls go through Send, for callers that hold a typed
  // proxy: its answers are Send's (E_UNEXPECTED once the pipeline is gone).
  Ref<Dispatch> Sender();

  bool Full() const { return waiting_.size() >= window_; }
  bool Waiting() const { return !waiting_.empty(); }
  // The answer of the oldest call not yet taken (waited for); it must be
  // waiting.
  InvokeResult TakeAnswer();

 private:
  // A call on its way: its call number over a connection, or the answer an
  // object of this process gave at once.
  struct Pending {
    std::uint32_t callId = 0;
    InvokeResult answer;
  };

  Ref<Dispatch> target_;
  RemoteObject* remote_ = nullptr;
  std::size_t window_;
  std::deque<Pending> waiting_;
  Ref<PipelineSender> sender_;
};

}  // namespace quel
