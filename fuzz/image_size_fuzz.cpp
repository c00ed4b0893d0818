// ReadImageSize on any file: the first byte of the input picks the
// extension, and with it the reader; the rest is the file.
#include "engine/image_size.h"
#include "support/fuzz_input.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <optional>

namespace {

constexpr const char16_t* kFileNames[] = {u"image.jpg", u"image.png", u"image.bmp", u"image.ico",
                                          u"image.tif", u"image.emf", u"image.wmf"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  static corvane::fuzz::ScratchFolder folder;
  const QString name = QString::fromUtf16(kFileNames[data[0] % std::size(kFileNames)]);
  const QString path = folder.Write(name, data + 1, size - 1);
  const std::optional<corvane::ImageSize> read = corvane::ReadImageSize(path);
  // A size, when there is one, is never empty.
  if (read && (read->width <= 0 || read->height <= 0)) std::abort();
  return 0;
}
