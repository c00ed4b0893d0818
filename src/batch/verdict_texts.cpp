/*
 * Maps each batch verdict to one English program text, filled with the asked name where the text
 * names it. The caller translates these texts and passes the results back to DryRunLine,
 * VerdictCountsText and StatusLineText, which only join strings. ItemsWorthNaming walks the
 * verdicts in list order.
 */
#include "batch/verdict_texts.h"

#include "base/english_text.h"
#include "platform/paths.h"

namespace corvane {
namespace {

// A middle dot with a space each side; it joins the counts to each other and to the file count, so
// the status line and the counts line read alike.
const QString kSeparator = QStringLiteral(" \u00B7 ");

ProgramText Plain(const char16_t* english) { return {QString::fromUtf16(english), {}}; }

ProgramText Filled(const char16_t* english, const QString& value) {
  return {QString::fromUtf16(english), {value}};
}

}  // namespace

ProgramText VerdictText(const ItemVerdict& verdict, QStringView askedName) {
  const QString asked = askedName.toString();
  // A cannot-be-made verdict breaks out to the second switch, which picks its text by reason;
  // kRenamed gives an empty text, which DryRunLine shows without brackets.
  switch (verdict.kind) {
    case VerdictKind::kRenamed:
      return {};
    case VerdictKind::kUnchanged:
      return Plain(EN_TEXT("unchanged"));
    case VerdictKind::kNumbered:
      return Filled(EN_TEXT("numbered: %s is taken"), asked);
    case VerdictKind::kSkipped:
      return Filled(EN_TEXT("skipped: %s is taken"), asked);
    case VerdictKind::kReplaces:
      // deletesReplaced changes only the wording; both texts take the asked name.
      if (verdict.deletesReplaced) {
        return Filled(EN_TEXT("replaces the file %s, deleted: no trash can take it"), asked);
      }
      return Filled(EN_TEXT("replaces the file %s"), asked);
    case VerdictKind::kCannotBeMade:
      break;
  }
  switch (verdict.reason) {
    case CannotBeMadeReason::kNoNewName:
      return Plain(EN_TEXT("cannot be made: no new name"));
    case CannotBeMadeReason::kInvalidName:
      return Plain(EN_TEXT("cannot be made: not a valid file name"));
    case CannotBeMadeReason::kTooLong:
      return Plain(EN_TEXT("cannot be made: file name too long"));
    case CannotBeMadeReason::kNameTaken:
      return Filled(EN_TEXT("cannot be made: %s is taken"), asked);
    case CannotBeMadeReason::kFolderAtTarget:
      return Filled(EN_TEXT("cannot be made: a folder stands at %s"), asked);
  }
  // Reached only by a reason outside the listed ones: no words.
  return {};
}

QStringView ShownName(const ItemVerdict& verdict, QStringView askedName) {
  // Every other kind shows the name part of finalPath, the name the batch ends with.
  const bool asAsked =
      verdict.kind == VerdictKind::kRenamed || verdict.kind == VerdictKind::kCannotBeMade;
  return asAsked ? askedName : FileNameView(verdict.finalPath);
}

QString DryRunLine(const QString& source, QStringView shownName, const QString& verdictText) {
  QString line = source + QStringLiteral(" -> ") + shownName.toString();
  if (!verdictText.isEmpty()) line += QStringLiteral("  [") + verdictText + u']';
  return line;
}

QList<ProgramText> VerdictCountTexts(const VerdictCounts& counts) {
  const std::pair<qsizetype, const char16_t*> parts[] = {
      {counts.numbered, EN_TEXT("%d numbered")},
      {counts.skipped, EN_TEXT("%d skipped")},
      {counts.replaces, EN_TEXT("%d replace a file")},
      {counts.deleted, EN_TEXT("%d deleted, not trashed")},
      {counts.cannotBeMade, EN_TEXT("%d cannot be made")},
  };
  QList<ProgramText> texts;
  // Zero counts are dropped and the fixed order is kept: numbered 3, skipped 0 and cannot be made
  // 1 give two texts, numbered first.
  for (const auto& [count, english] : parts) {
    if (count != 0) texts.append(Filled(english, QString::number(count)));
  }
  return texts;
}

QList<qsizetype> ItemsWorthNaming(const BatchVerdicts& judged, qsizetype limit) {
  QList<qsizetype> items;
  // Stops at `limit` names or at stopsAt, whichever comes first. For example, with limit 2,
  // deleting items 1 and 4, and a stop at 3 with a named reason, the result is {1, 3}.
  for (qsizetype i = 0; i < judged.verdicts.size() && items.size() < limit; ++i) {
    const ItemVerdict& verdict = judged.verdicts[i];
    // An item without a new name has nothing to show: "build a preview first" says it all.
    const bool stopsWithAName =
        judged.stopsAt == i && verdict.reason != CannotBeMadeReason::kNoNewName;
    if (verdict.deletesReplaced || stopsWithAName) items.append(i);
    if (judged.stopsAt == i) break;
  }
  return items;
}

QString VerdictCountsText(const QStringList& shownCounts) { return shownCounts.join(kSeparator); }

QString StatusLineText(const QString& fileCountText, const QStringList& shownCounts) {
  // With no counts the file count stands alone, with no separator after it.
  return shownCounts.isEmpty() ? fileCountText
                               : fileCountText + kSeparator + VerdictCountsText(shownCounts);
}

}  // namespace corvane
