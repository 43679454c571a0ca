#pragma once
// The document's writer of "plnx" saves: the whole XML plan file, no style
// sheet. A failed write is reported and leaves the target as it was.
#include "document/files/plan_save_format.h"

namespace quel {

class XmlPlanForeignWriter final : public IPlanForeignWriter {
 public:
  bool CanWrite(PlanSaveFormat format) const override;
  bool Write(CBrenmoDoc& plan, PlanSaveFormat format, const std::filesystem::path& path) override;
};

}  // namespace quel
