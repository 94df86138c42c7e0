// The command that sets up a repeated transfer and starts it; the series itself runs in app/link/operations/series.h.
#pragma once

#include "app/link/operations/settings.h"

#include <optional>

/// The user command: lets the user set up a repeated transfer, and starts it. Without a kind, the dialog takes that of
/// the active window.
void MultTrDialog(std::optional<TransferKind> kind);

/// Forgets which kind the user chose last. For a change of model.
void MultTrResetKind();
