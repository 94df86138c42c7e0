// The form of a setup window.
#pragma once

#include "app/windows/document_form.h"

class SetupTextBox;

class MfSu : public DocumentForm {
public:
    explicit MfSu(int window);

    /// Lies over the view, where the setup has a user text.
    SetupTextBox* const TbSetup;

    void applyDefaultGraphSize(int width, int height) override;

protected:
    void onGraphMouseDown(const QMouseEvent& event) override;
};

/// The form of a setup window, which is made at the first call.
MfSu& SuSelectForm(int window);
