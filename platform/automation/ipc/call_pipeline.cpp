#include "platform/automation/ipc/call_pipeline.h"

#include <vector>

#include "platform/automation/ipc/automation_client.h"

namespace quel {

class PipelineSender final : public Dispatch {
 public:
  PipelineSender(CallPipeline& pipeline, Ref<Dispatch> target) : pipeline_(&pipeline), target_(std::move(target)) {}
  const InterfaceInfo& Interface() const override { return target_->Interface(); }
  InvokeResult Invoke(DispId id, InvokeKind kind, CallArguments& args) override {
    if (!pipeline_) {
      InvokeResult gone;
      gone.hr = E_UNEXPECTED;
      return gone;
    }
    return pipeline_->Send(id, kind, args);
  }
  void Detach() { pipeline_ = nullptr; }

 private:
  CallPipeline* pipeline_;
  Ref<Dispatch> target_;
};

namespace {

InvokeResult PipelineRefusal(HRESULT hr) {
  InvokeResult result;
  result.hr = hr;
  return result;
}

}  // namespace

CallPipeline::CallPipeline(Ref<Dispatch> target, std::size_t window)
    : target_(std::move(target)), remote_(dynamic_cast<RemoteObject*>(target_.Get())), window_(window < 1 ? 1 : window) {}

CallPipeline::~CallPipeline() {
  if (sender_) sender_->Detach();
  if (remote_) {
    for (const Pending& pending : waiting_) remote_->Connection().ForgetReply(pending.callId);
  }
}

InvokeResult CallPipeline::Send(DispId id, InvokeKind kind, const CallArguments& args) {
  if (Full()) return PipelineRefusal(E_UNEXPECTED);
  Pending pending;
  if (remote_) {
    pending.callId = remote_->Connection().SendInvoke(remote_->Handle(), id, kind, args);
    if (pending.callId == 0) return PipelineRefusal(RPC_E_DISCONNECTED);
  } else {
    // By-reference arguments point into cells of this call, as a server's do.
    std::vector<Variant> cells;
    cells.reserve(args.positional.size());
    for (const Variant& arg : args.positional) cells.push_back(arg.IsByRef() ? arg.Deref() : arg);
    CallArguments own;
    own.named = args.named;
    for (std::size_t i = 0; i < cells.size(); ++i)
      own.positional.push_back(args.positional[i].IsByRef() ? Variant::ByRef(cells[i]) : cells[i]);
    pending.answer = target_->Invoke(id, kind, own);
  }
  waiting_.push_back(std::move(pending));
  return {};
}

Ref<Dispatch> CallPipeline::Sender() {
  if (!sender_) sender_ = MakeRef<PipelineSender>(*this, target_);
  return sender_;
}

InvokeResult CallPipeline::TakeAnswer() {
  if (waiting_.empty()) return PipelineRefusal(E_UNEXPECTED);
  Pending oldest = std::move(waiting_.front());
  waiting_.pop_front();
  return remote_ ? remote_->Connection().TakeReply(oldest.callId) : std::move(oldest.answer);
}

}  // namespace quel
