// The four front panels as tables: where their keys lie, what they are called, and which key a click or a PC key means.
#pragma once

#include "app/remote/remote.h"
#include "kw47/text_id.h"
#include "platform/graphics.h"

#include <QRect>
#include <QSize>

#include <span>
#include <vector>

class QKeyEvent;

/// The instrument's code for a key. It names a place on the keypad, so one code has different labels on different
/// models.
using KeyId = int;

enum class KeyLook {
    Label,  ///< a soft key's label on the mirrored screen; not part of the picture
    Soft,
    Mode,
    Plain,
    Arrow,
    InputA,
    InputB,
    InputC,
    InputD,
    Power,  ///< closes the panel and sends nothing
};

struct PanelKey {
    KeyId Id;
    Rect Area;  ///< panel pixels; for a `Label`, units of the screen box
    TextId Caption;
    const char* Legend;  ///< UTF-8; "↑", "↓", "←" and "→" stand for a drawn arrow
    KeyLook Look = KeyLook::Plain;
};

/// The key at a point; null for none. The point is taken as it comes, from the picture or from the screen box, so a
/// click to the left of the box can hit a soft key's label.
using HitTest = const PanelKey* (*)(std::span<const PanelKey> keys, Point point);

/// A word printed on the instrument's face.
struct Imprint {
    const char* Word;
    QPoint Centre;
};

/// What a series of instruments has in common. Places are client pixels.
struct PanelSeries {
    QSize Client;
    QRect Body;  ///< the instrument's outline in the picture
    QRect Progress;
    QRect UpdateButton;
    QRect CloseButton;
    QSize ScreenUnits;  ///< the scale in which clicks on the screen box count
    HitTest KeyAt;
    std::span<const Imprint> Imprints;
};

struct PanelLayout {
    const PanelSeries& Series;
    const char* Name;
    QRect Screen;
    std::vector<PanelKey> Keys;

    /// The first key that the picture shows with this caption; null when there is none.
    const PanelKey* keyNamed(TextId caption) const;
};

/// `form` is one of the front panels.
const PanelLayout& PanelLayoutOf(RemoteForm form);

/// The panel's key for a key of the PC, whatever modifiers are held; null when it means nothing.
const PanelKey* CntrlPcKey(const QKeyEvent& event, const PanelLayout& panel);
