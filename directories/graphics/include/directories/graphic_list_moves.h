#pragma once
// Where the selection of the USER DEFINED GRAPHICS list goes on a cursor key: 100 places, ten a
// page, place p on page p div 10.

#include <cstdint>
#include <optional>

namespace gm::directories {

inline constexpr int GRAPHIC_LIST_PLACES = 100;
inline constexpr int GRAPHIC_LIST_PAGE = 10;

struct ListMove {
    int place;      // the place selected afterwards
    bool showPage;  // the whole page is painted again (else only the highlight moves)
    bool refused;   // the key is refused with the bell; nothing changes
    bool operator==(const ListMove&) const = default;
};

// The move for Up, Down, PgUp, PgDn, Home, End, Alt+PgUp and Alt+PgDn from `place`; nullopt for
// any other key. Up and Down wrap between places 0 and 99 and show the page when they cross into
// another; PgUp and PgDn keep the row and wrap between the first and the last page; Alt+PgUp and
// Alt+PgDn go to the first and last place of the page, refused when already there.
std::optional<ListMove> graphicListMove(int place, std::uint16_t key);

}  // namespace gm::directories
