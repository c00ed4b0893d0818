// A pattern with its keywords and the date-format language, applied to one
// file: input = pattern, zero byte, file name.
#include "engine/new_name.h"
#include "engine/rename_item.h"
#include "engine/rename_options.h"
#include "support/fuzz_input.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

corvane::TRenameItem ItemNamed(const QString& fileName) {
  corvane::TRenameItem item;
  // No such folder: the keywords that read the file ({imgw}, {taken}) find
  // nothing and fall back as they do for an unreadable file.
  corvane::AssignPath(item, QStringLiteral("/nonexistent-fuzz/Holiday 2024/") + fileName);
  item.Size = 1234567;
  item.CreatedUtc = QDateTime(QDate(2023, 12, 31), QTime(23, 59, 58, 500), Qt::UTC);
  item.ModifiedUtc = QDateTime(QDate(2024, 3, 31), QTime(1, 0, 0), Qt::UTC);
  return item;
}

bool HoldsForbiddenCharacter(const QString& name) {
  for (const QChar c : name) {
    if (QStringView(u"<>:\"/\\|?*").contains(c)) return true;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QList<QByteArray> parts = corvane::fuzz::SplitAtZeros(data, size, 2);
  corvane::RenameOptions options;
  options.pattern = QString::fromUtf8(parts[0]);
  const corvane::Result<QString> name =
      corvane::ComputeNewName(ItemNamed(QString::fromUtf8(parts[1])), options,
                              QStringLiteral("007"), corvane::fuzz::FixedContext());
  // Without a regular expression nothing can fail, and no name keeps a
  // character that file names may not hold.
  if (!name.ok() || HoldsForbiddenCharacter(*name)) std::abort();
  return 0;
}
