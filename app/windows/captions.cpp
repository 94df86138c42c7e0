/*
 * Turns a stored caption template into the text shown on a window. The window table keeps the
 * template, and WinCaptionText expands it anew at each call with the kind's title and the curve's
 * time, so the text can follow the stepping. WinCaptionSet stores the template; WinRefreshCaption
 * puts the expanded text and the icon on the form.
 */
#include "app/windows/captions.h"

#include "app/services/language.h"
#include "app/services/status.h"
#include "app/services/string_tools.h"
#include "app/services/time_text.h"
#include "app/windows/dispatch.h"
#include "app/windows/document_form.h"
#include "app/windows/stepping.h"
#include "app/windows/window_table.h"
#include "platform/numbers.h"
#include "texts/windows.h"

#include <algorithm>

namespace {

struct KindLook {
    WindowKind kind;
    bool variant;
    TextId title;
    const char* icon;
};

// Each pair of kind and variant occurs once, so the order does not matter. A pair that is not
// listed, such as a Setup variant, gets no title and no icon.
constexpr KindLook Looks[] = {
    {WindowKind::Waveform, false, Text::KindWaveform, "windows/waveform"},
    {WindowKind::Waveform, true, Text::KindReadings, "windows/readings"},
    {WindowKind::Spectrum, false, Text::KindSpectrum, "windows/spectrum"},
    {WindowKind::Screen, false, Text::KindScreen, "windows/screen"},
    {WindowKind::Screen, true, Text::KindPicture, "windows/picture"},
    {WindowKind::Setup, false, Text::KindSetup, "windows/setup"},
};

const KindLook* LookOf(int window)
{
    const auto* look = std::ranges::find_if(Looks, [&](const KindLook& candidate) {
        return candidate.kind == WinKind(window) && candidate.variant == WinIsVariant(window);
    });
    return look == std::end(Looks) ? nullptr : look;
}

}  // namespace

std::string WinDefaultCaption()
{
    const std::string separator = LangStr(Text::CaptionSeparator);
    return LangStr(Text::CaptionName) + separator + LangStr(Text::CaptionDate) + separator + LangStr(Text::CaptionTime);
}

std::string WinKindTitle(int window)
{
    const KindLook* look = LookOf(window);
    if (!look)
        return {};
    std::string title = LangStr(look->title);
    if (WinIsMultiCurve(window)) {
        // The suffix brings the marks %1 and %2, so it must be added before they are replaced. At
        // position 3 of 12, they become the padded 3 and 12.
        title += LangStr(Text::KindPositionSuffix);
        title = StrReplace(title, "%1", platform::formatPadded(WinCurrentPos(window), 2));
        title = StrReplace(title, "%2", std::to_string(WinCurveCount(window)));
    }
    return title;
}

std::string WinCaptionText(int window)
{
    if (!WinInUse(window))
        return {};
    return TtlExpandTemplate(WindowTable[window].Caption, WinKindTitle(window), WinCurveTime(window));
}

void WinRefreshCaption(int window)
{
    if (DocumentForm* form = WinForm(window)) {
        form->setCaption(WinCaptionText(window));
        WinApplyIcon(window);
    }
}

void WinApplyIcon(int window)
{
    DocumentForm* form = WinForm(window);
    // Either lookup may give null, and the form then keeps the icon it has.
    if (const KindLook* look = LookOf(window); form && look)
        form->setIcon(look->icon);
}

std::string WinCaptionGet(int window)
{
    const DocumentForm* form = WinForm(window);
    return form ? form->caption() : std::string();
}

void WinCaptionSet(std::string_view text, int window)
{
    const std::string caption = text.empty() ? WinDefaultCaption() : std::string(text);
    // Text equal to the form's caption is the expanded template handed back. Storing it would put
    // a fixed name, date and time in place of the marks.
    if (!WinInUse(window) || caption == WinCaptionGet(window) || caption == WindowTable[window].Caption)
        return;
    WindowTable[window].Caption = caption;
    WinSetModified(true, window);
}

std::string WinStatusName(int window)
{
    return window == 0 ? LangStr(Text::AllWindowsName) : WinCaptionText(window);
}

void WinStatusText(int window, TextId id)
{
    StatBusyId1(id, WinStatusName(window));
}
