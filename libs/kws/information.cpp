// The record that tells where a window's content came from.
#include "libs/kws/records.h"

using namespace kws;

namespace {

// Records of earlier versions end after the three 16-bit codes, at 6 bytes instead of 14.
constexpr int FirstVersionWithDate = 2;

struct KwsInfoRecord {
    int Producer = 0;
    int Instrument = 0;
    int Source = 0;
    double Date = 0;
};

KwsInfoRecord readInformation(Records& records)
{
    const ByteArray body = records.read(Tag::Information);
    platform::ByteReader in(body);
    const KwsInfoRecord info{in.i16(), in.i16(), in.i16(), records.version() >= FirstVersionWithDate ? in.f64() : 0};
    // Catches a record too short for its version, after all fields have been read.
    require(in.ok(), KwsStatus::ReadError);
    return info;
}

// Changes one field and keeps the others by reading the record first; without a record, the others
// start at 0. An existing record that cannot be read ends the call and is not replaced. Field is
// deduced from both the member and the value, so their types must agree.
template <typename Field>
KwsStatus save(KwFile& file, Field KwsInfoRecord::* field, Field value)
{
    return withRecords(file, [&](Records& records) {
        KwsInfoRecord info = records.find(Tag::Information) ? readInformation(records) : KwsInfoRecord();
        info.*field = value;
        platform::ByteWriter out;
        out.u16(info.Producer).u16(info.Instrument).u16(info.Source).f64(info.Date);
        require(std::ssize(out.bytes()) == InformationLength, KwsStatus::WriteError);  // what a reader takes at most
        // Overwriting needs equal lengths, so a 6-byte record of an earlier version gives
        // OtherLength here.
        records.write(Tag::Information, out.bytes());
    });
}

}  // namespace

KwsStatus KwsSvProducer(KwFile& file, int code)
{
    return save(file, &KwsInfoRecord::Producer, code);
}

KwsStatus KwsSvInstrument(KwFile& file, int model)
{
    return save(file, &KwsInfoRecord::Instrument, model);
}

KwsStatus KwsRdInstrument(KwFile& file, int& model)
{
    return withRecords(file, [&](Records& records) { model = readInformation(records).Instrument; });
}

KwsStatus KwsSvSource(KwFile& file, int memory)
{
    return save(file, &KwsInfoRecord::Source, memory);
}

KwsStatus KwsRdSource(KwFile& file, int& memory)
{
    return withRecords(file, [&](Records& records) { memory = readInformation(records).Source; });
}

KwsStatus KwsSvDateTime(KwFile& file, double dayNumber)
{
    return save(file, &KwsInfoRecord::Date, dayNumber);
}

KwsStatus KwsRdDateTime(KwFile& file, double& dayNumber)
{
    return withRecords(file, [&](Records& records) {
        // Without this test, an older stream would report success with the 0 that readInformation
        // puts in for a missing date.
        require(records.version() >= FirstVersionWithDate, KwsStatus::Absent);
        dayNumber = readInformation(records).Date;
    });
}
