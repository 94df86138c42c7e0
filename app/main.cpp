#include "app/services/guard.h"
#include "app/shell/startup.h"
#include "platform/code_page.h"
#include "platform/file_version.h"
#include "platform/process.h"
#include "platform/shared_library.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QPainter>
#include <QProxyStyle>
#include <QSettings>
#include <QTranslator>

#include <cstdlib>
#include <span>
#include <string>

KW47_VERSION_NOTE;

namespace {

constexpr std::string_view Edition = KW47_EDITION;

/// The words again as one text, so that a path with blanks needs no quotes.
std::string CommandLine(std::span<char*> arguments)
{
    std::string line;
    for (const char* argument : arguments)
        line.append(line.empty() ? "" : " ").append(argument);
    return line;
}

/// The toolkit's own dialogs speak the edition's language, where its translations are installed.
void TranslateToolkit(QTranslator& translator)
{
    const QString language = Edition == "ger" ? "de" : Edition == "fra" ? "fr" : "en";
    if (translator.load("qtbase_" + language, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&translator);
}

/// The desktop's style, but with the pictures of disabled commands faded, so that those which are on stand out.
class FadingStyle : public QProxyStyle {
public:
    QPixmap generatedIconPixmap(QIcon::Mode mode, const QPixmap& pixmap, const QStyleOption* option) const override
    {
        QPixmap picture = QProxyStyle::generatedIconPixmap(mode, pixmap, option);
        if (mode == QIcon::Disabled) {
            QPainter painter(&picture);
            painter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
            painter.fillRect(picture.rect(), QColor(0, 0, 0, 128));
        }
        return picture;
    }
};

/// The toolkit's dialogs remember their folders and sizes in settings of their own. These are kept in the program
/// folder beside ours, so that a copied folder takes them along and nothing is left in the user's home.
void KeepToolkitSettingsInTheProgramFolder()
{
    const QString folder = platform::pathToScreen(platform::programFolder());
    for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(format, QSettings::UserScope, folder);
}

}  // namespace

int main(int argc, char** argv)
{
    const std::string commandLine = CommandLine({argv + 1, argv + argc});
    argc = 1;  // the toolkit must not take a file's name for one of its options
    QApplication application(argc, argv);
    KeepToolkitSettingsInTheProgramFolder();
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setStyle(new FadingStyle);
    QTranslator translator;
    TranslateToolkit(translator);

    const bool started = Guarded("PrjStartup", [&] { return PrjStartup(commandLine, Edition); });
    platform::exitNow(started ? QApplication::exec() : EXIT_FAILURE);
}
