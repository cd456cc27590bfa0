// GCC 12 (bug 105329) takes a std::string given a short literal, once
// inlined, for a memcpy whose source and target may overlap and warns
// (-Wrestrict). KV_GCC12_FALSE_RESTRICT(statement) keeps that false report
// off the one statement it wraps; everything else is checked as usual.
#pragma once

#if defined(__GNUC__) && !defined(__clang__)
#define KV_GCC12_FALSE_RESTRICT(...)                                                           \
  _Pragma("GCC diagnostic push") _Pragma("GCC diagnostic ignored \"-Wrestrict\"") __VA_ARGS__ \
      _Pragma("GCC diagnostic pop")
#else
#define KV_GCC12_FALSE_RESTRICT(...) __VA_ARGS__
#endif
