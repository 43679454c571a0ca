#pragma once
// The base of the stand-in's automation objects. Open Plan is driven by
// dispatch id only, so an object answers ids, not names: an id it does not
// have fails with DISP_E_MEMBERNOTFOUND and a description naming the id. A
// failing member raises an error whose source is "Open Plan". Objects of an
// ended connection or a closed project refuse every call.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/openplan/openplan_session.h"
#include "platform/automation/dispatch.h"

namespace quel::openplan {

inline constexpr int kOpenPlanErrorFailed = 1001;
inline constexpr int kOpenPlanErrorNoLongerValid = 1002;
inline constexpr int kOpenPlanErrorNull = 94;
inline constexpr int kOpenPlanErrorIndex = 9;

class OpenPlanObject : public Dispatch {
 public:
  const InterfaceInfo& Interface() const override { return *interface_; }
  InvokeResult Invoke(DispId id, InvokeKind kind, CallArguments& args) final;

 protected:
  // `name` and `iid` are texts of static storage: objects of one class share
  // one interface description (an import makes four objects per activity).
  OpenPlanObject(std::shared_ptr<OpenPlanSession> session, std::string_view name, std::string_view iid,
                 bool logged = false);
  // The call; `args` are the positional arguments, dereferenced.
  virtual HRESULT Call(DispId id, InvokeKind kind, std::vector<Variant>& args, Variant& result) = 0;
  virtual bool IsObjectValid() const { return !session_->Ended(); }
  HRESULT Fail(int number, std::string_view description) const;
  HRESULT NotFound(DispId id) const;
  // A date field's value, or the null-value failure naming the field.
  HRESULT DateValue(const std::optional<std::string>& stored, std::string_view field, Variant& result) const;

  std::shared_ptr<OpenPlanSession> session_;

 private:
  const InterfaceInfo* interface_;
  bool logged_;
};

// Argument `index` (from 0) as text, a whole number; a missing one is
// empty or `fallback`.
std::string ArgumentText(const std::vector<Variant>& args, std::size_t index);
long ArgumentLong(const std::vector<Variant>& args, std::size_t index, long fallback);
bool ArgumentIsText(const std::vector<Variant>& args, std::size_t index);

// The objects the application hands out.
Ref<Dispatch> MakeDatabaseObject(std::shared_ptr<OpenPlanSession> session);
Ref<Dispatch> MakeOpenProjectsObject(std::shared_ptr<OpenPlanSession> session);
Ref<Dispatch> MakeCalendarSetsObject(std::shared_ptr<OpenPlanSession> session);
Ref<Dispatch> MakeProjectObject(std::shared_ptr<OpenPlanSession> session, std::shared_ptr<ProjectData> project);

}  // namespace quel::openplan
