/*
 * Splits the chosen windows into pages and prints them on the current printer. PrtPrint leads to
 * PrtPrintJob, which checks the printer, collects the windows, asks for a file where one is needed
 * and hands both to PrintDocument. There the pages are built and drawn item by item: the window's
 * own picture, and over it the text and border in printer dots. The drawing helpers and
 * PrtAreaAspect share DeviceRect, so PrtPrintItem sets it before anything else.
 */
#include "app/printing/print_job.h"

#include "app/printing/item_text.h"
#include "app/printing/page.h"
#include "app/printing/printing.h"
#include "app/services/language.h"
#include "app/services/main_window.h"
#include "app/services/messages.h"
#include "app/services/status.h"
#include "app/windows/captions.h"
#include "app/windows/dispatch.h"
#include "app/windows/selection.h"
#include "app/windows/view.h"
#include "app/windows/window_table.h"
#include "platform/fonts.h"
#include "platform/numbers.h"
#include "platform/printer.h"
#include "texts/printing.h"

#include <QApplication>
#include <QFileDialog>

#include <map>

using platform::roundToInt;

namespace {

// Printer dots.
constexpr int ItemGap = 10;  ///< keeps the frames of neighbours apart
constexpr int TextInset = 3;

/// Where the item that is being printed lies on the paper, in dots.
QRect DeviceRect{0, 0, 1, 1};

// The gap comes off the size and not the position, so it lies to the right of the item and below
// it. At 300 dots per inch, 2 inches would give 600 - 10 = 590 dots. The lower limit of 1 keeps
// PrtAreaAspect from dividing by zero.
QRect ToDots(const PageRect& rect)
{
    const auto dots = [](float inches) { return roundToInt(inches * platform::PrinterResolution); };
    return {dots(rect.Left), dots(rect.Top), std::max(dots(rect.Width) - ItemGap, 1),
            std::max(dots(rect.Height) - ItemGap, 1)};
}

int ShareOfItem(float share)
{
    return roundToInt(static_cast<float>(DeviceRect.height()) * share);
}

QFontMetrics MeasureOnPaper(const FontSpec& font)
{
    return QFontMetrics(platform::toQFont(font), &platform::currentPrinter());
}

void PrintRule(QPainter& painter, int y)
{
    painter.drawLine(DeviceRect.left(), y, DeviceRect.right(), y);
}

void PrintTitle(QPainter& painter, const PageItem& item)
{
    const QRect area(DeviceRect.topLeft(), QSize(DeviceRect.width(), ShareOfItem(item.TitleShare)));
    painter.setFont(platform::toQFont(PrtTitleFont(item.ItemWindow, area.width(), area.height(), MeasureOnPaper)));
    painter.drawText(area, Qt::AlignCenter | Qt::TextDontClip, platform::toScreen(WinCaptionGet(item.ItemWindow)));
    // bottom() is the last row inside the area: a title of 100 dots from row 0 covers rows 0 to
    // 99, and the rule goes on row 100.
    PrintRule(painter, area.bottom() + 1);
}

// PrintDescription and FrameOf both take the font from here; with different fonts the frame would
// not end where the text does.
FontSpec DescriptionFont(const PageItem& item)
{
    return PrtFitDescrFont(item.ItemWindow, DeviceRect.width() - 2 * TextInset, ShareOfItem(item.DescrShare),
                           MeasureOnPaper);
}

/// Of the rule above the description.
int DescriptionTop(const PageItem& item)
{
    return DeviceRect.bottom() + 1 - ShareOfItem(item.DescrShare);
}

void PrintDescription(QPainter& painter, const PageItem& item)
{
    const FontSpec font = DescriptionFont(item);
    const QFontMetrics metrics = MeasureOnPaper(font);
    painter.setFont(platform::toQFont(font));

    int y = DescriptionTop(item);
    PrintRule(painter, y++);
    for (const std::string& line : DescrLines(item.ItemWindow)) {
        painter.drawText(DeviceRect.left() + TextInset, y + metrics.ascent(), platform::toScreen(line));
        y += metrics.height();
    }
}

/// An item ends just below its description, which seldom fills its share exactly.
QRect FrameOf(const PageItem& item)
{
    QRect frame = DeviceRect;
    if (WinDescrVisible(item.ItemWindow)) {
        const int lines = DescrLineCount(item.ItemWindow) * MeasureOnPaper(DescriptionFont(item)).height();
        // With the rule on row 800 and three lines of 40 dots, the text fills rows 801 to 920 and
        // the frame ends on row 922. The two rows added are those that the double border takes.
        frame.setBottom(DescriptionTop(item) + lines + 2);
    }
    return frame;
}

/// Title, description and frame, in the printer's own resolution.
void PrtItemText(QPainter& painter, const PageItem& item, const QRect& frame)
{
    painter.setPen(QColor(platform::toRgb(PrtItemColors(item.ItemWindow).Fore)));
    if (item.Title)
        PrintTitle(painter, item);
    if (WinDescrVisible(item.ItemWindow))
        PrintDescription(painter, item);
    if (item.Border) {
        painter.setPen(Qt::black);
        // drawRect puts its right and bottom lines one dot beyond the rectangle's last column and
        // row, so one more dot comes off there to keep both outlines within the frame.
        painter.drawRect(frame.adjusted(0, 0, -1, -1));
        painter.drawRect(frame.adjusted(1, 1, -2, -2));
    }
}

void PrtPrintItem(QPainter& painter, int item)
{
    // Has to come first: a print routine called by WinPrint may ask PrtAreaAspect for the shape,
    // and the text helpers measure by this rectangle.
    DeviceRect = ToDots(PageItems[item].ItemRect);
    platform::DeviceContext picture;
    WinPrint(PageItems[item].ItemWindow, item, picture);

    const QRect frame = FrameOf(PageItems[item]);
    painter.setClipRect(frame);  // or a coloured background would stick out below it
    painter.drawImage(DeviceRect, picture.image());
    painter.setClipping(false);
    PrtItemText(painter, PageItems[item], frame);
}

void PrtOutputPage(QPainter& painter, int number, int count)
{
    const BusyStatus busy(count == 1 ? Text::BusyPrinting : Text::BusyPrintingPage, std::to_string(number),
                          std::to_string(count));
    for (const int item : PrtDrawingOrder())
        PrtPrintItem(painter, item);
}

// `windows` is a copy that PrtNextPage empties; it takes at least one window per call, so the loop
// ends. Dividing before printing gives the page count for the status text.
bool PrintDocument(WindowSelection windows, const std::filesystem::path& file)
{
    std::vector<std::vector<int>> pages;
    while (!windows.empty())
        pages.push_back(PrtNextPage(windows));

    platform::PrintJob job(file);
    int number = 0;
    for (const std::vector<int>& page : pages) {
        if (!job.startPage())
            return false;
        PrtBuildPage(page);
        PrtOutputPage(job.painter(), ++number, static_cast<int>(pages.size()));
    }
    return job.finish();
}

WindowSelection WindowsToPrint(PrintMode mode)
{
    if (mode == PrintMode::Chosen)
        return WinSelectDialog(WindowKind::All, SelectOperation::Print, ActiveWindow);
    if (mode == PrintMode::ActiveWindow)
        return WinSelectActive(WindowKind::All);
    WindowSelection windows;
    for (const PageItem& item : PageItems)
        windows.push_back(item.ItemWindow);
    return windows;
}

/// Asked for every job, or each would replace the file of the one before. Empty after Cancel.
std::filesystem::path AskPdfFile()
{
    QWidget* dialogAbove = QApplication::activeModalWidget();
    QFileDialog dialog(dialogAbove ? dialogAbove : MfWindow, LangText(Text::PrintToFileCaption),
                       platform::currentPrinter().outputFileName(), LangText(Text::PrintToFileFilter));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix("pdf");
    return platform::pathFromScreen(dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString());
}

void PrtPrintJob(PrintMode mode)
{
    if (!PrtCheckPrinter())
        return;
    const WindowSelection windows = WindowsToPrint(mode);
    if (windows.empty())
        return;

    // Stays empty for a printer that writes no file; for one that does, an empty path means that
    // the user cancelled.
    std::filesystem::path file;
    if (platform::printerWritesFiles()) {
        file = AskPdfFile();
        if (file.empty())
            return;
    }
    if (!PrintDocument(windows, file))
        MsgShowId(Text::PrinterFailed);
}

}  // namespace

bool PrtCheckPrinter()
{
    const bool usable = platform::currentPrinter().isValid();
    if (!usable)
        MsgShowId(Text::NoDefaultPrinter);
    return usable;
}

std::vector<int> PrtNextPage(std::vector<int>& windows)
{
    std::vector<int> page;
    std::map<WindowKind, int> slotsTaken;
    // Both passes count in the same slotsTaken, so a slot filled in the first is not given away
    // again in the second. With one slot each for kinds A and B, and B as the spare for A, two A
    // windows share a page: the first pass places one, the second puts the other in B's slot.
    // Windows that do not fit keep their order.
    const auto takeSlots = [&](auto slotKindFor) {
        std::vector<int> left;
        for (const int window : windows) {
            const WindowKind kind = slotKindFor(WinKind(window));
            const bool fits = kind != WindowKind::None && slotsTaken[kind] < PrtSlotCount(kind);
            slotsTaken[kind] += fits ? 1 : 0;
            (fits ? page : left).push_back(window);
        }
        windows = std::move(left);
    };
    takeSlots(std::identity());
    takeSlots(PrtSpareSlotKind);

    // Without this, a window that has no slot would never leave the list, and PrintDocument would
    // loop for ever.
    if (page.empty() && !windows.empty()) {
        page.push_back(windows.front());
        windows.erase(windows.begin());
    }
    return page;
}

double PrtAreaAspect()
{
    return static_cast<double>(DeviceRect.width()) / DeviceRect.height();
}

void PrtPrint(PrintMode mode)
{
    const CommandScope command;
    PrtPrintJob(mode);
}
