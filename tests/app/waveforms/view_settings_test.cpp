/*
 * Fills the waveform and spectrum settings from an empty settings file, writes each group to a
 * fresh IniFile and compares the whole text with a literal. The read and write calls share no
 * argument, so the values pass through state that the program keeps between them, and the reads
 * have to come first. Because the full text is compared, an added, missing, renamed or reordered
 * key fails just as a changed default does.
 */
#include "app/waveforms/view_settings.h"

#include "app/waveforms/spectrum/settings.h"
#include "tests/support/app_test.h"

namespace {

using ViewSettings = AppTest;

// The settings file's sections of the waveform and the spectrum windows, as a program without settings writes them:
// their keys in the order that the files have always had, and each key's default.
TEST_F(ViewSettings, AFileWrittenAnewHoldsTheKeysInTheirOrder)
{
    // An empty file holds no key at all, so each value written below is the default that the read
    // falls back to.
    WvIniRead({});
    SpNewProject();
    SpIniRead({});

    platform::IniFile waveform;
    WvIniWrite(waveform);
    // Every line ends in CR LF, the last one included, and the section name comes first.
    EXPECT_EQ(waveform.text(), "[Waveform]\r\n"
                               "ViewDb=1\r\n"
                               "ViewDescr=0\r\n"
                               "ViewCursors=-1\r\n"
                               "ViewAllYscales=0\r\n"
                               "ViewSingleCurve=0\r\n"
                               "ShowXGrid=1\r\n"
                               "ShowXTics=1\r\n"
                               "ShowYGrid=1\r\n"
                               "ShowYTics=1\r\n"
                               "ColBg=16777215\r\n"
                               "ColWv1=255\r\n"
                               "ColWv2=16711680\r\n"
                               "ColWv3=0\r\n"
                               "ColWv4=32768\r\n"
                               "ColWvP1=8421504\r\n"
                               "ColText=0\r\n"
                               "ColGrid=12632256\r\n"
                               "ColC1=255\r\n"
                               "ColC2=255\r\n"
                               "VertYlabel=0\r\n")
        << "Files hold these keys in this order, and files in use hold these names: a row of Keys in "
           "app/waveforms/view_settings.cpp is out of its place, or a name or a default has changed";

    platform::IniFile spectrum;
    SpIniWrite(spectrum);
    // Some key names occur in both sections with different defaults, so the two lists can't be
    // shared: ViewCursors is -1 for waveforms but 1 here, and ShowXGrid is 1 there but 0 here.
    EXPECT_EQ(spectrum.text(), "[Spectrum]\r\n"
                               "ViewDb=1\r\n"
                               "ViewDescr=0\r\n"
                               "ViewCursors=1\r\n"
                               "Yscale=0\r\n"
                               "YmaxV=0\r\n"
                               "YmaxVrms=0\r\n"
                               "YmaxDb=0\r\n"
                               "YmaxPerc=0\r\n"
                               "Xscale=1\r\n"
                               "FirstBar=0\r\n"
                               "LastBar=0\r\n"
                               "FirstFreq=0\r\n"
                               "LastFreq=0\r\n"
                               "Type=1\r\n"
                               "ShowXGrid=0\r\n"
                               "ShowYGrid=1\r\n"
                               "ColBg=16777215\r\n"
                               "ColFreq=16711680\r\n"
                               "ColText=0\r\n"
                               "ColGrid=12632256\r\n"
                               "ColC1=255\r\n"
                               "ColC2=255\r\n"
                               "VertYlabel=0\r\n")
        << "Files hold these keys in this order, and files in use hold these names: a line of VisitSettings in "
           "app/waveforms/spectrum/settings.cpp is out of its place, or a name or a default has changed";
}

}  // namespace
