/*
 * Offers a window's traces as radio buttons and makes the clicked one active at once, so
 * cancelling has to set back the trace that was active on opening.
 */
#include "app/waveforms/forms/active_trace_dialog.h"

#include "app/services/time_text.h"
#include "app/waveforms/tables.h"
#include "app/waveforms/traces.h"
#include "platform/code_page.h"
#include "texts/waveforms.h"

namespace {

QString optionText(int trace)
{
    const auto* curve = WvShownCurve(trace);
    const std::string text =
        curve ? curve->Name + ' ' + FmtShortDate(curve->Time) + ' ' + FmtLongTime(curve->Time) : TraceTable[trace].Name;
    // A single ampersand in a button's text would mark a shortcut key, so each is doubled to show
    // as itself.
    return platform::toScreen(text).replace('&', "&&");
}

}  // namespace

FmWvAct::FmWvAct(int window) : Dialog(Text::WaveActiveCaption), m_savedTrace(WavActiveTrace(window))
{
    {
        const auto group = beginGroup(Text::WaveActiveGroup, Text::WaveActiveHint);
        for (const int trace : WvTraces(window)) {
            // The number of options so far picks the text, so the option texts must have
            // consecutive identifiers.
            auto* option = addOption(Text::WaveActiveOption + static_cast<int>(WvAct.size()), Text::WaveActiveHint);
            option->setText(optionText(trace));
            option->setChecked(trace == m_savedTrace);
            onEvent(option, &QRadioButton::clicked, [trace] { WavSetActiveTrace(trace); });
            WvAct.push_back(option);
        }
        section().addStretch();
    }
    addStandardButton(Ok, Text::WaveActiveOk);
    addButtons(Cancel | Help);
}

void FmWvAct::onCancel()
{
    WavSetActiveTrace(m_savedTrace);
    Dialog::onCancel();
}
