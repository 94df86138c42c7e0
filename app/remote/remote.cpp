/*
 * Picks the window that suits the connected model and shows it, either the dialog of commands or a
 * picture of the front panel.
 */
#include "app/remote/remote.h"

#include "app/link/models.h"
#include "app/remote/control_dialog.h"
#include "app/remote/front_panel.h"
#include "app/screens/screen_drawing.h"
#include "app/services/progress.h"

#include <QScopedValueRollback>

namespace {

RemoteForm remoteFormOfModel()
{
    if (InsFamily(ConnectedType) == ModelFamily::Vexa)
        return RemoteForm::FmRemVexa;
    if (InsIs540(ConnectedType))
        return InsHasFourInputs(ConnectedType) ? RemoteForm::FmRem540xxx : RemoteForm::FmRem540xx2;
    return InsFw7OrLater() ? RemoteForm::FmRem55x : RemoteForm::FmControl;
}

}  // namespace

void InsOpenControl()
{
    RemoteShow(remoteFormOfModel());
}

void RemoteShow(RemoteForm form)
{
    if (form == RemoteForm::FmControl) {
        DlgShow<FmControl>();
        return;
    }
    FrontPanel panel(PanelLayoutOf(form));
    // Declared after the panel, both are put back before it is destroyed, so PanelProgressBar does
    // not go on pointing to a box that is gone.
    const QScopedValueRollback bar(PanelProgressBar, panel.ProgressBar);
    const QScopedValueRollback mirrored(ScPanelOpen, true);
    DlgShowModal(panel);
}
