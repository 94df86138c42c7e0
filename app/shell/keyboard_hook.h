// The keys that are taken before any control sees them.
#pragma once

/// From now on Shift+F1 starts what's-this help in every window, and the menus' shortcuts win over those that text
/// boxes and document windows have of their own.
void KbHookInstall();
