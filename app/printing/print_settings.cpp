// Section [Print] of the settings file.
#include "app/printing/page.h"
#include "app/printing/preview_dialog.h"
#include "app/printing/printing.h"
#include "app/services/settings.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr std::string_view Section = "Print";

// Begins the keys of a slot for reading and writing alike: slot 3 has "Pict3Type", "Pict3Title"
// and so on. With another prefix, layouts stored earlier would no longer be found.
std::string SlotPrefix(int slot)
{
    return "Pict" + std::to_string(slot);
}

PageRect ReadSlotRect(const IniFile& file, const std::string& prefix)
{
    const auto [left, top, width, height] = IniGetRect(file, Section, prefix);
    // A slot without an area stays as stored, so that it goes back to the file unchanged; placing skips it. Only a
    // rectangle whose edges are not finite singles is dropped.
    const PageRect rect{left, top, width, height};
    // One test covers both edges, as an infinity or NaN in either carries over into the sum, and
    // opposite infinities add up to NaN.
    return std::isfinite(rect.right() + rect.bottom()) ? rect : PageRect();
}

// A slot missing from the file gets type 0, with title and border on. Order is forced into 0 to
// MaxPageItems - 1, so a stored -3 becomes 0.
PageSlot ReadSlot(const IniFile& file, const std::string& prefix)
{
    return {
        .Type = static_cast<WindowKind>(IniGetInt(file, Section, prefix + "Type", 0)),
        .SlotRect = ReadSlotRect(file, prefix),
        .Title = IniGetBool(file, Section, prefix + "Title", true),
        .Border = IniGetBool(file, Section, prefix + "Border", true),
        .Order = std::clamp(IniGetInt(file, Section, prefix + "Order", 0), 0, MaxPageItems - 1),
    };
}

// Uses the keys that ReadSlot reads; a field added to one must be added to the other, or it is
// lost between sessions.
void WriteSlot(IniFile& file, const std::string& prefix, const PageSlot& slot)
{
    const auto [left, top, width, height] = slot.SlotRect;
    IniPutBool(file, Section, prefix + "Title", slot.Title);
    IniPutBool(file, Section, prefix + "Border", slot.Border);
    IniPutRect(file, Section, prefix, {left, top, width, height});
    IniPutInt(file, Section, prefix + "Type", static_cast<int>(slot.Type));
    IniPutInt(file, Section, prefix + "Order", slot.Order);
}

}  // namespace

void PrtIniRead(const IniFile& file)
{
    PreviewWidth = IniGetSng(file, Section, "Preview Width", 0);
    PreviewHeight = IniGetSng(file, Section, "Preview Height", 0);
    PreviewMaximized = IniGetBool(file, Section, "Preview Maximized", false);
    PageMargins.Bottom = IniGetSng(file, Section, "Page Bottom", 0);
    PageMargins.Top = IniGetSng(file, Section, "Page Top", 0);
    PageMargins.Right = IniGetSng(file, Section, "Page Right", 0);
    PageMargins.Left = IniGetSng(file, Section, "Page Left", 0);
    BorderDefault = IniGetBool(file, Section, "Border", true);
    TitleDefault = IniGetBool(file, Section, "Title", false);
    for (int slot = 0; slot < MaxPageItems; ++slot)
        PageSlots[slot] = ReadSlot(file, SlotPrefix(slot));
    // Has to follow the four assignments to PageMargins, which take the file's numbers as they
    // are.
    PrtClampMarginsOnUse();
}

void PrtIniWrite(IniFile& file)
{
    // The margins come from PrtMargins() and not from PageMargins, which PrtIniRead fills with the
    // file's raw numbers.
    const PaperMargins& margins = PrtMargins();
    IniPutSng(file, Section, "Preview Width", PreviewWidth);
    IniPutSng(file, Section, "Preview Height", PreviewHeight);
    IniPutBool(file, Section, "Preview Maximized", PreviewMaximized);
    IniPutSng(file, Section, "Page Bottom", margins.Bottom);
    IniPutSng(file, Section, "Page Top", margins.Top);
    IniPutSng(file, Section, "Page Right", margins.Right);
    IniPutSng(file, Section, "Page Left", margins.Left);
    IniPutBool(file, Section, "Title", TitleDefault);
    IniPutBool(file, Section, "Border", BorderDefault);
    // Unused slots are written too, so that a slot emptied since the last save replaces its old
    // entry.
    for (int slot = 0; slot < MaxPageItems; ++slot)
        WriteSlot(file, SlotPrefix(slot), PageSlots[slot]);
}
