/*
 * Visits descendants at every depth, because findChildren searches recursively by default, and
 * unhooks each from the owner.
 */
#include "platform/ui/widgets/widget_teardown.h"

#include <QWidget>

namespace quel {

void DetachChildrenFromOwner(QWidget& owner) {
  for (QObject* child : owner.findChildren<QObject*>()) {
    child->removeEventFilter(&owner);
    QObject::disconnect(child, nullptr, &owner, nullptr);
  }
}

}  // namespace quel
