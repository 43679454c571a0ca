#pragma once
// The small picture of a risk's distribution that the risk pages show while
// it is entered, and its fallbacks. It never changes the risk and never
// fails: every problem ends as a text drawn into the picture. The item is
// (0, 0, width, height) on the canvas.
#include <string>

namespace quel {

class ChartCanvas;
class CRisk;

void DrawDistributionPreview(const CRisk& risk, ChartCanvas& canvas, int width, int height);
// A page without a risk: the item filled grey.
void DrawUndefinedPreview(ChartCanvas& canvas, int width, int height);
// The item filled grey with the text centred (on two lines when wider than
// the item); "This risk has no correlation" for an empty text.
// The scatter of 100 correlated sample pairs of this risk (across) and
// `other` (up), the same on every redraw; a message or a preview instead
// when there is nothing to scatter.
void DrawCorrelationPreview(const CRisk& risk, const CRisk* other, ChartCanvas& canvas, int width, int height);
void DrawCorrelationMessage(ChartCanvas& canvas, int width, int height, std::string text);

}  // namespace quel
