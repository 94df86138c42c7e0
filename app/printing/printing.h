// The printing commands, and their section of the settings file.
#pragma once

#include "platform/ini_file.h"

class QWidget;

enum class PrintMode {
    Chosen = 0,        ///< the user chooses the windows
    ActiveWindow = 1,  ///< the active window
    PageItems = 2,     ///< the windows on the preview's page
};

void PrtPrint(PrintMode mode);

/// Print Preview, where the page is laid out.
void PrvOpen();

/// Page Setup: paper and margins. Without an owner it belongs to the main frame.
void PgsDialog(QWidget* owner = nullptr);

/// Print Setup: chooses the printer, and prints nothing.
void PrtPrinterSetup();

void PrtIniRead(const platform::IniFile& file);
void PrtIniWrite(platform::IniFile& file);
