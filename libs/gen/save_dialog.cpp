#include "kw47/save_dialog.h"

#include "platform/code_page.h"
#include "platform/file_dialog.h"
#include "platform/shield.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

#include <algorithm>

namespace {

/// "kwf" for "*.KWF;*.KWS". Empty where the pattern fixes none.
QString GenFilterExt(const QString& patterns)
{
    const QString extension = patterns.section(';', 0, 0).section('.', 1).remove('.').trimmed().toLower();
    return extension.contains('*') ? QString() : extension;
}

class SaveDialog : public QFileDialog {
public:
    explicit SaveDialog(const SaveDialogRequest& request) : QFileDialog(request.Owner, request.Title)
    {
        // A desktop's own dialog has no place for Help, and does not let us change the name.
        setOptions(DontUseNativeDialog | HideNameFilterDetails);
        setAcceptMode(AcceptSave);
        platform::fitFileColumns(*this);
        m_name = findChild<QLineEdit*>("fileNameEdit");
        setTypes(request.Filters, request.FilterIndex);
        if (!request.Folder.empty())
            setDirectory(platform::pathToScreen(request.Folder));
        selectFile(platform::pathToScreen(request.Name));

        connect(this, &QFileDialog::filterSelected, this, [this] { followType(); });
        if (request.ShowHelp) {
            const QPushButton* help = findChild<QDialogButtonBox*>()->addButton(QDialogButtonBox::Help);
            connect(help, &QPushButton::clicked, this, [this, show = request.ShowHelp] { show(this); });
        }
    }

protected:
    /// Completes the name first, so that the question about overwriting concerns the right file. A folder that is
    /// not there keeps the user here, as the toolkit does where a folder is asked for.
    void accept() override
    {
        if (!typedName().contains('.'))
            followType();
        const QFileInfo chosen(selectedFiles().value(0));
        if (!chosen.isDir() && !chosen.absoluteDir().exists()) {
            const QString message = tr("%1\nDirectory not found.\nPlease verify the correct directory name was given.");
            QMessageBox::warning(this, windowTitle(), message.arg(QDir::toNativeSeparators(chosen.absolutePath())));
            return;
        }
        QFileDialog::accept();
    }

private:
    void setTypes(const QString& filters, int selected)
    {
        const QStringList pieces = filters.split('|');
        QStringList types;
        for (qsizetype i = 0; i + 1 < pieces.size(); i += 2) {
            types << pieces[i] + " (" + QString(pieces[i + 1]).replace(';', ' ') + ')';
            m_extensions << GenFilterExt(pieces[i + 1]);
        }
        setNameFilters(types);
        selectNameFilter(types.value(std::max(selected, 1) - 1));
    }

    QString typedName() const { return m_name->text().section('/', -1); }

    /// Gives the name the extension of the selected type, in lower case. The stem, and a folder typed before it, keep
    /// their case: file names here tell it apart.
    void followType()
    {
        const QString extension = m_extensions.value(findChild<QComboBox*>("fileTypeCombo")->currentIndex());
        const QString name = typedName();
        if (extension.isEmpty() || name.isEmpty() || QFileInfo(selectedFiles().value(0)).isDir())
            return;
        const QString stem = name.left(name.lastIndexOf('.'));
        m_name->setText(m_name->text().chopped(name.size()) + stem + '.' + extension);
    }

    QLineEdit* m_name = nullptr;
    QStringList m_extensions;
};

}  // namespace

std::filesystem::path GenFileSaveDlg(const SaveDialogRequest& request)
{
    return platform::shielded({}, [&] {
        SaveDialog dialog(request);
        return platform::pathFromScreen(dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0)
                                                                           : QString());
    });
}
