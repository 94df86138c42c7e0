// The description that some PCX files carry behind their image. See docs/pictures.md.
#pragma once

#include "platform/bytes.h"

#include <string>

/// The lines, each followed by a NUL. Empty for a file without a trailer, or with a damaged one.
std::string ReadPcxTrailer(ByteView file);
