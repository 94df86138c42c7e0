#include "app/remote/remote.h"

#include "app/remote/control_dialog.h"
#include "app/remote/front_panel.h"
#include "app/screens/screen_drawing.h"
#include "app/services/progress.h"

#include <QScopedValueRollback>

void RemoteShow(RemoteForm form)
{
    if (form == RemoteForm::FmControl) {
        DlgShow<FmControl>();
        return;
    }
    FrontPanel panel(PanelLayoutOf(form));
    const QScopedValueRollback bar(PanelProgressBar, panel.ProgressBar);
    const QScopedValueRollback mirrored(ScPanelOpen, true);
    DlgShowModal(panel);
}
