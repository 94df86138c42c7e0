#include "app/services/guard.h"

#include "app/services/messages.h"

#include <new>
#include <system_error>

namespace {

/// The number shown for a failure that has none of its own.
constexpr int InternalError = 51;

/// "FmGrid::FmGrid" of "FmGrid::FmGrid(int)", as the compiler names a function.
std::string_view BareName(std::string_view procedure)
{
    procedure = procedure.substr(0, procedure.rfind('('));
    return procedure.substr(procedure.rfind(' ') + 1);
}

}  // namespace

void ReportFailure(std::string_view procedure, const std::exception& failure)
{
    if (dynamic_cast<const std::bad_alloc*>(&failure)) {
        MsgNoMemory();
        return;
    }
    const auto* systemError = dynamic_cast<const std::system_error*>(&failure);
    MsgProcError(BareName(procedure), systemError ? systemError->code().value() : InternalError,
                 QString::fromLocal8Bit(failure.what()));
}
