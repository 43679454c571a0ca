#pragma once
// Makes the view of each stored view kind: the one table through which the
// barchart, resource and PERT views come into sheets, from files and from
// the default layout. A kind no view has registered for gets a placeholder
// that keeps its stored block.
#include <array>
#include <functional>
#include <memory>

#include "platform/value_archive.h"

namespace quel {

class CBrenmoDoc;
class CViewBase;

class ViewFactory {
 public:
  using Maker = std::function<std::unique_ptr<CViewBase>(CBrenmoDoc* document)>;

  // Every kind is made as a placeholder until registered.
  ViewFactory() = default;

  void Register(StoredViewKind kind, Maker maker);
  std::unique_ptr<CViewBase> Make(StoredViewKind kind, CBrenmoDoc* document) const;

 private:
  static constexpr std::size_t kKinds = 4;
  std::array<Maker, kKinds> makers_{};
};

}  // namespace quel
