// The commands of the menus and the toolbar that act on the active window, or on all.
#pragma once

#include "app/windows/placement.h"

void FileCmdClose();

void WinCmdCopy();
/// As a picture, unless text is selected in its graph. A failure leaves the clipboard alone.
void WinCopyToClipboard(int window);

void WinCmdScaleDialog();
void WinCmdGrid();

/// Shows the description.
void WinCmdDescr();
void WinCmdDescrToggle();
void WinCmdCursors();
void WinCmdViewDb();

void WinCmdZoomIn();
void WinCmdZoomOut();
void WinCmdZoomReset();

void WinCmdArrange(Arrangement mode);
void WinCmdAutoTile();
void WinCmdRestoreSize();
void WinCmdClose();
void WinCmdCloseAll();
