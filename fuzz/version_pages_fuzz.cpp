// The update server's two pages as the version check reads them: input =
// version page, zero byte, change list, zero byte, and a translation that
// stands for every text the check looks up (none when empty), placeholders
// and all.
#include "support/fuzz_input.h"
#include "update/version_check.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

constexpr int kOwnVersion = 24;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QList<QByteArray> parts = corvane::fuzz::SplitAtZeros(data, size, 3);
  const QString translation = QString::fromUtf8(parts[2]);
  const corvane::TextLookup lookUp = [&translation](const QString& english) {
    return translation.isEmpty() ? english : translation;
  };
  corvane::UpdateState state;
  const bool update = corvane::ReadUpdatePages(parts[0], parts[1], kOwnVersion, state, lookUp);
  // An update always comes with its message, and only an update sets either.
  if (update != !state.UpdateMessage.isEmpty()) std::abort();
  if (!update && state.QuitAfterDialog) std::abort();
  return 0;
}
