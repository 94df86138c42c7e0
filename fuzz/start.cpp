// Linked into every fuzz target, which then only defines LLVMFuzzerTestOneInput.

#include "platform/shared_library.h"
#include "tests/basics.h"

#include <QPixmapCache>

extern "C" [[gnu::visibility("default")]] int LLVMFuzzerInitialize(int*, char***)
{
    // The engine ends the process with exit(), when it is too late to take the toolkit down.
    [[maybe_unused]] static const QApplication* const application = MakeOffscreenApplication().release();
    platform::setProgramFolder(BuildFolder() / "enu");
    // The style keeps pixmaps for every new window, up to a limit. Until then the engine would take each input for a
    // leak, and search the whole heap after it.
    QPixmapCache::setCacheLimit(0);
    return 0;
}
