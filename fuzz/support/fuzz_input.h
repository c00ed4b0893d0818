// What the fuzz targets share: the fixed world every reader runs in, and the
// ways one input of bytes becomes what a reader takes.
#pragma once

#include "engine/engine_context.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

namespace corvane::fuzz {

// Fixes the process's zone (UTC) and locale (C.UTF-8) before Qt reads
// them, so that no input's outcome depends on the machine. Every target
// calls it at start (support/fixed_world.cpp).
void FixProcessZoneAndLocale();

// The context every target names files in: the clock stopped at
// 2024-03-31 00:30 UTC, half an hour before Berlin moves its clocks, the
// zone Europe/Berlin (so that daylight saving takes part), English (United
// States) settings and the C locale for letter case.
const EngineContext& FixedContext();

// `data` cut at its first `count - 1` zero bytes into `count` parts, the last
// holding the rest; parts the input does not reach are empty. Texts a user
// types never hold a zero, so the cut takes nothing from them.
QList<QByteArray> SplitAtZeros(const uint8_t* data, size_t size, int count);

// The folder of the process's own in which the readers that take a path
// find each input, written anew as a file of the name they need.
class ScratchFolder {
 public:
  ScratchFolder();

  // Writes `data` as the file `name` of the folder, replacing it, and gives
  // its path. A file that cannot be written ends the run: every input after
  // it would test nothing.
  QString Write(const QString& name, const uint8_t* data, size_t size);

 private:
  QTemporaryDir folder_;
};

}  // namespace corvane::fuzz
