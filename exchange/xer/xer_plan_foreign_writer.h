#pragma once
// The document's writer of "xer" saves: an XER file of version 5. A failed
// write is reported and leaves the target as it was.
#include "document/files/plan_save_format.h"

namespace quel {

class XerPlanForeignWriter final : public IPlanForeignWriter {
 public:
  bool CanWrite(PlanSaveFormat format) const override;
  bool Write(CBrenmoDoc& plan, PlanSaveFormat format, const std::filesystem::path& path) override;
};

}  // namespace quel
