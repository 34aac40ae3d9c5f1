// The C locale's time texts (nl_langinfo's LC_TIME items, by their place
// in the category), shared with strftime and asctime.
#pragma once

namespace keel {
inline constexpr int TIME_TEXT_COUNT = 0x32;
inline constexpr int TIME_DAY_FIRST = 7;     // DAY_1
inline constexpr int TIME_MONTH_FIRST = 26;  // MON_1
extern const char *const c_time_texts[TIME_TEXT_COUNT];
}  // namespace keel
