// NameKeys: the keys of the names in one folder (FreeNames::NameKey), each
// with whether some entry of that key is not a regular file.
//
// A batch asks about every target and notes every one it takes: in a folder
// of 100,000 files that is 200,000 keys. They lie in one flat array, probed
// linearly and kept at most half full, so each question touches one cache
// line, where a node-based hash would touch several. Each key is kept as 31
// bits, which halves the array that every question misses the cache in: two
// names whose keys agree in them are taken for one, which only ever costs a
// lookup on the disk (one question in some ten thousand in such a folder).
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
  // Whether `key` is there with no entry that is not a regular file.
  bool HoldsOnlyFiles(size_t key) const;
  size_t size() const { return used_; }

 private:
  static constexpr uint32_t kEmpty = 0;
  // Bit 0 of a slot holds notFile; the key, folded to 32 bits, lives in the
  // other bits, never all zero, so that an empty slot is told from a full one.
  static uint32_t KeyBits(size_t key);
  size_t Home(uint32_t bits) const;
  size_t Probe(size_t key) const;  // the slot holding `key`, or the empty one it would take
  void GrowTo(size_t slots);

  std::vector<uint32_t> slots_;
  int shift_;  // 32 - log2(slots_.size())
  size_t used_ = 0;
};

}  // namespace corvane
