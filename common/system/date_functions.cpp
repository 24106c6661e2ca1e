// TVrSystem's date functions.

#include "TVrSystem.h"

#include "common/platform/clock.h"

#include <array>
#include <cstdio>
#include <ctime>

namespace vr {

namespace {

constexpr std::array<std::int32_t, 12> kMonthDays = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
constexpr int kFebruary = 2;
constexpr std::size_t kDateChars = 8;  // "YYYYMMDD"

}  // namespace

bool TVrSystem::IsThisLeapYear(std::int32_t year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

std::int32_t TVrSystem::GetLastDay(std::int32_t year, std::int32_t month) {
    // Checked first, since month - 1 indexes the table below.
    if (month < 1 || month > 12) return 0;
    // The year as the 16-bit word it was stored in.
    const auto word = static_cast<std::int32_t>(static_cast<std::uint16_t>(year));
    // February 2024 gives 28 + 1 = 29; 1900 stays at 28, being divisible by 100 but not by 400. A
    // negative year wraps before the test: -4 is taken as 65532.
    return kMonthDays[static_cast<std::size_t>(month - 1)] + (month == kFebruary && IsThisLeapYear(word) ? 1 : 0);
}

std::int32_t TVrSystem::GetLocalDateString(char* buffer, std::size_t size) const {
    if (buffer == nullptr || size < kDateChars + 1) return 0;
    const std::time_t now = static_cast<std::time_t>(Clock().WallSeconds());
    std::tm local{};
    if (::localtime_r(&now, &local) == nullptr) return 0;
    // tm_year counts from 1900 and tm_mon from 0, so 124, 2 and 5 print as "20240305".
    const int written =
        std::snprintf(buffer, size, "%04d%02d%02d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
    // A five-digit year makes nine characters, which is reported as 0.
    return written == static_cast<int>(kDateChars) ? written : 0;
}

}  // namespace vr
