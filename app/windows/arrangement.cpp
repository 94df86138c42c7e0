// Cascading and tiling. The toolkit's own arrangements know only one grid, and ignore the sizes that screens choose.
#include "app/services/main_window.h"
#include "app/windows/document_form.h"
#include "app/windows/form_state.h"
#include "app/windows/placement.h"
#include "app/windows/window_table.h"

#include <QScopedValueRollback>
#include <QScrollBar>

#include <algorithm>
#include <cmath>
#include <vector>

Arrangement ArrangeMode = Arrangement::None;

namespace {

using FormList = std::vector<DocumentForm*>;

/// Each window that is drawn shows its name in the status bar at once, and that paints all that has changed in the
/// frame so far: the windows still in their old places again and again. The client area is painted once, at the end.
class PaintingHeld {
public:
    explicit PaintingHeld(QWidget& widget) : m_widget(widget), m_previous(widget.updatesEnabled())
    {
        m_widget.setUpdatesEnabled(false);
    }
    ~PaintingHeld() { m_widget.setUpdatesEnabled(m_previous); }
    PaintingHeld(const PaintingHeld&) = delete;
    PaintingHeld& operator=(const PaintingHeld&) = delete;

private:
    QWidget& m_widget;
    bool m_previous;
};

/// From the bottom of the stack to its top.
FormList StackedForms(bool minimized)
{
    FormList forms;
    for (QMdiSubWindow* form : MfClient->subWindowList(QMdiArea::StackingOrder)) {
        if (form->isMinimized() == minimized)
            forms.push_back(static_cast<DocumentForm*>(form));
    }
    return forms;
}

/// Lines the minimised windows up in rows from the bottom left. Returns the size of what is left above them.
QSize ArrangeIcons(QSize area)
{
    QSize free = area;
    int x = area.width();
    for (DocumentForm* icon : StackedForms(true)) {
        if (x + icon->width() > area.width()) {
            x = 0;
            free.rheight() -= icon->height();
        }
        icon->move(x, free.height());
        x += icon->width();
    }
    return free.expandedTo(area / 2);
}

void Cascade(const FormList& forms, QSize area)
{
    int place = 0;
    for (DocumentForm* form : forms) {
        const int step = std::max(form->contentsMargins().top(), 1);
        const int lastPlace = std::min(area.width(), area.height()) / 3 / step;
        const int offset = place++ % (lastPlace + 1) * step;
        form->setNormalRect({QPoint(offset, offset), area - QSize(step, step) * lastPlace});
    }
}

/// Columns of windows above each other, as few as keep the cells from becoming flat. The last ones take the surplus.
std::vector<QRect> HorizontalTiles(int count, QSize area)
{
    std::vector<QRect> tiles;
    const int columns = static_cast<int>(std::sqrt(count));
    for (int column = 0; column < columns; ++column) {
        const int rows = (count + column) / columns;
        const int left = area.width() * column / columns;
        const int right = area.width() * (column + 1) / columns;
        for (int row = 0; row < rows; ++row) {
            const int top = area.height() * row / rows;
            tiles.emplace_back(left, top, right - left, area.height() * (row + 1) / rows - top);
        }
    }
    return tiles;
}

std::vector<QRect> VerticalTiles(int count, QSize area)
{
    std::vector<QRect> tiles = HorizontalTiles(count, area.transposed());
    for (QRect& tile : tiles)
        tile = QRect(tile.topLeft().transposed(), tile.size().transposed());
    return tiles;
}

/// The topmost window gets the first tile.
void Tile(const FormList& forms, const std::vector<QRect>& tiles)
{
    for (std::size_t i = 0; i < forms.size(); ++i)
        forms[forms.size() - 1 - i]->setNormalRect(tiles[i]);
}

}  // namespace

void WinArrange(Arrangement mode)
{
    const QScopedValueRollback arranging(ArrangeMode, mode);
    const PaintingHeld painting(*MfClient->viewport());
    for (const int window : WinAll()) {
        if (mode != Arrangement::Icons && WinIsMaximized(window))
            WinSetState(WindowState::Normal, window, true);
    }
    MfClient->horizontalScrollBar()->setValue(0);
    MfClient->verticalScrollBar()->setValue(0);

    const QSize area = ArrangeIcons(MfClient->maximumViewportSize());
    const FormList forms = StackedForms(false);
    const int count = static_cast<int>(forms.size());
    if (mode == Arrangement::Cascade)
        Cascade(forms, area);
    else if (mode == Arrangement::TileHorizontal)
        Tile(forms, HorizontalTiles(count, area));
    else if (mode == Arrangement::TileVertical)
        Tile(forms, VerticalTiles(count, area));
}

void WinAutoTile()
{
    if (ViewPrefs.AutoTile && WinCount() > 1)
        WinArrange(Arrangement::TileHorizontal);
}

void WinAutoTileToggle()
{
    ViewPrefs.AutoTile = !ViewPrefs.AutoTile;
    WinAutoTile();
}
