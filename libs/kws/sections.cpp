// Opening and closing a stream, and its list of sections.
#include "libs/kws/records.h"

#include <memory>
#include <utility>

using namespace kws;
using platform::ByteWriter;

namespace {

constexpr std::string_view Signature = "KW.KWS\x1A";
constexpr int RestOfHeader = 2;

void readHeader(Records& records)
{
    FieldReader in(records.stream(), 0);
    require(in.text(Signature.size()) == Signature, KwsStatus::BadFormat);
    // The zero byte, the count and the version take 5 bytes. Checking for them together makes a
    // header that stops after the signature BadFormat instead of a read error.
    require(records.stream().holds(in.position(), 5) && in.u8() == 0, KwsStatus::BadFormat);
    const int rest = in.u16();
    // The count starts behind its own field, so this must come before the version is read. For the
    // header written below it gives 10 + 2 = 12.
    records.state().FirstSection = in.position() + rest;
    records.state().Version = in.u16();
    require(records.version() <= WrittenVersion, KwsStatus::BadFormat);
}

void writeHeader(Records& records)
{
    ByteWriter out;
    out.text(Signature).u8(0).u16(RestOfHeader).u16(WrittenVersion);
    records.stream().write(0, out.bytes());
    records.state().FirstSection = std::ssize(out);
}

// A failure in `begin` comes back as a status, and the file is closed again, so a caller has a
// file to close only after Success.
KwsStatus openAnd(KwFile& file, const std::filesystem::path& name, const char* mode, void (*begin)(Records&))
{
    if (KwOpen(file, name, mode) != 0)
        return KwsStatus::NotOpened;
    const auto status = attempt<KwsStatus>([&] {
        file.LibraryState = std::make_shared<KwsFileState>();
        Records records(file);
        begin(records);
    });
    // The status of this seek is dropped: a file just created has no section yet, and still counts
    // as opened, with none current.
    if (status == KwsStatus::Success)
        KwsSectSeek(file, 0);
    else
        KwsFileClose(file, name);
    return status;
}

/// The list ends at the first byte that begins no section.
std::optional<Block> nextSection(Records& records, FieldReader& in)
{
    Stream& stream = records.stream();
    while (in.position() < stream.size()) {
        const auto tag = in.read<Tag>();
        if (kindOfSection(tag) == KwsSection::None && tag != Tag::ObsoleteSection)
            return std::nullopt;
        in.skip(-1);
        if (const Block section = records.readBlock(in, stream.size()); tag != Tag::ObsoleteSection)
            return section;
    }
    // Reached when the blocks run to the end of the stream. A last block that claims more than
    // that, or a container that was cut, is BadFormat.
    require(in.position() == stream.size() && !stream.isCut(), KwsStatus::BadFormat);
    return std::nullopt;
}

void seekSection(Records& records, int index)
{
    KwsFileState& state = records.state();
    // No section is current until the walk succeeds. A failure on the way leaves -1, and the next
    // seek starts from the first section.
    int reached = std::exchange(state.SectionIndex, -1);
    if (reached > index)
        reached = -1;

    // Going on from the current section keeps a walk through all of them linear.
    FieldReader in(records.stream(), reached < 0 ? state.FirstSection : state.Section.end());
    // From section 1 to index 3 this reads two blocks. If the list ends earlier, `reached` stays
    // at its last section, or at -1 when it is empty.
    for (; reached < index; ++reached) {
        const auto section = nextSection(records, in);
        if (!section)
            break;
        state.Section = *section;
    }
    require(reached >= 0 && (reached == index || index == KwsLastSection), KwsStatus::Absent);
    state.SectionIndex = reached;
}

Tag tagOfSection(KwsSection kind)
{
    for (const Tag tag : {Tag::ScreenSection, Tag::PictureSection, Tag::SetupSection}) {
        if (kindOfSection(tag) == kind)
            return tag;
    }
    fail(KwsStatus::Refused);
}

}  // namespace

KwsStatus KwsFileOpen(KwFile& file, const std::filesystem::path& name)
{
    return openAnd(file, name, "rb", readHeader);
}

KwsStatus KwsFileCreate(KwFile& file, const std::filesystem::path& name)
{
    return openAnd(file, name, "wb+", writeHeader);
}

KwsStatus KwsEofCreate(KwFile& file)
{
    return withRecords(file, [](Records& records) { records.stream().append(ByteWriter().write(Tag::End).bytes()); });
}

int KwsFileClose(KwFile& file, const std::filesystem::path& name)
{
    file.LibraryState.reset();
    return KwClose(file, name);
}

// An unknown kind fails in tagOfSection before anything is appended. The seek walks to the end of
// the list, which makes the new section the current one.
KwsStatus KwsSectCreate(KwFile& file, KwsSection kind)
{
    return withRecords(file, [&](Records& records) {
        records.stream().append(ByteWriter().write(tagOfSection(kind)).u32(0).bytes());
        seekSection(records, KwsLastSection);
    });
}

KwsStatus KwsSectSeek(KwFile& file, int index)
{
    return withRecords(file, [&](Records& records) { seekSection(records, index); });
}

// None also stands for a failure, since the status of withRecords is dropped.
KwsSection KwsSectType(KwFile& file)
{
    KwsSection kind = KwsSection::None;
    withRecords(file, [&](Records& records) {
        if (records.state().SectionIndex >= 0)
            kind = kindOfSection(records.state().Section.Kind);
    });
    return kind;
}
