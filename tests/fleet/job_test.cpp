// A fleet job as JSON: what a publisher writes reads back as the same job, and every kind of bad
// job is refused with its reason before anything of it is written.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "fleet/job.h"

namespace gm::fleet {
namespace {

using nlohmann::json;

// Works from the string's length, so NUL bytes inside are kept.
std::vector<std::uint8_t> bytes(const std::string& s) {
    return {s.begin(), s.end()};
}

// A good job with one record of each kind, the base that the refusal rows spoil one piece at a
// time. Its sign is 3 to agree with the 3 passed to readJob() and with the ending of the
// sequence's file name; changing one without the others makes the job a bad one.
Job sampleJob() {
    Job job;
    job.id = "20261231T020000Z-s3-9f2c41";
    job.sign = 3;
    // The closing 0x80 is the end code: the row "message without end code" sends the record
    // without it and is refused.
    job.records.messages = {{"SALE.MSG", 1766395800, bytes("\x97SALE [101]\x80")}};
    // The explicit length 5 keeps the NUL that ends the name; the literal alone would stop before
    // it.
    job.records.sequences = {{"$ON_0700.S03", 1766395800, bytes(std::string("SALE\0", 5))}};
    // The header is 33 bytes, with its counts stored low byte first. Two data bytes follow it
    // below, so the whole record is 35 bytes long.
    std::string pix(33, ' ');
    pix[0] = 0x2A;
    pix[21] = 2;
    pix[28] = 1, pix[29] = 0;  // one field
    pix[30] = 2, pix[31] = 0;  // two columns
    pix[32] = 7;
    job.records.graphics = {{"USER101.PIX", 0, bytes(pix + "\x7F\x41")}};
    return job;
}

TEST(FleetJob, WhatIsWrittenReadsBackAsTheSameJob) {
    const Job job = sampleJob();
    auto read = readJob(jobText(job), 3);
    // The message after << is evaluated only when the assertion fails. With a Job in the variant,
    // std::get<JobRefusal> would throw.
    ASSERT_TRUE(std::holds_alternative<Job>(read)) << std::get<JobRefusal>(read).reason;
    EXPECT_EQ(std::get<Job>(read), job);
    // The sample leaves the kind at its default, so the other two kinds make the round trip here,
    // records included.
    for (JobKind kind : {JobKind::Audit, JobKind::SetClock}) {
        Job other = job;
        other.kind = kind;
        auto back = readJob(jobText(other), 3);
        ASSERT_TRUE(std::holds_alternative<Job>(back));
        EXPECT_EQ(std::get<Job>(back), other);
    }
}

// Each row changes one thing of a good job (or replaces it) and names the reason's words.
struct BadJob {
    const char* what;
    // Changes the parsed JSON in place, which allows wrong types and missing keys that a Job
    // object could not express.
    std::function<void(json&)> change;
    const char* reason;
    // Whether the refusal still carries the job's id. It is false just for the rows where the id
    // itself is missing or malformed.
    bool keepsId = true;
};

TEST(FleetJob, EveryBadJobIsRefusedWithItsReason) {
    const std::vector<BadJob> cases = {
        {"no id", [](json& j) { j.erase("id"); }, "has no id", false},
        {"id of a topic wildcard", [](json& j) { j["id"] = "a/#"; }, "id is not", false},
        {"id naming a folder", [](json& j) { j["id"] = "../../etc"; }, "id is not", false},
        {"unknown kind", [](json& j) { j["kind"] = "erase"; }, "unknown kind \"erase\""},
        // Found by fuzz_fleet_job ({"id": "b", "kind":  3}): the agent stopped on it.
        {"kind not a text", [](json& j) { j["kind"] = 3; }, "kind is not a text"},
        {"sign out of range", [](json& j) { j["sign"] = 25; }, "sign 25 is not 1-20"},
        {"sign of another topic", [](json& j) { j["sign"] = 4; },
         "names sign 4 on the topic of sign 3"},
        {"sign not a number", [](json& j) { j["sign"] = "3"; }, "names no sign"},
        {"message without end code",
         [](json& j) { j["records"]["messages"][0]["data"] = "l1NBTEU="; },  // 97 "SALE"
         "SALE.MSG: record damaged: no end code"},
        {"message name with a path",
         [](json& j) { j["records"]["messages"][0]["file"] = "../MQ900.MSG"; },
         "not a message file name"},
        {"data not base64", [](json& j) { j["records"]["messages"][0]["data"] = "***"; },
         "data is not base64"},
        {"sequence of another sign",
         [](json& j) { j["records"]["sequences"][0]["file"] = "$ON_0700.S04"; },
         "a sequence of another sign"},
        {"sequence naming no names",
         [](json& j) { j["records"]["sequences"][0]["data"] = "U0FMRS8A"; },  // "SALE/"
         "not a name list"},
        {"graphic number out of range",
         [](json& j) { j["records"]["graphics"][0]["file"] = "USER201.PIX"; },
         "not a user graphic file name"},
        {"graphic cut short",
         [](json& j) {
             std::string d = j["records"]["graphics"][0]["data"];
             // Base64 turns 3 bytes into 4 characters, so 44 characters are exactly the 33 header
             // bytes. The text stays valid base64, and the refusal therefore comes from the
             // missing picture data.
             j["records"]["graphics"][0]["data"] = d.substr(0, 44);  // the header alone
         },
         "data cut short"},
        {"a record twice",
         [](json& j) { j["records"]["messages"].push_back(j["records"]["messages"][0]); },
         "given twice"},
        {"records not an object", [](json& j) { j["records"] = 5; }, "records is not an object"},
    };
    for (const BadJob& c : cases) {
        SCOPED_TRACE(c.what);
        // Parsed afresh for each row, so one row's damage does not carry over to the next.
        json j = json::parse(jobText(sampleJob()));
        c.change(j);
        auto read = readJob(j.dump(), 3);
        ASSERT_TRUE(std::holds_alternative<JobRefusal>(read));
        const JobRefusal& r = std::get<JobRefusal>(read);
        // The reason is searched for the row's words, so the text around them may change without
        // breaking the test.
        EXPECT_NE(r.reason.find(c.reason), std::string::npos) << r.reason;
        EXPECT_EQ(r.id.empty(), !c.keepsId);
    }
    // The last two texts are valid JSON but not objects. They too must be refused with a reason
    // that mentions JSON, not fail later when a key is looked up.
    for (const char* text : {"", "{", "not json", "[1,2]", "\"id\""}) {
        auto read = readJob(text, 3);
        ASSERT_TRUE(std::holds_alternative<JobRefusal>(read)) << text;
        EXPECT_NE(std::get<JobRefusal>(read).reason.find("JSON"), std::string::npos);
    }
}

}  // namespace
}  // namespace gm::fleet
