// The reader of setup files, and what a window then makes of the setup.
#include "app/screens/setup/setup_file.h"
#include "app/link/setup_block.h"
#include "app/link/user_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (const std::optional<SetupFile> file = ParseSetupFile({data, size})) {
        const InstrumentType model = InsTypeFromId(file->Identification);
        SuShownLines(file->Name, model);
        InsSetupTitle(file->Setup, model);
        InsSetupWellFormed(InsSetupSetName(file->Setup, model, file->Name));
    }
    return 0;
}
