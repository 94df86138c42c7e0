// Messages and questions. One is shown at a time; each call returns when the user has answered. A message's id is also
// its help context.
#pragma once

#include "kw47/text_id.h"
#include "platform/code_page.h"

#include <exception>
#include <string_view>

/// `None` when no button was pressed, which a question only gives when it could not be shown.
enum class Answer { None = 0, Ok = 1, Cancel = 2, Yes = 6, No = 7 };

/// The buttons, and with them the icon.
enum class MessageStyle { Notice, YesNo, YesNoCancel };

/// Waits, letting events run, while another message is open.
Answer MsgShowForm(MessageStyle style, const platform::ScreenText& text, TextId helpId);
bool MsgIsShowing();

void MsgShowText(const platform::ScreenText& text, TextId helpId);
void MsgShowId(TextId id);
void MsgShowId1(TextId id, const platform::ScreenText& argument);
void MsgShowId2(TextId id, const platform::ScreenText& first, const platform::ScreenText& second);
void MsgOutOfMemory();

/// A failure of a file operation, under the general help topic for those: by its text id, or as it was thrown.
void MsgShowErrCode(TextId id);
void MsgShowErrCode(const std::exception& failure);

Answer MsgAskYesNo(TextId id);
Answer MsgAskYesNo1(TextId id, const platform::ScreenText& argument);
Answer MsgAskYesNoCancel(TextId id);

/// Asks Yes or No the first time, and gives the same answer until `MsgAskOnceReset`.
Answer MsgAskOnce(TextId id);
/// The remembered answer, without asking.
Answer MsgAskOnceAnswer();
void MsgAskOnceReset();

// Plain boxes, which need neither the language library nor the dialog stack. They are English in every edition.

void MsgNoMemory();
void MsgPlainWarning(const platform::ScreenText& text);
void MsgProgramFailure(std::string_view procedure, const platform::ScreenText& text);
void MsgProcError(std::string_view procedure, int number, const platform::ScreenText& description);
