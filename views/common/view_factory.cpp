/*
 * Looks up makers and version-7 readers in two tables indexed by the stored kind's number, where a
 * later registration replaces an earlier one.
 */
#include "views/common/view_factory.h"

#include <utility>

#include "views/common/stored_view_placeholder.h"

namespace quel {

void ViewFactory::Register(StoredViewKind kind, Maker maker) {
  makers_[static_cast<std::size_t>(kind)] = std::move(maker);
}

std::unique_ptr<CViewBase> ViewFactory::Make(StoredViewKind kind, CBrenmoDoc* document) const {
  const Maker& maker = makers_[static_cast<std::size_t>(kind)];
  // An empty std::function tests false, so a kind without a maker falls through to the
  // placeholder.
  if (maker) return maker(document);
  return std::make_unique<CStoredViewPlaceholder>(document, kind);
}

void ViewFactory::RegisterVersion7(StoredViewKind kind, Version7Reader reader) {
  version7_[static_cast<std::size_t>(kind)] = std::move(reader);
}

const ViewFactory::Version7Reader& ViewFactory::Version7ReaderOf(StoredViewKind kind) const {
  return version7_[static_cast<std::size_t>(kind)];
}

}  // namespace quel
