// The form of a spectrum window, on which the mouse moves the cursors.
#pragma once

#include "app/windows/document_form.h"

class MfSp : public DocumentForm {
public:
    explicit MfSp(int window);

protected:
    void onGraphMouseDown(const QMouseEvent& event) override;
    void onGraphMouseMove(const QMouseEvent& event) override;
    void onGraphMouseUp(const QMouseEvent& event) override;
    void onGraphDoubleClick(const QMouseEvent& event) override;

private:
    int cursorAt(const QMouseEvent& event) const;

    int m_draggedCursor = 0;
};
