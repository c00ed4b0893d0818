#include "cli/argument_check.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "base/english_text.h"
#include "base/format.h"
#include "cli/command_line.h"
#include "cli/command_line_options.h"
#include "engine/rename_options.h"
#include "engine/whole_number.h"
#include "i18n/translation.h"
#include "platform/file_system.h"
#include "platform/paths.h"

namespace corvane {
namespace {

bool ShapedLikeSwitch(QStringView arg) {
  if (!arg.startsWith(u'/') && !arg.startsWith(u'-')) return false;
  const qsizetype equals = arg.indexOf(u'=');
  const QStringView name = equals < 0 ? arg : arg.first(equals);
  return std::none_of(name.begin() + 1, name.end(), IsFolderDelimiter);
}

// The letters that tell a name apart: no leading "/" or "-", no dashes or
// underscores, A to Z in lower case.
QString Bare(QStringView name) {
  while (name.startsWith(u'/') || name.startsWith(u'-')) name = name.mid(1);
  QString bare;
  bare.reserve(name.size());
  for (QChar c : name) {
    if (c == u'-' || c == u'_') continue;
    bare.append(c >= u'A' && c <= u'Z' ? QChar(c.unicode() + (u'a' - u'A')) : c);
  }
  return bare;
}

// Edits from `a` to `b`, each inserted, deleted or changed character and each
// swap of two neighbours counting one.
int EditDistance(QStringView a, QStringView b) {
  const qsizetype n = a.size();
  const qsizetype m = b.size();
  std::vector<int> d(size_t((n + 1) * (m + 1)));
  const auto at = [&](qsizetype i, qsizetype j) -> int& { return d[size_t(i * (m + 1) + j)]; };
  for (qsizetype i = 0; i <= n; ++i) at(i, 0) = int(i);
  for (qsizetype j = 0; j <= m; ++j) at(0, j) = int(j);
  for (qsizetype i = 1; i <= n; ++i) {
    for (qsizetype j = 1; j <= m; ++j) {
      const int change = a[i - 1] == b[j - 1] ? 0 : 1;
      int best = std::min({at(i - 1, j) + 1, at(i, j - 1) + 1, at(i - 1, j - 1) + change});
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) {
        best = std::min(best, at(i - 2, j - 2) + 1);
      }
      at(i, j) = best;
    }
  }
  return at(n, m);
}

int AllowedEdits(QStringView name) { return name.size() <= 4 ? 1 : 2; }

// Through the platform layer, which reaches a name that is not UTF-8 by its
// own bytes; links are followed, as adding the path will follow them.
bool Exists(const QString& path, FileSystem& fs) {
  return fs.FileExists(path) || fs.FolderExists(path);
}

// The fault of a key that takes only some values and carries another one.
std::optional<ArgumentFault> BadValueOf(const QString& arg) {
  for (const ChoiceKey& choice : kChoiceKeys) {
    const std::optional<QString> value = FindSwitchValue({arg}, choice.key);
    if (!value || value->isEmpty()) continue;
    if (IsAmong(*value, choice.values)) continue;
    return ArgumentFault{ArgumentFault::Kind::kBadValue, arg, std::nullopt, choice.key.toString(),
                         *value};
  }
  return std::nullopt;
}

QString ChoicesOf(const QString& key) {
  QStringList values;
  for (const ChoiceKey& choice : kChoiceKeys) {
    if (choice.key != key) continue;
    for (QStringView value : choice.values) values << value.toString();
  }
  return values.join(QStringLiteral(", "));
}

// A key of named modes, and the mode it falls back to (an English text).
struct ModeKey {
  QStringView key;
  std::span<const QStringView> values;
  const char16_t* fallback;
};
constexpr ModeKey kModeKeys[] = {{kKeyCase, kCaseValues, EN_TEXT("Unchanged")},
                                 {kKeyConflict, kConflictValues, EN_TEXT("Auto-number")}};

// A key of a number, read by the same rule as the rename reads its field.
struct NumberKey {
  QStringView key;
  QString RenameOptions::*field;
  int32_t (*read)(const RenameOptions&);
};
constexpr NumberKey kNumberKeys[] = {{kKeyStart, &RenameOptions::counterStart, CounterStartValue},
                                     {kKeyDigits, &RenameOptions::digits, DigitsValue}};

// The mode a value the key does not know stands for, translated.
std::optional<QString> ModeUsedFor(const ModeKey& mode, const QString& value) {
  if (IsAmong(value, mode.values)) return std::nullopt;
  return Translate(QString::fromUtf16(mode.fallback));
}

// The number the rename reads `value` as, when that is not the number typed.
std::optional<QString> NumberUsedFor(const NumberKey& number, const QString& value) {
  RenameOptions options;
  options.*number.field = value;
  const int32_t used = number.read(options);
  if (ParseWholeNumber(value) == used) return std::nullopt;
  return QString::number(used);
}

QString FallbackLine(QStringView key, const QString& value, const QString& used) {
  return FormatText(
      Translate(QStringLiteral(EN_TEXT("Warning: /%s=%s is not a known value; using \"%s\"."))),
      {key.toString(), value, used});
}

// The warning for `key` of `args` when its value is given, not empty and read
// as `usedFor` says.
template <typename Key, typename UsedFor>
std::optional<QString> FallbackOf(const QStringList& args, const Key& key, UsedFor usedFor) {
  const std::optional<QString> value = FindSwitchValue(args, key.key);
  if (!value || value->isEmpty()) return std::nullopt;
  const std::optional<QString> used = usedFor(key, *value);
  if (!used) return std::nullopt;
  return FallbackLine(key.key, *value, *used);
}

}  // namespace

std::optional<ArgumentFault> FindArgumentFault(const QStringList& args,
                                               const QString& currentFolder, FileSystem& fs) {
  for (const QString& arg : args) {
    if (std::optional<ArgumentFault> bad = BadValueOf(arg)) return bad;
    if (IsCommandLineName(arg)) continue;
    // A file called "--dryrun" is still a file.
    if (!arg.isEmpty() && Exists(AbsoluteFrom(currentFolder, arg), fs)) continue;
    if (ShapedLikeSwitch(arg)) {
      return ArgumentFault{ArgumentFault::Kind::kUnknownSwitch, arg, SuggestedName(arg)};
    }
    return ArgumentFault{ArgumentFault::Kind::kFileNotFound, arg, std::nullopt};
  }
  return std::nullopt;
}

std::optional<QString> SuggestedName(QStringView arg) {
  const qsizetype equals = arg.indexOf(u'=');
  const QString typed = Bare(equals < 0 ? arg : arg.first(equals));
  if (typed.isEmpty()) return std::nullopt;
  std::optional<QString> best;
  int bestEdits = 0;
  const auto consider = [&](QStringView name, bool isKey) {
    const int allowed = AllowedEdits(name);
    // Lengths that far apart cannot come closer; a long argument costs nothing.
    if (std::abs(typed.size() - name.size()) > allowed) return;
    const int edits = EditDistance(typed, name);
    if (edits > allowed || (best && edits >= bestEdits)) return;
    best = u'/' + name.toString();
    if (isKey) best->append(u'=');
    bestEdits = edits;
  };
  for (QStringView name : kSwitches) consider(name, false);
  for (QStringView key : kKeys) consider(key, true);
  return best;
}

QStringList FaultLines(const ArgumentFault& fault) {
  if (fault.kind == ArgumentFault::Kind::kBadValue) {
    return {FormatText(Translate(QStringLiteral(EN_TEXT("Unknown value for /%s: %s"))),
                       {fault.key, fault.value}),
            FormatText(Translate(QStringLiteral(EN_TEXT("Choose one of: %s"))),
                       {ChoicesOf(fault.key)})};
  }
  if (fault.kind == ArgumentFault::Kind::kFileNotFound) {
    return {FormatText(Translate(QStringLiteral(EN_TEXT("File not found: %s"))), {fault.argument})};
  }
  QStringList lines{
      FormatText(Translate(QStringLiteral(EN_TEXT("Unknown switch: %s"))), {fault.argument})};
  if (fault.suggestion) {
    lines << FormatText(Translate(QStringLiteral(EN_TEXT("Did you mean %s?"))),
                        {*fault.suggestion});
  }
  return lines;
}

QStringList FallbackWarnings(const QStringList& args) {
  QStringList lines;
  for (const ModeKey& mode : kModeKeys) {
    if (std::optional<QString> line = FallbackOf(args, mode, ModeUsedFor)) lines << *line;
  }
  for (const NumberKey& number : kNumberKeys) {
    if (std::optional<QString> line = FallbackOf(args, number, NumberUsedFor)) lines << *line;
  }
  return lines;
}

}  // namespace corvane
