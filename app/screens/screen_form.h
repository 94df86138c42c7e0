// The form of a screen window.
#pragma once

#include "app/windows/document_form.h"
#include "platform/device_context.h"

class MfSc : public DocumentForm {
public:
    using DocumentForm::DocumentForm;

    /// The picture at its own size. For a picture file this is the only copy.
    platform::DeviceContext PbDefGraph;

    platform::DeviceContext& fullSizePicture() override { return PbDefGraph; }
    void applyDefaultGraphSize(int width, int height) override;

    /// Chooses the help topics for what the window holds.
    void updateHelpIds();

protected:
    void onActivate() override;
    void onDeactivate() override;
    void onUnload() override;
    void onKeyUp(const QKeyEvent& event) override;
    void onGraphMouseDown(const QMouseEvent& event) override;
};

/// The form of a screen window, which is made at the first call.
MfSc& ScSelectForm(int window);
