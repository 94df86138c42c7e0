#include "app/shell/keyboard_hook.h"

#include "app/services/help.h"
#include "app/shell/main_frame.h"
#include "app/shell/menu_bar.h"
#include "app/windows/description/description.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>

namespace {

/// True when the key goes no further.
bool KbHookProc(const QWidget& receiver, QKeyEvent& event)
{
    if (DescrTakesKey(receiver, event))
        return false;
    const bool whatsThis = event.keyCombination() == (Qt::ShiftModifier | Qt::Key_F1);
    QAction* item = receiver.window() == MfMain ? MnShortcutAction(event.keyCombination()) : nullptr;
    if (!whatsThis && !item)
        return false;

    // Accepting the toolkit's inquiry keeps the key from its shortcuts, and makes it come again as a plain press.
    event.accept();
    if (event.type() == QEvent::ShortcutOverride)
        return true;
    if (item && item->isEnabled())
        item->trigger();
    else if (whatsThis && !event.isAutoRepeat())
        MnWhatsThisMode();
    return true;
}

class KeyboardHook : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const bool keyDown = event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride;
        return keyDown && watched->isWidgetType() &&
               KbHookProc(static_cast<QWidget&>(*watched), static_cast<QKeyEvent&>(*event));
    }
};

}  // namespace

void KbHookInstall()
{
    qApp->installEventFilter(new KeyboardHook(MfMain));
}
