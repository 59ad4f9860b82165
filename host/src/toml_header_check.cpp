/*
 * Scans the settings text once, character by character, and stops at the first table header that
 * lacks a proper start of a name. One state variable tells plain code from comments and the four
 * kinds of string, and brackets count in plain code alone. There, the start-of-line flag and the
 * depth of open brackets tell a header from an array inside a value.
 */
#include "toml_header_check.h"

namespace gm::platform {

namespace {

bool startsKey(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-' || c == '"' || c == '\'';
}

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

}  // namespace

std::size_t firstHeaderWithoutKey(std::string_view text) {
    enum class In { Code, Comment, Basic, Literal, MultiBasic, MultiLiteral } in = In::Code;
    std::size_t line = 1;
    int depth = 0;          // brackets and braces open in a value
    bool lineStart = true;  // nothing but blanks yet on this line
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char ch = text[i];
        auto next = [&](std::string_view s) { return text.substr(i, s.size()) == s; };
        if (ch == '\n') {
            ++line;
            lineStart = true;
            // Comments and single-line strings end with their line; multi-line strings and the
            // bracket depth carry over.
            if (in == In::Comment || in == In::Basic || in == In::Literal) in = In::Code;
            continue;
        }
        switch (in) {
            case In::Code:
                // In "a = [" followed by a line "[1]," the second bracket starts its line but
                // depth is 1, so it is not taken for a header.
                if (ch == '[' && lineStart && depth == 0) {
                    std::size_t k = i + 1;
                    if (k < text.size() && text[k] == '[') ++k;
                    while (k < text.size() && isBlank(text[k])) ++k;
                    // "[]", "[ ]" and a "[" that ends the text are all reported here.
                    if (k >= text.size() || !startsKey(text[k])) return line;
                    // The header's own brackets are not a value's.
                    while (k < text.size() && text[k] != ']' && text[k] != '\n') ++k;
                    // Without a ']' on the line, i stops just before the newline so that the loop
                    // still counts it.
                    i = k < text.size() && text[k] == ']' ? k : k - 1;
                    if (i + 1 < text.size() && text[i + 1] == ']') ++i;
                } else if (ch == '#') {
                    in = In::Comment;
                } else if (next("\"\"\"")) {
                    in = In::MultiBasic;
                    // With the loop's own step this passes all three quotes, so none is read again
                    // as part of a closing mark.
                    i += 2;
                } else if (next("'''")) {
                    in = In::MultiLiteral;
                    i += 2;
                } else if (ch == '"') {
                    in = In::Basic;
                } else if (ch == '\'') {
                    in = In::Literal;
                } else if (ch == '[' || ch == '{') {
                    ++depth;
                } else if ((ch == ']' || ch == '}') && depth > 0) {
                    // A stray closing bracket is ignored, so depth never drops below 0.
                    --depth;
                }
                break;
            case In::Comment: break;
            case In::Basic:
                if (ch == '\\')
                    ++i;
                else if (ch == '"')
                    in = In::Code;
                break;
            case In::Literal:
                // A backslash is an ordinary character in a literal string, so no escape is
                // skipped here.
                if (ch == '\'') in = In::Code;
                break;
            case In::MultiBasic:
                if (ch == '\\')
                    ++i;
                else if (next("\"\"\"")) {
                    in = In::Code;
                    i += 2;
                }
                break;
            case In::MultiLiteral:
                if (next("'''")) {
                    in = In::Code;
                    i += 2;
                }
                break;
        }
        if (!isBlank(ch)) lineStart = false;
    }
    return 0;
}

}  // namespace gm::platform
