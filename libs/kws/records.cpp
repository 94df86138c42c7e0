#include "libs/kws/records.h"

#include <algorithm>

namespace kws {
namespace {

struct LargestBody {
    Tag Kind;
    Offset Length;
};

constexpr Offset BlockHeader = 5;

/// The records of every kind of window that each holds at most once, at their longest.
constexpr Offset WindowRecords =
    5 * BlockHeader + InformationLength + OldWindowLength + OldWindowSizeLength + WindowLength + KwsLongestDescription;

// One pass of a printed screen is 30 bands of 240 columns with their commands, some 7.5 KB.
constexpr Offset LargestPass = 0xFFFF;
constexpr Offset LargestFrame = 13 + LargestScreenPixels;
constexpr Offset LargestSetupRecord = 2 + KwsLargestSetup + 2 + KwsLargestSetup;

/// A screen holds a plot, or up to 100 frames: as images, or in old streams as print passes.
constexpr Offset LargestFrames = MaxScreenFrames * (BlockHeader + LargestFrame);
constexpr Offset LargestPasses = 2 * MaxScreenFrames * (BlockHeader + LargestPass);
constexpr Offset LargestScreenContent = std::max({BlockHeader + LargestPlot, LargestFrames, LargestPasses});

/// What the longest block of each kind can hold, in its longest version. A length beyond it is damage, and is refused
/// before anything is read, or walked through. The kinds not listed are bounded by the offsets, which are 32-bit.
constexpr LargestBody LargestBodies[] = {
    {Tag::ScreenSection, WindowRecords + LargestScreenContent},
    {Tag::PictureSection, WindowRecords + BlockHeader + PcxLargestCoded},
    {Tag::SetupSection, WindowRecords + BlockHeader + LargestSetupRecord},
    {Tag::Information, InformationLength},
    {Tag::FirstPass, LargestPass},
    {Tag::SecondPass, LargestPass},
    {Tag::Plot, LargestPlot},
    {Tag::Frame, LargestFrame},
    {Tag::Picture, PcxLargestCoded},
    {Tag::Setup, LargestSetupRecord},
    {Tag::OldWindow, OldWindowLength},
    {Tag::OldWindowSize, OldWindowSizeLength},
    {Tag::Window, WindowLength},
    {Tag::Description, KwsLongestDescription},
};

Offset largestBody(Tag kind)
{
    const auto* const found = std::ranges::find(LargestBodies, kind, &LargestBody::Kind);
    return found == std::end(LargestBodies) ? LargestFile : found->Length;
}

KwsFileState& stateOf(KwFile& file)
{
    require(file.LibraryState != nullptr, KwsStatus::NotOpened);
    return *static_cast<KwsFileState*>(file.LibraryState.get());
}

}  // namespace

Records::Records(KwFile& file) : m_state(stateOf(file)), m_stream(file) {}

Block Records::readBlock(FieldReader& in, Offset limit) const
{
    const Offset headerSize = version() == 0 ? 3 : 5;
    require(in.position() + headerSize <= limit, KwsStatus::BadFormat);
    Block block;
    block.Kind = in.read<Tag>();
    const Offset largest = largestBody(block.Kind);
    block.Length = version() == 0 ? in.length<std::uint16_t>(largest, limit, KwsStatus::BadFormat)
                                  : in.length<std::uint32_t>(largest, limit, KwsStatus::BadFormat);
    block.Body = in.position();
    in.skip(block.Length);
    return block;
}

std::optional<Block> Records::find(Tag tag, int number)
{
    if (m_state.SectionIndex < 0)
        return std::nullopt;
    for (FieldReader in(m_stream, m_state.Section.Body); in.position() < m_state.Section.end();) {
        if (const Block record = readBlock(in, m_state.Section.end()); record.Kind == tag && number-- == 0)
            return record;
    }
    return std::nullopt;
}

Block Records::get(Tag tag, int number)
{
    const auto record = find(tag, number);
    require(record.has_value(), KwsStatus::Absent);
    return *record;
}

void Records::write(Tag tag, ByteView body)
{
    const auto record = find(tag);
    if (!record) {
        append(tag, body);
        return;
    }
    require(record->Length == std::ssize(body), KwsStatus::OtherLength);
    m_stream.write(record->Body, body);
}

void Records::append(Tag tag, ByteView body)
{
    Block& section = m_state.Section;
    require(m_state.SectionIndex >= 0 && section.end() == m_stream.size(), KwsStatus::NotAppended);
    m_stream.append(platform::ByteWriter().write(tag).u32(std::ssize(body)).bytes());
    m_stream.append(body);
    section.Length = m_stream.size() - section.Body;
    m_stream.write(section.Body - Offset{sizeof(std::uint32_t)}, platform::ByteWriter().u32(section.Length).bytes());
}

void fillBlock(ElemBlock& block, ByteView bytes)
{
    require(GenElemsAssign(block, bytes) == 0, KwsStatus::Refused);
}

KwsSection kindOfSection(Tag tag)
{
    switch (tag) {
    case Tag::ScreenSection:
        return KwsSection::Screen;
    case Tag::PictureSection:
        return KwsSection::Picture;
    case Tag::SetupSection:
        return KwsSection::Setup;
    default:
        return KwsSection::None;
    }
}

}  // namespace kws
