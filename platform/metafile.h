// Placeable metafiles, as far as plots need them: a background, thin lines in solid pens, and text of fixed pitch.
#pragma once

#include "platform/bytes.h"
#include "platform/graphics.h"

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class DeviceContext;

namespace wmf {
enum class Function : std::uint16_t;
}

/// Coordinates and sizes have 16 bits; the writer limits them to this.
inline constexpr int LargestMetafileExtent = 32767;

struct MetafileFont {
    int height = 0;  ///< of a line
    int width = 0;   ///< of a character; 0 for the natural one
    int weight = 400;
    std::string face = {};
};

/// Records a picture in thousandths of an inch, with (0, 0) at the top left.
class MetafileWriter {
public:
    /// The picture starts out filled with `background`.
    MetafileWriter(int width, int height, Color background);

    /// The pen is one pixel wide at any scale. Returns the number that selects it.
    int createPen(Color color);
    void selectPen(int pen);
    void setTextColor(Color color);
    void setFont(const MetafileFont& font);

    void moveTo(Point point);
    void lineTo(Point point);
    /// The text has no background of its own.
    void textOut(Point bottomLeft, std::string_view text);

    /// The contents of the file.
    ByteArray finish() &&;

private:
    void record(wmf::Function function, const ByteWriter& parameters);
    void record(wmf::Function function, std::initializer_list<int> parameters);
    int createObject(wmf::Function function, const ByteWriter& parameters);
    void deleteObject(int object);

    int m_width;
    int m_height;
    ByteWriter m_records;
    std::size_t m_largestRecord = 0;  ///< bytes
    std::vector<bool> m_objectInUse;
    std::optional<int> m_font;
};

/// Draws the picture stretched over the whole of `context`. False for a damaged file, of which a part may have been
/// drawn.
bool playMetafile(ByteView file, DeviceContext& context);

}  // namespace platform
