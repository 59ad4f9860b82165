// A sign's reply, fed one byte at a time.

#include <gtest/gtest.h>

#include "comm/protocol.h"

namespace gm::comm {
namespace {

struct Fed {
    bool complete = false;
    std::size_t usedBytes = 0;  // bytes fed up to the completing one
    SignReply reply;
};

// Stops at the byte that completes a reply, so usedBytes is its length; if none does, usedBytes
// counts the whole input and reply holds what was read so far.
Fed feedAll(std::string_view bytes) {
    ReplyReader reader;
    Fed f;
    for (char c : bytes) {
        ++f.usedBytes;
        if (reader.feed(static_cast<std::uint8_t>(c))) {
            f.complete = true;
            break;
        }
    }
    f.reply = reader.reply();
    return f;
}

TEST(ReplyReader, EndsAndTexts) {
    struct Row {
        std::string_view bytes;
        bool complete;
        ReplyEnd end;
        std::string_view text;
        std::size_t used;
    };
    // The text is what comes before BEL, or before the ACK or NAK when no BEL came: "noise" and
    // ACK make 6 used bytes. The end given in an unfinished row is a filler and is not compared.
    const Row rows[] = {
        {"\x06", true, ReplyEnd::Ack, "", 1},
        {"\x15", true, ReplyEnd::Nak, "", 1},
        {"OK\x07\r", true, ReplyEnd::Text, "OK", 4},
        {"noise\x06", true, ReplyEnd::Ack, "noise", 6},
        {"AB\x07xy\x06\x15\r", true, ReplyEnd::Text, "AB", 8},  // after BEL only CR ends it
        {"AB\x07\r\x06", true, ReplyEnd::Text, "AB", 4},        // bytes after the end are not read
        {"\r\rtext\r", false, ReplyEnd::Nak, "", 7},            // CR alone ends nothing
        {"cut short\x07", false, ReplyEnd::Nak, "cut short", 10},
    };
    for (const Row& r : rows) {
        Fed f = feedAll(r.bytes);
        SCOPED_TRACE(std::string(r.bytes));
        EXPECT_EQ(f.complete, r.complete);
        EXPECT_EQ(f.usedBytes, r.used);
        if (r.complete) {
            EXPECT_EQ(f.reply.end, r.end);
            EXPECT_EQ(f.reply.bytes, r.bytes.substr(0, r.used));
        }
        // After "cut short" and BEL the text is already fixed, so it is compared though no CR
        // came.
        if (r.complete || !r.text.empty()) {
            EXPECT_EQ(f.reply.text(), r.text);
        }
    }
}

TEST(ReplyReader, KeepsTheReplyAreaAndDropsTheRest) {
    // Longer than the area, so BEL and CR are dropped from the bytes yet still end the reply.
    std::string table(10000, 'x');
    table += "\x07\r";
    Fed f = feedAll(table);
    ASSERT_TRUE(f.complete);
    EXPECT_TRUE(f.reply.cut);
    EXPECT_EQ(f.reply.bytes.size(), REPLY_AREA_SIZE);
    EXPECT_EQ(f.reply.text(), std::string(REPLY_AREA_SIZE, 'x'));
    EXPECT_EQ(f.reply.end, ReplyEnd::Text);

    // Two bytes short, so BEL and CR fill the area to its last byte and nothing is cut.
    std::string exact(REPLY_AREA_SIZE - 2, 'y');
    exact += "\x07\r";
    Fed g = feedAll(exact);
    ASSERT_TRUE(g.complete);
    EXPECT_FALSE(g.reply.cut);
    EXPECT_EQ(g.reply.text().size(), REPLY_AREA_SIZE - 2);
}

TEST(ReplyReader, AFedByteAfterAnEndStartsTheNextReply) {
    ReplyReader reader;
    EXPECT_TRUE(reader.feed(ACK));
    EXPECT_FALSE(reader.feed('O'));
    // The byte after the ACK clears the finished reply, so no ACK stands before the O.
    EXPECT_EQ(reader.reply().bytes, "O");
}

TEST(NoCarrierResult, OnlyTheModemsResultAsTheWholeReply) {
    // The line end is required, hence "3" alone fails, and the rest must match whole: "13" and
    // "MSG3" end in 3 but are not the result.
    const struct {
        const char* bytes;
        bool noCarrier;
    } rows[] = {
        {"3\r", true},     {"\r\nNO CARRIER\r\n", true}, {"\r\n3\r", true},     {"3", false},
        {"MSG3\r", false}, {"3 BYTES\r", false},         {"NO CARRIER", false}, {"\r\n", false},
        {"13\r", false},
    };
    for (const auto& r : rows) EXPECT_EQ(noCarrierResult(r.bytes), r.noCarrier) << r.bytes;
}

}  // namespace
}  // namespace gm::comm
