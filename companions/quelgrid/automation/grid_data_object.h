#pragma once
// The data of a text drag as the grid's drag events hand it to scripts:
// Clear, GetData, GetFormat and SetData of data objects, holding text (format
// 1) only. The handler's changes are what the drag goes on with.
#include <optional>
#include <string>

#include "platform/automation/dispatch.h"

namespace quel {

class GridDataObject final : public Dispatch {
 public:
  explicit GridDataObject(std::optional<std::string> text) : text_(std::move(text)) {}
  // The text held; none after Clear.
  const std::optional<std::string>& Text() const { return text_; }
  const InterfaceInfo& Interface() const override;
  InvokeResult Invoke(DispId id, InvokeKind kind, CallArguments& args) override;

 private:
  std::optional<std::string> text_;
};

}  // namespace quel
