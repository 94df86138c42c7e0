// kw47gen's Save As dialog, which keeps the name's extension in step with the file type, and its other window service.
#pragma once

#include "kw47/export.h"

#include <QString>

#include <filesystem>
#include <functional>

class QWidget;

struct SaveDialogRequest {
    QWidget* Owner = nullptr;
    QString Title;
    QString Filters;                                ///< "Documents|*.KWF|Tables|*.CSV;*.TXT|"
    int FilterIndex = 1;                            ///< from 1; 0 also means the first
    std::function<void(QWidget* dialog)> ShowHelp;  ///< without it there is no Help button
    std::filesystem::path Folder;
    std::filesystem::path Name;
};

/// The chosen path, with the type's extension if the name had none; empty when cancelled. Its folder exists, and the
/// user has agreed to replace a file that is there.
KW47_EXPORT(gen, GenFileSaveDlg, std::filesystem::path(const SaveDialogRequest& request));

/// The innermost of our widgets at a point of the screen; null for none.
KW47_EXPORT(gen, GenWindowFromPoint, QWidget*(int x, int y));
