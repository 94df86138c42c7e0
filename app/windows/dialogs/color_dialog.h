// The colour dialogs of all kinds of window: a row with a swatch and a button for each element that has a colour.
#pragma once

#include "app/services/dialog.h"
#include "platform/device_context.h"

#include <QGridLayout>

#include <vector>

struct ColorRow {
    int Slot;
    TextId Button;
    TextId Swatch;  ///< its help context
};

class ColorDialog : public Dialog {
public:
    std::vector<QAbstractButton*> BtColor;
    std::vector<QAbstractButton*> PbColor;

protected:
    ColorDialog(int window, TextId caption, TextId group, std::vector<ColorRow> rows);

    /// The user has given a row another colour, which the window has taken.
    virtual void onColorChanged(Color /*original*/, Color /*chosen*/) {}
    /// Cancel has put the colours back. The window is drawn next.
    virtual void onRestore() {}
    /// Whether that drawing lays the window out anew. New colours need no new layout.
    virtual bool fullRedrawOnCancel() const { return false; }
    void onCancel() override;

    const int m_window;

private:
    void addRow(QGridLayout& grid, int row);
    void pick(int row);
    void onFocus(QWidget* widget);

    std::vector<ColorRow> m_rows;
    std::vector<Color> m_original;
    int m_focusRow = -1;
};

class FmWvColor : public ColorDialog {
public:
    explicit FmWvColor(int window);
};

class FmSpColor : public ColorDialog {
public:
    explicit FmSpColor(int window);
};

class FmSuColor : public ColorDialog {
public:
    explicit FmSuColor(int window);
};

/// A picture file has no colours apart from its pixels, so these are repainted.
class FmScColor : public ColorDialog {
public:
    explicit FmScColor(int window);

protected:
    void onColorChanged(Color original, Color chosen) override;
    void onRestore() override;
    /// A plot takes new colours only when it is drawn anew.
    bool fullRedrawOnCancel() const override { return true; }
    void onUnload() override;

private:
    /// Null unless the window still shows the picture file that it showed when the dialog opened.
    platform::DeviceContext* picture() const;

    platform::DeviceContext m_originalPicture;
    double m_created;
    bool m_recoloured = false;
};
