/*
 * Asks the instrument for meter values and turns them into texts for the display, for other
 * programs and for the clipboard. MtRdValues sends one query for a list of readings, splits the
 * reply and formats each value. MtDdeReadings goes further: it rebuilds the shared table
 * MeterReadings, marks the wanted entries as Selected, has them read and joins the marked ones to
 * one text.
 */
#include "app/screens/meter/acquisition.h"

#include "app/link/meter_queries.h"
#include "app/link/models.h"
#include "app/link/operations/series.h"
#include "app/link/serial_link.h"
#include "app/link/units.h"
#include "app/screens/meter/reading_numbers.h"
#include "app/screens/meter/reading_texts.h"
#include "app/services/number_text.h"
#include "app/services/status.h"
#include "app/services/string_tools.h"
#include "kw47/gen.h"
#include "platform/code_page.h"
#include "platform/regional.h"
#include "texts/meter.h"

#include <QClipboard>
#include <QGuiApplication>

#include <algorithm>
#include <ranges>
#include <vector>

platform::Clock::time_point LastReadTime;
bool RecSetupPhase = false;

namespace {

void MtParseValues(ReadingList list)
{
    std::vector<int> codes;
    for (const MeterReading* reading : list)
        codes.push_back(reading->Code);
    const ByteArray reply = InsQueryReadings(codes);
    // The split fields are views into this string, so it has to live until the loop is done.
    const std::string line(reply.begin(), reply.end());
    std::vector<std::string_view> fields = StrSplit(line, ',');
    // Values are matched to readings by position. A short reply leaves the last readings with an
    // empty field and surplus fields are dropped, so the loop stays within both lists.
    fields.resize(list.size());
    for (std::size_t i = 0; i < list.size(); ++i)
        list[i]->RawValue = MtParseReply(*list[i], fields[i]);
}

void MtFormatListed(ReadingList list)
{
    for (MeterReading* reading : list) {
        if (reading->RawValue.empty()) {
            reading->ValueText.clear();
            reading->UnitText.clear();
        } else {
            reading->UnitText = StrExpPrefix(MtFormatValue(*reading)) + InsUnitDisplayText(reading->Unit);
        }
    }
}

/// In the form in which spreadsheets take numbers, overloads included.
std::string NumberText(const MeterReading& reading)
{
    // An empty raw value is settled here, without asking MtOverload, and comes out as #NAN.
    const Overload overload = reading.RawValue.empty() ? Overload::NoValue : MtOverload(reading.RawValue);
    if (overload != Overload::None)
        return overload == Overload::Above ? "1E+308" : overload == Overload::Below ? "-1E+308" : "#NAN";
    const int exponent = MtValueKind(reading) == ValueKind::Bare ? MtRawExponent(reading) : reading.Decimals;
    return GenDataFormat(MtNumber(reading.RawValue), exponent, platform::regionalSettings().decimalSeparator);
}

std::string MtReadingsText()
{
    std::string text;
    for (const MeterReading& reading : MeterReadings) {
        if (reading.Selected) {
            // One tab parts label, number and unit, and two part the readings, so in a spreadsheet
            // the first reading takes columns 1 to 3 and the second 5 to 7.
            text += (text.empty() ? "" : "\t\t") + StrQuote(reading.Label) + '\t' + NumberText(reading) + '\t' +
                    StrQuote(InsUnitDisplayText(reading.Unit));
        }
    }
    return text;
}

bool IsRecordingItself()
{
    return AcqModeCache == AcquisitionMode::ScopeRecord || AcqModeCache == AcquisitionMode::ScopeTrend ||
           AcqModeCache == AcquisitionMode::MeterTrend;
}

/// True if at least one of them has a value.
bool TakeReadings(std::span<const int> codes)
{
    if (!MtCheckMode() || IsRecordingItself())
        return false;
    MtClearTable();
    if (!MtBuildTable())
        return false;

    std::vector<MeterReading*> list;
    // The query runs from the end of the table, but the text keeps the table's order, since
    // MtReadingsText walks the table itself.
    for (MeterReading& reading : MeterReadings | std::views::reverse) {
        // Written for each entry, whether wanted or not, so that no earlier selection gets into
        // the text.
        reading.Selected = reading.selectable() && std::ranges::count(codes, reading.Code) > 0;
        if (reading.Selected)
            list.push_back(&reading);
    }
    if (list.empty())
        return false;
    // Building the table of that model has brought the values already.
    if (InsEffectiveType() == InstrumentType::Brask311)
        MtFormatListed(list);
    else
        MtRdValues(list);
    return std::ranges::any_of(list, [](const MeterReading* reading) { return !reading->RawValue.empty(); });
}

}  // namespace

void MtRdValues(ReadingList list)
{
    if (!ComState.Connected)
        return;
    // Taken before the query, so it is the time of asking and not of the answer.
    LastReadTime = platform::Clock::now();
    if (!RecSetupPhase)
        StatBusyId(AcqModeCache == AcquisitionMode::Scope ? Text::BusyScopeReadings : Text::BusyMeterReadings);
    MtParseValues(list);
    MtFormatListed(list);
}

std::optional<std::string> MtDdeReadings(std::span<const int> codes, bool toClipboard)
{
    MultTrSelect(TransferKind::Meter, false);
    std::optional<std::string> text;
    if (TakeReadings(codes)) {
        text = MtReadingsText();
        if (toClipboard)
            QGuiApplication::clipboard()->setText(platform::toScreen(*text));
    }
    // Reached with and without readings, so the transfer begun above is ended on both paths.
    MultTrEnd();
    StatEndBusy();
    return text;
}
