#include "app/services/project.h"

#include "app/services/dialog_stack.h"
#include "app/services/status.h"
#include "platform/shared_library.h"

RunMode StartMode = RunMode::Normal;
bool StartupDone = false;
bool DdeCommandActive = false;
std::string AppTitle = PrjProductText();

const std::filesystem::path& AppDir()
{
    return platform::programFolder();
}

bool PrjIsIdle()
{
    return StatIsReady() && !DlgAnyOpen();
}

std::string PrjProductText()
{
    return "MervalindQuandrelix";
}

std::string PrjVersionText()
{
    const std::string version = KW47_VERSION;
    return version.substr(0, version.find('.', version.find('.') + 1));
}

void PrjUpdateCaption()
{
    if (PrjCaptionHook)
        PrjCaptionHook();
}
