// What the toolkit's file dialog needs to be readable.
#pragma once

class QFileDialog;

namespace platform {

/// Makes room for the whole of each file's size, type and date. For the toolkit's own dialog, not a desktop's.
void fitFileColumns(QFileDialog& dialog);

}  // namespace platform
