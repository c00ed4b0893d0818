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

// Eight upper-cased units of a name from some place on, as two keys.
struct Keyed {
  uint64_t high;
  uint64_t low;
  uint32_t index;
  bool SameKeyAs(const Keyed& other) const { return high == other.high && low == other.low; }
  bool KeyBefore(const Keyed& other) const {
    return high != other.high ? high < other.high : low < other.low;
  }
};
using KeyedIt = std::vector<Keyed>::iterator;

// How many units every name begins with alike: the first keys are taken
// past them, so that one pass over the names in their own order sorts most
// of a folder.
qsizetype SharedBeginning(const std::vector<QStringView>& names) {
  const QStringView first = names.front();
  qsizetype shared = first.size();
  for (const QStringView name : names) {
    shared = std::min(shared, name.size());
    shared =
        std::mismatch(first.begin(), first.begin() + shared, name.begin()).first - first.begin();
  }
  return shared;
}

// Sorts names that agree, upper-cased, on their first `from` units, eight
// units at a time: each pass compares integers, and only the names that
// agree on eight more units go on to the next. The names of one folder often
// share a long beginning ("IMG_0", "name_000") that a comparison of whole
// names would read again and again; eight units past it tell most of them apart.
void SortFrom(KeyedIt begin, KeyedIt end, const std::vector<QStringView>& names, qsizetype from) {
  for (;;) {
    for (KeyedIt it = begin; it != end; ++it) {
      const QStringView name = names[it->index];
      it->high = NtfsOrderKey(name, from);
      it->low = NtfsOrderKey(name, from + 4);
    }
    const bool oneKey =
        std::all_of(begin, end, [&](const Keyed& k) { return k.SameKeyAs(*begin); });
    if (!oneKey) break;
    // A lane of zeros is past the end of both names: they are equal but for letter case.
    if ((begin->low & 0xFFFF) == 0) {
      std::sort(begin, end, [&](const Keyed& a, const Keyed& b) {
        return names[a.index].compare(names[b.index], Qt::CaseSensitive) < 0;
      });
      return;
    }
    from += 8;
  }
  std::sort(begin, end, [](const Keyed& a, const Keyed& b) { return a.KeyBefore(b); });
  for (KeyedIt run = begin; run != end;) {
    const KeyedIt runEnd =
        std::find_if(run, end, [&](const Keyed& k) { return !k.SameKeyAs(*run); });
    if (runEnd - run > 1) SortFrom(run, runEnd, names, from + 8);
    run = runEnd;
  }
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

std::vector<uint32_t> NtfsOrder(const std::vector<QStringView>& names) {
  std::vector<Keyed> keyed(names.size());
  for (size_t i = 0; i < keyed.size(); ++i) keyed[i].index = uint32_t(i);
  if (!keyed.empty()) SortFrom(keyed.begin(), keyed.end(), names, SharedBeginning(names));
  std::vector<uint32_t> order(keyed.size());
  for (size_t i = 0; i < keyed.size(); ++i) order[i] = keyed[i].index;
  return order;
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
