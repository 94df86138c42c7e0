/*
 * Checks how the codes that an instrument lists for a reading turn into its name, source prefix,
 * unit and display format. One route picks a text id and a prefix from model, mode and codes; the
 * other fills a MeterReading for the 31x and 313 models, with the source letter already in the
 * name. The tables are independent rows, so a new combination can be added without touching the
 * others.
 */
#include "app/screens/meter/reading_names.h"

#include "app/screens/meter/names_31x.h"
#include "tests/support/app_test.h"

namespace {

using InstrumentType::Brask540_329, InstrumentType::Brask557, InstrumentType::Brask557C;
using enum AcquisitionMode;
using ReadingNames = AppTest;

// The arguments do not follow the order of the fields: function comes before unit here, but after
// it in the structure. Swapping the two compiles without complaint, since both are int.
ListedReading Listed(int code, int function, int unit, int source = 1)
{
    return {.Code = code, .Source = source, .UnitCode = unit, .Function = function};
}

TEST_F(ReadingNames, DependOnModelModeAndQuantity)
{
    // An id of 0 means that there is no name. The same codes can differ by model and mode: 61, 34,
    // 7 has a name on Brask557C and none on Brask557, and 11, 16, 3 is 17805 in Meter but 17891 in
    // MeterTrend.
    const struct {
        InstrumentType model;
        AcquisitionMode mode;
        ListedReading listed;
        int id;
    } cases[] = {
        {Brask557C, Scope, Listed(11, 1, 1), 17702},
        {Brask557C, Scope, Listed(11, 3, 17), 17718},
        {Brask557C, Scope, Listed(21, 11, 10), 17760},
        {Brask540_329, Scope, Listed(41, 11, 10), 17727},
        {Brask557C, Scope, Listed(11, 26, 0), 17734},
        {Brask557C, Scope, Listed(21, 25, 1), 17793},
        {Brask557C, Scope, Listed(21, 32, 1), 17923},
        {Brask557, Scope, Listed(11, 32, 1), 0},
        {Brask540_329, Scope, Listed(21, 33, 1), 17922},
        {Brask540_329, Scope, Listed(11, 28, 28), 17943},
        {Brask557C, Scope, Listed(54, 0, 12), 17782},
        {Brask540_329, Scope, Listed(62, 0, 4), 17929},
        {Brask540_329, Scope, Listed(71, 0, 1), 17772},
        {Brask557C, Scope, Listed(71, 0, 7), 17792},
        {Brask557C, Scope, Listed(61, 34, 7), 17931},
        {Brask557, Scope, Listed(61, 34, 7), 0},
        {Brask557C, Scope, Listed(31, 26, 1), 17794},
        {Brask557C, Scope, Listed(11, 7, 1), 0},
        {Brask557C, ScopeTrend, Listed(21, 26, 0), 17880},
        {Brask557C, ScopeTrend, Listed(11, 25, 1), 0},
        {Brask540_329, ScopeTrend, Listed(31, 1, 1), 17815},
        {Brask540_329, ScopeTrend, Listed(41, 1, 1), 0},
        {Brask557C, Meter, Listed(11, 16, 3), 17805},
        {Brask557C, Meter, Listed(19, 3, 2), 17814},
        {Brask557C, Meter, Listed(19, 15, 1), 0},
        {Brask557C, MeterTrend, Listed(11, 16, 3), 17891},
        {Brask540_329, MeterTrend, Listed(11, 1, 1), 0},
        {Brask557C, static_cast<AcquisitionMode>(3), Listed(118, 0, 0), 17921},
    };
    for (const auto& [model, mode, listed, id] : cases)
        EXPECT_EQ(static_cast<int>(MtNameId(listed, model, mode).value_or(TextId{})), id) << listed.Code;
}

TEST_F(ReadingNames, BeginWithNumberAndSource)
{
    EXPECT_EQ(MtNamePrefix(Listed(21, 1, 1, 2), Brask557C, Scope), "2/B: ");
    EXPECT_EQ(MtNamePrefix(Listed(41, 1, 1, 4), Brask540_329, Scope), "4/D: ");
    // Source 12 does not settle the prefix alone. With function 0 it gives Math, with function 14
    // the pair 1/A to B, and with function 20 just the number.
    EXPECT_EQ(MtNamePrefix(Listed(41, 0, 1, 12), Brask557C, Scope), "Math: ");
    EXPECT_EQ(MtNamePrefix(Listed(11, 14, 11, 12), Brask557C, Scope), "1/A to B: ");
    EXPECT_EQ(MtNamePrefix(Listed(11, 20, 4, 12), Brask557C, Scope), "1: ");
    // In Meter mode the prefix is empty even though the reading has a source.
    EXPECT_EQ(MtNamePrefix(Listed(11, 1, 1), Brask557C, Meter), "");
}

TEST_F(ReadingNames, OfThe31xModelsComeWithAFormat)
{
    using enum FormatKind;
    // The two describers read the same function code differently: 2 belongs to a dBm reading on
    // one and to real power on the other. The letter does not come from the source alone either:
    // code 21 gives B with source 1, while code 61 gives B with source 2.
    const struct {
        bool is313;
        ListedReading listed;
        const char* name;
        const char* unit;
        FormatKind kind;
    } cases[] = {
        {false, Listed(11, 1, 1), "A: DC", "V", Ranged},
        {true, Listed(21, 4, 2), "B: A Peak to peak", "A", Peak},
        {false, Listed(12, 11, 10), "A: Frequency Sub", "Hz", Frequency},
        {false, Listed(11, 16, 3), "A: Continuity", "Ohm", Resistance},
        {false, Listed(11, 2, 16), "A: dBm 600 Ohm AC", "dBm", Decibels},
        {false, Listed(11, 38, 20), "A: Speed, 2 pulses per turn", "RPM", Speed},
        {false, Listed(25, 1, 12), "B: Minimum", "degree C", Temperature},
        {false, Listed(61, 33, 7, 2), "B: Rise time", "s", Ranged},
        {true, Listed(11, 2, 4), "A: Real power", "W", Ranged},
        {true, Listed(91, 2, 1), "B: Harmonic: V AC", "V", Ranged},
        {true, Listed(82, 2, 10), "A: Harmonic: Frequency", "Hz", Frequency},
        {true, Listed(101, 0, 25), "Harmonic distortion", "THD", Ranged},
    };
    for (const auto& [is313, listed, name, unit, kind] : cases) {
        // A fresh reading for each row, so that no name, unit or flag is left over from the row
        // before.
        MeterReading reading;
        (is313 ? MtDescribe313 : MtDescribe31x)(reading, listed);
        EXPECT_EQ(reading.Name, name);
        EXPECT_EQ(reading.Unit, unit) << name;
        EXPECT_EQ(reading.Flags.Kind, kind) << name;
    }
}

}  // namespace
