#include "app/shell/tooltips.h"

#include "app/services/language.h"
#include "app/services/main_window.h"
#include "app/shell/main_frame.h"
#include "app/shell/menu_bar.h"
#include "app/shell/toolbar.h"
#include "texts/menus.h"

#include <QCursor>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QToolTip>

#include <algorithm>

namespace {

constexpr platform::Milliseconds TickInterval{50};

// The count climbs to `TicksToShow` while the pointer rests on a button. When it leaves a shown tooltip, the count
// falls from `JustLeft` to `LastOfGrace`, and until then the next button gets its tooltip at once.
constexpr int TicksToShow = 10;
constexpr int JustLeft = 20;
constexpr int LastOfGrace = TicksToShow + 1;

constexpr QPoint OffsetFromPointer(-2, 18);
constexpr int ScreenMargin = 4;

struct {
    TextId ShownId{};
    int HoverCount = 0;
} TipState;

class FmTip : public QLabel {
public:
    FmTip() : QLabel(MfMain, Qt::ToolTip)
    {
        setObjectName("FmTip");
        setAttribute(Qt::WA_ShowWithoutActivating);
        setTextFormat(Qt::PlainText);
        setFrameStyle(QFrame::Box | QFrame::Plain);
        setMargin(3);
        setPalette(QToolTip::palette());
        setBackgroundRole(QPalette::ToolTipBase);
        setForegroundRole(QPalette::ToolTipText);
    }
};

QPointer<FmTip> Tip;

bool TipPtInFrame(QPoint screenPoint)
{
    return MfMain->rect().contains(MfMain->mapFromGlobal(screenPoint));
}

/// 0 for none.
int ButtonUnderPointer()
{
    if (MfMain->isMinimized() || !MfMain->PbToolbar->isVisible() || !WinMainIsActive() || MnAnyMenuOpen())
        return 0;
    // Asking the display server where the pointer is costs a round trip at every tick; its enter and leave events
    // already tell whether the pointer is anywhere over the toolbar.
    if (!MfMain->PbToolbar->underMouse())
        return 0;
    const QPoint pointer = QCursor::pos();
    if (!TipPtInFrame(pointer))
        return 0;
    for (int number = 1; number <= ToolCount; ++number) {
        if (MnToolHit(number, pointer))
            return number;
    }
    return 0;
}

QString TipText(int button, TextId id)
{
    const bool enabled = MfMain->PbToolbar->Cm[button]->isEnabled();
    return enabled ? LangText(id) : LangText(id) + ' ' + LangText(Text::ToolUnavailable);
}

void TipShow(int button, QPoint pointer, TextId id)
{
    if (!Tip)
        Tip = new FmTip;
    Tip->hide();
    Tip->setText(TipText(button, id));
    Tip->adjustSize();

    const QRect screen = MfMain->screen()->geometry();
    const QPoint place = pointer + OffsetFromPointer;
    Tip->move(std::min(place.x(), screen.x() + screen.width() - Tip->width() - ScreenMargin), place.y());
    Tip->show();
}

}  // namespace

void TipTimer()
{
    const int button = ButtonUnderPointer();
    const TextId id = TipTextId(button);
    auto& [shown, count] = TipState;

    if (shown != TextId{} && shown != id) {
        TipHide();
        shown = {};
        count = JustLeft;
    }
    if (id == TextId{}) {
        count = count > LastOfGrace ? count - 1 : 0;
    } else if (count != TicksToShow) {
        count = std::min(count + 1, TicksToShow);
        if (count == TicksToShow) {
            shown = id;
            TipShow(button, QCursor::pos(), id);
        }
    } else if (Tip && Tip->isVisible() && Tip->text() != TipText(button, id)) {
        TipShow(button, QCursor::pos(), id);  // the button was switched on or off under the resting pointer
    }
    MfMain->TmTips.startRepeating(TickInterval);
}

void TipHide()
{
    if (Tip)
        Tip->hide();
}
