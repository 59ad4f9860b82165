/*
 * Runs one single-threaded loop that turns broker messages into child processes and their reports
 * into published results. Each pass moves broker bytes or tries to reconnect, takes new jobs,
 * counts acknowledgements, collects ended children and then starts queued jobs on free lines. A
 * job is written to the journal before it is queued, and its result is stored there before it is
 * published, so memory holds only what the next start can rebuild. Opening the journal and setting
 * the will must come before connecting. The last function picks the line that decides which jobs
 * may run together.
 */
#include "fleet/agent.h"

#include <chrono>
#include <ctime>
#include <deque>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <thread>
#include <variant>

#include "config/config_record.h"
#include "fleet/broker.h"
#include "fleet/job_journal.h"
#include "fleet/topics.h"

namespace gm::fleet {

namespace fs = std::filesystem;
using nlohmann::json;
using Clock = std::chrono::steady_clock;

namespace {

std::string utcNow() {
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char b[32];
    std::strftime(b, sizeof b, "%Y-%m-%dT%H:%M:%SZ", &tm);
    return b;
}

// Folds runs of consecutive numbers in list order: {1, 2, 3, 5} gives "1-3,5". The list is not
// sorted first, so {3, 1, 2} gives "3,1-2".
std::string signList(const std::vector<int>& signs) {
    std::string out;
    for (std::size_t i = 0; i < signs.size(); ++i) {
        std::size_t j = i;
        while (j + 1 < signs.size() && signs[j + 1] == signs[j] + 1) ++j;
        if (!out.empty()) out += ",";
        out += std::to_string(signs[i]);
        if (j > i) out += "-" + std::to_string(signs[j]);
        i = j;
    }
    return out;
}

class Agent {
  public:
    // Keeps a reference to `setup`, which must outlive the agent. Each served sign's line is
    // worked out once here, so a changed station configuration counts only from the next start.
    Agent(const AgentSetup& setup, std::ostream& log)
        : setup_(setup),
          log_(log),
          topics_{setup.fleet.broker.topicPrefix},
          journal_(setup.runner.agentStation / "fleet"),
          broker_(
              setup.fleet.broker,
              setup.fleet.broker.clientId.empty() ? defaultClientId() : setup.fleet.broker.clientId,
              true) {
        for (int sign : setup.fleet.agentSigns)
            lines_[sign] = lineOfSign(setup.runner.agentStation, sign);
    }

    int run(const std::atomic<bool>& stop) {
        if (std::string e = journal_.open(); !e.empty()) {
            log_ << "glowmarquee: agent: " << e << "\n";
            return kExitAgentCannotStart;
        }
        broker_.setWill(topics_.agent(broker_.clientId()), "offline");
        if (std::string e = broker_.connect(); !e.empty()) {
            log_ << "glowmarquee: agent: " << e << "\n";
            return kExitAgentCannotStart;
        }
        onConnected();
        // Queued before the first step() on purpose: messages that arrived while connecting still
        // wait inside the broker object, and a job journaled from them before this scan would be
        // queued twice. Jobs of signs no longer served stay in the journal untouched.
        for (const PendingJob& p : journal_.pending())
            if (serves(p.sign)) queue_.push_back(p);
        if (!queue_.empty())
            log_ << "glowmarquee: agent: " << queue_.size() << " job(s) taken before, run again\n";
        while (!stop) step();
        shutDown();
        return 0;
    }

  private:
    // Subscribed (and granted) before it says so: a job published after that line is taken.
    void onConnected() {
        backoff_ = std::chrono::seconds(1);
        for (int sign : setup_.fleet.agentSigns) broker_.subscribe(topics_.job(sign));
        broker_.waitForSubscriptions();
        broker_.publish(topics_.agent(broker_.clientId()), "online", true);
        log_ << "glowmarquee: agent: connected to " << setup_.fleet.broker.host << ":"
             << setup_.fleet.broker.port << " as " << broker_.clientId() << ", serving signs "
             << signList(setup_.fleet.agentSigns) << "\n";
        // Message ids from before the connection no longer count. Every result still in the outbox
        // is published again and gets new ids and a new count.
        inFlight_.clear();
        for (const auto& [id, result] : journal_.outbox()) publishResult(id, result);
    }

    void step() {
        if (broker_.connected()) {
            // With a child running the wait is shorter, so its end is noticed sooner; when idle,
            // the longer wait saves wakeups.
            broker_.loop(running_.empty() ? 100 : 20);
        } else {
            tryReconnect();
        }
        for (const BrokerMessage& m : broker_.takeMessages()) take(m);
        for (int mid : broker_.takeAcknowledged()) acknowledge(mid);
        // Finishing comes before starting, so a line freed in this pass gets its next job in the
        // same pass.
        finishJobs();
        startJobs();
    }

    // Makes at most one attempt per call and otherwise returns after a short sleep, so running
    // jobs are still collected while the broker is away. The waits between attempts go 1, 2, 4, 8,
    // 16 and then 30 seconds, and onConnected() sets them back to 1.
    void tryReconnect() {
        if (!lostAt_) {
            lostAt_ = Clock::now();
            log_ << "glowmarquee: agent: " << broker_.lastError() << "; trying again in "
                 << backoff_.count() << " s\n";
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        if (Clock::now() - *lostAt_ < backoff_) return;
        if (broker_.reconnect(2000).empty()) {
            lostAt_.reset();
            onConnected();
            return;
        }
        lostAt_ = Clock::now();
        backoff_ = std::min(backoff_ * 2, std::chrono::seconds(30));
        log_ << "glowmarquee: agent: " << broker_.lastError() << "; trying again in "
             << backoff_.count() << " s\n";
    }

    // The sign number at the end of a job topic, or 0 for a topic of another form. The limit of
    // two digits also keeps std::stoi from throwing.
    int topicSign(const std::string& topic) const {
        const std::string head = topics_.prefix + "/jobs/sign/";
        if (topic.rfind(head, 0) != 0) return 0;
        const std::string n = topic.substr(head.size());
        if (n.empty() || n.size() > 2 || n.find_first_not_of("0123456789") != std::string::npos)
            return 0;
        return std::stoi(n);
    }

    bool serves(int sign) const {
        for (int s : setup_.fleet.agentSigns)
            if (s == sign) return true;
        return false;
    }

    void take(const BrokerMessage& m) {
        const int sign = topicSign(m.topic);
        if (!serves(sign)) return;  // never subscribed: not ours
        auto read = readJob(m.payload, sign);
        if (auto* refusal = std::get_if<JobRefusal>(&read)) {
            refuse(*refusal, sign);
            return;
        }
        const Job& job = std::get<Job>(read);
        // A finished job is looked up first, so a redelivered id is answered from the journal
        // without touching the sign.
        if (auto done = journal_.doneResult(job.id)) {
            log_ << "glowmarquee: agent: job " << job.id << " was done before: result sent again\n";
            publishResult(job.id, *done);
            return;
        }
        // A running job has left the queue, but its pending entry stays until its result is
        // stored, so the journal check covers it too.
        if (journal_.isPending(job.id) || isQueued(job.id)) return;
        PendingJob p{0, sign, job.id, m.payload};
        if (!journal_.addPending(p)) {
            log_ << "glowmarquee: agent: cannot keep job " << job.id << " in "
                 << journal_.folder().string() << ": not taken\n";
            return;
        }
        log_ << "glowmarquee: agent: job " << job.id << " (" << jobKindName(job.kind) << ", sign "
             << sign << ") taken\n";
        queue_.push_back(std::move(p));
    }

    bool isQueued(const std::string& id) const {
        for (const PendingJob& p : queue_)
            if (p.id == id) return true;
        return false;
    }

    // A refusal with an id is stored like a finished job, so a redelivery gets the same answer.
    // Without an id there is nothing to store it under, and it is published once.
    void refuse(const JobRefusal& refusal, int sign) {
        json result = {{"sign", sign}, {"result", "failed"},          {"reason", refusal.reason},
                       {"ok", false},  {"agent", broker_.clientId()}, {"finished", utcNow()}};
        log_ << "glowmarquee: agent: job " << (refusal.id.empty() ? "without an id" : refusal.id)
             << " on sign " << sign << " refused: " << refusal.reason << "\n";
        if (refusal.id.empty()) {
            broker_.publish(topics_.unidentified(), result.dump(), false);
            return;
        }
        result["id"] = refusal.id;
        const std::string text = result.dump();
        if (journal_.recordDone(refusal.id, text)) publishResult(refusal.id, text, false);
    }

    // Publishes a result on its job's topic and, for a job that ran, as the sign's status.
    void publishResult(const std::string& id, const std::string& text, bool signStatus = true) {
        const json result = json::parse(text, nullptr, false);
        int pendingAcks = 0;
        if (int mid = broker_.publish(topics_.result(id), text, true); mid >= 0) {
            inFlight_[mid] = id;
            ++pendingAcks;
        }
        // Only finishJobs() adds "kind", so a refusal sent again from the outbox or for a
        // redelivered id does not replace the sign's status, even with `signStatus` left true.
        const bool ran = signStatus && result.is_object() && result.contains("kind");
        if (ran && result.contains("sign") && result["sign"].is_number_integer()) {
            if (int mid =
                    broker_.publish(topics_.signStatus(result["sign"].get<int>()), text, true);
                mid >= 0) {
                inFlight_[mid] = id;
                ++pendingAcks;
            }
        }
        // Counts the publishes the library accepted, two for a job that ran. At 0 no
        // acknowledgement will come, and the result stays in the outbox until the next connection.
        unacknowledged_[id] = pendingAcks;
    }

    // The outbox entry goes only when the last publish of a job is acknowledged: with ids 7 and 8
    // for one job, 7 lowers the count to 1 and 8 clears it. Ids not in the map, such as that of
    // "online", are ignored.
    void acknowledge(int mid) {
        auto it = inFlight_.find(mid);
        if (it == inFlight_.end()) return;
        const std::string id = it->second;
        inFlight_.erase(it);
        if (--unacknowledged_[id] <= 0) {
            unacknowledged_.erase(id);
            journal_.acknowledged(id);
        }
    }

    // On a direct installation with signs 1, 2 and 3 queued, 1 starts on the primary port and 2 on
    // the second, while 3 waits for 1 to end.
    void startJobs() {
        for (auto it = queue_.begin(); it != queue_.end();) {
            // at() cannot throw here: run() and take() queue only served signs, and each of those
            // has a line.
            const std::string line = lines_.at(it->sign);
            if (running_.count(line) || lineHeldBefore(it, line)) {
                ++it;
                continue;
            }
            auto read = readJob(it->payload, it->sign);
            if (auto* refusal = std::get_if<JobRefusal>(&read)) {
                refuse(*refusal, it->sign);
                journal_.removePending(*it);
                it = queue_.erase(it);
                continue;
            }
            log_ << "glowmarquee: agent: job " << it->id << " (sign " << it->sign << ") running\n";
            // A child that could not be started reports itself finished, so the next finishJobs()
            // turns it into a failed result like any other.
            running_[line] = Running{
                *it, std::make_unique<JobProcess>(std::get<Job>(read), setup_.runner, line)};
            it = queue_.erase(it);
        }
    }

    // Jobs of one line run in the order they came.
    bool lineHeldBefore(std::deque<PendingJob>::iterator it, const std::string& line) const {
        for (auto before = queue_.begin(); before != it; ++before)
            if (lines_.at(before->sign) == line) return true;
        return false;
    }

    void finishJobs() {
        for (auto it = running_.begin(); it != running_.end();) {
            if (!it->second.process->finished()) {
                ++it;
                continue;
            }
            json result = json::parse(it->second.process->resultObject());
            const Job& job = it->second.process->job();
            result["id"] = job.id;
            result["kind"] = std::string(jobKindName(job.kind));
            result["agent"] = broker_.clientId();
            result["finished"] = utcNow();
            const std::string text = result.dump();
            log_ << "glowmarquee: agent: job " << job.id << " (sign " << job.sign
                 << "): " << result.value("result", "")
                 << (result.value("reason", "").empty() ? "" : ": " + result.value("reason", ""))
                 << "\n";
            // The result is stored before the pending entry goes; the other way round, a kill
            // between the two would lose the job. If storing fails, nothing is published and the
            // entry stays for the next start.
            if (journal_.recordDone(job.id, text)) {
                journal_.removePending(it->second.pending);
                publishResult(job.id, text);
            }
            it = running_.erase(it);
        }
    }

    void shutDown() {
        for (auto& [line, r] : running_) r.process->stop();
        running_.clear();  // still pending: they run again at the next start
        if (broker_.connected()) {
            // A clean disconnect makes the broker discard the will, so "offline" has to be
            // published here.
            broker_.publish(topics_.agent(broker_.clientId()), "offline", true);
            // Waits about a second at most for results in flight; those not acknowledged stay in
            // the outbox.
            for (int i = 0; i < 20 && !inFlight_.empty() && broker_.connected(); ++i) {
                broker_.loop(50);
                for (int mid : broker_.takeAcknowledged()) acknowledge(mid);
            }
            broker_.disconnect();
        }
        log_ << "glowmarquee: agent: stopped\n";
    }

    struct Running {
        PendingJob pending;
        std::unique_ptr<JobProcess> process;
    };

    const AgentSetup& setup_;
    std::ostream& log_;
    Topics topics_;
    JobJournal journal_;
    Broker broker_;
    std::deque<PendingJob> queue_;
    std::map<std::string, Running> running_;  // by line
    std::map<int, std::string> inFlight_;     // message id -> job id
    std::map<std::string, int> unacknowledged_;
    std::map<int, std::string> lines_;  // served sign -> its line
    // When the connection was lost or the last attempt failed; empty while connected.
    std::optional<Clock::time_point> lostAt_;
    std::chrono::seconds backoff_{1};
};

}  // namespace

// The line name is the key of the agent's running jobs, so signs that share a line take turns.
// With link kind 'S', signs 1 and 3 share "primary" and sign 2 has "3E8h"; with any other kind all
// signs share "modem".
std::string lineOfSign(const fs::path& agentStation, int sign) {
    std::ifstream in(agentStation / "MQ900.CFG", std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
    config::ConfigRecord record;
    config::decodeConfigOver(bytes, record);
    if (record.linkKind != 'S') return kModemLine;
    return sign == 2 ? kSecondLine : kPrimaryLine;
}

int runAgent(const AgentSetup& setup, const std::atomic<bool>& stop, std::ostream& log) {
    return Agent(setup, log).run(stop);
}

}  // namespace gm::fleet
