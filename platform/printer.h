// The program's one printer: its paper, the toolkit's dialogs for it, and print jobs. On a machine without a printer it
// prints to PDF files.
#pragma once

#include "platform/safe_file.h"

#include <QMarginsF>
#include <QPainter>
#include <QPrinter>
#include <QSizeF>

#include <filesystem>
#include <optional>

namespace platform {

/// Dots per inch, on every printer: a line of one dot must stay visible.
inline constexpr int PrinterResolution = 300;

/// Its coordinates start at the corner of the paper.
QPrinter& currentPrinter();

bool printerHasColor();
bool printerWritesFiles();

/// Inches, as the paper is oriented.
QSizeF paperSize();
/// What the printer cannot reach at the left or right, and at the top or bottom. Inches.
QSizeF unprintableMargins();

/// Lets the user choose the printer and its properties. Nothing is printed.
void runPrinterSetup(QWidget* owner, const QString& caption, const QString& acceptText);

/// Lets the user choose paper, orientation and margins, which it shows in millimetres or inches. They are passed and
/// returned in inches; nothing after Cancel.
std::optional<QMarginsF> runPageSetup(QWidget* owner, const QString& caption, const QMarginsF& margins, bool metric);

/// One document on the current printer. Unless it is finished, it is withdrawn.
class PrintJob {
public:
    /// `file` is for a printer that writes files.
    explicit PrintJob(const std::filesystem::path& file);
    ~PrintJob();
    PrintJob(const PrintJob&) = delete;
    PrintJob& operator=(const PrintJob&) = delete;

    [[nodiscard]] bool startPage();
    /// In dots.
    QPainter& painter() { return m_painter; }
    [[nodiscard]] bool finish();

private:
    std::filesystem::path m_target;
    std::optional<ReplacementFile> m_file;
    QPainter m_painter;
};

}  // namespace platform
