// ReadTakenTime on any file: photos through exiv2, movies through the
// movie-header reader, told apart by the file's first bytes as the program
// tells them.
#include "engine/taken_time.h"
#include "support/fuzz_input.h"

#include <QDateTime>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static corvane::fuzz::ScratchFolder folder;
  const QString path = folder.Write(QStringLiteral("photo.jpg"), data, size);
  const std::optional<QDateTime> taken =
      corvane::ReadTakenTime(path, corvane::fuzz::FixedContext().timeZone);
  // A date taken, when there is one, is a real moment held floating.
  if (taken && (!taken->isValid() || taken->timeSpec() != Qt::UTC)) std::abort();
  return 0;
}
