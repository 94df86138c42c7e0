// How an export is declared, once for both sides of a library boundary:
//
//     KW47_EXPORT(gen, GenElemsFree, void(ElemBlock& block));
//
// For code that is linked with the libraries this declares a function with a C name. For the program, which links
// none of them, it defines an object that is called like that function and binds itself at its first call.
#pragma once

#ifdef KW47_LINKED

#include <type_traits>

#define KW47_EXPORT(library, name, ...) extern "C" [[gnu::visibility("default")]] std::type_identity_t<__VA_ARGS__> name

#else

#include "platform/shared_library.h"

// The namespace keeps the object's symbol apart from the function's.
#define KW47_EXPORT(library, name, ...)                                                                                \
    inline namespace late_bound {                                                                                      \
    inline constinit platform::LibraryFunction<__VA_ARGS__> name{"kw47" #library ".so", #name};                        \
    }                                                                                                                  \
    static_assert(true)

#endif
