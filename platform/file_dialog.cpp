/*
 * Fits the columns of a QFileDialog to their contents and gives the name the remaining width.
 */
#include "platform/file_dialog.h"

#include <QFileDialog>
#include <QHeaderView>
#include <QTreeView>

namespace platform {

void fitFileColumns(QFileDialog& dialog)
{
    constexpr int NameColumn = 0;
    constexpr int WidthInCharacters = 110;

    const auto* files = dialog.findChild<QTreeView*>();
    // Without a tree view there are no columns to fit.
    if (!files)
        return;
    QHeaderView& header = *files->header();
    header.setStretchLastSection(false);
    header.setSectionResizeMode(QHeaderView::ResizeToContents);
    // Must follow the call for all columns, which would overwrite it.
    header.setSectionResizeMode(NameColumn, QHeaderView::Stretch);
    dialog.resize(dialog.sizeHint().expandedTo({WidthInCharacters * dialog.fontMetrics().averageCharWidth(), 0}));
}

}  // namespace platform
