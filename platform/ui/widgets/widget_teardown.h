#pragma once
// A widget being destroyed commits nothing and calls nobody back. Its
// children outlive its own destructor (Qt deletes them in the base class's),
// and a child losing the focus then would still emit its signals into the
// widget's handlers or pass events through the widget's event filter. Its
// destructor calls this first.
class QWidget;

namespace quel {

// Cuts every signal connection from the widget's descendants to it (the
// handlers it connected with itself as context) and removes its event filter
// from them.
void DetachChildrenFromOwner(QWidget& owner);

}  // namespace quel
