/*
 * Builds two dialogs, each opened by a function at the end. The first shows the product texts and
 * the program's version, and its default button calls `InfoShow`, which opens the second. The
 * second fills a grid from the top down: a row of titles, the program with its libraries, a gap,
 * then the runtime libraries that the platform reports.
 */
#include "app/shell/about.h"

#include "app/services/forms.h"
#include "app/services/help.h"
#include "app/services/language.h"
#include "app/services/library_check.h"
#include "app/services/project.h"
#include "app/services/status.h"
#include "platform/file_version.h"
#include "texts/frame.h"

#include <QGridLayout>

namespace {

constexpr QSize PictureSize(192, 112);
constexpr int ColumnGap = 24;
constexpr int BlockGap = 10;

// The order sets both the rows and their help contexts: `Csv` gets index 1 and `Wav` index 9,
// after the program itself at 0.
constexpr Library ListedLibraries[] = {Library::Csv, Library::Cur, Library::Fft, Library::Kwf, Library::Kws,
                                       Library::Gen, Library::Img, Library::Lng, Library::Wav};

void Embolden(QLabel& label, double scale = 1)
{
    // `font()` gives a copy, so the changes show only once `setFont` hands it back.
    QFont font = label.font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * scale);
    label.setFont(font);
}

QString VersionText(const std::optional<std::string>& version)
{
    return version ? platform::toScreen(*version) : LangText(Text::InfoNoVersion);
}

QString InfoFileVersion(std::string_view fileName)
{
    return VersionText(platform::fileVersion(AppDir() / fileName));
}

}  // namespace

FmAbout::FmAbout() : Dialog(Text::AboutCaption)
{
    setDesignSize(4635, 4245);
    Embolden(*addLabel(Text::AboutProduct), 1.8);
    addLabel(Text::AboutUse);
    addLabel(Text::AboutCopyright);
    LbVers = addLabel(Text::AboutVersion);
    // The label is made with the bare text, then gets the same text with the version filled in.
    LbVers->setText(LangText(Text::AboutVersion, {PrjVersionText()}));
    addLabel(Text::AboutNotice)->setForegroundRole(QPalette::PlaceholderText);
    addLabel(Text::AboutPicture)->setPixmap(FrmIcon("frame/about").pixmap(PictureSize));

    addButtons(Close);
    {
        // The braces end the life of `column` before Help is added, so only `BtInfo` is added
        // while it lives.
        const auto column = beginButtonColumn();
        BtInfo = addButton(Text::AboutInfo, Text::AboutInfoHint, InfoShow);
    }
    addButtons(Help);

    // Enter and Esc both lead on to the file versions; only Close and the close box leave.
    BtInfo->setDefault(true);
    BtInfo->setFocus();
    setEscapeButton(BtInfo);
}

/// Of a block's first row, by column.
struct FmInfo::HelpContexts {
    // Each row adds its index to these, so the ids after each one must follow the order of the
    // rows.
    TextId columns[3];
};

FmInfo::FmInfo() : Dialog(Text::InfoCaption)
{
    constexpr HelpContexts Program = {
        {Text::InfoProgramNames, Text::InfoProgramFileVersions, Text::InfoProgramProductVersions}};
    constexpr HelpContexts System = {
        {Text::InfoSystemNames, Text::InfoSystemFileVersions, Text::InfoSystemProductVersions}};

    auto* FrInfo = new QGroupBox;
    HlpAttach(*FrInfo, Text::InfoCaption, Text::InfoHint);
    section().addWidget(FrInfo);
    Rows = new QGridLayout(FrInfo);
    Rows->setHorizontalSpacing(ColumnGap);
    Rows->setVerticalSpacing(2);
    for (int column = 0; column < 3; ++column) {
        auto* title = make<QLabel>(Text::InfoNameTitle + column, Text::InfoHint);
        Embolden(*title);
        Rows->addWidget(title, 0, column, column == 0 ? Qt::AlignLeft : Qt::AlignRight);
    }

    int index = 0;
    addRow(Program, index++, "kw47win", InfoFileVersion("kw47win"));
    for (const Library library : ListedLibraries)
        addRow(Program, index++, platform::toScreen(LibFileName(library)), InfoFileVersion(LibFileName(library)));

    // `rowCount()` is one past the last row, so this creates an empty row and the next block
    // starts below it. With the titles in row 0 and the program's block in rows 1 to 10, the gap
    // is row 11.
    Rows->setRowMinimumHeight(Rows->rowCount(), BlockGap);
    index = 0;
    for (const auto& [name, version] : platform::runtimeLibraries())
        addRow(System, index++, platform::toScreen(name), VersionText(version));

    addButtons(Close | Help);
}

void FmInfo::addRow(const HelpContexts& contexts, int index, const QString& name, const QString& version)
{
    // Read once before the loop, because the first label added already raises the count.
    const int row = Rows->rowCount();
    for (int column = 0; column < 3; ++column) {
        auto* label = new QLabel(column == 0 ? name : version);
        // Keeps `QLabel` from taking a name or version that looks like markup for rich text.
        label->setTextFormat(Qt::PlainText);
        HlpAttach(*label, contexts.columns[column] + index, Text::InfoHint);
        Rows->addWidget(label, row, column, column == 0 ? Qt::AlignLeft : Qt::AlignRight);
    }
}

void AboutShow()
{
    DlgShow<FmAbout>();
}

void InfoShow()
{
    const CommandScope command;
    DlgShow<FmInfo>();
}
