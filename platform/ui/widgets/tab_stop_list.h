#pragma once
// List lines with tab stops: a dialog's list box that lines up the parts of
// its entries at tab stops a fixed number of dialog units apart, as
// "name\tvalue" lines expect, instead of showing each tab as one gap.
class QListWidget;

namespace quel {

// Sets the list's lines to expand their tabs to stops `dialogUnits` apart
// (a quarter of the list font's average character width each).
void SetListTabStops(QListWidget& list, int dialogUnits);

// The stops' distance in pixels for `list`'s font.
int ListTabStopPixels(const QListWidget& list, int dialogUnits);

}  // namespace quel
