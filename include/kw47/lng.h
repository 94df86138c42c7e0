// kw47lng: the texts of one language by their ids, in Windows-1252. A text that ends in "_" goes on at the next id.
#pragma once

#include "kw47/export.h"

#include <span>
#include <string>
#include <string_view>

/// `fallback` when the id has no text.
KW47_EXPORT(lng, LngGetStr, std::string(int id, std::string_view fallback));

// Each "%s" becomes the next argument, or nothing when they are used up, and "%%" becomes "%". The fallback is
// returned as it is.
KW47_EXPORT(lng, LngGetStr1Arg, std::string(int id, std::string_view fallback, std::string_view first));
KW47_EXPORT(lng, LngGetStr2Arg,
            std::string(int id, std::string_view fallback, std::string_view first, std::string_view second));
KW47_EXPORT(lng, LngGetStr3Arg,
            std::string(int id, std::string_view fallback, std::string_view first, std::string_view second,
                        std::string_view third));
KW47_EXPORT(lng, LngGetStrArgs,
            std::string(int id, std::string_view fallback, std::span<const std::string_view> arguments));

/// Reads the id's text as up to four integers between commas, and returns how many there were. The rest keep their
/// values.
KW47_EXPORT(lng, LngGetCtrlSize, int(int id, int& x, int& y, int& width, int& height));
