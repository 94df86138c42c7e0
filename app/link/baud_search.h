// Finding the rate at which an instrument answers, and changing it.
#pragma once

#include "app/link/result_code.h"
#include "kw47/text_id.h"

#include <functional>

/// The user has been told of `PortFailed` and `SwitchFailed`.
enum class ConnectResult { Found, PortFailed, NotFound, OldFirmware, SwitchFailed };

/// Shows what the search is doing: a text whose argument is the rate.
using SearchStepDisplay = std::function<void(TextId step, int rate)>;

/// On success the link is connected at `rate`, or at the model's own if it cannot do that one, and `ConnectedType` and
/// `FirmwareVersion` are set. `ComCancel` ends the search.
ConnectResult InsConnectSearch(int port, int rate, const SearchStepDisplay& showStep);

/// Changes the instrument's rate, and then the port's.
ResultCode InsSwitchBaud(int rate);
