// Schedule texts from a sequence's file name.

#include "directories/sequence_name.h"

namespace gm::directories {

namespace {

// Character n (1-12) of the name as the editor shows it; NUL (a free entry) as a blank.
char at(const store::DirectoryEntry& e, std::size_t n) {
    char c = e.name[n - 1];
    return c == '\0' ? ' ' : c;
}
char zeroAsBlank(char c) {
    return c == '0' ? ' ' : c;
}

bool isKeyword(const store::DirectoryEntry& e) {
    return e.name[0] == '$';
}

}  // namespace

std::string dateFieldText(const store::DirectoryEntry& e) {
    if (isKeyword(e)) {
        std::string keyword{at(e, 2), at(e, 3), at(e, 4)};
        for (char& c : keyword)
            if (c == '_') c = ' ';
        return keyword;
    }
    return {at(e, 1), at(e, 2), '/', at(e, 3), at(e, 4)};
}

std::string timeFieldText(const store::DirectoryEntry& e) {
    return {zeroAsBlank(at(e, 5)), at(e, 6), ':', at(e, 7), at(e, 8)};
}

std::string signFieldText(const store::DirectoryEntry& e) {
    return {zeroAsBlank(at(e, 11)), at(e, 12)};
}

std::string sequenceCellText(const store::DirectoryEntry& e) {
    std::string date = dateFieldText(e);
    date.resize(8, ' ');
    return " " + date + timeFieldText(e) + "   " + signFieldText(e);
}

}  // namespace gm::directories
