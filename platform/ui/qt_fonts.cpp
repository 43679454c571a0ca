/*
 * Turns logical fonts into Qt fonts and lets the user change one in Qt's font dialog. ToQFont maps
 * the face, copies the style and then settles the pixel size and the stretch. ChooseDesktopFont
 * starts the dialog from that font, converts between pixels and points on the way in and out, and
 * writes to the logical font only after the user accepts.
 */
#include "platform/ui/qt_fonts.h"

#include <QFontDialog>
#include <QFontMetricsF>

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace quel {
namespace {

constexpr int kDefaultPixelSize = 12;
constexpr int kFixedPitch = 1;
constexpr int kPointsPerInch = 72;
constexpr int kBoldWeight = 700;
constexpr int kNormalWeight = 400;

}  // namespace

QString QtFaceName(const std::string& faceName) {
  static const std::array<std::pair<const char*, const char*>, 7> kTwins{{
      {"arial", "Liberation Sans"},
      {"helvetica", "Liberation Sans"},
      {"ms sans serif", "Liberation Sans"},
      {"microsoft sans serif", "Liberation Sans"},
      {"times new roman", "Liberation Serif"},
      {"times", "Liberation Serif"},
      {"courier new", "Liberation Mono"},
  }};
  const QString face = QString::fromStdString(faceName).trimmed();
  if (face.isEmpty()) return QStringLiteral("Liberation Sans");
  // The whole name must match, in any case of letters: "ARIAL" is replaced, "Arial Narrow" passes
  // through unchanged.
  for (const auto& [classic, twin] : kTwins)
    if (face.compare(QLatin1String(classic), Qt::CaseInsensitive) == 0) return QString::fromLatin1(twin);
  return face;
}

QFont ToQFont(const LOGFONT& font) {
  QFont result(QtFaceName(font.lfFaceName));
  if ((font.lfPitchAndFamily & 0x3) == kFixedPitch) result.setFixedPitch(true);
  // Weight 0 means no preference and becomes 400; other values are held to the 1 to 1000 that
  // QFont takes.
  result.setWeight(static_cast<QFont::Weight>(std::clamp(font.lfWeight == 0 ? 400 : font.lfWeight, 1, 1000)));
  result.setItalic(font.lfItalic != 0);
  result.setUnderline(font.lfUnderline != 0);
  result.setStrikeOut(font.lfStrikeOut != 0);
  result.setStyleStrategy(font.lfQuality == 3 ? QFont::NoAntialias : QFont::PreferDefault);
  result.setHintingPreference(QFont::PreferNoHinting);
  if (font.lfHeight < 0) {
    result.setPixelSize(-font.lfHeight);
  } else if (font.lfHeight == 0) {
    result.setPixelSize(kDefaultPixelSize);
  } else {
    // A cell height: scale the character size so that ascent and descent
    // together make the height asked.
    result.setPixelSize(font.lfHeight);
    const double cell = QFontMetricsF(result).height();
    // With a height of 20 whose cell measures 25, the size becomes 20 * 20 / 25 = 16. The lower
    // bound of 1 is there because QFont refuses a pixel size of 0.
    if (cell > 0)
      result.setPixelSize(std::max(1, static_cast<int>(std::lround(font.lfHeight * font.lfHeight / cell))));
  }
  // Width 10 at height 20 gives 200 * 10 / 20 = 100, which is unstretched. Height 0 is left out
  // because it is the divisor.
  if (font.lfWidth > 0 && font.lfHeight != 0) {
    // A width asks for condensed or expanded characters: about half the
    // height is their normal average width.
    const int stretch = static_cast<int>(std::lround(200.0 * font.lfWidth / std::abs(font.lfHeight)));
    result.setStretch(std::clamp(stretch, 1, 4000));
  }
  return result;
}

bool ChooseDesktopFont(LOGFONT& font, QWidget* parent, int pixelsPerInch) {
  QFont start = ToQFont(font);
  // The dialog works in points: a height of -16 at 96 pixels per inch starts it at 16 * 72 / 96 =
  // 12 points.
  if (font.lfHeight < 0 && pixelsPerInch > 0)
    start.setPointSizeF(-font.lfHeight * static_cast<double>(kPointsPerInch) / pixelsPerInch);
  bool chosen = false;
  const QFont picked = QFontDialog::getFont(&chosen, start, parent);
  if (!chosen) return false;
  font.lfFaceName = picked.family().toStdString();
  font.lfHeight = -static_cast<int>(std::lround(picked.pointSizeF() * pixelsPerInch / kPointsPerInch));
  // Only two weights come back, so a semi-bold choice is stored as 700 and a light one as 400.
  font.lfWeight = picked.bold() ? kBoldWeight : kNormalWeight;
  font.lfItalic = picked.italic() ? 1 : 0;
  font.lfUnderline = picked.underline() ? 1 : 0;
  font.lfStrikeOut = picked.strikeOut() ? 1 : 0;
  return true;
}

}  // namespace quel
