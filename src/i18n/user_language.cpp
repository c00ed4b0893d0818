#include "i18n/user_language.h"

#include <QCoreApplication>

#include "i18n/translation.h"
#include "platform/translation_file.h"
#include "platform/user_choices.h"

namespace corvane {

void LoadTranslationsForUser() {
  const QString path = TranslationFilePath(QCoreApplication::applicationDirPath());
  static_cast<void>(LoadTranslationsFrom(path, LanguageToOpenIn(UserChoices::ForUser())));
}

}  // namespace corvane
