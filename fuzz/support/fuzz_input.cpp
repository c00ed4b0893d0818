/*
 * Shared helpers for the fuzz targets: environment settings for zone and locale, one engine
 * context built on first use and shared by every later call, the cutting of an input into
 * zero-separated parts, and a scratch folder whose files are rewritten for each input. Targets
 * keep the folder in a function-local static, so it is made once per process and removed by
 * QTemporaryDir when the process ends.
 */
#include "support/fuzz_input.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTimeZone>

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace corvane::fuzz {
namespace {

// A folder in memory where the system has one: the readers' inputs are
// rewritten thousands of times a second.
QString ScratchParent() {
  const QString memory = QStringLiteral("/dev/shm");
  return QDir(memory).exists() ? memory : QDir::tempPath();
}

}  // namespace

void FixProcessZoneAndLocale() {
  setenv("TZ", "UTC", 1);
  setenv("LC_ALL", "C.UTF-8", 1);
}

const EngineContext& FixedContext() {
  static const EngineContext context =
      EngineContext::Fixed(QDateTime(QDate(2024, 3, 31), QTime(0, 30), Qt::UTC),
                           QTimeZone(QByteArrayLiteral("Europe/Berlin")));
  return context;
}

QList<QByteArray> SplitAtZeros(const uint8_t* data, size_t size, int count) {
  QList<QByteArray> parts;
  const char* at = reinterpret_cast<const char*>(data);
  const char* end = at + size;
  // Example: "ab\0cd" with count 3 gives "ab", then "cd" with no zero left, then an empty last
  // part; a count of 1 or less skips the loop and keeps the whole input as one part.
  while (parts.size() + 1 < count) {
    const char* zero = std::find(at, end, '\0');
    parts.append(QByteArray(at, zero - at));
    // With no zero left, `at` stays at the end, so every later part is empty.
    at = zero == end ? end : zero + 1;
  }
  parts.append(QByteArray(at, end - at));
  return parts;
}

ScratchFolder::ScratchFolder() : folder_(ScratchParent() + QStringLiteral("/corvane-fuzz-XXXXXX")) {
  // QTemporaryDir replaces the XXXXXX with random characters; a folder that cannot be made ends
  // the process.
  if (!folder_.isValid()) qFatal("cannot make a scratch folder in %s", qPrintable(ScratchParent()));
}

QString ScratchFolder::Write(const QString& name, const uint8_t* data, size_t size) {
  const QString path = folder_.filePath(name);
  QFile file(path);
  // A failed open and a short write both count as not written.
  const bool written = file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
                       file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size)) ==
                           static_cast<qint64>(size);
  if (!written) qFatal("cannot write %s: %s", qPrintable(path), qPrintable(file.errorString()));
  return path;
}

}  // namespace corvane::fuzz
