/*
 * Checks the tables and text rules that need no instrument: which model an identification names,
 * what that model and its firmware can do, its trace codes and the naming of units. An
 * identification goes through InsTypeFromId to a type, then with that type through
 * InsFirmwareVersion to a version, and both together give the capabilities. The simulator has its
 * own model table, and comparing the two in both directions finds a model that one of them lacks.
 */
#include "app/link/models.h"

#include "app/link/units.h"
#include "tools/simulator/models.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

// Lets GoogleTest print the values when a comparison fails. It finds the overload by the
// argument's namespace, so both PrintTo functions stand outside the unnamed one.
void PrintTo(const ModelMemories& memories, std::ostream* out)
{
    *out << memories.Count << " memories, " << memories.Special << " special, " << memories.EarlyScreens
         << " screens before firmware " << memories.ScreensFrom;
}

void PrintTo(const UserTextGrid& grid, std::ostream* out)
{
    *out << grid.Lines << " lines of " << grid.LineLength;
}

namespace {

TEST(Models, IdentifiesEveryModelOfTheSimulator)
{
    for (const simulator::Model& model : simulator::models()) {
        const std::string name(model.name);
        const InstrumentType type = InsTypeFromId("BRASK " + name + ";V01.00\r");
        EXPECT_EQ(static_cast<int>(type), model.type) << name;
        // The name has no blank between maker and number, although the identification has one.
        EXPECT_EQ(InsModelName(type), "BRASK" + name);
        EXPECT_EQ(InsInputCount(type), model.inputs) << name;
        // The 1 counts the actual setup besides the memories. Version 7 is passed so that limits
        // of early firmware stay out of the count.
        EXPECT_EQ(InsCapabilities(type, 7).SetupCount, 1 + model.memories + model.specialMemories) << name;
        EXPECT_EQ(InsCapabilities(type, 7).ScreenCountOffset, model.specialMemories) << name;
    }
}

TEST(Models, EveryRowSaysWhatItsFamilyNeeds)
{
    // Asks for exactly one match, so a type that the simulator lists twice fails just like one it
    // lacks.
    const auto simulated = [](InstrumentType type) {
        return std::ranges::count(simulator::models(), static_cast<int>(type), &simulator::Model::type) == 1;
    };
    for (const ModelInfo& model : InsModels()) {
        const std::string id = std::to_string(model.Number) + std::string(model.Suffix.value_or(""));
        SCOPED_TRACE(id);
        EXPECT_EQ(model.Name, "BRASK" + id);
        EXPECT_EQ(InsTypeFromId("BRASK " + id + ";V1"), model.Type);
        EXPECT_TRUE(simulated(model.Type));
        EXPECT_NE(model.Family, ModelFamily::NoFamily);

        // Four inputs occur in one family only; a new model with four elsewhere needs this rule
        // changed too.
        EXPECT_TRUE(model.Inputs == 2 || (model.Inputs == 4 && model.Family == ModelFamily::Series540));
        EXPECT_GT(model.Memories.Count, model.Memories.Special);
        EXPECT_LE(model.Memories.Count, MaxMemories);
        // The two fields make sense only as a pair: a number of early screens needs the firmware
        // that ends it, and the other way round.
        EXPECT_EQ(model.Memories.EarlyScreens > 0, model.Memories.ScreensFrom > 0);
        // Only the narrow 55x models keep no text with their setups; the others keep it before the date.
        const bool keepsText = model.Family != ModelFamily::Series55x;
        EXPECT_EQ(model.Text.Lines > 0, keepsText);
        EXPECT_EQ(model.Text.LineLength > 0, keepsText);

        // The 31x models differ in their memories and texts; in the other families only the inputs set models apart.
        for (const ModelInfo& other : InsModels()) {
            if (other.Family != model.Family || other.Inputs != model.Inputs || InsIs31x(model.Type))
                continue;
            EXPECT_EQ(other.Memories, model.Memories) << other.Name;
            EXPECT_EQ(other.Text, model.Text) << other.Name;
        }
    }
}

TEST(Models, ReadsTypeVersionAndScreensFromTheIdentification)
{
    // A letter before the version can change its meaning, depending on the model: x1.08 on a 311
    // counts as 2 and d1.01 on a 557B as 6, but d1.01 on a 554C stays 1.01. A version that cannot
    // be read is 0, which leaves a known model one screen. An unknown model has none.
    const struct {
        const char* text;
        int type;
        double version;
        int screens;
    } cases[] = {
        {"BRASK 557VEXA;v07.04", 25, 7.04, 13},
        {"BRASK 311;x1.08", 7, 2, 11},
        {"BRASK 311;v1.08", 7, 1.08, 3},
        {"BRASK 557B;d1.01", 23, 6, 13},
        {"BRASK 557B;V1.01", 23, 1.01, 1},
        {"BRASK 554C;P 6.1;x", 22, 7, 13},
        {"BRASK 554C;d1.01", 22, 1.01, 1},
        {"BRASK 557C; V7.0", 24, 0, 1},
        {"BRASK 557C;", 24, 0, 1},
        {"BRASK 551VEXA;V7.0", 16, 0, 1},
        {"my BRASK313X;V2", 10, 2, 21},
        {"BRASK 731;v1", -1, 0, 0},
        {"BRASK 557C V7.04", -1, 0, 0},
        {";BRASK 557C", -1, 0, 0},
        {"BRASK;V1", -1, 0, 0},
        {"OTHER 557C;V7", -1, 0, 0},
        {"", -1, 0, 0},
    };
    // The steps build on each other, so a wrong type would also spoil the version and the screen
    // count of the same row.
    for (const auto& [text, type, version, screens] : cases) {
        const InstrumentType found = InsTypeFromId(text);
        EXPECT_EQ(static_cast<int>(found), type) << text;
        EXPECT_EQ(InsFirmwareVersion(text, found), version) << text;
        EXPECT_EQ(InsCapabilities(found, version).ScreenCount, screens) << text;
    }
}

TEST(Models, KnowsTheTraceCodesAndSizesOfEachGeneration)
{
    // A code of 0 means that the model has no trace for this source. The size is still defined
    // then, as for source 2 on the 312.
    const struct {
        InstrumentType type;
        int source;
        int code;
        int replayBytes;
    } cases[] = {
        {InstrumentType::Brask312, 1, 20, 542},        {InstrumentType::Brask312, 4, 11, 2078},
        {InstrumentType::Brask312, 2, 0, 2078},        {InstrumentType::Brask554, 17, 30, 554},
        {InstrumentType::Brask554, 5, 21, 21042},      {InstrumentType::Brask557C, 9, 22, 1242},
        {InstrumentType::Brask540_329, 15, 63, 21042}, {InstrumentType::Brask540_329, 19, 0, 21042},
    };
    for (const auto& [type, source, code, replayBytes] : cases) {
        // InsTraceCode and InsWaveSize take no model and read this global, so it must be set
        // before they are called.
        ConnectedType = type;
        EXPECT_EQ(InsTraceCode(source), code) << source;
        EXPECT_EQ(InsWaveSize(source, WavePart::Both, true), replayBytes) << source;
    }
}

// Up to code 19 both functions agree. The first table also has a gap, since 25 is unknown while 28
// is a unit, so a check against the highest code alone would not do.
TEST(Units, TheTwoTablesPartAtCode20)
{
    EXPECT_EQ(InsUnitName(19), InsUnitName2(19));
    EXPECT_EQ(InsUnitName(20), "VAR");
    EXPECT_EQ(InsUnitName2(20), "PF");
    EXPECT_EQ(InsUnitName(28), "VHZ");
    for (const int code : {-1, 25, 29})
        EXPECT_EQ(InsUnitName(code), "??");
}

TEST(Units, ScientificTextHasFiveDigitsAndNoPoint)
{
    EXPECT_EQ(InsFmtSci(0.00123), "12300E-7");
    EXPECT_EQ(InsFmtSci(-230), "-23000E-2");
    // Rounding to five digits carries here: 999999 becomes 1000000, which is 10000 with exponent 2
    // and not six digits.
    EXPECT_EQ(InsFmtSci(999999), "10000E2");
    EXPECT_EQ(InsFmtSci(0), "00000E0");
}

}  // namespace
