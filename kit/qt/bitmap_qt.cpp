#include <QImage>
#include <QImageReader>
#include <QString>

#include <array>
#include <cstdint>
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
  const QImage picture = ReadBuiltInPicture(path, "bmp");
  if (picture.isNull()) throw std::runtime_error(std::string("no picture ") + name);
  Bitmap bitmap(picture.width(), picture.height());
  // Our pixels carry no alpha byte.
  if (picture.format() == QImage::Format_Indexed8) {
    // Our pictures have a palette: its colours go straight into the bitmap,
    // with no 32-bit copy of the whole picture in between.
    std::array<std::uint32_t, 256> colours{};
    const QList<QRgb> table = picture.colorTable();
    for (qsizetype i = 0; i < table.size() && i < 256; ++i) colours[i] = table[i] & 0x00ffffffu;
    for (int y = 0; y < picture.height(); ++y) {
      const uchar* from = picture.constScanLine(y);
      std::uint32_t* to = bitmap.Row(y);
      for (int x = 0; x < picture.width(); ++x) to[x] = colours[from[x]];
    }
    return bitmap;
  }
  const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
  for (int y = 0; y < rgb.height(); ++y) {
    const auto* from = reinterpret_cast<const std::uint32_t*>(rgb.constScanLine(y));
    std::uint32_t* to = bitmap.Row(y);
    for (int x = 0; x < rgb.width(); ++x) to[x] = from[x] & 0x00ffffffu;
  }
  return bitmap;
}

}  // namespace zantu::kit
