#include "table_viewer.h"

#include <cstdint>

#include "console/console.h"
#include "data/comm_menus.h"
#include "menu_steps.h"
#include "wire/sign_protocol.h"

namespace gm::comm {

namespace {

constexpr std::uint8_t kTablePage = 2, kConnectedPage = 1;

// Writes cells straight into page 2, so a reply's "$" or control bytes show as what they are
// instead of steering the console.
class TablePage {
  public:
    void clear() {
        console::setCursor(0, 0);
        bios::writeCharAttr(' ', data::TABLE_VIEWER_ATTRIBUTE, 80 * 25, kTablePage);
        row_ = column_ = 0;
    }
    bool full() const { return row_ >= data::TABLE_LINES_PER_PAGE; }
    void newLine() {
        ++row_;
        column_ = 0;
    }
    void put(std::uint8_t ch) {
        console::setCursor(row_, column_);
        bios::writeCharAttr(ch, data::TABLE_VIEWER_ATTRIBUTE, 1, kTablePage);
        if (++column_ >= 80) newLine();
    }

  private:
    std::uint8_t row_ = 0, column_ = 0;
};

void footer(std::string_view text) {
    console::printTextAt(data::TABLE_FOOTER_ROW, data::TABLE_FOOTER_COLUMN, text);
    console::hideCursor();
}

// Fills the page from `at`; returns where the text goes on, or npos when it has ended.
std::size_t fillPage(TablePage& page, std::string_view reply, std::size_t at) {
    page.clear();
    while (at < reply.size()) {
        const auto ch = static_cast<std::uint8_t>(reply[at++]);
        if (ch == wire::BEL) return std::string_view::npos;
        if (ch == wire::CR)
            page.newLine();
        else if (ch != wire::LF)
            page.put(ch);
        if (ch == '>') return std::string_view::npos;
        if (page.full()) return at;
    }
    return std::string_view::npos;
}

}  // namespace

void viewSignTable(std::string_view reply) {
    showVideoPage(kTablePage);
    TablePage page;
    std::size_t next = fillPage(page, reply, 0);
    // A page filled exactly at the end of the text still offers PgDn; the end shows next.
    for (;;) {
        footer(next == std::string_view::npos ? data::TABLE_END_FOOTER : data::TABLE_MORE_FOOTER);
        const std::uint16_t key = console::readKey();
        if (console::charOf(key) == console::Char::Esc) break;
        if (key == console::Key::PgDn && next != std::string_view::npos) {
            next = fillPage(page, reply, next);
        } else {
            console::beepAndFlush();
        }
    }
    showVideoPage(kConnectedPage);
}

}  // namespace gm::comm
