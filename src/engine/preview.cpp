#include "engine/preview.h"

#include <algorithm>
#include <optional>

#include "base/english_text.h"
#include "base/two_threads.h"
#include "engine/decimal_text.h"
#include "engine/new_name.h"

namespace corvane {

QString FormatCounter(int64_t start, int64_t index, int digits) {
  // The sum is taken unsigned: it wraps instead of overflowing, and for every
  // counter a preview can produce (a 32-bit start plus a list position) it is
  // exact.
  const int64_t value = static_cast<int64_t>(uint64_t(start) + uint64_t(index));
  QString text;
  text.reserve(std::max(digits, 20) + 1);
  AppendDecimal(text, value, digits);
  return text;
}

namespace {

// Below this many items a second thread costs more than it saves.
constexpr qsizetype kItemsWorthAThread = 4096;

// What one thread of the preview learns of the items [begin, end). Each
// thread has a builder of its own: a builder keeps scratch space.
struct PreviewPart {
  qsizetype begin = 0;
  qsizetype end = 0;
  QList<qsizetype> changedRows;
  QList<TakenTimeRead> takenTimesRead;
  bool usedSizesOrTimes = false;
  std::optional<Error> error;  // the first of its items that failed; later ones are not computed
};

// Writes each new name into its place in `names`, which the other thread
// never touches.
void ComputePart(PreviewPart& part, const NewNameBuilder& builder, const QList<TRenameItem>& items,
                 int64_t start, int digits, QString* names) {
  for (qsizetype i = part.begin; i < part.end; ++i) {
    Result<QString> name = builder.Compute(items[i], FormatCounter(start, i, digits));
    if (!name.ok()) {
      part.error = name.error();
      return;
    }
    if (*name != items[i].NewName) part.changedRows.append(i);
    if (std::optional<QDateTime> taken = builder.TakenTimeRead(items[i])) {
      part.takenTimesRead.append({i, std::move(*taken)});
    }
    names[i] = std::move(name).value();
  }
  part.usedSizesOrTimes = builder.UsedSizesOrTimes();
}

}  // namespace

// A large list is computed in two halves at once: names depend on nothing
// but their item, its place and the options.
Result<PreviewOutcome> BuildPreview(const QList<TRenameItem>& items, const RenameOptions& options,
                                    const EngineContext& context) {
  PreviewOutcome outcome;
  if (items.isEmpty()) {
    outcome.notice =
        Notice::Information(QStringLiteral(EN_TEXT("No files loaded. Add files first.")));
    return outcome;
  }
  Result<NewNameBuilder> firstBuilder = NewNameBuilder::Create(options, context);
  if (!firstBuilder.ok()) return firstBuilder.error();
  const qsizetype count = items.size();
  const bool worthAThread = count >= kItemsWorthAThread;
  std::optional<NewNameBuilder> secondBuilder;
  if (worthAThread) {
    // From options that already made one: it cannot fail.
    secondBuilder.emplace(NewNameBuilder::Create(options, context).value());
  }

  const int64_t start = CounterStartValue(options);
  const int digits = DigitsValue(options);
  outcome.newNames.resize(count);
  QString* names = outcome.newNames.data();
  PreviewPart parts[2];
  parts[0].end = worthAThread ? count / 2 : count;
  parts[1].begin = parts[0].end;
  parts[1].end = count;
  OnTwoThreads(
      worthAThread, [&] { ComputePart(parts[0], *firstBuilder, items, start, digits, names); },
      [&] {
        ComputePart(parts[1], secondBuilder ? *secondBuilder : *firstBuilder, items, start, digits,
                    names);
      });

  for (PreviewPart& part : parts) {
    if (part.error) return *part.error;
    outcome.changedRows.append(part.changedRows);
    outcome.takenTimesRead.append(std::move(part.takenTimesRead));
    outcome.usedSizesOrTimes = outcome.usedSizesOrTimes || part.usedSizesOrTimes;
  }
  return outcome;
}

}  // namespace corvane
