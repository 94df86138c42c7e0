// Opens a file in the running program, which draws what it has loaded. The first three bytes are the extension.
#include "app/files/file_helpers.h"
#include "app/files/open.h"
#include "app/windows/closing.h"
#include "app/windows/window_table.h"
#include "platform/bytes.h"
#include "tests/support/app_test.h"

#include <QCoreApplication>

#include <cstdlib>

namespace {

constexpr std::size_t ExtensionLength = 3;

class Program : public AppTest {
public:
    Program() { SetUp(); }
    void TestBody() override {}

    void open(const std::string& name, std::string_view contents)
    {
        WriteFile(folder / name, contents);
        FileOpenByExt(folder / name, true);
        FileDelete(folder / name);
        for (const int window : WinAll())
            WinClose(window);
        // The program's event loop deletes closed windows, and the engine never returns to it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        takeMessages();
        if (!takeFailures().empty())
            std::abort();
    }
};

}  // namespace

extern "C" [[gnu::visibility("default")]] int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static Program* const program = new Program;
    const std::string_view input = platform::asText({data, size});
    const std::string name = "input." + std::string(input.substr(0, ExtensionLength));
    if (size >= ExtensionLength && FileNameValid(name) && name.find('\0') == name.npos)
        program->open(name, input.substr(ExtensionLength));
    return 0;
}
