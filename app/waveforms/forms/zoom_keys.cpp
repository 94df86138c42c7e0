#include "app/waveforms/forms/zoom_keys.h"

#include "app/windows/commands.h"

#include <QKeyEvent>

namespace {

/// The toolkit names a key by the character that it types, which Shift changes with the layout. The scan code names its
/// place instead; an event that no keyboard sent has none.
struct PunctuationKey {
    quint32 ScanCode;
    Qt::Key Plain;
    Qt::Key Shifted;
    void (*Command)();
};

constexpr PunctuationKey ZoomKeys[] = {
    {59, Qt::Key_Comma, Qt::Key_Less, WinCmdZoomOut},
    {60, Qt::Key_Period, Qt::Key_Greater, WinCmdZoomIn},
};

}  // namespace

void ServeZoomKeys(const QKeyEvent& event)
{
    if (event.modifiers() != Qt::ShiftModifier)
        return;
    const quint32 scanCode = event.nativeScanCode();
    for (const PunctuationKey& key : ZoomKeys) {
        if (scanCode != 0 ? scanCode == key.ScanCode : event.key() == key.Plain || event.key() == key.Shifted)
            key.Command();
    }
}
