// Print Preview, in which the user lays the page out.
#pragma once

#include "app/printing/preview_page.h"
#include "app/services/dialog.h"

#include <array>

/// The size that the dialog had last, in twips; 0 when it has not been shown yet.
extern float PreviewWidth;
extern float PreviewHeight;
extern bool PreviewMaximized;

/// A length in the user's units.
std::string PrvPosText(float inches);

class FmPreview : public Dialog {
public:
    /// Starts with the active window, and with as many others as the stored layout has slots for.
    FmPreview();

    PreviewPage* PbPreview = nullptr;
    QPushButton* BtPrint = nullptr;
    QPushButton* BtSetup = nullptr;
    QPushButton* BtDflt = nullptr;
    QCheckBox* ChOutline = nullptr;
    QCheckBox* ChTitle = nullptr;
    QPushButton* BtAdd = nullptr;
    QPushButton* BtDel = nullptr;
    QPushButton* BtWhatsThis = nullptr;
    /// Left, top, right and bottom of the selected item.
    std::array<QLabel*, 4> LbPosVal{};

protected:
    void onAccept() override;
    void onCancel() override;
    void onUnload() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void addPositionFrame();
    void addCommands();
    void restoreSize();
    void updateControls();

    void print();
    void setUpPage();
    void addWindows();
    void deleteItem();
    void setBorder(bool border);
    void setTitle(bool title);

    bool keyDown(const QKeyEvent& event);
    void arrowKey(Qt::Edge direction, Qt::KeyboardModifiers held);
    void resizeByKey(Qt::Edge direction);
    void keyUp(const QKeyEvent& event);

    bool m_savedBorderDefault;
    bool m_savedTitleDefault;
};
