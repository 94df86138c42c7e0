// Compiled into every library: its version, and the export by which the program proves that it loads and answers.

#include "platform/file_version.h"

KW47_VERSION_NOTE;

extern "C" [[gnu::visibility("default")]] void VbLoad();

void VbLoad() {}
