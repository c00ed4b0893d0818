// libFuzzer's start-up hook, linked into every target: the zone and locale
// are fixed before the first input, whichever reader the target fuzzes.
#include "support/fuzz_input.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  corvane::fuzz::FixProcessZoneAndLocale();
  return 0;
}
