/*
 * Builds a placeable metafile in memory. The constructor emits the settings and the background,
 * the drawing calls append records to m_records, and finish puts the headers in front, as the
 * sizes and counts in them are known only then. m_objectInUse mirrors the object table of a
 * player, which is how the numbers returned here match those in the played file; creation and
 * deletion therefore have to go through createObject and deleteObject.
 */
#include "platform/metafile.h"
#include "platform/metafile_format.h"
#include "platform/numbers.h"

#include <algorithm>

namespace platform {

using wmf::Function;

namespace {

constexpr int UnitsPerInch = 1000;
constexpr int InMemory = 1;
constexpr int FormatVersion = 0x0300;

constexpr int Anisotropic = 8;
constexpr int Transparent = 1;
constexpr int AlignBottom = 8;
constexpr int Solid = 0;
constexpr std::uint32_t CopyBrush = 0x00F00021;
constexpr int RasterPrecision = 6;
constexpr int FixedPitch = 1;

// Clamps where a plain cast would wrap: 40000 becomes 32767, not -25536.
std::int16_t word(int value)
{
    return saturate<std::int16_t>(value);
}

ByteWriter placeableHeader(int width, int height)
{
    ByteWriter header;
    header.u32(wmf::PlaceableKey).u16(0).u16(0).u16(0).u16(width).u16(height).u16(UnitsPerInch).u32(0);

    // The checksum is the exclusive or of the ten words written so far. Its own two bytes complete
    // the 22 of the header.
    int checksum = 0;
    for (ByteReader words(header.bytes()); !words.atEnd();)
        checksum ^= words.u16();
    header.u16(checksum);
    return header;
}

}  // namespace

MetafileWriter::MetafileWriter(int width, int height, Color background) : m_width(word(width)), m_height(word(height))
{
    record(Function::SetMapMode, {Anisotropic});
    record(Function::SetWindowOrigin, {0, 0});
    // Height goes before width, like the y and x of a point. The extent has to precede the fill
    // below, because the player scales by the extent it has read so far.
    record(Function::SetWindowExtent, {m_height, m_width});
    record(Function::SetBackMode, {Transparent});
    record(Function::SetBackColor, ByteWriter().u32(background));
    record(Function::SetTextAlign, {AlignBottom});
    record(Function::SetCharacterSpacing, {0});

    // The brush takes number 0 and is never deleted, so pens and fonts are numbered from 1.
    const int brush = createObject(Function::CreateBrush, ByteWriter().u16(Solid).u32(background).u16(0));
    record(Function::SelectObject, {brush});
    record(Function::FillWithBrush, ByteWriter().u32(CopyBrush).u16(m_height).u16(m_width).u16(0).u16(0));
}

int MetafileWriter::createPen(Color color)
{
    // The two zero words after the style are the width, and a width of 0 is what keeps the line at
    // one pixel under any scale.
    return createObject(Function::CreatePen, ByteWriter().u16(Solid).u16(0).u16(0).u32(color));
}

void MetafileWriter::selectPen(int pen)
{
    record(Function::SelectObject, {pen});
}

void MetafileWriter::setTextColor(Color color)
{
    record(Function::SetTextColor, ByteWriter().u32(color));
}

void MetafileWriter::setFont(const MetafileFont& font)
{
    // One byte stays free for the terminating zero, so a name has at most 31 bytes and the zeros
    // below fill the field to 32.
    const std::string face = font.face.substr(0, wmf::FaceNameBytes - 1);
    ByteWriter fields;
    fields.write(word(font.height)).write(word(font.width));
    fields.zeros(4);  // not turned
    fields.write(word(font.weight));
    fields.zeros(4);  // no italics, underline or strike-out; Western characters
    fields.u8(RasterPrecision).zeros(2).u8(FixedPitch);
    fields.text(face).zeros(wmf::FaceNameBytes - face.size());

    // The new font is selected before the old one is deleted, so the selected font is never a
    // deleted one. Without pens, successive fonts get the numbers 1, 2, 1, 2.
    const int created = createObject(Function::CreateFont, fields);
    record(Function::SelectObject, {created});
    if (m_font)
        deleteObject(*m_font);
    m_font = created;
}

void MetafileWriter::moveTo(Point point)
{
    record(Function::MoveTo, {point.Y, point.X});
}

void MetafileWriter::lineTo(Point point)
{
    record(Function::LineTo, {point.Y, point.X});
}

void MetafileWriter::textOut(Point bottomLeft, std::string_view text)
{
    text = text.substr(0, LargestMetafileExtent);
    ByteWriter fields;
    // The length is that of the text alone; the zero byte after an odd length only keeps the
    // record in whole words.
    fields.u16(std::ssize(text)).text(text).zeros(text.size() % 2);
    fields.write(word(bottomLeft.Y)).write(word(bottomLeft.X));
    record(Function::TextOut, fields);
}

ByteArray MetafileWriter::finish() &&
{
    // The end record has to be in place before the headers are made, as their sizes include it.
    record(Function::End, ByteWriter());

    const auto words = [](std::size_t bytes) { return static_cast<std::int64_t>(bytes / 2); };
    ByteWriter file = placeableHeader(m_width, m_height);
    // The file size counts this header and the records, but not the placeable header in front.
    file.u16(InMemory).u16(words(wmf::HeaderBytes)).u16(FormatVersion).u32(words(wmf::HeaderBytes + m_records.size()));
    // The table grows only when every slot is taken and never shrinks, so its length is the
    // largest number of objects that exist at once, which is the room a player needs.
    file.u16(std::ssize(m_objectInUse)).u32(words(m_largestRecord)).u16(0);
    file.append(m_records.bytes());
    return std::move(file).bytes();
}

void MetafileWriter::record(Function function, const ByteWriter& parameters)
{
    const std::size_t size = wmf::RecordHeadBytes + parameters.size();
    m_largestRecord = std::max(m_largestRecord, size);
    // Halving is exact only for parameters of even length, so a caller with an odd number of bytes
    // pads them first.
    m_records.write(static_cast<std::uint32_t>(size / 2)).write(function).append(parameters.bytes());
}

void MetafileWriter::record(Function function, std::initializer_list<int> parameters)
{
    ByteWriter fields;
    for (const int parameter : parameters)
        fields.write(word(parameter));
    record(function, fields);
}

// The file does not name an object's number: every player gives it the lowest that is free.
int MetafileWriter::createObject(Function function, const ByteWriter& parameters)
{
    record(function, parameters);
    const auto object = std::find(m_objectInUse.begin(), m_objectInUse.end(), false) - m_objectInUse.begin();
    if (object == std::ssize(m_objectInUse))
        m_objectInUse.push_back(true);
    else
        m_objectInUse[object] = true;
    return static_cast<int>(object);
}

void MetafileWriter::deleteObject(int object)
{
    record(Function::DeleteObject, {object});
    m_objectInUse[object] = false;
}

}  // namespace platform
