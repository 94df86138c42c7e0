// The program's side of the language library: texts by id, their markers and arguments, and captions of controls.
#pragma once

#include "kw47/text_id.h"
#include "platform/code_page.h"

#include <initializer_list>
#include <string>
#include <string_view>

class QWidget;

/// The text of `id` with its markers expanded; empty when it has none.
std::string LangStr(TextId id);
std::string LangStrDef(TextId id, std::string_view fallback);

/// With "%s" replaced by the arguments, which are taken as they are.
std::string LangStr1Arg(TextId id, std::string_view argument);
std::string LangStr2Arg(TextId id, std::string_view first, std::string_view second);

/// The same for the screen, where an argument may be a path with any characters.
QString LangText(TextId id, std::initializer_list<platform::ScreenText> arguments = {});

/// Replaces "@1" by the product's name, "@2" by the instrument family's and "@3" by the connected model's.
std::string LangExpand(std::string_view text);
/// The connected model's name for "@3", empty when none is known; the family's name stands in then. The link hands it
/// down whenever it learns or sets the model.
void LangSetModelName(std::string name);

/// Gives a button, label, group box or text box the text of `id`, if it has one, and applies the language library's
/// correction of the control's place and size.
void LangCtrl(QWidget& control, TextId id);

/// Likewise for the caption and the place of a window.
void LangForm(QWidget& form, TextId geometryId, TextId captionId);

/// The warning for a library without which no text can be fetched. It is English in every edition.
std::string LangLibLoadError(std::string_view libraryFile);
