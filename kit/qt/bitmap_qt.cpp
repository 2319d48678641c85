#include <QImage>
#include <QImageReader>
#include <QResource>
#include <QString>

#include <cstdint>
#include <span>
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

std::span<const std::uint8_t> BuiltInPicture(const char* name) {
  // Stored uncompressed, a resource is the program's own mapped bytes, there
  // as long as the program runs: no copy, and only the pages that are drawn
  // are ever read in.
  const QResource resource(QStringLiteral(":/zantu/%1.bmp").arg(QString::fromUtf8(name)));
  if (!resource.isValid() || resource.compressionAlgorithm() != QResource::NoCompression) {
    throw std::runtime_error(std::string("no picture ") + name);
  }
  return {resource.data(), static_cast<std::size_t>(resource.size())};
}

}  // namespace zantu::kit
