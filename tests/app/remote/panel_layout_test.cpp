/*
 * Checks how a mouse click or a PC key becomes the id of a key on a remote panel. Both tests fetch
 * the layout of one form, run a single lookup and reduce the resulting pointer to an id, so that a
 * miss can stand in the same table as a hit.
 */
#include "app/remote/panel_layout.h"

#include <QKeyEvent>

#include <gtest/gtest.h>

using enum RemoteForm;

namespace {

constexpr KeyId NoKey = -1;

KeyId IdOf(const PanelKey* key)
{
    return key ? key->Id : NoKey;
}

TEST(PanelLayout, FindsTheKeyUnderAClick)
{
    // Several points lie on either side of an edge: on FmRem55x at y 230, x 85 still gives 35
    // while 86 gives 30. The point (460, 570) is key 21 on FmRem540xxx but no key on FmRem540xx2.
    const struct {
        RemoteForm form;
        Point point;
        KeyId key;
    } cases[] = {
        {FmRem55x, {120, 390}, 29},       {FmRem55x, {374, 390}, NoKey},    {FmRem55x, {120, 560}, 4},
        {FmRem55x, {120, 581}, NoKey},    {FmRem55x, {200, 560}, NoKey},    {FmRem55x, {85, 230}, 35},
        {FmRem55x, {86, 230}, 30},        {FmRem55x, {239, 230}, 31},       {FmRem55x, {240, 230}, 32},
        {FmRem55x, {314, 230}, NoKey},    {FmRemVexa, {100, 447}, 23},      {FmRem540xxx, {491, 500}, 27},
        {FmRem540xxx, {430, 500}, NoKey}, {FmRem540xxx, {240, 427}, NoKey}, {FmRem540xxx, {80, 230}, NoKey},
        {FmRem540xxx, {240, 627}, NoKey}, {FmRem540xxx, {460, 570}, 21},    {FmRem540xx2, {460, 570}, NoKey},
        {FmRem540xx2, {330, 570}, 19},
    };
    for (const auto& [form, point, key] : cases) {
        const PanelLayout& panel = PanelLayoutOf(form);
        EXPECT_EQ(IdOf(panel.Series.KeyAt(panel.Keys, point)), key) << point.X << ", " << point.Y;
    }
}

TEST(PanelLayout, MapsThePcKeyboard)
{
    // A 2 counts only from the keypad, while Shift does not stop the left arrow. Letters depend on
    // the form: B is 21 on one and 18 on another.
    const struct {
        RemoteForm form;
        Qt::Key key;
        Qt::KeyboardModifier modifier;
        KeyId id;
    } cases[] = {
        {FmRem55x, Qt::Key_Left, Qt::ShiftModifier, 28}, {FmRem55x, Qt::Key_2, Qt::KeypadModifier, 1},
        {FmRem55x, Qt::Key_2, Qt::NoModifier, NoKey},    {FmRem55x, Qt::Key_B, Qt::NoModifier, 21},
        {FmRem540xxx, Qt::Key_B, Qt::NoModifier, 18},    {FmRem540xxx, Qt::Key_C, Qt::NoModifier, NoKey},
        {FmRem540xx2, Qt::Key_F1, Qt::NoModifier, 35},
    };
    for (const auto& [form, key, modifier, id] : cases)
        EXPECT_EQ(IdOf(CntrlPcKey(QKeyEvent(QEvent::KeyPress, key, modifier), PanelLayoutOf(form))), id) << key;
}

}  // namespace
