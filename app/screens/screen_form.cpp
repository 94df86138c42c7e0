/*
 * Ties a screen window's form to the help system and to the document popup hook. The topics depend
 * on ScIsPicture, so they are chosen again at each activation and whenever ScSetImgKind changes
 * the kind.
 */
#include "app/screens/screen_form.h"

#include "app/screens/screen_window.h"
#include "app/services/help.h"
#include "app/services/main_window.h"
#include "app/services/project.h"
#include "app/windows/description/description.h"
#include "texts/frame.h"
#include "texts/screens.h"
#include "texts/windows.h"

namespace {

TextId HelpContext(int window)
{
    return ScIsPicture(window) ? Text::KindPicture : Text::KindScreen;
}

}  // namespace

void MfSc::applyDefaultGraphSize(int width, int height)
{
    PbDefGraph.resize(width, height);
}

void MfSc::updateHelpIds()
{
    setHelpIds(HelpContext(number()),
               ScIsPicture(number()) ? Text::PictureDescriptionTopic : Text::ScreenDescriptionTopic);
    HlpSetContext(*MfWindow, HelpContext(number()));
}

void MfSc::onActivate()
{
    updateHelpIds();
}

void MfSc::onDeactivate()
{
    DescrSelClear(number());
}

void MfSc::onUnload()
{
    // While other windows are still counted, the context stays as it was set last.
    if (WinCount() == 0)
        HlpSetContext(*MfWindow, Text::ProgramTitle);
}

void MfSc::onKeyUp(const QKeyEvent& event)
{
    if (event.key() == Qt::Key_F1)
        HlpShowPopup(PbGraph->mapToGlobal(PbGraph->rect().center()), HelpContext(number()), {});
    DocumentForm::onKeyUp(event);
}

void MfSc::onGraphMouseDown(const QMouseEvent& event)
{
    if (event.button() == Qt::RightButton && PrjIsIdle() && DocPopupHook)
        DocPopupHook(number());
}

MfSc& ScSelectForm(int window)
{
    // The cast to a reference throws std::bad_cast if the window's form is of another class, so
    // callers need no null check.
    return dynamic_cast<MfSc&>(WinBindForm(window));
}
