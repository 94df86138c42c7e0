// The caption of a window, made from its stored template, the title of its kind and the time of its content.
#pragma once

#include "kw47/text_id.h"

#include <string>
#include <string_view>

/// The template of new windows: name, date and time.
std::string WinDefaultCaption();

/// "Waveform", with position and count when the window holds several curves.
std::string WinKindTitle(int window);
/// The template, expanded.
std::string WinCaptionText(int window);

/// Puts that text and the icon on the form.
void WinRefreshCaption(int window);
void WinApplyIcon(int window);

/// What the form shows.
std::string WinCaptionGet(int window);
/// Stores a template; an empty one means the default. A change marks the window as modified.
void WinCaptionSet(std::string_view text, int window);

/// The caption, or for 0 the words for all windows: the argument of a busy text.
std::string WinStatusName(int window);
/// Enters the busy state with the text `id`, which names the window.
void WinStatusText(int window, TextId id);
