/*
 * Converts through a BMP file held in memory: DibToImage puts a file header before the packed
 * bitmap for Qt to read, and ImageToDib lets ReadDibFile unpack what Qt wrote.
 */
#include "platform/ui/dib_image.h"

#include <QBuffer>
#include <QByteArray>

#include <optional>

namespace quel {
namespace {

void AppendLe32(QByteArray& out, std::uint32_t value) {
  // Low byte first, whatever the machine's byte order.
  for (int i = 0; i < 4; ++i) out.append(static_cast<char>((value >> (8 * i)) & 0xFF));
}

}  // namespace

QImage DibToImage(const PackedDib& dib) {
  if (dib.empty()) return {};
  QByteArray file("BM");
  AppendLe32(file, static_cast<std::uint32_t>(kDibFileHeaderSize + dib.size()));
  AppendLe32(file, 0);
  // The offset counts from the start of the file: bits at 40 in the packed form lie at 54 after
  // the 14 header bytes.
  AppendLe32(file, static_cast<std::uint32_t>(kDibFileHeaderSize + FindDibBits(dib)));
  file.append(dib.data(), static_cast<qsizetype>(dib.size()));
  return QImage::fromData(file, "BMP");
}

PackedDib ImageToDib(const QImage& image) {
  if (image.isNull()) return {};
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (!image.save(&buffer, "BMP")) return {};
  std::optional<PackedDib> dib = ReadDibFile(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
  return dib ? *dib : PackedDib{};
}

}  // namespace quel
