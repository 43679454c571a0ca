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
class RetrieveViewOptions;
struct View7Block;

class ViewFactory {
 public:
  using Maker = std::function<std::unique_ptr<CViewBase>(CBrenmoDoc* document)>;
  // Gives a new view of the kind the parts of a stored version-7 view block
  // the options let through.
  using Version7Reader =
      std::function<void(CViewBase& view, const View7Block& block, const RetrieveViewOptions& options)>;

  // Every kind is made as a placeholder until registered.
  ViewFactory() = default;

  void Register(StoredViewKind kind, Maker maker);
  std::unique_ptr<CViewBase> Make(StoredViewKind kind, CBrenmoDoc* document) const;
  // A kind without one keeps a new view's settings.
  void RegisterVersion7(StoredViewKind kind, Version7Reader reader);
  const Version7Reader& Version7ReaderOf(StoredViewKind kind) const;

 private:
  static constexpr std::size_t kKinds = 4;
  std::array<Maker, kKinds> makers_{};
  std::array<Version7Reader, kKinds> version7_{};
};

}  // namespace quel
