/*
 * Gives a test process its surroundings: a Qt application without a display, paths found from the
 * running program, whole files, outside tools, a German C locale and the extent of a drawing. A
 * failed write, tool or change of locale throws, whereas an unreadable file just yields an empty
 * string.
 */
#include "tests/basics.h"

#include <QProcess>

#include <clocale>
#include <fstream>
#include <sstream>
#include <stdexcept>

/// Asked for by the leak sanitizer, to which the font library's packed pointers look like leaks.
extern "C" [[gnu::visibility("default")]] const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig";
}

std::unique_ptr<QApplication> MakeOffscreenApplication()
{
    // QApplication keeps referring to the count and the arguments for as long as it lives, so they
    // must outlast this call.
    static std::string name = "test";
    static char* arguments[] = {name.data(), nullptr};
    static int count = 1;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("LC_ALL", "C.UTF-8");
    return std::make_unique<QApplication>(count, arguments);
}

std::filesystem::path BuildFolder()
{
    // The program lies one folder below the build folder: /build/tests/run gives /build.
    return std::filesystem::canonical("/proc/self/exe").parent_path().parent_path();
}

std::filesystem::path FixturePath(const std::filesystem::path& name)
{
    return BuildFolder() / "tests" / "fixtures" / name;
}

std::string FileContents(const std::filesystem::path& path)
{
    std::ostringstream contents;
    contents << std::ifstream(path, std::ios::binary).rdbuf();
    return std::move(contents).str();
}

void WriteFile(const std::filesystem::path& path, std::string_view contents)
{
    if (!(std::ofstream(path, std::ios::binary) << contents << std::flush))
        throw std::runtime_error("cannot write " + path.string());
}

std::string RunTool(const QString& program, const QStringList& arguments)
{
    QProcess tool;
    tool.start(program, arguments);
    // The -1 waits without a time limit. A crash counts as a failure just like an exit code other
    // than 0.
    if (!tool.waitForFinished(-1) || tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0)
        throw std::runtime_error(program.toStdString() + " failed: " + tool.readAllStandardError().toStdString());
    return tool.readAllStandardOutput().toStdString();
}

// Few machines have the German locale generated, so it is compiled here from its source.
GermanLocale::GermanLocale() : m_previous(std::setlocale(LC_ALL, nullptr))
{
    RunTool("localedef", {"-i", "de_DE", "-f", "ISO-8859-1", (m_definitions / "de_DE").c_str()});
    qputenv("LOCPATH", m_definitions.path().c_str());
    const bool switched = std::setlocale(LC_NUMERIC, "de_DE") && std::setlocale(LC_TIME, "de_DE");
    // The path is needed only while setlocale loads the definitions, and it is removed before a
    // failure can throw.
    qunsetenv("LOCPATH");
    if (!switched)
        throw std::runtime_error("cannot switch to the German locale");
}

GermanLocale::~GermanLocale()
{
    std::setlocale(LC_ALL, m_previous.c_str());
}

Rect InkedArea(const platform::DeviceContext& picture, Color background)
{
    // Starts as a null rectangle, which is also what remains when every pixel has the background
    // colour.
    QRect inked;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if (picture.pixel(x, y) != background)
                inked |= QRect(x, y, 1, 1);
        }
    }
    return platform::fromQRect(inked);
}
