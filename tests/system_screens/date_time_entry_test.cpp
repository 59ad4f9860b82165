// What the date/time screen accepts as typed, before DOS has its say.

#include <gtest/gtest.h>

#include "frame/date_time_entry.h"

namespace gm::frame {
namespace {

// Two-digit years split at 80: "01/05/80" is 1980 while "12/31/79" is 2079. Month and day take one
// or two digits, the year exactly two. The day is checked against its month and year, so "2/29/92"
// and "2/29/00" pass as leap days and "4/31/92" does not.
TEST(DateTimeEntry, Dates) {
    struct Case {
        const char* typed;
        std::optional<EnteredDate> date;
    };
    const Case cases[] = {
        {"2/29/92", EnteredDate{1992, 2, 29}},
        {"1/1/99", EnteredDate{1999, 1, 1}},
        {"12/24/26", EnteredDate{2026, 12, 24}},
        {"12/31/79", EnteredDate{2079, 12, 31}},
        {"2/29/00", EnteredDate{2000, 2, 29}},
        {"01/05/80", EnteredDate{1980, 1, 5}},
        {"2/30/92", std::nullopt},
        {"13/1/92", std::nullopt},
        {"0/5/92", std::nullopt},
        {"12/0/92", std::nullopt},
        {"1/1/1992", std::nullopt},
        {"1/1/9", std::nullopt},
        {"1/1/92/", std::nullopt},
        {"123/1/92", std::nullopt},
        {"1/123/92", std::nullopt},
        {"/1/92", std::nullopt},
        {"1//92", std::nullopt},
        {"4/31/92", std::nullopt},
        {"1:1:92", std::nullopt},
        {"1/1/", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        // Names the typed text in a failure, since the cases share one expectation.
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(parseEnteredDate(c.typed), c.date);
    }
}

// The hour may have one or two digits but the minute needs exactly two: "9:05" passes, "9:5" and
// "9:055" do not. The limits are tried from both sides, with 23:59 accepted and 24:00 and 12:60
// refused.
TEST(DateTimeEntry, Times) {
    struct Case {
        const char* typed;
        std::optional<EnteredTime> time;
    };
    const Case cases[] = {
        {"9:05", EnteredTime{9, 5}},   {"23:59", EnteredTime{23, 59}}, {"0:00", EnteredTime{0, 0}},
        {"09:30", EnteredTime{9, 30}}, {"9:5", std::nullopt},          {"24:00", std::nullopt},
        {"12:60", std::nullopt},       {"0830", std::nullopt},         {"8:", std::nullopt},
        {":30", std::nullopt},         {"123:00", std::nullopt},       {"9:055", std::nullopt},
        {"9/05", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(parseEnteredTime(c.typed), c.time);
    }
}

}  // namespace
}  // namespace gm::frame
