#include <QImage>
#include <QImageReader>
#include <QString>

#include <stdexcept>
#include <string>

#include "forms_qt.h"

namespace zantu::kit {

PixelStore* NewPixelStore(int width, int height, std::uint32_t** bits) {
  auto* store = new PixelStore{QImage(width, height, QImage::Format_RGB32)};
  store->image.fill(0u);
  *bits = reinterpret_cast<std::uint32_t*>(store->image.bits());
  return store;
}

void PixelStoreDeleter::operator()(PixelStore* store) const {
  delete store;
}

QImage ReadBuiltInPicture(const QString& path, const char* format) {
  QImageReader reader(path, format);
  // Our pictures are what we built in, so the format is known. Left to find
  // it out, Qt would load every image format plugin it has, and the libraries
  // behind them, only to ask each one; that slows the start-up.
  reader.setAutoDetectImageFormat(false);
  return reader.read();
}

Bitmap LoadPicture(const char* name) {
  const QString path = QStringLiteral(":/zantu/%1.bmp").arg(QString::fromUtf8(name));
  const QImage picture = ReadBuiltInPicture(path, "bmp").convertToFormat(QImage::Format_RGB32);
  if (picture.isNull()) throw std::runtime_error(std::string("no picture ") + name);
  Bitmap bitmap(picture.width(), picture.height());
  for (int y = 0; y < picture.height(); ++y) {
    const auto* from = reinterpret_cast<const std::uint32_t*>(picture.constScanLine(y));
    std::uint32_t* to = bitmap.Row(y);
    // Our pixels carry no alpha byte.
    for (int x = 0; x < picture.width(); ++x) to[x] = from[x] & 0x00ffffffu;
  }
  return bitmap;
}

}  // namespace zantu::kit
