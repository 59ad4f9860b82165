/*
 * Turns a publish request into one job for each listed sign, hands the jobs to the broker and
 * waits for it to acknowledge them. Progress and warnings go to `log`; the job ids go to `out`,
 * joined by commas, only once no acknowledgement is outstanding, so a failed run prints no ids
 * there.
 */
#include "fleet/publisher.h"

#include <sodium.h>

#include <chrono>
#include <ctime>
#include <ostream>
#include <set>

#include "fleet/agent.h"
#include "fleet/broker.h"
#include "fleet/station_records.h"
#include "fleet/topics.h"

namespace gm::fleet {

// Joins the UTC time to the second, the sign and three random bytes as six hex digits: sign 7
// gives a time followed by "-s7-" and, say, "04af9c". The random part keeps ids apart when jobs
// for one sign fall in the same second.
std::string newJobId(int sign) {
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char when[32];
    std::strftime(when, sizeof when, "%Y%m%dT%H%M%SZ", &tm);
    unsigned char bytes[3];
    randombytes_buf(bytes, sizeof bytes);
    char hex[2 * sizeof bytes + 1];
    sodium_bin2hex(hex, sizeof hex, bytes, sizeof bytes);
    return std::string(when) + "-s" + std::to_string(sign) + "-" + hex;
}

int publishJobs(const FleetSettings& settings, const PublishRequest& request, std::ostream& out,
                std::ostream& log) {
    Broker broker(settings.broker, visitorClientId("publish"), false);
    if (std::string e = broker.connect(); !e.empty()) {
        log << "glowmarquee: " << e << "\n";
        return kExitAgentCannotStart;
    }
    const Topics topics{settings.broker.topicPrefix};
    // Message ids publish returned that the broker has not yet acknowledged; empty means done.
    std::set<int> waiting;
    std::string ids;
    for (int sign : request.signs) {
        Job job;
        job.id = newJobId(sign);
        job.kind = request.kind;
        job.sign = sign;
        job.verify = request.verify;
        std::vector<std::string> warnings;
        // An audit compares the sign with what an update would give it: the same records.
        job.records = signRecords(request.station, sign, warnings);
        for (const std::string& w : warnings) log << "glowmarquee: " << w << "\n";
        const int mid = broker.publish(topics.job(sign), jobText(job), false);
        if (mid < 0) {
            log << "glowmarquee: the broker took no job for sign " << sign << "\n";
            return kExitAgentCannotStart;
        }
        waiting.insert(mid);
        log << "glowmarquee: sign " << sign << ": job " << job.id << " (" << jobKindName(job.kind)
            << ", " << job.records.messages.size() << " messages, " << job.records.sequences.size()
            << " sequences, " << job.records.graphics.size() << " graphics)\n";
        ids += (ids.empty() ? "" : ",") + job.id;
    }
    // One 30-second limit covers all the jobs together. The steady clock keeps a change of the
    // system time from stretching or cutting it; a lost connection ends the wait early.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!waiting.empty() && broker.connected() && std::chrono::steady_clock::now() < end) {
        broker.loop(50);
        for (int mid : broker.takeAcknowledged()) waiting.erase(mid);
    }
    if (!waiting.empty()) {
        log << "glowmarquee: the broker did not acknowledge " << waiting.size() << " job(s)\n";
        return kExitAgentCannotStart;
    }
    broker.disconnect();
    out << ids << "\n";
    return 0;
}

}  // namespace gm::fleet
