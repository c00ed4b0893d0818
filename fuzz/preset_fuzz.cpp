// A preset file as the program loads it, and the promise that what it
// writes it reads back: options read from any file, written and read again,
// come back the same.
#include "engine/rename_options.h"
#include "presets/preset_file.h"
#include "support/fuzz_input.h"

#include <QByteArrayView>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const corvane::RenameOptions current;
  const corvane::Result<corvane::RenameOptions> loaded = corvane::PresetOfFile(
      QByteArrayView(data, static_cast<qsizetype>(size)), QStringLiteral("fuzz.preset"), current);
  if (!loaded.ok()) return 0;
  corvane::RenameOptions other;
  other.find = QStringLiteral("other");
  other.regex = !loaded->regex;
  if (corvane::ReadPreset(corvane::WritePreset(*loaded), other) != *loaded) std::abort();
  return 0;
}
