// The translations a start-up loads, the window's and the terminal's alike.
#pragma once

namespace corvane {

// Loads the translations beside the executable (TranslationFilePath) in the
// language remembered in the user's choices, else the system's. Start-up goes
// on in English whatever went wrong; the user is not told.
void LoadTranslationsForUser();

}  // namespace corvane
