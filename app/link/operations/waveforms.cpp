/*
 * Reads a waveform as two records, a header and its samples, and frames the samples of a reference
 * for sending. Both records are gathered before anything reaches the caller's block, so a reply
 * that breaks off leaves the block alone. A wrong check byte is set aside while reading goes on,
 * and reported at the end. The result is whatever the link's error latch holds by then.
 */
#include "app/link/operations/waveforms.h"

#include "app/link/models.h"
#include "app/link/operations/selections.h"
#include "app/link/protocol.h"
#include "app/link/sources.h"
#include "app/services/byte_arrays.h"

#include <string>

namespace {

/// Collects the records of one reply, each behind its length.
class WaveRecordReader {
public:
    explicit WaveRecordReader(int source) : m_source(source) {}

    /// Reads on after a wrong check byte, so that the line is clear at the end. False when the reply has broken off.
    bool read(BlockCode code, WavePart part, std::string_view terminator)
    {
        // Frames from the replay memory can be shorter, so the size expected for the progress
        // display depends on whether one was selected.
        const auto record = InsReadBlock(code, InsWaveSize(m_source, part, ReplayFrameSelected));
        if (!record)
            return false;
        // Left in the latch, the code would make `ComOk` false below, and the samples would never
        // be read.
        if (ComGetError() == ResultCode::BadChecksum) {
            m_corrupt = true;
            ComReplaceError(ResultCode::Ok);
        }
        if (code == BlockCode::Header && InsIsWideScreen(ConnectedType))
            m_headerByte = BaByteAt(record->Data, 0);
        // The length is written anew in front of the data: 300 bytes with a width of 2 begin with
        // 01 2C. The check byte is already gone.
        m_records.append(BaFromIntBE(BaLen(record->Data), InsLengthWidth(code))).append(record->Data);

        // A timeout here means that the reply was shorter than its length said. `InsSkipBadReply`
        // clears the line for `BadReply` but not for `TimedOut`.
        if (!InsExpect(terminator) && ComGetError() == ResultCode::TimedOut)
            ComReplaceError(ResultCode::BadReply);
        return ComOk();
    }

    ByteView records() const { return m_records.bytes(); }
    int headerByte() const { return m_headerByte; }
    bool corrupt() const { return m_corrupt; }

private:
    int m_source;
    platform::ByteWriter m_records;
    int m_headerByte = 0;
    bool m_corrupt = false;
};

void deliver(ByteView records, ElemBlock& block)
{
    // Both calls give 0 for success. The second runs when the block cannot take the records as it
    // is.
    if (GenVbStrToGlobal(block, 0, records) != 0 && GenElemsAssign(block, records) != 0)
        ComSetError(ResultCode::OutOfMemory);
}

/// Returns the header byte.
int InsReadWaveBlocks(int source, ElemBlock& block)
{
    const BlockCode samples = InsIs31x(ConnectedType) ? BlockCode::ShortSamples : BlockCode::LongSamples;
    WaveRecordReader reader(source);
    ComTimerArm(TimeoutClass::Long);
    // The header ends in a comma and the samples in a carriage return. If the header breaks off,
    // the samples are not tried.
    if (!reader.read(BlockCode::Header, WavePart::Header, ",") || !reader.read(samples, WavePart::Samples, "\r")) {
        InsSkipBadReply();
        return 0;
    }

    // Has to come before `InsSkipBadReply`, which looks for more bytes only when the latch holds a
    // misread code. If none follow, the corrupt data is still delivered, along with `BadChecksum`.
    if (reader.corrupt())
        ComSetError(ResultCode::BadChecksum);
    // If more follows, it was a length that was wrong and not the data.
    if (InsSkipBadReply())
        ComReplaceError(ResultCode::BadReply);
    else
        deliver(reader.records(), block);
    return reader.headerByte();
}

}  // namespace

WaveformReply InsReadWaveform(int source, ElemBlock& block)
{
    int headerByte = 0;
    if (!WavRegSourceCheck(source)) {
        ComReplaceError(ResultCode::LineError);
    } else if (const LinkTransaction link; link.acquired()) {
        // The reply is read while the link is still held, so no other command can come between.
        if (InsCmd("QW " + std::to_string(InsTraceCode(source)), TimeoutClass::Long))
            headerByte = InsReadWaveBlocks(source, block);
    }
    return {ComGetError(), headerByte};
}

ResultCode InsSendWaveform(ByteView data, int traceCode)
{
    platform::ByteWriter record(std::endian::big);
    // The length has 16 bits and leaves out the check byte. Data 1, 2, 255 gives length 00 03 and
    // check byte 2, which is 258 modulo 256.
    record.text(BinaryPrefix).write(BlockCode::ShortSamples).u16(std::ssize(data)).append(data).u8(InsChecksum(data));
    return InsUpload("PW " + std::to_string(traceCode) + ",v", TimeoutClass::Short, record.bytes(),
                     TimeoutClass::Medium);
}
