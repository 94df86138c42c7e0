// Help topics, what's-this pop-ups, and the hints that controls show in the status bar.
#pragma once

#include "kw47/text_id.h"

#include <filesystem>

class QPoint;
class QString;
class QWidget;

/// The help file in the program folder.
std::filesystem::path HelpFilePath();

/// Starts serving hints, F1 and what's-this clicks for all windows. Called once at start-up.
void HlpInstall();

/// Gives a control its help context, which selects its F1 topic and its pop-up, and the hint that it shows while the
/// mouse is over it. Both also hold for its children, unless they have their own. `TextId{}` as hint clears the status
/// bar. May be called again to change them.
void HlpAttach(QWidget& control, TextId context, TextId hint);

/// Each half of `HlpAttach`: for a control that looks after the status bar itself, and for a hint with arguments.
void HlpSetContext(QWidget& control, TextId context);
void HlpSetHint(QWidget& control, const QString& hint);

/// Opens the viewer at a topic. `owner` is the window that asks, which may be a modal one.
void HlpShowContext(QWidget* owner, TextId context);

/// Shows the topic of `context` as a pop-up, or the hint when the help file has no such topic.
void HlpShowPopup(const QPoint& screenPosition, TextId context, const QString& hint);

/// The next click shows the pop-up of the control that it hits, and does nothing else.
void MnWhatsThisMode();
