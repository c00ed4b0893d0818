/*
 * Reads switches and keys into rename options, list orders and mode enums, and tells path
 * arguments apart from the program's own names. A mode value becomes its position in the matching
 * value list (case ignored for A to Z), so each list's order must follow its enum's order. An
 * unknown case or conflict value falls back to a default. An unknown ext-case or sort value is
 * ignored. AbsentKeys decides whether keys missing from the line reset some fields or leave them.
 */
#include "cli/command_line_options.h"

#include <array>
#include <optional>

#include "cli/command_line.h"
#include "platform/paths.h"

namespace corvane {
namespace {

// Sets `field` from the key's value; an absent key resets it to `fallback`
// or keeps it, as `absent` says.
void SetOrDefault(QString& field, const std::optional<QString>& value, AbsentKeys absent,
                  const QString& fallback = {}) {
  // A key given with an empty value sets the field to empty; `absent` matters only when the key is
  // missing.
  if (value) {
    field = *value;
  } else if (absent == AbsentKeys::kTakeDefaults) {
    field = fallback;
  }
}

// Where `text` stands among `values`, letters A to Z without case.
std::optional<std::size_t> PositionAmong(QStringView text, std::span<const QStringView> values) {
  // The first match wins, so a value repeated in `values` always gives its earlier position.
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (EqualIgnoringAsciiCase(text, values[i])) return i;
  }
  return std::nullopt;
}

}  // namespace

CaseMode CaseModeFromText(QStringView text) {
  const std::optional<std::size_t> position = PositionAmong(text, kCaseValues);
  // The position is cast straight to the enum: a match at index 2 gives the enumerator whose value
  // is 2.
  return position ? static_cast<CaseMode>(*position) : CaseMode::Unchanged;
}

std::optional<ExtCaseMode> ExtCaseModeFromText(QStringView text) {
  const std::optional<std::size_t> position = PositionAmong(text, kExtCaseValues);
  // Unlike the case mode, an unknown value gives nullopt, and ApplyCommandLineKeys then keeps the
  // earlier ext case.
  if (!position) return std::nullopt;
  return static_cast<ExtCaseMode>(*position);
}

ConflictMode ConflictModeFromText(QStringView text) {
  const std::optional<std::size_t> position = PositionAmong(text, kConflictValues);
  return position ? static_cast<ConflictMode>(*position) : ConflictMode::AutoNumber;
}

std::optional<ListOrder> ListOrderFromText(QStringView text) {
  const std::optional<std::size_t> position = PositionAmong(text, kSortValues);
  if (!position) return std::nullopt;
  return static_cast<ListOrder>(*position);
}

QList<ListOrder> ListOrdersOfCommandLine(const QStringList& args) {
  QList<ListOrder> orders;
  // An unknown sort value adds nothing; /reverse, when given, always comes after the sort order.
  if (const std::optional<QString> sort = FindSwitchValue(args, kKeySort)) {
    if (const std::optional<ListOrder> order = ListOrderFromText(*sort)) orders << *order;
  }
  if (HasSwitch(args, kSwitchReverse)) orders << ListOrder::kReversed;
  return orders;
}

RenameOptions ApplyCommandLineKeys(const QStringList& args, RenameOptions options,
                                   AbsentKeys absent) {
  // Pattern, start and digits are taken as typed, empty included, and keep their earlier value
  // when missing, whatever `absent` says.
  if (auto v = FindSwitchValue(args, kKeyPattern)) options.pattern = *v;
  if (auto v = FindSwitchValue(args, kKeyStart)) options.counterStart = *v;
  if (auto v = FindSwitchValue(args, kKeyDigits)) options.digits = *v;
  // An empty case or ext-case value leaves the mode as it was instead of falling back.
  if (auto v = FindSwitchValue(args, kKeyCase); v && !v->isEmpty()) {
    options.caseMode = static_cast<int>(CaseModeFromText(*v));
  }
  if (auto v = FindSwitchValue(args, kKeyExtCase); v && !v->isEmpty()) {
    if (const std::optional<ExtCaseMode> mode = ExtCaseModeFromText(*v)) {
      options.extCase = static_cast<int>(*mode);
    }
  }
  SetOrDefault(options.find, FindSwitchValue(args, kKeyFind), absent);
  SetOrDefault(options.replace, FindSwitchValue(args, kKeyReplace), absent);
  // A switch's absence can only mean false. Subfolders is never turned off here, even with
  // kTakeDefaults.
  if (HasSwitch(args, kSwitchRegex)) {
    options.regex = true;
  } else if (absent == AbsentKeys::kTakeDefaults) {
    options.regex = false;
  }
  const std::optional<QString> newExt = FindSwitchValue(args, kKeyNewExt);
  if (newExt || absent == AbsentKeys::kTakeDefaults) {
    // changeExt follows newExt, so an empty or missing new extension turns it off whenever the key
    // is applied.
    options.newExt = newExt.value_or(QString());
    options.changeExt = !options.newExt.isEmpty();
  }
  // Unlike the case key, an empty value is passed to ConflictModeFromText as well.
  if (auto v = FindSwitchValue(args, kKeyConflict)) {
    options.conflict = static_cast<int>(ConflictModeFromText(*v));
  } else if (absent == AbsentKeys::kTakeDefaults) {
    options.conflict = static_cast<int>(ConflictMode::AutoNumber);
  }
  if (HasSwitch(args, kSwitchSubfolders)) options.includeSubfolders = true;
  return options;
}

bool IsAmong(QStringView text, std::span<const QStringView> values) {
  return PositionAmong(text, values).has_value();
}

bool AsksForHelp(const QStringList& args) {
  // The exact long and short names are compared with case.
  return HasSwitch(args, kSwitchHelp) || args.contains(kLongHelp) || args.contains(kShortHelp);
}

bool AsksForVersion(const QStringList& args) {
  return HasSwitch(args, kSwitchVersion) || args.contains(kLongVersion);
}

bool IsCommandLineName(const QString& arg) {
  if (arg == kLongHelp || arg == kShortHelp || arg == kLongVersion) return true;
  // Every other name begins with "/", and lower-casing never makes one; the
  // early answer keeps a command line of many thousand file names cheap.
  if (!arg.startsWith(u'/')) return false;
  // Each switch and key is tried on this one-item list, so the match follows the same rules as the
  // run's own lookups.
  const QStringList one{arg};
  for (QStringView name : kSwitches) {
    if (HasSwitch(one, name)) return true;
  }
  for (QStringView key : kKeys) {
    if (FindSwitchValue(one, key)) return true;
  }
  return false;
}

QStringList PathArguments(const QStringList& args) {
  QStringList paths;
  for (const QString& arg : args) {
    // Anything not a program name counts as a path here, whether it exists or not.
    if (!IsCommandLineName(arg)) paths << arg;
  }
  return paths;
}

}  // namespace corvane
