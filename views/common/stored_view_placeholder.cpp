/*
 * Passes the settings bytes through uninterpreted: storing writes the member, loading replaces it
 * with all bytes remaining.
 */
#include "views/common/stored_view_placeholder.h"

#include "platform/archive.h"

namespace quel {

int CStoredViewPlaceholder::SerializeSettings(CArchive& archive, int /*source*/) {
  if (archive.IsStoring())
    archive.WriteBytes(settings_);
  else
    settings_ = archive.ReadBytes(archive.Remaining());
  return 0;
}

}  // namespace quel
