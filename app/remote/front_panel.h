// A picture of the instrument whose keys can be pressed, with a copy of its screen that follows each key.
#pragma once

#include "app/link/result_code.h"
#include "app/remote/panel_layout.h"
#include "app/services/dialog.h"
#include "app/services/picture_box.h"

#include <functional>

/// Presses one key of the connected instrument. Shows nothing.
ResultCode CntrlSendKey(KeyId key);

class FrontPanel : public Dialog {
public:
    explicit FrontPanel(const PanelLayout& panel);

    PictureBox* const PbGraph = new PictureBox(this);
    PictureBox* const ProgressBar = new PictureBox(this);
    QPushButton* UpdateScreen = nullptr;

protected:
    void onShown() override;
    void onCloseBox() override;

    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void SetPanelTexts();
    void PlaceControls();
    /// Null shows the idle caption.
    void ShowKeyCaption(const PanelKey* key);
    void PressKeyAt(Point point);
    void RefreshScreen();

    void press(const PanelKey& key);
    /// Runs `work` with the buttons off. Input that comes meanwhile is dropped, not queued.
    void whileBusy(std::string_view procedure, const std::function<void()>& work);

    const PanelLayout& m_panel;
    const PanelKey* m_pressed = nullptr;
    bool m_busy = false;
};
