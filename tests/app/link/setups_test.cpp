#include "app/link/operations/setups.h"

#include "app/link/control.h"
#include "app/link/operations/waveforms.h"
#include "app/link/setup_values.h"
#include "app/services/byte_arrays.h"
#include "app/services/day_number.h"
#include "tests/support/link_test.h"

namespace {

using namespace std::string_literals;
using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr auto Stamped = InstrumentType::Brask731C;
constexpr auto Plain = InstrumentType::Brask557C;

SetupBlock blockOf(const simulator::Setup& fields)
{
    return BaFromStr(simulator::encodeSetup(fields));
}

using Setups = LinkTest;

TEST(SetupBlocks, ANameReplacesTheFirstLinesAndNothingElse)
{
    const std::string stamp = "\x80\x51\x01\0\0\0\0\0"s;
    const std::string title = "one\0two\0"
                              "03/15/24\0"
                              "10:30:45\0"s;
    const std::string renamed = "new name" + title.substr(3);

    const SetupBlock plain = blockOf({{1, "\r"}, {130, title}, {131, "x"}});
    EXPECT_EQ(InsSetupSetName(plain, Plain, "new name"), blockOf({{1, "\r"}, {130, renamed}, {131, "x"}}));
    EXPECT_EQ(InsSetupSetName(plain, Plain, ""), plain);
    EXPECT_EQ(InsSetupNameMerge(blockOf({{130, stamp + title}}), Stamped, "new name"), renamed);
    EXPECT_EQ(InsSetupSetName(blockOf({{1, "a"}}), Plain, "new name"), blockOf({{1, "a"}}));
}

TEST(SetupBlocks, AFieldThatRunsPastTheEndIsAbsent)
{
    const SetupBlock whole = blockOf({{1, "abc"}, {2, "de"}});
    EXPECT_EQ(platform::asText(InsSetupField(whole, 2)), "de");
    EXPECT_TRUE(InsSetupWellFormed(whole));
    for (std::size_t size = 0; size < whole.size(); ++size) {
        EXPECT_FALSE(InsSetupFindField(ByteView(whole).first(size), 2)) << size;
        EXPECT_FALSE(InsSetupWellFormed(ByteView(whole).first(size))) << size;
    }
}

TEST_F(Setups, TellTheirDateByStampOrTitle)
{
    constexpr double SecondOfJanuary1995 = 34701;
    EXPECT_EQ(InsSetupDate(blockOf({{130, "\x80\x51\x01\0\0\0\0\0"s}}), Stamped), SecondOfJanuary1995);
    for (const std::string& stamp : {"short"s, std::string(8, '\xFF')})
        EXPECT_NEAR(InsSetupDate(blockOf({{130, stamp}}), Stamped), DayNumberNow(), 0.01);

    const std::string title = "02/01/95\0"
                              "12:00:00\0"s;
    EXPECT_EQ(InsSetupDate(blockOf({{130, title}, {131, "\0"s}}), InstrumentType::Brask557), SecondOfJanuary1995 + 0.5);
    EXPECT_EQ(InsSetupDate(blockOf({{130, title}, {131, "\1"}}), InstrumentType::Brask557), SecondOfJanuary1995 + 30.5);
}

TEST_F(Setups, EveryModelTellsTheDateOfItsSetups)
{
    using namespace std::chrono;
    for (const simulator::Model& model : simulator::models()) {
        SCOPED_TRACE(model.name);
        connectTo(std::string(model.name));
        const simulator::Timestamp& clock = instrument().state().time;
        const sys_days date = year(clock.year) / clock.month / clock.day;
        const seconds time = hours(clock.hour) + minutes(clock.minute) + seconds(clock.second);
        const double expected = (date - sys_days(1899y / December / 30)).count() + time.count() / 86400.0;
        EXPECT_NEAR(InsSetupDate(InsReadSetup(), ConnectedType), expected, 1e-6);
    }
}

TEST_F(Setups, TellTheRangesOfA31x)
{
    const SetupBlock setup = blockOf({{11, "\1"},
                                      {12, "\0\x0F\3"s},
                                      {15, "\0\x32\0"s},  // 50
                                      {21, "\4"},
                                      {22, "\0\0\3"s},
                                      {24, "\0\x28\0"s},  // 8 divisions of 5
                                      {115, "\2"}});
    EXPECT_EQ(InsSetupInputRange(setup, 0), (InputRange{-1, 5, 1, false}));
    EXPECT_EQ(InsSetupInputRange(setup, 1), (InputRange{4, -1, 3, true}));
}

TEST_F(Setups, UploadsReachAnInstrumentThatHoldsThemUp)
{
    connectTo();
    const SetupBlock renamed = InsSetupSetName(InsReadSetup(), ConnectedType, "Pump");
    instrument().inject(Fault::xoff(150ms).on("PS"));
    EXPECT_EQ(InsSendSetup(renamed, 0), ResultCode::Ok);
    EXPECT_EQ(blockOf(instrument().state().setup), renamed);

    ByteArray reference(606);
    for (int index = 0; std::uint8_t& byte : reference)
        byte = static_cast<std::uint8_t>(index++);
    instrument().inject(Fault::xoff(150ms).on("PW"));
    EXPECT_EQ(InsSendWaveform(reference, 23), ResultCode::Ok);
    EXPECT_EQ(instrument().state().references[23], BaToStr(reference));
}

TEST_F(Setups, AnUploadThatIsNeverReleasedEnds)
{
    connectTo();
    const SetupBlock setup = InsReadSetup();
    shortenTimeouts();
    instrument().inject(Fault::xoff().on("PS"));
    EXPECT_EQ(InsSendSetup(setup, 0), ResultCode::TimedOut);
}

TEST_F(Setups, ABlockThatCarriesACommandIsNotSent)
{
    connectTo();
    EXPECT_EQ(InsSendSetup(BaConcat(blockOf({{1, "a"}}), platform::asBytes("\rDS")), 0), ResultCode::BadReply);
    EXPECT_THAT(takeCommands(), IsEmpty());
}

TEST_F(Setups, MemoryCommandsHaveTheirBlanks)
{
    connectTo();
    EXPECT_EQ(InsSaveSetup(3, true), ResultCode::Ok);
    EXPECT_EQ(InsRecallSetup(3, false), ResultCode::Ok);
    EXPECT_FALSE(InsReadSetup(3).empty());
    EXPECT_EQ(InsDefaultSetup(), ResultCode::Ok);
    EXPECT_THAT(takeCommands(), ElementsAre("SS  3", "RS  3", "QS 3", "DS"));
}

}  // namespace
