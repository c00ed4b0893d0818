/*
 * Keeps the keys in an open-addressed array of 64-bit slots probed linearly, doubling whenever an
 * insert would make it more than half full. Bit 0 of a slot carries the not-a-file flag, the other
 * bits the key, so Add, Contains and HoldsOnlyFiles all go through Probe, which compares keys
 * without that bit.
 */
#include "batch/name_keys.h"

#include <bit>
#include <utility>

namespace corvane {
namespace {
// 64 slots give shift_ = 64 - 6 = 58, so Home takes the product's top 6 bits.
constexpr size_t kFirstSlots = 64;
}  // namespace

NameKeys::NameKeys() : slots_(kFirstSlots, kEmpty), shift_(64 - std::countr_zero(kFirstSlots)) {}

uint64_t NameKeys::KeyBits(size_t key) {
  // Keys 0, 1, 2 and 3 all become 2, so no stored key ever equals kEmpty.
  const uint64_t bits = uint64_t(key) & ~uint64_t{1};
  return bits != 0 ? bits : 2;
}

// Fibonacci hashing: the high bits of the product pick the home slot.
size_t NameKeys::Home(uint64_t bits) const {
  return size_t((bits * 0x9E3779B97F4A7C15ull) >> shift_);
}

size_t NameKeys::Probe(size_t key) const {
  const uint64_t bits = KeyBits(key);
  const size_t mask = slots_.size() - 1;
  size_t i = Home(bits);
  while (slots_[i] != kEmpty && (slots_[i] & ~uint64_t{1}) != bits) i = (i + 1) & mask;
  return i;
}

void NameKeys::Reserve(size_t keys) {
  // For 100 keys, 200 > 64 grows the array to bit_ceil(200) = 256 slots.
  if (keys * 2 > slots_.size()) GrowTo(std::bit_ceil(keys * 2));
}

void NameKeys::Add(size_t key, bool notFile) {
  size_t i = Probe(key);
  if (slots_[i] == kEmpty) {
    // With 64 slots, the 33rd new key grows the array to 128, and its slot is probed again under
    // the new shift.
    if ((used_ + 1) * 2 > slots_.size()) {
      GrowTo(slots_.size() * 2);
      i = Probe(key);
    }
    slots_[i] = KeyBits(key);
    ++used_;
  }
  // OR-ing keeps a slot marked not-a-file once any entry of its key was.
  slots_[i] |= uint64_t(notFile);
}

bool NameKeys::HoldsOnlyFiles(size_t key) const {
  const uint64_t slot = slots_[Probe(key)];
  return slot != kEmpty && (slot & 1) == 0;
}

void NameKeys::GrowTo(size_t slots) {
  std::vector<uint64_t> old = std::exchange(slots_, std::vector<uint64_t>(slots, kEmpty));
  shift_ = 64 - std::countr_zero(slots);
  const size_t mask = slots_.size() - 1;
  for (const uint64_t slot : old) {
    if (slot == kEmpty) continue;
    size_t i = Home(slot & ~uint64_t{1});
    while (slots_[i] != kEmpty) i = (i + 1) & mask;
    slots_[i] = slot;
  }
}

}  // namespace corvane
