/*
 * Turns a RenameOptions into preset file bytes and back, driven by one table, kFields, that pairs
 * each key with a pointer to the member it sets and says how a missing key is treated. WritePreset
 * walks the table to print one line per field, and ReadPreset walks it again, looking up each key
 * in the decoded text with FindPresetValue and letting Apply change a copy of the current options.
 * LoadPresetFile reads the bytes, and PresetOfFile refuses them unless HoldsPresetKey finds a key,
 * so the table's order sets the written line order and its keys decide what counts as a preset.
 */
#include "presets/preset_file.h"

#include <QFile>
#include <QStringList>
#include <optional>

#include "base/english_text.h"
#include "engine/whole_number.h"
#include "platform/native_files.h"
#include "platform/paths.h"
#include "presets/preset_value.h"

namespace corvane {
namespace {

// Written first by WritePreset and skipped by PresetText when present, so files with or without it
// read alike.
constexpr QByteArrayView kByteOrderMark("\xEF\xBB\xBF");

// One line of the file. Exactly one of the member pointers is set.
struct PresetField {
  // Which of text, flag or choice is non-null decides how ValueText prints the field and how Apply
  // reads it.
  QStringView key;
  QString RenameOptions::*text = nullptr;
  bool RenameOptions::*flag = nullptr;
  int RenameOptions::*choice = nullptr;
  // Used only for flags: a flag never keeps its current value when its key is missing, it takes
  // this one.
  bool flagWhenMissing = false;
  // Used only for choices: a number read from the file that fails this check is stored as
  // kNoSelection.
  bool (*inRange)(int) = nullptr;
  std::optional<int> choiceWhenMissing = std::nullopt;  // otherwise a missing choice is kept
};

// Each helper fills exactly one member pointer and leaves the other two null, which keeps the rule
// stated on PresetField.
PresetField Text(QStringView key, QString RenameOptions::*member) {
  return {.key = key, .text = member};
}
PresetField Flag(QStringView key, bool RenameOptions::*member, bool whenMissing = false) {
  return {.key = key, .flag = member, .flagWhenMissing = whenMissing};
}
PresetField Choice(QStringView key, int RenameOptions::*member, bool (*inRange)(int),
                   std::optional<int> whenMissing = std::nullopt) {
  return {.key = key, .choice = member, .inRange = inRange, .choiceWhenMissing = whenMissing};
}

// Range checks for Choice: a value is in range exactly when the matching Selected function maps it
// to a mode.
bool IsCaseMode(int v) { return SelectedCaseMode(v).has_value(); }
bool IsConflictMode(int v) { return SelectedConflictMode(v).has_value(); }
bool IsBatchMode(int v) { return SelectedBatchMode(v).has_value(); }
bool IsExtCaseMode(int v) { return SelectedExtCaseMode(v).has_value(); }

// The fields in file order.
const PresetField kFields[] = {
    Text(u"find", &RenameOptions::find),
    Text(u"replace", &RenameOptions::replace),
    Flag(u"regex", &RenameOptions::regex),
    Text(u"pattern", &RenameOptions::pattern),
    Text(u"counterStart", &RenameOptions::counterStart),
    Text(u"digits", &RenameOptions::digits),
    Choice(u"case", &RenameOptions::caseMode, IsCaseMode),
    Flag(u"changeExt", &RenameOptions::changeExt, /*whenMissing=*/true),
    Text(u"newExt", &RenameOptions::newExt),
    Choice(u"conflict", &RenameOptions::conflict, IsConflictMode),
    Text(u"insertText", &RenameOptions::insertText),
    Text(u"insertPos", &RenameOptions::insertPos),
    Text(u"removeFirst", &RenameOptions::removeFirst),
    Text(u"removeLast", &RenameOptions::removeLast),
    Text(u"removeFromPos", &RenameOptions::removeFromPos),
    Text(u"removeTillPos", &RenameOptions::removeTillPos),
    Text(u"charactersToRemove", &RenameOptions::charactersToRemove),
    Flag(u"collapseDoubleSpaces", &RenameOptions::collapseDoubleSpaces),
    Text(u"cropBefore", &RenameOptions::cropBefore),
    Text(u"cropAfter", &RenameOptions::cropAfter),
    Text(u"padNumbers", &RenameOptions::padNumbers),
    Flag(u"includeSubfolders", &RenameOptions::includeSubfolders),
    Choice(u"batchMode", &RenameOptions::batchMode, IsBatchMode),
    Text(u"destination", &RenameOptions::destination),
    Flag(u"touchModifiedNow", &RenameOptions::touchModifiedNow),
    // Files saved before this key existed kept every extension as it was.
    Choice(u"extCase", &RenameOptions::extCase, IsExtCaseMode,
           /*whenMissing=*/static_cast<int>(ExtCaseMode::Unchanged)),
};

// The numeric fields are escaped like every other text: for the digits their
// boxes normally hold this changes nothing, and a quote or backslash typed on
// the command line or loaded from a hand-made file then survives a save
// instead of ending the value early or spilling into other keys.
QString ValueText(const PresetField& field, const RenameOptions& o) {
  if (field.text) return u'"' + EscapePresetString(o.*field.text) + u'"';
  if (field.flag) return o.*field.flag ? QStringLiteral("true") : QStringLiteral("false");
  // With neither text nor flag set the field is a choice, printed as a bare number, so
  // kNoSelection comes out as it is stored.
  return QString::number(o.*field.choice);
}

void Apply(const PresetField& field, const std::optional<QString>& value, RenameOptions& o) {
  if (field.text) {
    if (value) o.*field.text = *value;
  } else if (field.flag) {
    // A present flag is on only for true in any ASCII letter case, so TRUE turns it on while yes
    // or 1 turn it off.
    o.*field.flag = value ? EqualIgnoringAsciiCase(*value, u"true") : field.flagWhenMissing;
  } else if (value) {
    // The current value is the default given to ReadWholeNumber; the result is then checked, so a
    // number outside the mode list stores kNoSelection rather than a value no mode maps to.
    const int32_t selected = ReadWholeNumber(*value, o.*field.choice);
    o.*field.choice = field.inRange(selected) ? selected : kNoSelection;
  } else if (field.choiceWhenMissing) {
    o.*field.choice = *field.choiceWhenMissing;
  }
}

}  // namespace

QByteArray WritePreset(const RenameOptions& options) {
  QStringList lines;
  for (const PresetField& field : kFields) {
    // Each line is "key":value, for example "regex":false or "case":2.
    lines << QStringLiteral("\"%1\":%2").arg(field.key, ValueText(field, options));
  }
  // Joining with a comma and CR LF leaves the comma off only the last line.
  const QString text = QStringLiteral("{\r\n%1\r\n}\r\n").arg(lines.join(u",\r\n"));
  return kByteOrderMark.toByteArray() + text.toUtf8();
}

namespace {

QString PresetText(QByteArrayView fileBytes) {
  // sliced drops exactly the three mark bytes; a file without them is decoded whole.
  if (fileBytes.startsWith(kByteOrderMark)) fileBytes = fileBytes.sliced(kByteOrderMark.size());
  return QString::fromUtf8(fileBytes);
}

}  // namespace

bool HoldsPresetKey(QByteArrayView fileBytes) {
  const QString text = PresetText(fileBytes);
  for (const PresetField& field : kFields) {
    // Stops at the first key with a value, so only a text in which none of the 26 keys has one
    // returns false.
    if (FindPresetValue(text, field.key)) return true;
  }
  return false;
}

RenameOptions ReadPreset(QByteArrayView fileBytes, const RenameOptions& current) {
  const QString text = PresetText(fileBytes);
  // Starts from a copy of current, so any field Apply leaves alone keeps its value.
  RenameOptions result = current;
  for (const PresetField& field : kFields) Apply(field, FindPresetValue(text, field.key), result);
  return result;
}

Status SavePresetFile(const QString& path, const RenameOptions& options, FileSystem& fs) {
  return fs.WriteFileAtomically(path, WritePreset(options));
}

Result<RenameOptions> LoadPresetFile(const QString& path, const RenameOptions& current) {
  QFile file;
  // An open failure returns its own error; a read error is reported with QFile's text before any
  // key is looked at.
  if (Status opened = OpenForReading(file, path); !opened.ok()) return opened.error();
  const QByteArray content = file.readAll();
  if (file.error() != QFileDevice::NoError) return Error(file.errorString());
  return PresetOfFile(content, path, current);
}

Result<RenameOptions> PresetOfFile(QByteArrayView content, const QString& path,
                                   const RenameOptions& current) {
  // Checked before ReadPreset, since reading foreign bytes would still turn flags off and set
  // extCase to Unchanged from the missing keys.
  if (!HoldsPresetKey(content)) {
    return Error(QStringLiteral(EN_TEXT("Not a preset file: %s")), {path},
                 Error::Code::kInvalidArgument);
  }
  return ReadPreset(content, current);
}

}  // namespace corvane
