// The order in which NTFS lists a folder's names, so that a folder's files
// come in the same order on every platform.
//
// Names are compared unit by unit after each UTF-16 code unit is upper-cased
// on its own (a surrogate stays as it is, so letters beyond the Basic
// Multilingual Plane compare by their code units). Names equal that way are
// ordered by their raw units, so the order is total and never depends on the
// order the entries came in.
#pragma once

#include <QStringView>
#include <cstdint>
#include <vector>

namespace corvane {

// Negative, zero or positive as `a` comes before, with or after `b`.
int CompareInNtfsOrder(QStringView a, QStringView b);

inline bool ComesFirstInNtfsOrder(QStringView a, QStringView b) {
  return CompareInNtfsOrder(a, b) < 0;
}

// Four upper-cased units of `name` from `from` on, the first in the highest
// bits, zero past its end. For two names whose first `from` units are the
// same, unequal keys order them as CompareInNtfsOrder does: a sort compares
// two integers where it would have read two names.
uint64_t NtfsOrderKey(QStringView name, qsizetype from);

// The places of `names` in NTFS order: the first is the index of the name
// that comes first. Equal names keep no particular order among themselves.
std::vector<uint32_t> NtfsOrder(const std::vector<QStringView>& names);

}  // namespace corvane
