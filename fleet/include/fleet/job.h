#pragma once
// A fleet job: what one sign is to get or be asked, as the JSON text on PREFIX/jobs/sign/N.
//
//   {"id": "20261231-0100-s3-9f2c", "kind": "update" | "audit" | "set-clock", "sign": 3,
//    "verify": true,
//    "records": {"messages":  [{"file": "SALE.MSG", "mtime": 1766395800,
//                               "data": "<base64 of the file>"}, ...],
//                "sequences": [{"file": "$ON_0700.S03", ...}], "graphics": [{"file": "USER101.PIX",
//                ...}]}}
//
// A job carries every record the sign needs (an audit compares the sign with them), so the agent
// needs nothing but the job. Every
// name and record is checked before anything is written: a name becomes a file of the agent's.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace gm::fleet {

enum class JobKind { Update, Audit, SetClock };
std::string_view jobKindName(JobKind kind);

// One file of the station: its DOS name, its modification time (seconds since the epoch: the
// station's stamps, as the update sends them) and its bytes.
struct JobRecord {
    std::string file;
    std::int64_t mtime = 0;
    std::vector<std::uint8_t> bytes;
    bool operator==(const JobRecord&) const = default;
};

struct JobRecords {
    std::vector<JobRecord> messages, sequences, graphics;
    bool operator==(const JobRecords&) const = default;
};

struct Job {
    std::string id;
    JobKind kind = JobKind::Update;
    int sign = 0;
    bool verify = true;  // updates: read the sign's tables back
    JobRecords records;
    bool operator==(const Job&) const = default;
};

// A job that cannot be run: why, and its id when it had a usable one.
struct JobRefusal {
    std::string id;
    std::string reason;
};

// The job in `payload`, received on the topic of sign `topicSign`; a refusal names the first fault
// found (not JSON, no id, an unknown kind, a sign out of range or not the topic's, a damaged
// record, ...).
std::variant<Job, JobRefusal> readJob(std::string_view payload, int topicSign);
// The JSON text of a job (what readJob reads back as the same job).
std::string jobText(const Job& job);

// A job id: 1-64 of A-Z a-z 0-9 . _ - (it names a topic and a file of the agent's).
bool isJobId(std::string_view id);

// What is wrong with a record of the given kind, "" when nothing is; the job's sign is needed for
// sequences (a sequence names its sign in its file name).
std::string recordFault(const JobRecord& record, std::string_view kind, int sign);

}  // namespace gm::fleet
