// What the program hands the library, for the floor to hand WebKit.
#include "shell/entry.h"

extern "C" {
extern const char* const kProgramCachePath;
extern const char* const kProgramLocale;
const char* const kProgramCachePath = shell::kCachePath;
const char* const kProgramLocale = shell::kLocale;
}
