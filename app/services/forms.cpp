#include "app/services/forms.h"

#include "app/services/dialog.h"
#include "app/services/dialog_stack.h"
#include "app/services/help.h"
#include "app/services/language.h"
#include "app/services/main_window.h"
#include "platform/device_context.h"
#include "platform/fonts.h"
#include "texts/common.h"
#include "texts/frame.h"

#include <QAbstractButton>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QIconEngine>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

#include <optional>
#include <utility>

namespace {

constexpr float FontStep = 0.1F;
constexpr int MostFontSteps = 50;
constexpr float SmallestFontSize = 1;

/// A failed search leaves the font at the last size tried, as the system uses it.
bool StepFont(FontSpec& font, float step)
{
    const float start = platform::effectiveFontSize(font.Size);
    for (int steps = 1; steps <= MostFontSteps; ++steps) {
        const float tried = start + step * static_cast<float>(steps);
        if (tried < SmallestFontSize)
            break;
        font.Size = platform::effectiveFontSize(tried);
        if (font.Size != start)
            return true;
    }
    return false;
}

/// A picture that is read when it is first drawn. The frame alone carries some thirty, and reading them all would take
/// longer than the rest of its making; a server's frame, minimised, never draws them.
class DeferredIcon : public QIconEngine {
public:
    explicit DeferredIcon(QString path) : m_path(std::move(path)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().actualSize(size, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return scaledPixmap(size, mode, state, 1);
    }
    /// `size` is in device pixels, as the toolkit asks for it.
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        return icon().pixmap(size / scale, scale, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return icon().availableSizes(mode, state);
    }
    /// Our pictures are sound, so a picture is missing only where its file is.
    bool isNull() override { return !QFile::exists(m_path); }
    QIconEngine* clone() const override { return new DeferredIcon(m_path); }

private:
    const QIcon& icon()
    {
        if (!m_icon)
            m_icon.emplace(m_path);
        return *m_icon;
    }

    QString m_path;
    std::optional<QIcon> m_icon;
};

}  // namespace

QIcon FrmIcon(std::string_view name)
{
    return QIcon(new DeferredIcon(":/images/" + platform::toScreen(name) + ".svg"));
}

void FrmCenter(QWidget& form)
{
    const QScreen* screen = MfWindow && MfWindow->isVisible() ? MfWindow->screen() : form.screen();
    QRect frame = form.frameGeometry();
    frame.moveCenter(screen->geometry().center());
    form.move(frame.topLeft());
}

void FrmTrimSysMenu(QWidget& form, bool removeClose)
{
    if (form.windowFlags().testFlag(Qt::FramelessWindowHint))
        return;
    form.setWindowFlags(form.windowFlags() | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    form.setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    form.setWindowFlag(Qt::WindowCloseButtonHint, !removeClose);
}

bool FrmFontUp(FontSpec& font)
{
    return StepFont(font, FontStep);
}

bool FrmFontDown(FontSpec& font)
{
    return StepFont(font, -FontStep);
}

bool ChkIsOn(const QAbstractButton& box)
{
    return box.isChecked() && box.isEnabled();
}

void ChkSetValue(QAbstractButton& box, bool on)
{
    if (box.isChecked() == on)
        return;
    box.setChecked(on);
    Q_EMIT box.clicked(on);
}

void TxtSelectAll(QLineEdit& box)
{
    box.selectAll();
}

bool KeyIsDigit(int character)
{
    return (character >= '0' && character <= '9') || character == '\r' || character == '\b';
}

Color ColPick(Color color)
{
    QColorDialog dialog(DlgTop() ? static_cast<QWidget*>(DlgTop()) : MfWindow);
    dialog.setOption(QColorDialog::DontUseNativeDialog);  // a native one has no room for our Help button
    dialog.setCurrentColor(platform::toRgb(color));
    dialog.setWindowTitle(LangText(Text::ColorPickerCaption));
    HlpSetContext(dialog, Text::ColorPickerCaption);
    if (auto* buttons = dialog.findChild<QDialogButtonBox*>()) {
        QObject::connect(buttons->addButton(LangText(Text::ButtonHelp), QDialogButtonBox::HelpRole),
                         &QPushButton::clicked, &dialog,
                         [&dialog] { HlpShowContext(&dialog, Text::ColorPickerCaption); });
    }
    return dialog.exec() == QDialog::Accepted ? platform::fromRgb(dialog.selectedColor().rgb()) : color;
}

int ColSwatchFocus(std::span<QAbstractButton* const> buttons, int swatch, int lastFocusedRow)
{
    const int rows = static_cast<int>(buttons.size());
    int row = swatch;
    if (lastFocusedRow == swatch) {
        do
            row = (row + rows - 1) % rows;
        while (row != swatch && buttons[row]->isHidden());
    }
    buttons[row]->setFocus();
    return row;
}
