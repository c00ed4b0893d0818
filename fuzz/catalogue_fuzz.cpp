// The translation catalogue from any file: input = language code, zero
// byte, a text to translate, zero byte, the file's bytes.
#include "i18n/translation_catalogue.h"
#include "support/fuzz_input.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QList<QByteArray> parts = corvane::fuzz::SplitAtZeros(data, size, 3);
  const QString code = QString::fromUtf8(parts[0]);
  const QString english = QString::fromUtf8(parts[1]);
  corvane::TranslationCatalogue catalogue;
  (void)catalogue.LoadFromBytes(parts[2], code);
  if (catalogue.currentCode() != code) std::abort();
  const int columns = catalogue.languageCount();
  const int current = catalogue.currentIndex();
  if (current < 0 || (current > 0 && current >= columns)) std::abort();
  (void)catalogue.Translate(english);
  for (int column = -1; column <= columns; ++column) {
    (void)catalogue.LanguageName(column);
    (void)catalogue.LanguageCode(column);
    catalogue.SelectLanguage(column);
    (void)catalogue.Translate(english);
  }
  // English translates nothing, whatever the file says.
  catalogue.SelectLanguage(0);
  if (catalogue.Translate(english) != english) std::abort();
  return 0;
}
