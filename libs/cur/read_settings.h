// Reads how an entry was shown: the block of its window, and its two views.
#pragma once

#include "libs/cur/source.h"

#include <initializer_list>
#include <vector>

namespace cur {

class SettingsReader {
public:
    /// Finds the entry and loads the palette.
    SettingsReader(Source& source, int entry);

    void readWaveWindow(WindowRecord& window, WaveWindowRecord& wave, TraceRecord& trace, CurLinks& links);
    void readSpectrumWindow(WindowRecord& window, SpLayoutRecord& layout);

    /// `curve` is the first of the trace. Before version 9 the views hold its scales too.
    void readTraceViews(WaveWindowRecord& wave, TraceRecord& trace, WaveDataRecord& curve);
    void readSpectrumViews(SpLayoutRecord& layout, SpViewRecord& view);

private:
    void takeColors(Offset pointer, std::initializer_list<Color*> colors);
    void readCaption(Offset pointer, WindowRecord& window, bool mayBeCut);
    void readTraceXView(FieldReader in, WaveWindowRecord& wave, TraceRecord& trace, WaveDataRecord& curve);
    void readTraceYView(FieldReader in, TraceRecord& trace, WaveDataRecord& curve);
    void readCursor(FieldReader in, CursorRecord& cursor, const WaveDataRecord& curve) const;
    void readSpectrumXView(FieldReader in, SpLayoutRecord& layout, SpViewRecord& view);
    void readSpectrumYView(FieldReader in, SpViewRecord& view);

    /// The first versions computed their scales in single precision.
    void setXScales(auto& scales, Edges edges) const;
    void setYScales(auto& scales, Edges edges) const;

    Source& m_source;
    double m_version;
    int m_entry;
    std::vector<Color> m_palette;
    EntryRow m_row;
};

void readPlacement(Source& source, int entry, WindowPlacement& placement, int& windowState);

}  // namespace cur
