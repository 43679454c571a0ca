#pragma once
// One link between two Microsoft Project tasks, seen from one of its ends:
// the other task's identifier, the link type by its long name, the lag
// (whole days in successor lists) and the other task when it was found.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/automation/dispatch.h"

namespace quel {

inline constexpr std::string_view kLinkStartToStart = "eltStartToStart";
inline constexpr std::string_view kLinkStartToFinish = "eltStartToFinish";
inline constexpr std::string_view kLinkFinishToStart = "eltFinishToStart";
inline constexpr std::string_view kLinkFinishToFinish = "eltFinishToFinish";
inline constexpr std::string_view kLinkNothing = "nothing";

class clsLink {
 public:
  std::int32_t LinkID() const { return linkId_; }
  void LinkID(std::int32_t id) { linkId_ = id; }
  const std::string& LinkType() const { return linkType_; }
  // Takes the short code ("SS", "SF", "FS", "FF", "0", exact case); any
  // other code leaves the type as it was.
  void LinkType(std::string_view code);
  std::int32_t LinkLag() const { return linkLag_; }
  void LinkLag(std::int32_t lag) { linkLag_ = lag; }
  const Ref<Dispatch>& LinkTask() const { return linkTask_; }
  void LinkTask(Ref<Dispatch> task) { linkTask_ = std::move(task); }

 private:
  std::int32_t linkId_ = 0;
  std::string linkType_;
  std::int32_t linkLag_ = 0;
  Ref<Dispatch> linkTask_;
};

}  // namespace quel
