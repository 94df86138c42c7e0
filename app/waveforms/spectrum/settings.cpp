/*
 * Keeps the defaults for new spectrum windows and moves them to and from the settings file.
 * VisitSettings is the single list of keys: SpIniRead runs it with a Reader, which assigns to the
 * defaults, and SpIniWrite with a Writer, which takes them by value. A setting added to that list
 * is thus both read and written under one key.
 */
#include "app/waveforms/spectrum/settings.h"

#include "app/services/settings.h"

#include <string_view>

SpLayoutRecord SpLayoutDefaults;
SpViewRecord SpViewDefaults;
SpWindowFlags SpWindowFlagDefaults;

namespace {

constexpr std::string_view Section = "Spectrum";

/// Shows `keys` every setting, in the order of the file.
void VisitSettings(const auto& keys)
{
    SpViewRecord& view = SpViewDefaults;
    SpLayoutRecord& layout = SpLayoutDefaults;
    keys.entry("ViewDb", SpWindowFlagDefaults.ViewDb);
    keys.entry("ViewDescr", SpWindowFlagDefaults.ViewDescr);
    keys.entry("ViewCursors", SpWindowFlagDefaults.Cursors);
    keys.choice("Yscale", view.YMode, SpLastYMode);
    keys.entry("YmaxV", view.YMaxV);
    keys.entry("YmaxVrms", view.YMaxVrms);
    keys.entry("YmaxDb", view.YMaxDb);
    keys.entry("YmaxPerc", view.YMaxPerc);
    keys.choice("Xscale", view.XMode, SpLastXMode);
    keys.entry("FirstBar", view.FirstBar);
    keys.entry("LastBar", view.LastBar);
    keys.entry("FirstFreq", view.FirstFreq);
    keys.entry("LastFreq", view.LastFreq);
    // A bool as a choice is written as 0 or 1, and on reading, any number other than 0 counts as
    // true.
    keys.choice("Type", view.SpectrumType, true);
    keys.entry("ShowXGrid", layout.ShowXGrid);
    keys.entry("ShowYGrid", layout.ShowYGrid);
    keys.entry("ColBg", layout.BackColour);
    keys.entry("ColFreq", view.BarColour);
    keys.entry("ColText", layout.TextColour);
    keys.entry("ColGrid", layout.GridColour);
    keys.entry("ColC1", layout.Cursors[0].Colour);
    keys.entry("ColC2", layout.Cursors[1].Colour);
    keys.entry("VertYlabel", view.VertYLabel);
}

/// A key that is missing or makes no sense leaves the value as it is.
struct Reader {
    const IniFile& file;

    void entry(std::string_view key, bool& value) const { value = IniGetBool(file, Section, key, value); }
    void entry(std::string_view key, int& value) const { value = IniGetLong(file, Section, key, value); }
    void entry(std::string_view key, double& value) const { value = IniGetDbl(file, Section, key, value); }
    void entry(std::string_view key, Color& value) const { value = IniGetColor(file, Section, key, value); }

    template <typename Choice>
    void choice(std::string_view key, Choice& value, Choice last) const
    {
        const auto stored = static_cast<Choice>(IniGetInt(file, Section, key, static_cast<int>(value)));
        // If last has the number 3, a stored 7 fails this test and the value stays.
        if (stored >= Choice{} && stored <= last)
            value = stored;
    }
};

struct Writer {
    IniFile& file;

    void entry(std::string_view key, bool value) const { IniPutBool(file, Section, key, value); }
    void entry(std::string_view key, int value) const { IniPutLong(file, Section, key, value); }
    void entry(std::string_view key, double value) const { IniPutDbl(file, Section, key, value); }
    void entry(std::string_view key, Color value) const { IniPutColor(file, Section, key, value); }
    // The cast selects the int overload of entry, which writes the plain number that
    // Reader::choice converts back.
    void choice(std::string_view key, auto value, auto /*last*/) const { entry(key, static_cast<int>(value)); }
};

}  // namespace

void SpNewProject()
{
    SpLayoutDefaults = {};
    SpViewDefaults = {};
    SpWindowFlagDefaults = {};
}

void SpIniRead(const IniFile& file)
{
    // The reset comes first, so that a key missing from the file yields the built-in default and
    // not what was set before. Windows that are open keep their own copies of the records.
    SpNewProject();
    VisitSettings(Reader{file});
}

void SpIniWrite(IniFile& file)
{
    VisitSettings(Writer{file});
}
