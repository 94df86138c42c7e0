/*
 * Gives a setup window its form, with a text box beside the graph, and passes a right click on the
 * graph to the popup hook if one is set and the project is idle.
 */
#include "app/screens/setup/setup_form.h"

#include "app/screens/setup/text_box.h"
#include "app/services/project.h"
#include "texts/setups.h"

MfSu::MfSu(int window) : DocumentForm(window), TbSetup(new SetupTextBox(*this))
{
    setHelpIds(Text::SetupWindowTopic, Text::SetupDescriptionTopic);
}

void MfSu::applyDefaultGraphSize(int width, int height)
{
    PbGraph->resize(width, height);
}

void MfSu::onGraphMouseDown(const QMouseEvent& event)
{
    if (event.button() == Qt::RightButton && PrjIsIdle() && DocPopupHook)
        DocPopupHook(number());
}

MfSu& SuSelectForm(int window)
{
    // Throws `std::bad_cast` if the window's form is of another type.
    return dynamic_cast<MfSu&>(WinBindForm(window));
}
