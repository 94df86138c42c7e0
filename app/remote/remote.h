// Operating the instrument from the PC: what the rest of the program needs of it.
#pragma once

/// Which window operates a model.
enum class RemoteForm {
    FmControl,  ///< a dialog of commands, for instruments that take no key presses
    FmRem55x,   ///< the others are pictures of the front panel
    FmRemVexa,
    FmRem540xxx,  ///< four inputs
    FmRem540xx2,  ///< two inputs
};

/// The user command: shows the window that operates the connected model.
void InsOpenControl();

/// Shows the window modally.
void RemoteShow(RemoteForm form);
