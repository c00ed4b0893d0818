// Find and replace on one name, with a regular expression and the
// replacement syntax, then with plain text: input = find, zero byte,
// replace, zero byte, the name.
#include "engine/find_replace.h"
#include "engine/rename_options.h"
#include "support/fuzz_input.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

// The name after find and replace by `options`; the name itself when the
// expression is not valid or its search gave up.
QString Replaced(const corvane::RenameOptions& options, const QString& name) {
  const corvane::Result<corvane::FindReplace> step =
      corvane::FindReplace::Create(options, corvane::fuzz::FixedContext().caseLocale);
  if (!step.ok()) return name;
  QString text = name;
  if (!step->Apply(text)) return name;
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QList<QByteArray> parts = corvane::fuzz::SplitAtZeros(data, size, 3);
  corvane::RenameOptions options;
  options.find = QString::fromUtf8(parts[0]);
  options.replace = QString::fromUtf8(parts[1]);
  const QString name = QString::fromUtf8(parts[2]);
  options.regex = true;
  (void)Replaced(options, name);
  options.regex = false;
  const QString plain = Replaced(options, name);
  // Plain text that is not found changes nothing.
  if (!name.contains(options.find) && plain != name) std::abort();
  return 0;
}
