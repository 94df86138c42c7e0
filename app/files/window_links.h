// Windows made from files, and the links between them. Window and trace numbers change from run to run, so a document
// stores keys that only have to match each other.
#pragma once

#include "app/windows/form_state.h"
#include "kw47/window_record.h"

// Saving.

/// The same for the two windows of a pair, and different for any others. 0 for a window not in use.
int KwfLinkId(int window);
bool KwfIsSpecSource(int trace);

// Loading: clear the tables, note the keys of each window that is made, and link at the end.

void KwfClearWinIds();
void KwfClearSpecLinks();

void KwfNoteLinkId(int window, int linkId);
/// `key` is the number that the trace had when it was saved. One that cannot be a trace's is ignored.
void KwfNoteSpecSource(int window, int trace, int key);
void KwfNoteSpectrum(int window, int key);
/// For a window that is closed or overwritten during the load.
void KwfForgetLinks(int window);

void KwfRelinkPairs();
void KwfLinkSpectra();
