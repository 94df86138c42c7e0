#include "app/link/operations/selections.h"

#include "app/transfers/dialogs/meter_dialog.h"
#include "app/transfers/dialogs/reference_dialog.h"
#include "app/transfers/dialogs/replay_dialog.h"
#include "app/transfers/dialogs/screen_dialogs.h"
#include "app/transfers/dialogs/setup_dialogs.h"
#include "app/transfers/dialogs/waveform_dialogs.h"

DialogResult DlgOpenSelect(SelectionKind kind)
{
    switch (kind) {
    case SelectionKind::Meter:
        return DlgShow<FmMtSel>();
    case SelectionKind::Screen:
        if (InsIs55x(ConnectedType))
            return DlgShow<FmScSel55x>();
        return InsIsWideScreen(ConnectedType) ? DlgShow<FmScSel7xx>() : DlgShow<FmScSel>();
    case SelectionKind::Setup:
        return InsIs55x(ConnectedType) ? DlgShow<FmSuSelDsp>() : DlgShow<FmSuSelDsp7xx>();
    case SelectionKind::Waveform:
        if (!InsIsKnown(ConnectedType))
            return DialogResult::Accepted;
        if (InsIs31x(ConnectedType))
            return DlgShow<FmWvSel311>();
        return InsFw7OrLater() ? DlgShow<FmWvSel7xx>() : DlgShow<FmWvSel55x>();
    case SelectionKind::Replay:
        return DlgShow<FmRpSel>();
    case SelectionKind::Reference:
        return DlgShow<FmRefSel>();
    }
    return DialogResult::Cancelled;
}
