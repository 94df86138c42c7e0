/*
 * Offers the two palettes as option buttons whose index is the palette number, and applies a click
 * at once. Clicks and Cancel both go through choose, which leaves the window alone when it already
 * has the palette asked for.
 */
#include "app/windows/dialogs/palette_dialog.h"

#include "app/windows/dialogs/window_dialogs.h"
#include "app/windows/kind_ops.h"
#include "app/windows/view.h"
#include "app/windows/window_table.h"
#include "texts/window_dialogs.h"

namespace {

/// Twips; leaves room for the caption.
constexpr int DesignWidth = 4500;

}  // namespace

FmPalette::FmPalette(int window)
    : Dialog(Text::PaletteCaption), m_window(window), m_original(WinPictureOps(window)->Palette(window))
{
    {
        const auto group = beginGroup(Text::PaletteGroup, Text::PaletteGroupHint);
        OpPalette = {addOption(Text::PaletteColor, Text::PaletteColorHint),
                     addOption(Text::PaletteBlackWhite, Text::PaletteBlackWhiteHint)};
    }
    for (int palette = 0; palette < std::ssize(OpPalette); ++palette) {
        OpPalette[palette]->setChecked(palette == m_original);
        // The present palette stays selectable in any case: with palette 1 and WinCanColor false,
        // only button 1 is enabled.
        OpPalette[palette]->setEnabled(palette == m_original || WinCanColor(window));
        onEvent(OpPalette[palette], &QRadioButton::clicked, [this, palette] { choose(palette); });
    }
    addButtons(Close | Cancel | Help);
    setDesignSize(DesignWidth, 0);
}

void FmPalette::choose(int palette) const
{
    if (const PictureOps* picture = WinPictureOps(m_window); picture && picture->Palette(m_window) != palette)
        picture->SetPalette(palette, m_window, true);
}

void FmPalette::onCancel()
{
    choose(m_original);
    Dialog::onCancel();
}

void WinPaletteDialog()
{
    // The constructor needs a window with picture operations, so the kind is tested before the
    // dialog is made.
    if (WinKind(ActiveWindow) == WindowKind::Screen)
        DlgShow<FmPalette>(ActiveWindow);
}
