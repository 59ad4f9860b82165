/*
 * Turns the JSON text of a job into a checked Job, and a Job back into text. readJob() checks id,
 * kind, sign, verify and then the records, and stops at the first fault with a JobRefusal. Each
 * record is decoded from base64 and passed to recordFault(), which picks the check of name and
 * content by the kind of list. The check functions return an empty string for a good record and
 * otherwise the reason that ends up in the refusal.
 */
#include "fleet/job.h"

#include <sodium.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "graphics/graphic_header.h"
#include "message/message_record.h"
#include "sign/load_frame.h"

namespace gm::fleet {

namespace {

using nlohmann::json;

constexpr std::size_t kMaxRecordFile = 64 * 1024;
constexpr std::size_t kMaxRecordsOfAKind = 100;  // the station's tables hold 64 and 100 entries

std::string base64(const std::vector<std::uint8_t>& bytes) {
    // The length macro counts the terminating NUL: 3 bytes need 4 characters and ask for 5. No
    // bytes at all ask for 1 and end as "".
    std::string out(sodium_base64_ENCODED_LEN(bytes.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
    sodium_bin2base64(out.data(), out.size(), bytes.data(), bytes.size(),
                      sodium_base64_VARIANT_ORIGINAL);
    out.resize(out.size() - 1);  // the terminating NUL
    return out;
}

std::optional<std::vector<std::uint8_t>> unbase64(const std::string& text) {
    // Four characters carry three bytes. The extra 3 cover a last group that is not whole and keep
    // the buffer from being empty: 8 characters get room for 9 bytes.
    std::vector<std::uint8_t> out(text.size() / 4 * 3 + 3);
    std::size_t length = 0;
    const char* end = nullptr;
    // When given an end pointer, libsodium reports success even if it stopped at a foreign
    // character. Only the comparison with the end of the text shows that all of it was read. No
    // characters are ignored, so a line break is a fault too.
    if (sodium_base642bin(out.data(), out.size(), text.data(), text.size(), nullptr, &length, &end,
                          sodium_base64_VARIANT_ORIGINAL) != 0 ||
        end != text.data() + text.size())
        return std::nullopt;
    out.resize(length);
    return out;
}

bool nameChar(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// Splits at the first dot, so "A.B.MSG" is refused: its ending would be ".B.MSG". The name is
// judged before the bytes.
std::string messageFault(const JobRecord& r) {
    const std::size_t dot = r.file.find('.');
    if (dot == std::string::npos || r.file.substr(dot) != ".MSG" ||
        !message::isValidMessageName(r.file.substr(0, dot)))
        return "not a message file name";
    switch (message::checkRecord(r.bytes)) {
        case message::RecordFault::None: return "";
        case message::RecordFault::NoEndCode: return "record damaged: no end code";
        case message::RecordFault::TooShort: return "record damaged: nothing between mode and end";
        case message::RecordFault::NoModeCode: return "record damaged: no mode code";
        case message::RecordFault::EmptyCell: return "record damaged: a 00h before its end";
    }
    return "record damaged";
}

std::string sequenceFault(const JobRecord& r, int sign) {
    if (!sign::validSequenceName(r.file)) return "not a sequence file name";
    // Characters 10 and 11 of the name hold the sign's number. The name check has to come first,
    // because stoi and substr throw on a name without them.
    if (std::stoi(r.file.substr(10, 2)) != sign) return "a sequence of another sign";
    // The names run to the first 00h (the station adds one to a file without it).
    const auto end = std::find(r.bytes.begin(), r.bytes.end(), std::uint8_t{0});
    // Checks the characters only, not the single names, so an empty list passes. Bytes after the
    // first 00h are not looked at.
    for (auto b = r.bytes.begin(); b != end; ++b)
        if (!nameChar(static_cast<char>(*b)) && *b != ',') return "record damaged: not a name list";
    return "";
}

// Accepts USER101.PIX to USER200.PIX. The length test stands first because the later tests reach
// into fixed positions of the name.
std::string graphicFault(const JobRecord& r) {
    const std::string& f = r.file;
    const bool named =
        f.size() == 11 && f.compare(0, 4, "USER") == 0 && f.compare(7, 4, ".PIX") == 0 &&
        std::all_of(f.begin() + 4, f.begin() + 7, [](char c) { return c >= '0' && c <= '9'; });
    if (!named) return "not a user graphic file name";
    const int number = std::stoi(f.substr(4, 3));
    if (number < 101 || number > 200) return "not a user graphic file name";
    // The fixed-size span below reads a full header, so this many bytes must be there first.
    if (r.bytes.size() < graphics::GRAPHIC_HEADER_SIZE) return "record damaged: no header";
    const graphics::GraphicHeader h =
        graphics::decodeHeader(std::span<const std::uint8_t, graphics::GRAPHIC_HEADER_SIZE>(
            r.bytes.data(), graphics::GRAPHIC_HEADER_SIZE));
    // The shape comes from the record itself. It must be within the limits before streamLength()
    // works out from it how much data should follow.
    if (!h.defined() || !graphics::withinLimits(h.shape()))
        return "record damaged: impossible size";
    // Extra bytes after the stream are accepted; only missing ones are a fault.
    if (r.bytes.size() < graphics::GRAPHIC_HEADER_SIZE + graphics::streamLength(h.shape()))
        return "record damaged: data cut short";
    return "";
}

json recordsJson(const std::vector<JobRecord>& records) {
    json list = json::array();
    for (const JobRecord& r : records)
        list.push_back({{"file", r.file}, {"mtime", r.mtime}, {"data", base64(r.bytes)}});
    return list;
}

// Reads one list of records; "" or the fault.
std::string readRecords(const json& records, const char* kind, int sign,
                        std::vector<JobRecord>& into) {
    // A list left out means no records of that kind, which is no fault.
    if (!records.contains(kind)) return "";
    const json& list = records[kind];
    if (!list.is_array()) return std::string("records.") + kind + " is not a list";
    if (list.size() > kMaxRecordsOfAKind) return std::string("too many ") + kind;
    for (const json& item : list) {
        if (!item.is_object() || !item.contains("file") || !item["file"].is_string() ||
            !item.contains("data") || !item["data"].is_string())
            return std::string("a record of ") + kind + " without file and data";
        JobRecord r;
        r.file = item["file"].get<std::string>();
        // The name has not been checked yet and goes into the refusal text, so it is cut to 20
        // characters.
        const std::string shown = r.file.substr(0, 20);
        if (item.contains("mtime")) {
            if (!item["mtime"].is_number_integer())
                return "record " + shown + ": mtime is not a whole number of seconds";
            r.mtime = item["mtime"].get<std::int64_t>();
        }
        const std::string& data = item["data"].get_ref<const std::string&>();
        // Bounds the text before decoding it. The limit is 65536 * 4 / 3 + 4 = 87385 characters,
        // and a full 64 KiB encodes to 87384, so it just fits.
        if (data.size() > kMaxRecordFile * 4 / 3 + 4) return "record " + shown + ": too large";
        auto bytes = unbase64(data);
        if (!bytes) return "record " + shown + ": data is not base64";
        r.bytes = std::move(*bytes);
        if (std::string fault = recordFault(r, kind, sign); !fault.empty())
            return "record " + shown + ": " + fault;
        // Looks within this list only. The count limit above keeps the repeated search short.
        for (const JobRecord& other : into)
            if (other.file == r.file) return "record " + shown + ": given twice";
        into.push_back(std::move(r));
    }
    return "";
}

}  // namespace

std::string_view jobKindName(JobKind kind) {
    switch (kind) {
        case JobKind::Update: return "update";
        case JobKind::Audit: return "audit";
        case JobKind::SetClock: return "set-clock";
    }
    return "update";
}

bool isJobId(std::string_view id) {
    if (id.empty() || id.size() > 64) return false;
    return std::all_of(id.begin(), id.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
               c == '.' || c == '_' || c == '-';
    });
}

// The kind is the name of the JSON list the record came from, so a new list needs a branch here as
// well as an entry in readJob().
std::string recordFault(const JobRecord& record, std::string_view kind, int sign) {
    if (kind == "messages") return messageFault(record);
    if (kind == "sequences") return sequenceFault(record, sign);
    if (kind == "graphics") return graphicFault(record);
    return "unknown kind of record";
}

// topicSign is the sign of the topic the job arrived on, which the job itself must repeat.
std::variant<Job, JobRefusal> readJob(std::string_view payload, int topicSign) {
    const json j = json::parse(payload, nullptr, false);
    if (j.is_discarded()) return JobRefusal{"", "the job is not JSON"};
    if (!j.is_object()) return JobRefusal{"", "the job is not a JSON object"};
    if (!j.contains("id") || !j["id"].is_string()) return JobRefusal{"", "the job has no id"};
    Job job;
    job.id = j["id"].get<std::string>();
    // An id that fails the check is not repeated: the refusal leaves with an empty one.
    if (!isJobId(job.id)) return JobRefusal{"", "the job's id is not 1-64 of A-Z a-z 0-9 . _ -"};
    // From here on the id is known to be well formed, so each refusal can name its job.
    auto refuse = [&](std::string reason) { return JobRefusal{job.id, std::move(reason)}; };

    // value() throws on a kind of another type: the agent stopped on such a job.
    if (j.contains("kind") && !j["kind"].is_string()) return refuse("the job's kind is not a text");
    // A job without a kind gets "" here and is refused below as an unknown kind.
    const std::string kind = j.value("kind", std::string());
    if (kind == "update")
        job.kind = JobKind::Update;
    else if (kind == "audit")
        job.kind = JobKind::Audit;
    else if (kind == "set-clock")
        job.kind = JobKind::SetClock;
    else
        return refuse("unknown kind \"" + kind.substr(0, 20) + "\" (update, audit or set-clock)");

    if (!j.contains("sign") || !j["sign"].is_number_integer())
        return refuse("the job names no sign");
    // Read as 64 bits so that the range check sees the real number. 4294967297 is refused, where a
    // 32-bit int would have turned it into 1.
    const auto sign = j["sign"].get<std::int64_t>();
    if (sign < 1 || sign > 20) return refuse("sign " + std::to_string(sign) + " is not 1-20");
    job.sign = static_cast<int>(sign);
    if (job.sign != topicSign)
        return refuse("the job names sign " + std::to_string(job.sign) + " on the topic of sign " +
                      std::to_string(topicSign));
    // Without this key the default in Job stands.
    if (j.contains("verify")) {
        if (!j["verify"].is_boolean()) return refuse("verify is not true or false");
        job.verify = j["verify"].get<bool>();
    }
    if (j.contains("records")) {
        const json& records = j["records"];
        if (!records.is_object()) return refuse("records is not an object");
        // Pairs each list's JSON name with its place in the job. The sign must be settled before
        // this, as sequence names are compared with it.
        for (auto [list, into] : {std::pair{"messages", &job.records.messages},
                                  std::pair{"sequences", &job.records.sequences},
                                  std::pair{"graphics", &job.records.graphics}})
            if (std::string fault = readRecords(records, list, job.sign, *into); !fault.empty())
                return refuse(fault);
    }
    return job;
}

// Writes all the keys, even for empty lists, in the layout readJob() takes. The times go along as
// mtime.
std::string jobText(const Job& job) {
    json j = {{"id", job.id},
              {"kind", std::string(jobKindName(job.kind))},
              {"sign", job.sign},
              {"verify", job.verify}};
    j["records"] = {{"messages", recordsJson(job.records.messages)},
                    {"sequences", recordsJson(job.records.sequences)},
                    {"graphics", recordsJson(job.records.graphics)}};
    return j.dump();
}

}  // namespace gm::fleet
