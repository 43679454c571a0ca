#pragma once
// Stands in for a view kind whose view is not built into this program: it
// keeps the stored settings block of its kind as bytes and writes it back
// unchanged, so a plan saved again loses none of its views.
#include <string>

#include "views/common/view_base.h"

namespace quel {

class CStoredViewPlaceholder final : public CViewBase {
 public:
  CStoredViewPlaceholder(CBrenmoDoc* document, StoredViewKind kind) : CViewBase(document), kind_(kind) {}

  StoredViewKind Kind() const { return kind_; }
  // The settings block as read (empty for a new view).
  const std::string& StoredSettings() const { return settings_; }

  void SerializeWorkspace(CArchive& archive, int source) override { SerializeWithClassRecord(archive, source); }
  // Loading takes the whole block it is given.
  int SerializeSettings(CArchive& archive, int source) override;
  int GetViewType() const override { return static_cast<int>(kind_); }

 private:
  StoredViewKind kind_;
  std::string settings_;
};

}  // namespace quel
