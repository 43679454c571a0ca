#pragma once
// What a plan keeps only while it is open, for the layers above the
// document: items kept by name (the enterprise connection a write-back
// reuses, say), never saved, so a plan opened from its file starts without
// them; and the runs that hold the plan while they keep the window's events
// flowing, during which the plan does not close and its commands wait.
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace quel {

class PlanSessionItem {
 public:
  virtual ~PlanSessionItem() = default;
};

class PlanSession {
 public:
  // Null when the plan keeps nothing of that name.
  PlanSessionItem* Find(std::string_view name) const {
    const auto found = items_.find(name);
    return found == items_.end() ? nullptr : found->second.get();
  }
  // Replaces what the plan kept under the name.
  void Keep(std::string_view name, std::unique_ptr<PlanSessionItem> item) {
    items_.insert_or_assign(std::string(name), std::move(item));
  }
  void Drop(std::string_view name) {
    if (const auto found = items_.find(name); found != items_.end()) items_.erase(found);
  }

  bool IsHeld() const { return holds_ > 0; }

 private:
  friend class PlanSessionHold;
  std::map<std::string, std::unique_ptr<PlanSessionItem>, std::less<>> items_;
  int holds_ = 0;
};

// Holds the plan for as long as it lives.
class PlanSessionHold {
 public:
  explicit PlanSessionHold(PlanSession& session) : session_(session) { ++session_.holds_; }
  ~PlanSessionHold() { --session_.holds_; }
  PlanSessionHold(const PlanSessionHold&) = delete;
  PlanSessionHold& operator=(const PlanSessionHold&) = delete;

 private:
  PlanSession& session_;
};

}  // namespace quel
