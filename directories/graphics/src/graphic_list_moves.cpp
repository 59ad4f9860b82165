/*
 * Works out cursor moves by arithmetic on the place alone, without touching the screen or the
 * stored selection; the caller applies the result.
 */
#include "directories/graphic_list_moves.h"

#include "console/console.h"

namespace gm::directories {

namespace {

constexpr int kLastPlace = GRAPHIC_LIST_PLACES - 1;
// Place 90, the first of the last page.
constexpr int kLastPageTop = GRAPHIC_LIST_PLACES - GRAPHIC_LIST_PAGE;

int pageTop(int place) {
    return place - place % GRAPHIC_LIST_PAGE;
}

ListMove show(int place) {
    return {place, true, false};
}
ListMove highlight(int place) {
    return {place, false, false};
}
ListMove refuse(int place) {
    return {place, false, true};
}

}  // namespace

std::optional<ListMove> graphicListMove(int place, std::uint16_t key) {
    namespace Key = console::Key;
    const int top = pageTop(place);
    switch (key) {
        case Key::Up:
            if (place == 0) return show(kLastPlace);
            // Leaving the top row crosses into the page before, which needs a repaint: 30 goes to
            // 29 with the page shown, 31 to 30 with the highlight moved.
            return place == top ? show(place - 1) : highlight(place - 1);
        case Key::Down:
            if (place == kLastPlace) return show(0);
            return place + 1 == top + GRAPHIC_LIST_PAGE ? show(place + 1) : highlight(place + 1);
        // Adding 90 on the first page keeps the row while wrapping, so 7 goes to 97; elsewhere 37
        // goes to 27.
        case Key::PgUp: return show(top == 0 ? kLastPageTop + place : place - GRAPHIC_LIST_PAGE);
        case Key::PgDn:
            return show(top == kLastPageTop ? place - kLastPageTop : place + GRAPHIC_LIST_PAGE);
        case Key::Home: return show(0);
        case Key::End: return show(kLastPlace);
        case Key::AltPgUp: return place == top ? refuse(place) : highlight(top);
        case Key::AltPgDn: {
            const int last = top + GRAPHIC_LIST_PAGE - 1;
            return place == last ? refuse(place) : highlight(last);
        }
        default: return std::nullopt;
    }
}

}  // namespace gm::directories
