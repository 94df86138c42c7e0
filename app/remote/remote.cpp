#include "app/remote/remote.h"

#include "app/remote/control_dialog.h"
#include "app/remote/front_panel.h"
#include "app/screens/screen_drawing.h"

#include <QScopedValueRollback>

namespace {

FrontPanel* OpenPanel = nullptr;

}  // namespace

void RemoteShow(RemoteForm form)
{
    if (form == RemoteForm::FmControl) {
        DlgShow<FmControl>();
        return;
    }
    FrontPanel panel(PanelLayoutOf(form));
    const QScopedValueRollback open(OpenPanel, &panel);
    const QScopedValueRollback mirrored(ScPanelOpen, true);
    DlgShowModal(panel);
}

PictureBox* RemoteProgressBar()
{
    return OpenPanel ? OpenPanel->ProgressBar : nullptr;
}
