// Curve streams of every version, put together field by field without the library.
#pragma once

#include "platform/bytes.h"

#include <map>
#include <string>

/// Bytes whose pointers are given by the names of their targets.
class Layout : public platform::ByteWriter {
public:
    // Stores the current size as the offset of `name` and writes no bytes. A name used twice keeps
    // the later offset. Returning Layout& lets a label follow a pointer in one chain:
    // pointer("D").label("D") points at the byte right behind the pointer itself.
    Layout& label(const std::string& name)
    {
        m_labels[name] = size();
        return *this;
    }

    // Writes four zero bytes as a placeholder and notes where they stand, so a target may be
    // labelled after the pointer to it. The offset is filled in by resolved().
    Layout& pointer(const std::string& name)
    {
        m_pointers[size()] = name;
        u32(0);
        return *this;
    }

    // Throws std::out_of_range for a name without a label, so a mistyped target cannot turn into a
    // pointer to 0. It works before resolved() too, because an offset is known as soon as its
    // label is set.
    std::size_t at(const std::string& name) const { return m_labels.at(name); }

    // Overwrites each placeholder with the offset of its target, counted from the start of the
    // stream: in HandMade(1) the directory pointer at byte 20 becomes 28. Tests patch pointers
    // only after this call, since resolving again would put the offsets back.
    std::string resolved()
    {
        for (const auto& [place, name] : m_pointers)
            patch(place, static_cast<std::uint32_t>(at(name)));
        return std::string(platform::asText(bytes()));
    }

protected:
    // Both streams write this last, so from version 8 on the closing 21 is the very end of the
    // bytes and a stream that is one byte short has lost part of it.
    void producerChain(int version)
    {
        label("A").zeros(10);
        pointer("B").u32(0);
        label("B").pointer("C").u32(0);
        label("C").u16(1).text("Mervalind").zeros(7);
        pointer("D").label("D").u16(12);
        pointer("name").label("name").u16(4).text("Coil");
        if (version > 7)
            u16(21);
    }

private:
    std::map<std::string, std::size_t> m_labels;
    std::map<std::size_t, std::string> m_pointers;
};

/// One trace of three samples.
class HandMade : public Layout {
public:
    /// With a `width` of 2 the last level is "no value".
    explicit HandMade(int version, int width = 4) : m_version(version)
    {
        // Two version numbers follow the four letters, at bytes 4 and 12. The second stops at 9,
        // so version 10 is stored as 10 and 9.
        text("CUR_").f64(version).f64(std::min(version, 9));
        pointer("directory").u32(0);
        if (version > 1) {
            pointer("fixed").pointer("palette").pointer("windows").pointer("entries");
            tables();
        }
        // The name field holds 12 bytes, which "Probe input " fills. From version 2 on the rest,
        // "A", stands behind a pointer as a counted text.
        label("directory").u16(1).text("Probe input ").u16(1);
        pointer("curve");
        if (version > 1) {
            pointer("name tail");
            window();
            views();
            label("name tail").u16(1).text("A");
        } else {
            // Version 1 stores a scale instead of a range: 8 steps of 0.25 and 4 steps of 0.5 both
            // make the 2 per division that (19 + 1) / 10 and (9 + 7) / 8 give in later versions.
            label("x view").u16(1).f64(8).f64(-1).u32(0);
            label("y view").u16(2).f64(4).f64(1).u32(0);
        }
        curve(width);
    }

private:
    void tables()
    {
        label("fixed").u16(1).u8(1);
        label("palette").u8(1);
        // Nine floats, three to a colour: white, black and (1, 254, 0) out of 255, which reads
        // back as 0x00FE01 with red in the lowest byte. The 2 in "trace colour" picks the third,
        // counting from 0.
        pointer("count").label("count").u16(3).f32(1).f32(1).f32(1).zeros(12).f32(1 / 255.F).f32(254 / 255.F).f32(0);
        label("windows").u16(1).u16(1);
        pointer("window").label("entries").u16(1).u16(5).u32(0).u16(1);
        pointer("views").u16(1).u16(1);
    }

    void window()
    {
        label("window").u8(1 | 4 | 16);
        pointer("colours").u32(0);
        pointer("axis flags");
        // Each version appends its fields behind those of the one before, so the order of these
        // conditions is part of the format. The labelled blocks below are written even where no
        // pointer leads to them.
        if (m_version > 2)
            pointer("caption");
        if (m_version > 4)
            pointer("placement");
        if (m_version > 5)
            u16(0);
        if (m_version > 8)
            u16(2309);
        label("caption").u16(5).text("Motor");
        label("colours").u16(1).u16(1).u16(0);
        label("axis flags").u16(2);
        pointer("x flags").pointer("y flags").label("x flags").u32(0).u16(1).u16(21).u8(0xFF);
        label("y flags").u32(0).u16(0).u16(0).u8(0);
        label("placement");
        // Version 9 widens the numbers to 32 bits and adds two, which makes 34 bytes instead of
        // 14. HandMadeSpectrum writes zeros of the same two sizes.
        if (m_version > 8)
            u32(10).u32(20).u32(300).u32(200).u32(290).u32(170).u32(400).u32(250).u16(1);
        else
            u16(10).u16(20).u16(300).u16(200).u16(290).u16(170).u16(1);
    }

    void views()
    {
        const bool old = m_version < 9;
        label("views").u16(2);
        pointer("x view").pointer("y view");
        // The first range starts at byte 26, which is 2 + 3 * 8. Versions 3 to 8 repeat it at byte
        // 44, behind its 16 bytes and two single ones. The y view has the same offsets, and the
        // tests patch both.
        label("x view").u16(1).f64(old ? 8 : 0).f64(-1).zeros(8).f64(-1).f64(19).u8(1).u8(1);
        if (old && m_version > 2)
            f64(-1).f64(19);
        if (m_version > 3) {
            pointer("cursors").label("cursors").u16(2);
            // Up to version 5 a cursor is stored as a sample index, later as a position. Index 2
            // lies at -1 + 2 * 0.25 = -0.5, so both forms must read alike.
            pointer("cursor 1").pointer("cursor 2").label("cursor 1").u32(0xFF);
            (m_version > 5 ? f64(-0.5) : u32(2)).u32(33);
            label("cursor 2").u32(0xFF00);
            (m_version > 5 ? f64(-1e20) : u32(0x80000001)).u32(0);
        }
        label("y view").u16(2).f64(old ? 4 : 0).f64(old ? 1 : 0);
        pointer("trace colour").u32(0).f64(-7).f64(9).u8(2 + 4).u8(1);
        if (old && m_version > 2)
            f64(-7).f64(9);
        u32(0);
        label("trace colour").u16(2).u16(1).u32(0);
    }

    // `role` tells which axis brings the sample count (1) and which the levels (2). In version 10
    // it stands at byte 78 of the axis: 48 bytes come before this call, then 4 + 4 + 2 + 4 + 16.
    void axisEnd(const std::string& view, int exponent, int divisions, double low, double high, int role)
    {
        if (m_version < 9)
            pointer(view);
        else
            u32(0);
        if (m_version > 1)
            u32(0);
        if (m_version > 3)
            u16(exponent);
        if (m_version > 6)
            u16(divisions).u16(1);
        if (m_version > 8)
            f64(low).f64(high).u16(role);
    }

    void curve(int width)
    {
        label("curve").u32(1);
        pointer("description").text("120000").text("20000101").u32(0);
        pointer("A").u16(1).u16(0x800).f64(1);
        pointer("axes").u32(0);
        if (m_version > 8)
            u16(1);
        if (m_version > 9)
            u16(17);
        // Link to the next curve, 0 at the end of the chain. In version 10 it stands at byte 54 of
        // the curve.
        if (m_version > 8)
            u32(0);
        label("axes").u16(2);
        pointer("x").pointer("y");

        label("x").u32(3).u32(0).text("Time").zeros(8).u16(1).u16(0).f64(0.25).f64(-1).f64(1);
        axisEnd("x view", -2, 10, -1, 19, 1);
        label("y").u32(256);
        pointer("levels").text("Heat").zeros(8).u16(12).u16(0).f64(0.5).f64(3).f64(0.5);
        axisEnd("y view", -1, 8, -7, 9, 2);
        label("levels").u16(1).u16(width);
        if (width == 4)
            u32(5).u32(-6).u32(7);
        else if (width == 2)
            u16(5).u16(-6).u16(-32768);
        else
            u8(5).u8(-6).u8(7);

        label("description").u16(8).text("one\ntwo\n");
        producerChain(m_version);
    }

    int m_version;
};

/// One spectrum of an envelope whose two samples have indexes. Version 1 has no spectra.
class HandMadeSpectrum : public Layout {
public:
    explicit HandMadeSpectrum(int version) : m_version(version)
    {
        text("CUR_").f64(version).f64(std::min(version, 9));
        pointer("directory").u32(0);
        pointer("fixed").pointer("palette").pointer("windows").pointer("entries");
        label("fixed").u16(1).u8(1);
        label("palette").u8(1);
        pointer("count").label("count").u16(3).f32(1).f32(1).f32(1).zeros(12).f32(1).f32(0).f32(0);
        label("windows").u16(1).u16(1);
        pointer("window").label("entries").u16(1).u16(1).u32(0).u16(1);
        pointer("views").u16(1).u16(1);
        label("directory").u16(1).text("Phase 1").zeros(5).u16(1);
        pointer("curve").u32(0);
        window();
        views();
        curve();
    }

private:
    void window()
    {
        label("window").u8(2);
        pointer("colours").u32(0);
        pointer("axis flags");
        if (m_version > 2)
            pointer("caption");
        if (m_version > 4)
            pointer("placement");
        u16(0);
        label("caption").u16(5).text("Mains");
        label("colours").u16(1).u16(2).u16(0);
        label("axis flags").u16(2);
        pointer("x flags").pointer("y flags").label("x flags").u32(0).u16(1).u16(10).u8(0xFF);
        label("y flags").u32(0).u16(1).u16(0).u8(0);
        label("placement").zeros(m_version > 8 ? 34 : 14);
    }

    void views()
    {
        label("views").u16(2);
        pointer("x view").pointer("y view");
        // The 16 bytes stay in versions 9 and 10, unlike in HandMade, so from version 4 on the
        // mode byte is at 2 + 40 + 2 + 16 = 60. The y view arrives at 60 as well.
        label("x view").u16(1).zeros(40).u8(2).u8(1).zeros(m_version > 2 ? 16 : 0);
        if (m_version > 3) {
            u8(0).u32(3).u32(31).f64(150).f64(1550).f64(50).u8(1);
            pointer("cursors").label("cursors").u16(2);
            pointer("cursor 1").pointer("cursor 2").label("cursor 1").u32(0xFF).u32(5).u32(33);
            label("cursor 2").u32(0xFF00).u32(-1).u32(0);
        }
        label("y view").u16(2).zeros(16);
        pointer("bar colour").zeros(20).u8(1 + 4).u8(1).zeros(m_version > 2 ? 16 : 0);
        if (m_version > 3)
            u8(2).f64(11).f64(12).f64(13).f64(14);
        u32(0);
        label("bar colour").u16(2).u16(1).u32(0);
    }

    void axisEnd(int exponent, int divisions)
    {
        if (m_version > 3)
            u16(exponent);
        if (m_version > 6)
            u16(divisions).u16(1);
    }

    void curve()
    {
        label("curve").u32(6);
        pointer("description").text("120000").text("20000101").u32(0);
        pointer("A").u16(1).u16(0).f64(1);
        pointer("axes").u32(0);
        if (m_version > 9)
            u16(0).u16(17).u32(0);
        label("axes").u16(2);
        pointer("x").pointer("y");

        label("x").u32(2);
        pointer("indexes").text("Order of the").u16(1).u16(0).f64(0.25).f64(-1).f64(1);
        pointer("x view").pointer("x tail");
        axisEnd(-2, 10);
        label("indexes").u16(1).u16(4).u32(0).u32(3);
        label("y").u32(256);
        pointer("levels").text("Load").zeros(8).u16(10).u16(0).f64(0.5).f64(3).f64(0.5);
        pointer("y view").u32(0);
        axisEnd(-1, 8);
        // The last block comes first: 7 and 8 belong to Blocks[1], -5 and -6 to Blocks[0].
        label("levels").u16(1).u16(4).u32(7).u32(8).u16(1).u16(4).u32(-5).u32(-6);
        label("x tail").u16(4).text(" bar");

        label("description").u16(0);
        producerChain(m_version);
    }

    int m_version;
};
