/*
 * Follows meter readings from the simulated instrument to the table on screen and to the text
 * handed to other programs. The fixture scripts raw values, then either rebuilds the table and
 * reads it, or requests codes as another program would. Tests compare the resulting text with the
 * last command sent, which shows how the codes were asked for. The published text and the
 * clipboard outlive a request, and some tests rely on that.
 */
#include "app/screens/meter/acquisition.h"

#include "app/link/models.h"
#include "app/services/project.h"
#include "app/shell/dde.h"
#include "tests/support/link_test.h"

#include <QClipboard>
#include <QGuiApplication>
#include <gmock/gmock.h>

namespace {

using simulator::Mode;
using simulator::State;
using testing::Contains;
using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

class Readings : public LinkTest {
protected:
    // Works on the mode the instrument is in at that moment, and the code must exist there,
    // because the result of the search is used unchecked.
    void script(int code, const std::string& value)
    {
        instrument().change([&](State& state) {
            std::ranges::find(state.readings[state.mode], code, &simulator::Reading::code)->script = {value};
        });
    }

    /// Label, value and unit of every reading that can be chosen.
    std::vector<std::string> readAll()
    {
        // The order matters: the old table goes first, then the mode is checked, and only if that
        // succeeds is the table built.
        MtClearTable();
        EXPECT_TRUE(MtCheckMode() && MtBuildTable());
        std::vector<MeterReading*> list;
        for (MeterReading& reading : MeterReadings) {
            if (reading.selectable())
                list.push_back(&reading);
        }
        // Fills the readings through the pointers, which point into MeterReadings, so the table
        // must not be rebuilt until the rows are made.
        MtRdValues(list);
        std::vector<std::string> rows;
        for (const MeterReading* reading : list)
            rows.push_back(reading->Label + '|' + reading->ValueText + '|' + reading->UnitText);
        return rows;
    }

    /// The text that another program gets, or "refused". Published as the bus server does.
    static std::string askFor(const std::vector<int>& codes, bool toClipboard = false)
    {
        DdeCommandActive = true;
        const std::optional<std::string> delivered = MtDdeReadings(codes, toClipboard);
        DdeCommandActive = false;
        if (!delivered)
            return "refused";
        // Reached only on success, so a refusal leaves the previously published text as it was.
        DdeSetReading(*delivered);
        return DdeReadingText();
    }
};

TEST_F(Readings, ComeFromEveryModel)
{
    for (const simulator::Model& model : simulator::models()) {
        connectTo(std::string(model.name));
        const std::vector<std::string> rows = readAll();
        EXPECT_THAT(rows, Contains(EndsWith("|230.0|V"))) << model.name;
        // Two bars in a row mean a reading without a value.
        EXPECT_THAT(rows, Not(Contains(HasSubstr("||")))) << model.name;
    }
}

TEST_F(Readings, FollowTheMode)
{
    connectTo("557C");
    script(21, "+0012.50E-3");
    script(31, "-9.9E+37");
    // The second character is the letter O, so this is no number, and both value and unit stay
    // empty. The first value shows the normal case: +0012.50E-3 becomes +12.50 mV.
    script(71, "2OE-3");
    EXPECT_THAT(readAll(), ElementsAre("1/A: Voltage AC|230.0|V", "2/B: Voltage DC|+12.50|mV", "A: Cursor 1|-OL|V",
                                       "A: Time between cursors||"));
    EXPECT_EQ(instrument().commands().back(), "QM 11,21,31,71");

    for (const auto& [mode, count] : {std::pair{Mode::Meter, 2U}, {Mode::Harmonics, 3U}, {Mode::ScopeTrend, 2U}}) {
        instrument().change([mode = mode](State& state) { state.mode = mode; });
        EXPECT_EQ(readAll().size(), count);
    }
}

TEST_F(Readings, OfTheFirst311AreAskedForOneByOne)
{
    connectTo("311", 1.05);
    instrument().change([](State& state) { state.setup[31] = "\x04"; });
    script(21, "-1.5E-2");
    const std::vector<std::string> rows = readAll();
    EXPECT_EQ(rows.size(), 7U);
    // The last dot in the pattern leaves the final digit of the frequency open.
    EXPECT_THAT(rows.at(1), testing::MatchesRegex("A: Frequency\\|50.0.\\|Hz"));
    EXPECT_EQ(rows.at(2), "B: DC relative|-000.0|V") << "in the range of the sub reading";
    EXPECT_THAT(instrument().commands(), Not(Contains("QM")));
    EXPECT_EQ(instrument().commands().back(), "QM 22");

    // Other programs get the value itself and not the rounded display: -1.5E-2 shows as -000.0
    // above, yet is delivered as -1.5E-02.
    EXPECT_EQ(askFor({21}), "\"B: DC relative\"\t-1.5E-02\t\"V\"");
}

TEST_F(Readings, GoToOtherProgramsAsText)
{
    connectTo("313");
    script(11, "1.234E+0");
    script(21, "250.0E-3");
    // Label, value and unit are separated by tabs, with an empty field between two readings. The
    // digits sent are kept: 250.0E-3 becomes 2.500E-01.
    const std::string text = "\"A: V AC\"\t1.234E+00\t\"V\"\t\t\"B: V DC\"\t2.500E-01\t\"V\"";
    EXPECT_EQ(askFor({11, 21}, true), text);
    // The instrument is asked in the order 21, 11, but the text follows the order of the request.
    EXPECT_EQ(instrument().commands().back(), "QM 21,11");

    for (const auto& [value, number] :
         {std::pair{"9.9E+37", "1E+308"}, {"-9.9E+37", "-1E+308"}, {"9.91E+37", "#NAN"}}) {
        script(21, value);
        EXPECT_EQ(askFor({21}), std::string("\"B: V DC\"\t") + number + "\t\"V\"");
    }
    // The requests in the loop did not ask for the clipboard, so it still holds the first text.
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), text);

    connectTo("557C");
    QLocale::setDefault(QLocale::German);
    EXPECT_EQ(askFor({11}), "\"1/A: Voltage AC\"\t2,300E+02\t\"V\"");
}

TEST_F(Readings, AreRefusedWhenThereIsNoValue)
{
    connectTo("540-329");
    const std::string delivered = askFor({11}, true);

    instrument().inject(Fault::refuse(3).on("QM 11"));
    EXPECT_EQ(askFor({11}, true), "refused");
    instrument().change([](State& state) { state.readings[Mode::Scope].front().available = false; });
    EXPECT_EQ(askFor({11}, true), "refused");
    instrument().change([](State& state) { state.mode = Mode::ScopeRecord; });
    EXPECT_EQ(askFor({21}, true), "refused");
    // The last command is not a QM, so in ScopeRecord the request is turned down without asking
    // for the value.
    EXPECT_EQ(instrument().commands().back(), "QI 50");

    EXPECT_EQ(DdeReadingText(), delivered);
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), delivered);
    EXPECT_THAT(takeMessages(), IsEmpty());
}

}  // namespace
