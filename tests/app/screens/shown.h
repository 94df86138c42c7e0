// What the user sees of a window.
#pragma once

#include "app/windows/document_form.h"

#include <QImage>

inline QImage ShownPicture(int window)
{
    return WinBindForm(window).PbGraph->dc().image();
}

inline QSize ClientSize(int window)
{
    return {WinBindForm(window).clientWidth(), WinBindForm(window).clientHeight()};
}
