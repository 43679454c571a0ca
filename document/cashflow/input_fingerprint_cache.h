#pragma once
// The plan input fingerprint kept between readers that check whether risk
// results are current: a script reading result after result would otherwise
// digest the whole plan at every read.
//
// A kept value holds while none of these moved since it was computed: the
// document's change count (the modified flag set or cleared, the views told
// to update, calendars changed, a time analysis or a risk run started or
// ended), the record counts and the risk count, the network revision, and
// the change stamps of every task and link record. The stamps catch a write
// through a record accessor that no notice follows; the change count
// catches what has no stamps (resources, assignments, risks, settings).
#include <cstdint>

namespace quel {

class PlanRecords;

class InputFingerprintCache {
 public:
  // The kept value when it still holds for the plan as it is now.
  bool Lookup(const PlanRecords& records, std::uint64_t changeCount, int risks, double& value) const;
  // Keeps the value computed just now.
  void Keep(const PlanRecords& records, std::uint64_t changeCount, int risks, double value);
  void Forget() { kept_ = false; }

 private:
  struct Shape {
    std::uint64_t changeCount = 0;
    std::uint64_t networkRevision = 0;
    int tasks = 0;
    int links = 0;
    int resources = 0;
    int assignments = 0;
    int risks = 0;
    bool operator==(const Shape&) const = default;
  };
  static Shape ShapeOf(const PlanRecords& records, std::uint64_t changeCount, int risks);

  bool kept_ = false;
  Shape shape_;
  std::uint64_t clock_ = 0;
  double value_ = 0.0;
};

}  // namespace quel
