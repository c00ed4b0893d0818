// NameKeys: the keys of the names in one folder (FreeNames::NameKey), each
// with whether some entry of that key is not a regular file.
//
// A batch asks about every target and notes every one it takes: in a folder
// of 100,000 files that is 200,000 keys. They lie in one flat array, probed
// linearly and kept at most half full, so each question touches one cache
// line, where a node-based hash would touch several. Keys keep their 63
// bits: a name taken for a listed one by chance costs the batch far more than
// a lookup (it gathers the targets it took into a set of paths), so such
// chances must stay out of reach.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace corvane {

class NameKeys {
 public:
  NameKeys();

  // Room for `keys` keys in all, so that adding them never grows the array.
  void Reserve(size_t keys);
  // Adds `key`; a key already there stays a non-file once one of its
  // entries was, so that two names folding to one never hide a folder.
  void Add(size_t key, bool notFile);
  bool Contains(size_t key) const { return slots_[Probe(key)] != kEmpty; }
  // Asks the processor for the slot of `key` ahead of a question about it.
  void Prefetch(size_t key) const { __builtin_prefetch(&slots_[Home(KeyBits(key))]); }
  // Whether `key` is there with no entry that is not a regular file.
  bool HoldsOnlyFiles(size_t key) const;
  size_t size() const { return used_; }

 private:
  static constexpr uint64_t kEmpty = 0;
  // Bit 0 of a slot holds notFile; the key lives in the other bits, never
  // all zero, so that an empty slot is told from a full one.
  static uint64_t KeyBits(size_t key);
  size_t Home(uint64_t bits) const;
  size_t Probe(size_t key) const;  // the slot holding `key`, or the empty one it would take
  void GrowTo(size_t slots);

  std::vector<uint64_t> slots_;
  int shift_;  // 64 - log2(slots_.size())
  size_t used_ = 0;
};

}  // namespace corvane
