/*
 * Moves bytes, text and pictures between the engine's slots and Qt's application clipboard, with
 * one MIME type to a slot. IsOffered answers from an array of flags, which CacheOffered refills on
 * the clipboard's change signal and after the writes made here, while reads of bytes and text go
 * to the clipboard itself. Slot numbers outside 0 to kClipSlotCount - 1 count as not offered, read
 * as empty and are not written.
 */
#include "platform/ui/qt_clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QPointer>

namespace quel {

QString ClipboardMimeType(int slot) {
  switch (slot) {
    case kClipText:
      return QStringLiteral("text/plain");
    case kClipPicture:
      return QStringLiteral("image/png");
    // The type's number is the slot's less one, so a slot of 3 that comes here ends in "format-2".
    default:
      // "QUELLARION FORMAT 1" and "... 2" for the task and text-box slots.
      return QStringLiteral("application/x-quellarion-format-%1").arg(slot - 1);
  }
}

QtClipboard::QtClipboard() {
  QObject::connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, [this] { CacheOffered(); });
  // The signal tells only of later changes, so what already lies on the clipboard is read here.
  CacheOffered();
}

void QtClipboard::CacheOffered() {
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  for (int slot = 0; slot < kClipSlotCount; ++slot)
    offered_[static_cast<std::size_t>(slot)] = data != nullptr && data->hasFormat(ClipboardMimeType(slot));
}

bool QtClipboard::IsOffered(int slot) const {
  return slot >= 0 && slot < kClipSlotCount && offered_[static_cast<std::size_t>(slot)];
}

std::vector<unsigned char> QtClipboard::GetBytes(int slot) const {
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  if (data == nullptr || slot < 0 || slot >= kClipSlotCount) return {};
  const QByteArray bytes = data->data(ClipboardMimeType(slot));
  return {bytes.begin(), bytes.end()};
}

void QtClipboard::SetBytes(int slot, std::vector<unsigned char> bytes) {
  if (slot < 0 || slot >= kClipSlotCount) return;
  // The clipboard takes ownership in setMimeData, so nothing is deleted here. The new data
  // replaces the whole contents, other slots included.
  auto* data = new QMimeData;
  data->setData(ClipboardMimeType(slot),
                QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size())));
  QGuiApplication::clipboard()->setMimeData(data);
  CacheOffered();
}

void QtClipboard::SetPicture(std::vector<unsigned char> png, const std::string& svg) {
  auto* data = new QMimeData;
  data->setData(ClipboardMimeType(kClipPicture),
                QByteArray(reinterpret_cast<const char*>(png.data()), static_cast<qsizetype>(png.size())));
  // Both forms go into one QMimeData, since a second setMimeData would throw the first away.
  if (!svg.empty()) data->setData(QStringLiteral("image/svg+xml"), QByteArray::fromStdString(svg));
  QGuiApplication::clipboard()->setMimeData(data);
  CacheOffered();
}

std::string QtClipboard::GetText() const { return QGuiApplication::clipboard()->text().toStdString(); }

void QtClipboard::SetText(const std::string& text) {
  QGuiApplication::clipboard()->setText(QString::fromStdString(text));
  CacheOffered();
}

QtClipboard& ApplicationClipboard() {
  // Owned by the application object, so that it goes with it.
  static QPointer<QtClipboard> clipboard;
  // The QPointer turns null when the application object deletes its child, so the static does not
  // dangle.
  if (clipboard.isNull()) {
    clipboard = new QtClipboard;
    clipboard->setParent(QCoreApplication::instance());
  }
  return *clipboard;
}

}  // namespace quel
