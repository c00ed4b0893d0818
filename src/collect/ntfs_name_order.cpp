#include "collect/ntfs_name_order.h"

#include <QChar>
#include <algorithm>
#include <cstdint>
#include <cstring>

namespace corvane {
namespace {

char16_t UpperUnit(char16_t unit) {
  // Most names are ASCII, and a folder's sort asks this of every unit.
  if (unit < 0x80) return unit >= u'a' && unit <= u'z' ? char16_t(unit - (u'a' - u'A')) : unit;
  if (QChar::isSurrogate(unit)) return unit;
  const char32_t upper = QChar::toUpper(char32_t(unit));
  return upper > 0xFFFF ? unit : char16_t(upper);
}

}  // namespace

uint64_t NtfsOrderKey(QStringView name, qsizetype from) {
  // No name holds U+0000, so the zeros past the end come before any unit, as
  // a shorter name comes before a longer one that begins with it.
  uint64_t key = 0;
  for (qsizetype i = from; i < from + 4; ++i) {
    key = (key << 16) | (i < name.size() ? UpperUnit(name[i].unicode()) : 0);
  }
  return key;
}

int CompareInNtfsOrder(QStringView a, QStringView b) {
  const qsizetype common = std::min(a.size(), b.size());
  // Names in one folder often share long beginnings: skip them four units at a time.
  qsizetype i = 0;
  for (uint64_t left, right; i + 4 <= common; i += 4) {
    std::memcpy(&left, a.utf16() + i, sizeof left);
    std::memcpy(&right, b.utf16() + i, sizeof right);
    if (left != right) break;
  }
  for (; i < common; ++i) {
    if (a[i] == b[i]) continue;
    const char16_t left = UpperUnit(a[i].unicode());
    const char16_t right = UpperUnit(b[i].unicode());
    if (left != right) return left < right ? -1 : 1;
  }
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  const int raw = a.compare(b, Qt::CaseSensitive);
  return raw < 0 ? -1 : (raw > 0 ? 1 : 0);
}

}  // namespace corvane
