/*
 * Keeps one QPrinter for the whole program, with the toolkit's dialogs and painting around it.
 * Resolution and full-page mode are set when it is made and again after each dialog, which may
 * have changed them. PrintJob begins painting with its first page. If it has a file, it directs
 * the shared printer to a replacement file, commits that in finish, and gives the printer the
 * target's name again on destruction.
 */
#include "platform/printer.h"

#include "platform/code_page.h"

#include <QDialogButtonBox>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPushButton>
#include <QScopeGuard>

#include <algorithm>

namespace platform {
namespace {

/// The toolkit rounds lengths to hundredths of their unit, so they are read in millimetres: 30 mm are not 1.18 inches.
constexpr double MillimetresPerInch = 25.4;

void useWholePaper(QPrinter& printer)
{
    printer.setResolution(PrinterResolution);
    printer.setFullPage(true);
}

QPageLayout layoutIn(QPageLayout::Unit unit)
{
    // This is a copy, so changing its unit leaves the printer's own layout alone.
    QPageLayout layout = currentPrinter().pageLayout();
    layout.setUnits(unit);
    return layout;
}

/// The toolkit warns that this dialog is not for printing to files, although on this system it serves that too.
QPageSetupDialog quietPageSetupDialog(QWidget* owner)
{
    // The handler serves the whole process, so it is replaced only while the dialog is
    // constructed. The returned dialog is built directly in the caller's variable before the guard
    // puts the old handler back.
    const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    const auto restore = qScopeGuard([previous] { qInstallMessageHandler(previous); });
    return QPageSetupDialog(&currentPrinter(), owner);
}

}  // namespace

QPrinter& currentPrinter()
{
    // Never destroyed: it must not be released after the toolkit has gone.
    static QPrinter& printer = []() -> QPrinter& {
        auto* made = new QPrinter;
        useWholePaper(*made);
        return *made;
    }();
    return printer;
}

bool printerHasColor()
{
    return currentPrinter().colorMode() == QPrinter::Color;
}

bool printerWritesFiles()
{
    return currentPrinter().outputFormat() == QPrinter::PdfFormat || !currentPrinter().outputFileName().isEmpty();
}

QSizeF paperSize()
{
    return currentPrinter().pageLayout().fullRect(QPageLayout::Millimeter).size() / MillimetresPerInch;
}

QSizeF unprintableMargins()
{
    const QMarginsF least = layoutIn(QPageLayout::Millimeter).minimumMargins() / MillimetresPerInch;
    // Each direction gets the larger of its two sides: 4 mm at the left and 6 mm at the right give
    // 6 / 25.4 = 0.236 inches.
    return {std::max(least.left(), least.right()), std::max(least.top(), least.bottom())};
}

void runPrinterSetup(QWidget* owner, const QString& caption, const QString& acceptText)
{
    QPrintDialog dialog(&currentPrinter(), owner);
    dialog.setOptions(QPrintDialog::PrintToFile | QPrintDialog::PrintShowPageSize);
    dialog.setWindowTitle(caption);
    // The buttons are looked up among the toolkit's own child widgets. Where either step finds
    // nothing, the button keeps its usual text.
    if (const auto* buttons = dialog.findChild<QDialogButtonBox*>({}, Qt::FindDirectChildrenOnly)) {
        if (QPushButton* accept = buttons->button(QDialogButtonBox::Ok))
            accept->setText(acceptText);
    }
    dialog.exec();
    useWholePaper(currentPrinter());
}

std::optional<QMarginsF> runPageSetup(QWidget* owner, const QString& caption, const QMarginsF& margins, bool metric)
{
    QPrinter& printer = currentPrinter();
    QPageLayout layout = layoutIn(metric ? QPageLayout::Millimeter : QPageLayout::Inch);
    // setMargins expects the unit of the layout, so inches are converted only for a metric one:
    // 1.5 becomes 38.1.
    layout.setMargins(metric ? margins * MillimetresPerInch : margins);
    printer.setPageLayout(layout);

    QPageSetupDialog dialog = quietPageSetupDialog(owner);
    dialog.setWindowTitle(caption);
    const bool accepted = dialog.exec() == QDialog::Accepted;
    const QMarginsF chosen = printer.pageLayout().margins(QPageLayout::Millimeter) / MillimetresPerInch;
    useWholePaper(printer);
    return accepted ? std::optional(chosen) : std::nullopt;
}

PrintJob::PrintJob(const std::filesystem::path& file) : m_target(file)
{
    // With an empty path m_file stays empty, and the job never touches the printer's file name.
    if (!file.empty())
        m_file.emplace(file);
}

PrintJob::~PrintJob()
{
    // A painter still active means that the job was not finished. The abort has to come first,
    // since ending the painter would complete the document.
    if (m_painter.isActive()) {
        currentPrinter().abort();
        m_painter.end();
    }
    // The printer outlives the job, so its file name must not go on naming the replacement.
    if (m_file)
        currentPrinter().setOutputFileName(pathToScreen(m_target));
}

bool PrintJob::startPage()
{
    // Beginning the document already provides the first page, so newPage is for the later ones.
    if (m_painter.isActive())
        return currentPrinter().newPage();
    if (m_file) {
        if (!m_file->created())
            return false;
        // The name has to be set before the painter begins, because the printer takes no new one
        // while it prints.
        currentPrinter().setOutputFileName(pathToScreen(m_file->path()));
    }
    if (!m_painter.begin(&currentPrinter()))
        return false;
    m_painter.setRenderHint(QPainter::LosslessImageRendering);
    return true;
}

bool PrintJob::finish()
{
    // The order matters: the painter has to end before the file is complete, and a failure there
    // or in the printer leaves the file uncommitted. If no page was started, end gives false and
    // so does this.
    return m_painter.end() && currentPrinter().printerState() != QPrinter::Error && (!m_file || m_file->commit());
}

}  // namespace platform
