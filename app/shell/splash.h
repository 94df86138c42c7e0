// The picture that greets the user for five seconds.
#pragma once

#include "app/services/dialog.h"
#include "platform/clock.h"

#include <string_view>

class FmLogo : public Dialog {
public:
    /// `edition` is "enu", "ger" or "fra".
    explicit FmLogo(std::string_view edition);

private:
    platform::Timer TmLogo;
};
