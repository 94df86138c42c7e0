/*
 * Finds which key of an instrument a click or a PC key means, from constant tables of rectangles,
 * codes and captions. PanelLayoutOf joins the keys common to a series with those of one model,
 * once, and hands out the same layout from then on. A click goes through the series' own KeyAt; a
 * PC key goes through CntrlPcKey to a caption, which keyNamed turns into the panel's key. Both
 * ways end in FindKey, which takes the first match, so the order of a table counts wherever two
 * entries fit.
 */
#include "app/remote/panel_layout.h"

#include "texts/remote.h"

#include <QKeyEvent>

#include <algorithm>
#include <stdexcept>

namespace {

using enum KeyLook;

// The result points into `keys` itself, not to a copy, so it is valid only as long as that
// storage. Null when nothing matches.
const PanelKey* FindKey(std::span<const PanelKey> keys, auto matches)
{
    const auto found = std::ranges::find_if(keys, matches);
    return found == keys.end() ? nullptr : &*found;
}

/// On the 55x panels a key's edges belong to it.
const PanelKey* CntrlKeyAt55x(std::span<const PanelKey> keys, Point point)
{
    return FindKey(keys, [point](const PanelKey& key) { return key.Area.contains(point); });
}

/// On the 540 panels, where neighbours share an edge, it belongs to neither.
const PanelKey* DetermineKeyId(std::span<const PanelKey> keys, Point point)
{
    return FindKey(keys, [point](const PanelKey& key) {
        // Taking a pixel off every side leaves the shared edge free. F1 ends and F2 begins at 80,
        // so their labels are tested as 1 to 79 and 81 to 159, and a click at 80 finds neither.
        return Rect{key.Area.Left + 1, key.Area.Top + 1, key.Area.Right - 1, key.Area.Bottom - 1}.contains(point);
    });
}

// The rockers are too small to carry their names.
constexpr Imprint Imprints55x[] = {
    {"RANGE", {128, 596}}, {"MOVE", {168, 596}}, {"TIME", {233, 557}},
    {"MOVE", {233, 596}},  {"MOVE", {298, 596}}, {"RANGE", {338, 596}},
};
constexpr Imprint Imprints540[] = {{"MOVE", {278, 674}}, {"MOVE", {345, 674}}};

// The boxes here are x, y, width and height, unlike the keys' rectangles below, which are left,
// top, right and bottom. ScreenUnits equals the size of the 55x screen box, so one unit is one
// pixel there.
constexpr PanelSeries Series55x{
    .Client = {561, 643},
    .Body = {22, 6, 421, 631},
    .Progress = {168, 360, 133, 15},
    .UpdateButton = {488, 482, 71, 35},
    .CloseButton = {488, 526, 71, 35},
    .ScreenUnits = {323, 243},
    .KeyAt = CntrlKeyAt55x,
    .Imprints = Imprints55x,
};

// The screen box of these panels is 323 by 242 pixels, but clicks on it count in 320 by 240, which
// the four labels divide into 80 units each.
constexpr PanelSeries Series540{
    .Client = {680, 732},
    .Body = {116, 62, 427, 650},
    .Progress = {264, 376, 133, 15},
    .UpdateButton = {600, 556, 71, 35},
    .CloseButton = {600, 600, 71, 35},
    .ScreenUnits = {320, 240},
    .KeyAt = DetermineKeyId,
    .Imprints = Imprints540,
};

// Each soft key stands here twice under one code, first as a label on the screen and then as a
// button: F1 is 35 in both rows. Change a code in one row only, and label and button stand for
// different keys.
constexpr PanelKey Keys55x[] = {
    {35, {11, 218, 85, 236}, Text::KeyF1, "", Label},
    {30, {86, 218, 162, 236}, Text::KeyF2, "", Label},
    {31, {163, 218, 239, 236}, Text::KeyF3, "", Label},
    {32, {240, 218, 313, 236}, Text::KeyF4, "", Label},
    {35, {101, 322, 146, 345}, Text::KeyF1, "F1", Soft},
    {30, {174, 322, 219, 345}, Text::KeyF2, "F2", Soft},
    {31, {247, 322, 293, 345}, Text::KeyF3, "F3", Soft},
    {32, {321, 322, 365, 345}, Text::KeyF4, "F4", Soft},
    {34, {382, 322, 410, 345}, Text::KeyClear, "CLEAR\nMENU"},
    {29, {100, 378, 155, 402}, Text::KeyScope, "SCOPE", Mode},
    {5, {100, 412, 155, 436}, Text::KeyMeter, "METER", Mode},
    {33, {311, 378, 372, 402}, Text::KeyCursor, "CURSOR"},
    {27, {311, 412, 372, 436}, Text::KeyZoom, "ZOOM"},
    {3, {311, 447, 372, 471}, Text::KeyReplay, "REPLAY"},
    {25, {213, 389, 253, 410}, Text::KeyUp, "↑", Arrow},
    {1, {213, 438, 253, 460}, Text::KeyDown, "↓", Arrow},
    {28, {179, 404, 202, 443}, Text::KeyLeft, "←", Arrow},
    {26, {265, 404, 287, 443}, Text::KeyRight, "→", Arrow},
    {11, {114, 484, 141, 507}, Text::KeyInputA, "A", InputA},
    {18, {157, 484, 199, 507}, Text::KeyAutoManual, "AUTO\nMANUAL"},
    {19, {212, 484, 254, 507}, Text::KeyTrigger, "TRIGGER"},
    {20, {267, 484, 307, 507}, Text::KeyHoldRun, "HOLD\nRUN"},
    {21, {323, 484, 350, 507}, Text::KeyInputB, "B", InputB},
    {17, {114, 522, 141, 551}, Text::KeyRangeAFiner, "mV"},
    {4, {114, 552, 141, 580}, Text::KeyRangeACoarser, "V"},
    {12, {157, 522, 178, 551}, Text::KeyMoveAUp, "↑"},
    {6, {157, 552, 178, 583}, Text::KeyMoveADown, "↓"},
    {13, {199, 522, 230, 549}, Text::KeyTimeSlower, "s"},
    {14, {232, 522, 267, 549}, Text::KeyTimeFaster, "ns"},
    {7, {199, 564, 230, 587}, Text::KeyMoveLeft, "←"},
    {8, {232, 564, 267, 587}, Text::KeyMoveRight, "→"},
    {15, {287, 522, 308, 551}, Text::KeyMoveBUp, "↑"},
    {9, {287, 552, 308, 583}, Text::KeyMoveBDown, "↓"},
    {16, {323, 522, 351, 551}, Text::KeyRangeBFiner, "mV"},
    {10, {323, 552, 351, 580}, Text::KeyRangeBCoarser, "V"},
    {22, {373, 490, 397, 515}, Text::KeySave, "SAVE\nPRINT"},
    {2, {373, 530, 397, 554}, Text::KeyUser, "USER"},
};

// Code 23 lies in the same place here and on the Vexa panel; only the caption and the legend
// differ.
constexpr PanelKey KeysOnly55x[] = {{23, {100, 447, 155, 471}, Text::KeyRecorder, "RECORDER", Mode}};
constexpr PanelKey KeysOnlyVexa[] = {{23, {100, 447, 155, 471}, Text::KeyMedical, "MEDICAL", Mode}};

// Codes do not carry over from the 55x list: 18 is AUTO MANUAL there and input B here, while 15
// moves B up there and is MANUAL AUTO here.
constexpr PanelKey Keys540[] = {
    {35, {0, 217, 80, 243}, Text::KeyF1, "", Label},
    {30, {80, 217, 160, 243}, Text::KeyF2, "", Label},
    {31, {160, 217, 240, 243}, Text::KeyF3, "", Label},
    {32, {240, 217, 320, 243}, Text::KeyF4, "", Label},
    {35, {168, 413, 229, 441}, Text::KeyF1, "F1", Soft},
    {30, {255, 413, 316, 441}, Text::KeyF2, "F2", Soft},
    {31, {343, 413, 404, 441}, Text::KeyF3, "F3", Soft},
    {32, {429, 413, 490, 441}, Text::KeyF4, "F4", Soft},
    {29, {168, 446, 229, 479}, Text::KeyScope, "SCOPE", Mode},
    {5, {168, 481, 229, 514}, Text::KeyMeter, "METER", Mode},
    {23, {168, 516, 229, 549}, Text::KeyRecorder, "RECORDER", Mode},
    {25, {306, 455, 353, 485}, Text::KeyUp, "↑", Arrow},
    {1, {306, 508, 353, 538}, Text::KeyDown, "↓", Arrow},
    {28, {273, 473, 303, 520}, Text::KeyLeft, "←", Arrow},
    {26, {356, 473, 386, 520}, Text::KeyRight, "→", Arrow},
    {34, {232, 446, 279, 474}, Text::KeyClear, "CLEAR"},
    {24, {380, 446, 427, 474}, Text::KeyEnter, "ENTER"},
    {33, {430, 446, 493, 479}, Text::KeyCursor, "CURSOR"},
    {27, {430, 481, 493, 514}, Text::KeyZoom, "ZOOM"},
    {3, {430, 516, 493, 549}, Text::KeyReplay, "REPLAY"},
    {11, {168, 556, 229, 585}, Text::KeyInputA, "A", InputA},
    {18, {233, 556, 294, 585}, Text::KeyInputB, "B", InputB},
    {17, {218, 587, 257, 627}, Text::KeyRangeFiner, "RANGE\nmV"},
    {12, {260, 587, 295, 627}, Text::KeyMoveUp, "↑"},
    {13, {300, 587, 345, 627}, Text::KeyTimeSlower, "TIME\ns"},
    {14, {345, 587, 390, 627}, Text::KeyTimeFaster, "TIME\nns"},
    {15, {395, 587, 439, 627}, Text::KeyAutoManual, "MANUAL\nAUTO"},
    {16, {441, 587, 479, 627}, Text::KeySave, "SAVE"},
    {4, {218, 627, 257, 664}, Text::KeyRangeCoarser, "RANGE\nV"},
    {6, {260, 627, 295, 664}, Text::KeyMoveDown, "↓"},
    {7, {300, 627, 345, 664}, Text::KeyMoveLeft, "←"},
    {8, {345, 627, 390, 664}, Text::KeyMoveRight, "→"},
    {9, {395, 627, 439, 664}, Text::KeyHoldRun, "HOLD\nRUN"},
    {10, {441, 627, 479, 664}, Text::KeyUser, "USER"},
    {0, {179, 626, 214, 661}, {}, "", Power},
};

// The meaning of 19 depends on the number of inputs: it is input C with four and the trigger with
// two, in the same rectangle. With four inputs the trigger is 21.
constexpr PanelKey KeysOnlyFourInputs[] = {
    {19, {299, 556, 360, 585}, Text::KeyInputC, "C", InputC},
    {20, {364, 556, 425, 585}, Text::KeyInputD, "D", InputD},
    {21, {430, 556, 491, 585}, Text::KeyTrigger, "TRIGGER"},
};
constexpr PanelKey KeysOnlyTwoInputs[] = {{19, {299, 556, 360, 585}, Text::KeyTrigger, "TRIGGER"}};

// The layout gets a copy of its own, with the common keys ahead of the model's.
std::vector<PanelKey> Joined(std::span<const PanelKey> common, std::span<const PanelKey> own)
{
    std::vector<PanelKey> keys(common.begin(), common.end());
    std::ranges::copy(own, std::back_inserter(keys));
    return keys;
}

// A caption links a PC key to the panel because a code cannot: input B is 21 on the 55x panels and
// 18 on the 540 ones.
constexpr struct {
    Qt::Key Key;
    TextId Caption;
    bool OnNumberPad = false;
} PcKeys[] = {
    {Qt::Key_Left, Text::KeyLeft},  {Qt::Key_4, Text::KeyLeft, true}, {Qt::Key_Up, Text::KeyUp},
    {Qt::Key_8, Text::KeyUp, true}, {Qt::Key_Right, Text::KeyRight},  {Qt::Key_6, Text::KeyRight, true},
    {Qt::Key_Down, Text::KeyDown},  {Qt::Key_2, Text::KeyDown, true}, {Qt::Key_A, Text::KeyInputA},
    {Qt::Key_B, Text::KeyInputB},   {Qt::Key_F1, Text::KeyF1},        {Qt::Key_F2, Text::KeyF2},
    {Qt::Key_F3, Text::KeyF3},      {Qt::Key_F4, Text::KeyF4},
};

}  // namespace

const PanelKey* PanelLayout::keyNamed(TextId caption) const
{
    // Without the test for Label, F1 would yield its label on the screen, which stands before the
    // button in the tables.
    return FindKey(Keys, [caption](const PanelKey& key) { return key.Caption == caption && key.Look != Label; });
}

const PanelLayout& PanelLayoutOf(RemoteForm form)
{
    // Built on the first call and kept until the program ends, so a window may hold on to a
    // reference to its layout and to pointers to the keys in it.
    static const std::pair<RemoteForm, PanelLayout> Panels[] = {
        {RemoteForm::FmRem55x, {Series55x, "BRASK 55x", {71, 59, 323, 243}, Joined(Keys55x, KeysOnly55x)}},
        {RemoteForm::FmRemVexa, {Series55x, "BRASK 557 VEXA", {71, 59, 323, 243}, Joined(Keys55x, KeysOnlyVexa)}},
        {RemoteForm::FmRem540xxx, {Series540, "BRASK 540", {168, 125, 323, 242}, Joined(Keys540, KeysOnlyFourInputs)}},
        {RemoteForm::FmRem540xx2, {Series540, "BRASK 540", {168, 128, 323, 242}, Joined(Keys540, KeysOnlyTwoInputs)}},
    };
    for (const auto& [panel, layout] : Panels) {
        if (panel == form)
            return layout;
    }
    // FmControl would end here, as it has no picture; RemoteShow deals with it before it asks for
    // a layout.
    throw std::invalid_argument("not a front panel");
}

const PanelKey* CntrlPcKey(const QKeyEvent& event, const PanelLayout& panel)
{
    for (const auto& pcKey : PcKeys) {
        // A 4 from the main row lacks the keypad modifier, so its entry is passed over and the
        // result is null. An arrow key counts wherever it comes from.
        if (event.key() == pcKey.Key && (!pcKey.OnNumberPad || event.modifiers().testFlag(Qt::KeypadModifier)))
            return panel.keyNamed(pcKey.Caption);
    }
    return nullptr;
}
