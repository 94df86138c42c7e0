/*
 * Asks for the folder, name and file type of a recording, starting from what `RecTarget` holds.
 * onAccept() gathers the fields in a local target and has CheckTargetFile() test it and make the
 * folder. Only then does it replace `RecTarget` and pass on to the base class, so a failed check
 * or a "no" leaves the old target in force.
 */
#include "app/transfers/dialogs/recording_dialog.h"

#include "app/files/file_helpers.h"
#include "app/services/language.h"
#include "app/services/messages.h"
#include "app/services/string_tools.h"
#include "app/transfers/recording.h"
#include "texts/files.h"
#include "texts/link_dialogs.h"

#include <QFileDialog>
#include <QGridLayout>

#include <algorithm>

namespace {

constexpr int PathWidthInCharacters = 40;

// The item data of the type box is `Extension`, which is what ends up in the target; `Name` is
// only shown.
struct FileType {
    TextId Name;
    const char* Extension;
    bool ForScreens;
};

// The first type must suit screens, because fillTypes() falls back on the first row of the list
// for every kind.
constexpr FileType FileTypes[] = {
    {Text::SaveFilterKwf, "KWF", true}, {Text::SaveFilterCsv, "CSV", false}, {Text::SaveFilterTxt, "TXT", false},
    {Text::SaveFilterBmp, "BMP", true}, {Text::SaveFilterPcx, "PCX", true},
};

QString RecBrowseFolder(QWidget& owner, const QString& start)
{
    const QString chosen = QFileDialog::getExistingDirectory(&owner, LangText(Text::RecBrowseHint), start);
    // The file dialog returns an empty string when it is cancelled; the path box then keeps its
    // text.
    return chosen.isEmpty() ? start : chosen;
}

/// Makes the recording's folder, or has the user confirm one that exists.
bool CheckTargetFile(const RecordingTarget& target)
{
    // The parent folder must exist already; only the last level, named after the recording, is
    // made here. Making it is the final step, so a bad folder or name leaves nothing behind on the
    // disk.
    if (!FileFolderExists(target.Folder)) {
        MsgShowId(Text::RecBadFolder);
        return false;
    }
    if (!RecNameOk(target.Name)) {
        MsgShowId(Text::RecBadName);
        return false;
    }
    const std::filesystem::path folder = target.Folder / target.Name;
    return FileFolderExists(folder) ? MsgAskYesNo(Text::RecAskReplace) == Answer::Yes : FileMakeFolder(folder, true);
}

}  // namespace

FmRec::FmRec(TransferKind kind) : Dialog(Text::RecCaption)
{
    TbPath = make<QLineEdit>(Text::RecPathBox, Text::RecPathHint);
    TbPath->setText(platform::pathToScreen(RecTarget.Folder));
    TbPath->setMinimumWidth(TbPath->fontMetrics().averageCharWidth() * PathWidthInCharacters);
    BtSelDir = make<QPushButton>(Text::RecBrowse, Text::RecBrowseHint);
    // Otherwise the Enter key could open the folder browser instead of accepting the dialog.
    BtSelDir->setAutoDefault(false);
    BtSelDir->setFixedWidth(BtSelDir->sizeHint().height());
    onEvent(BtSelDir, &QPushButton::clicked, [this] { TbPath->setText(RecBrowseFolder(*this, TbPath->text())); });
    TbName = make<QLineEdit>(Text::RecNameBox, Text::RecNameHint);
    TbName->setText(platform::pathToScreen(RecTarget.Name));
    CbType = make<QComboBox>(Text::RecTypeBox, Text::RecTypeHint);
    fillTypes(kind);

    {
        const auto group = beginGroup(Text::RecGroup, Text::RecGroupHint);
        auto* grid = new QGridLayout;
        group.layout->addLayout(grid);
        const auto addField = [this, grid](int row, TextId caption, QWidget* field) {
            auto* label = make<QLabel>(caption);
            // The buddy lets the label's shortcut letter lead to the field.
            label->setBuddy(field);
            grid->addWidget(label, row, 0);
            grid->addWidget(field, row, 1);
        };
        addField(0, Text::RecFolder, TbPath);
        grid->addWidget(BtSelDir, 0, 2);
        addField(1, Text::RecName, TbName);
        addField(2, Text::RecType, CbType);
    }
    addButtons(Start | Cancel | Help);
    bind(*BtOk, {}, Text::RecStartHint);
}

void FmRec::fillTypes(TransferKind kind)
{
    for (const auto& [name, extension, forScreens] : FileTypes) {
        if (forScreens || kind != TransferKind::Screen)
            CbType->addItem(LangText(name), QString(extension));
    }
    // An extension that is not on offer gives -1, raised here to row 0. After a recording as CSV,
    // for example, a dialog for screens does not list CSV and starts on KWF.
    CbType->setCurrentIndex(std::max(CbType->findData(platform::toScreen(RecTarget.Extension)), 0));
}

void FmRec::onAccept()
{
    RecordingTarget target = {platform::pathFromScreen(TbPath->text().trimmed()),
                              platform::pathFromScreen(TbName->text().trimmed()),
                              platform::fromScreen(CbType->currentData().toString())};
    if (!CheckTargetFile(target))
        return;
    // The slash is added after the check, so the stored folder can differ in form from the typed
    // one.
    target.Folder = StrDirWithSlash(target.Folder);
    RecTarget = target;
    Dialog::onAccept();
}
