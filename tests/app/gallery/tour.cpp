/*
 * Prepares an edition of the program for a test and takes each form through picture, text and help
 * checks. SetUp puts the edition's files, translation and palette in place before the program is
 * started by the base class. After that, visit sets a handler, lets the caller open something, and
 * the handler passes the form to visitOpen.
 */
#include "tests/app/gallery/tour.h"

#include "app/services/dialog.h"
#include "tests/app/gallery/inspection.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QMenu>

#include <stdexcept>

namespace {

QPalette DarkPalette()
{
    // The constructor derives the remaining colours from these two, for buttons and windows; the
    // lines below replace the ones that need a value of their own.
    QPalette palette(QColor(0x40, 0x42, 0x46), QColor(0x2E, 0x30, 0x33));
    palette.setColor(QPalette::Base, QColor(0x1E, 0x1F, 0x21));
    palette.setColor(QPalette::Highlight, QColor(0x2A, 0x72, 0xC8));
    palette.setColor(QPalette::Link, QColor(0x7A, 0xB8, 0xFF));
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, Qt::gray);
    return palette;
}

}  // namespace

void Tour::SetUp()
{
    constexpr char TextLibrary[] = "kw47lng.so";
    // create_symlink throws if the name is taken, so a library already in the folder has to go
    // first.
    std::filesystem::remove(folder / TextLibrary);
    std::filesystem::create_symlink(BuildFolder() / GetParam().Name / TextLibrary, folder / TextLibrary);
    // The program runs inside the test, but the information dialog reads the version of the file on disk.
    std::filesystem::create_symlink(BuildFolder() / GetParam().Name / "kw47win", folder / "kw47win");
    if (m_translator.load(QString("qtbase_") + GetParam().Language, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&m_translator);
    if (qEnvironmentVariableIsSet("KW47_DARK"))
        QApplication::setPalette(DarkPalette());
    // Comes last, since the program must find the library, the translator and the palette when it
    // starts.
    LinkTest::SetUp();
}

void Tour::visit(const std::string& name, const std::function<void()>& open, const std::function<void(QWidget&)>& then)
{
    // Set by the handler, which runs inside open(); capturing local variables by reference relies
    // on that. If it is still false afterwards, no form appeared, and the exception ends the test
    // with the last message as a clue.
    bool came = false;
    onNextDialog<QWidget>([&](QWidget& form) {
        came = true;
        visitOpen(name, form);
        if (then)
            then(form);
    });
    open();
    if (!came)
        throw std::runtime_error(name + " did not open: " + lastMessageText().toStdString());
}

void Tour::visit(const std::string& name, MenuItem command)
{
    visit(name, [command] { MnRunCommand(command); });
}

void Tour::visitOpen(const std::string& name, QWidget& form)
{
    // Adds the name of the form to each failure reported from here on, as the inspections do not
    // know it.
    SCOPED_TRACE(name);
    savePicture(name, form);
    // The texts of the toolkit's dialogs are not ours to mend.
    if (dynamic_cast<Dialog*>(&form) || qobject_cast<QMenu*>(&form)) {
        InspectTexts(form);
        InspectHelp(form);
    }
}

void Tour::savePicture(const std::string& name, QWidget& form)
{
    // Runs even if no picture is wanted: visitOpen inspects right afterwards, and pending layout
    // work must be done before widths are compared.
    QCoreApplication::processEvents();
    const QByteArray root = qgetenv("KW47_PICTURES");
    if (root.isEmpty())
        return;
    const auto pictures = std::filesystem::path(root.toStdString()) / GetParam().Name;
    std::filesystem::create_directories(pictures);
    EXPECT_TRUE(form.grab().save((pictures / (name + ".png")).c_str())) << name;
}
