// Line agents and the publisher against a real mosquitto broker on the loopback: jobs done once,
// results retained, agents killed and brokers lost along the way.

#include <gtest/gtest.h>
#include <signal.h>

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

#include "fleet/broker.h"
#include "fleet_fixture.h"
#include "test_support/temp_folder.h"

namespace gm::fleet::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using nlohmann::json;

// Processes whose command line holds `text`. One that ends while it is read fails the read
// (ESRCH) and is not counted.
int processesWith(const std::string& text) {
    int n = 0;
    // Entries of /proc that are no process have no cmdline file; the stream then reads as empty
    // and cannot match a text that is not empty.
    for (const auto& e : fs::directory_iterator("/proc")) {
        std::ifstream in(e.path() / "cmdline", std::ios::binary);
        try {
            // Arguments in cmdline are parted by NUL bytes, which the string keeps, so the text
            // must lie within one argument to be found.
            const std::string line((std::istreambuf_iterator<char>(in)), {});
            if (line.find(text) != std::string::npos) ++n;
        } catch (const std::ios_base::failure&) {
        }
    }
    return n;
}

// The trailing newline must go, or the last id would carry it into file names and lookups. "a,b"
// and a newline give a and b; empty output gives an empty list.
std::vector<std::string> splitIds(std::string text) {
    while (!text.empty() && text.back() == '\n') text.pop_back();
    std::vector<std::string> ids;
    std::stringstream in(text);
    for (std::string id; std::getline(in, id, ',');) ids.push_back(id);
    return ids;
}

// Everything published under the fleet's results, as a subscriber sees it.
class ResultListener {
  public:
    // Throws instead of asserting, as a gtest ASSERT cannot be used in a constructor. Waiting for
    // the subscription matters: a result published before it stands can arrive only as a retained
    // copy, which step() drops, so a listener must exist before the job is published.
    explicit ResultListener(int port) : broker_(settings(port), visitorClientId("listen"), false) {
        if (!broker_.connect().empty()) throw std::runtime_error("listener cannot connect");
        broker_.subscribe("glowmarquee/results/#");
        if (!broker_.waitForSubscriptions()) throw std::runtime_error("listener not subscribed");
    }
    // Collects for `span`.
    void listen(std::chrono::milliseconds span) {
        listenUntil([] { return false; }, span);
    }
    // Collects until `done` says so (then a moment more, for anything sent twice) or `limit`.
    template <class Done>
    void listenUntil(Done done, std::chrono::milliseconds limit = std::chrono::seconds(60)) {
        // Reaching the limit is not reported, so callers check times() afterwards.
        const auto end = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < end && !done()) step();
        // The extra 200 ms let a second copy arrive, without which a later check for exactly one
        // result would prove little. The limit still caps them.
        const auto settle = std::chrono::steady_clock::now() + std::chrono::milliseconds(200);
        while (std::chrono::steady_clock::now() < std::min(settle, end)) step();
    }
    // Counts live messages alone; a retained one is an older result the broker hands to a new
    // subscriber. 20 is the length of "glowmarquee/results/", so what is left as the key is the
    // job's id.
    void step() {
        broker_.loop(20);
        for (BrokerMessage& m : broker_.takeMessages())
            if (!m.retained) seen_[m.topic.substr(20)].push_back(m.payload);
    }
    int times(const std::string& id) const {
        auto it = seen_.find(id);
        return it == seen_.end() ? 0 : static_cast<int>(it->second.size());
    }
    // Throws when the id has had no result, so check times() first.
    json last(const std::string& id) const { return json::parse(seen_.at(id).back()); }
    static BrokerSettings settings(int port) {
        BrokerSettings s;
        s.host = "127.0.0.1";
        s.port = port;
        return s;
    }

  private:
    Broker broker_;
    // Payloads by what follows the results prefix, in order of arrival; repeats are kept, as
    // times() counts them.
    std::map<std::string, std::vector<std::string>> seen_;
};

// Gives a test its own folder, broker and publisher station; the tests start the agents. Members
// are built in this order because the broker lives under dir and the constructor needs its port,
// and they are destroyed in reverse, so the broker goes before its folder.
struct Fleet : ::testing::Test {
    gm::test::TempFolder dir{"gm-fleet"};
    TestBroker broker{dir / "broker"};
    fs::path station = dir / "station";
    Fleet() { makePublisher(station, broker.port()); }

    // An agent on the virtual clock, or on the real one cabled to virtual sign 1 (an update then
    // takes about 12 s of the link's pauses, long enough to be interrupted).
    std::unique_ptr<Program> agent(const std::string& name, const std::string& signs,
                                   const std::string& clock = "virtual") {
        // A folder made by an earlier call is kept as it is, so a repeated name ignores the signs
        // passed with it.
        if (!fs::exists(dir / name))
            makeAgent(dir / name, broker.port(), name, signs, "", clock == "real");
        auto p =
            std::make_unique<Program>(std::vector<std::string>{"--station=" + (dir / name).string(),
                                                               "--agent", "--clock=" + clock},
                                      dir.path(), name);
        // An EXPECT, since a function that returns a value cannot use ASSERT. The wait is there so
        // that a test can publish as soon as it has its agent.
        EXPECT_TRUE(p->waitForLog("connected to")) << p->err();
        return p;
    }
    // Makes the folder without starting the program, for a test whose agent is meant to fail at
    // start.
    void makeAgentFolder(const std::string& name, const std::string& signs) {
        if (!fs::exists(dir / name)) makeAgent(dir / name, broker.port(), name, signs);
    }
    Ran publisher(const std::vector<std::string>& options) {
        std::vector<std::string> args = {"--station=" + station.string()};
        args.insert(args.end(), options.begin(), options.end());
        return run(args, dir.path());
    }
};

TEST_F(Fleet, TwoAgentsUpdateTwentySignsEachJobOnceAndTheStatusesStay) {
    auto a = agent("agent-a", "1-10");
    auto b = agent("agent-b", "11-20");
    ResultListener listener(broker.port());
    const Ran published = publisher({"--publish=1-20"});
    ASSERT_EQ(published.status, 0) << published.err;
    const std::vector<std::string> ids = splitIds(published.out);
    ASSERT_EQ(ids.size(), 20u);

    std::string waitFor = "--wait-for=";
    for (const std::string& id : ids) waitFor += id + ",";
    waitFor.pop_back();
    const Ran waited = publisher({"--fleet-status", waitFor, "--wait-timeout=120"});
    EXPECT_EQ(waited.status, 0) << waited.out << waited.err;
    EXPECT_EQ(count(waited.out, " verified"), 20) << waited.out;

    // seen_ fills only while the listener steps, so the results that came during the wait above
    // are collected here.
    listener.listenUntil([&] {
        for (const std::string& id : ids)
            if (listener.times(id) == 0) return false;
        return true;
    });
    // Ids come back in sign order, so ids[i] belongs to sign i + 1: i = 9 is sign 10, the last of
    // agent-a, and i = 10 is sign 11, the first of agent-b.
    for (std::size_t i = 0; i < ids.size(); ++i) {
        SCOPED_TRACE(ids[i]);
        EXPECT_EQ(listener.times(ids[i]), 1);
        const json r = listener.last(ids[i]);
        EXPECT_EQ(r["sign"], static_cast<int>(i + 1));
        EXPECT_EQ(r["result"], "verified");
        EXPECT_EQ(r["agent"], i < 10 ? "agent-a" : "agent-b");
        EXPECT_EQ(r["loaded"]["messages"], json::array({"WELCOME", "OPEN"}));
        EXPECT_EQ(r["loaded"]["graphics"], json::array({101}));  // OPEN draws the user star
    }
    // Results are counted above, starts are counted here: a job run twice with its result sent
    // once would show up in this number.
    EXPECT_EQ(count(a->err(), ") running"), 10);
    EXPECT_EQ(count(b->err(), ") running"), 10);

    // The retained statuses, read by a newcomer.
    const Ran status = publisher({"--fleet-status"});
    EXPECT_EQ(status.status, 0) << status.err;
    EXPECT_EQ(count(status.out, "verified"), 20) << status.out;
    EXPECT_NE(status.out.find("agent-a                   online"), std::string::npos) << status.out;
    a->signal(SIGTERM);
    EXPECT_EQ(a->wait(), 0);
    EXPECT_NE(publisher({"--fleet-status"}).out.find("agent-a                   offline"),
              std::string::npos);
}

// An audit job carries the records an update would, and the agent compares the sign with them.
TEST_F(Fleet, AuditJobsCompareTheSignWithTheStationsRecords) {
    auto a = agent("agent-a", "1");
    // Publishes one job, waits for its result and reads what the agent stored under fleet/done.
    // Parsing with exceptions off turns a missing or broken file into a discarded value rather
    // than a throw at that point.
    auto done = [&](std::vector<std::string> options) {
        const Ran published = publisher(options);
        EXPECT_EQ(published.status, 0) << published.err;
        const std::string id = splitIds(published.out).at(0);
        publisher({"--fleet-status", "--wait-for=" + id, "--wait-timeout=60"});
        std::ifstream in(dir / "agent-a" / "fleet" / "done" / (id + ".json"));
        return json::parse(in, nullptr, false);
    };
    EXPECT_EQ(done({"--publish=1"})["result"], "verified");
    const json same = done({"--publish-audit=1"});
    EXPECT_EQ(same["result"], "in-sync") << same.dump();
    EXPECT_EQ(same["kind"], "audit");
    EXPECT_EQ(same["ok"], true);

    // Changes the record in the station alone; the sign still holds the old OPEN. The unnamed
    // stream closes at the end of the statement, before the publisher is run.
    std::ofstream(station / "MESSAGE" / "OPEN.MSG", std::ios::binary) << "\x97SHUT\x80";
    const json changed = done({"--publish-audit=1"});
    EXPECT_EQ(changed["result"], "differs") << changed.dump();
    EXPECT_EQ(changed["ok"], false);
    EXPECT_NE(changed["differences"].dump().find("OPEN"), std::string::npos) << changed.dump();
    const json clock = done({"--publish-audit=1", "--set-clock"});
    EXPECT_EQ(clock["kind"], "set-clock");
    EXPECT_TRUE(clock.contains("clock_set")) << clock.dump();
}

TEST_F(Fleet, ARedeliveredJobGetsItsStoredResultAndRunsOnce) {
    auto a = agent("agent-a", "1-2");
    ResultListener listener(broker.port());
    Broker raw(ResultListener::settings(broker.port()), visitorClientId("raw"), false);
    ASSERT_EQ(raw.connect(), "");
    // Written by hand because the id must be the same in both sends. Empty records still make a
    // job that ends as verified.
    const std::string job =
        R"({"id": "again-1", "kind": "update", "sign": 2, "verify": true, "records": {}})";
    raw.publish("glowmarquee/jobs/sign/2", job, false);
    listener.listenUntil([&] { return listener.times("again-1") == 1; });
    // Sent after the first result is in, so the agent must answer from its store: a second result
    // is published, but the log shows a single run.
    raw.publish("glowmarquee/jobs/sign/2", job, false);
    listener.listenUntil([&] { return listener.times("again-1") == 2; });
    EXPECT_EQ(listener.times("again-1"), 2);
    EXPECT_EQ(listener.last("again-1")["result"], "verified");
    EXPECT_EQ(count(a->err(), "job again-1 (sign 2) running"), 1) << a->err();
    EXPECT_EQ(count(a->err(), "job again-1 was done before"), 1) << a->err();
}

TEST_F(Fleet, BadJobsGetAResultWithTheirReasonAndTheAgentGoesOn) {
    auto a = agent("agent-a", "1-3");
    ResultListener listener(broker.port());
    Broker raw(ResultListener::settings(broker.port()), visitorClientId("raw"), false);
    ASSERT_EQ(raw.connect(), "");
    // A job without a readable id cannot be answered under its own, so those reasons come under
    // results/unidentified.
    Broker unidentified(ResultListener::settings(broker.port()), visitorClientId("u"), false);
    ASSERT_EQ(unidentified.connect(), "");
    unidentified.subscribe("glowmarquee/results/unidentified");
    ASSERT_TRUE(unidentified.waitForSubscriptions());
    raw.publish("glowmarquee/jobs/sign/1", "this is no job", false);
    raw.publish("glowmarquee/jobs/sign/1", R"({"kind": "update", "sign": 1})", false);
    // Goes to the topic of sign 1, which this agent serves, so it arrives and is refused for the
    // sign in its body.
    raw.publish("glowmarquee/jobs/sign/1", R"({"id": "far", "kind": "update", "sign": 25})", false);
    raw.publish("glowmarquee/jobs/sign/1",
                R"({"id": "damaged", "kind": "update", "sign": 1, "records": {"messages":
                   [{"file": "SALE.MSG", "data": "l1NBTEU="}]}})",
                false);
    raw.publish("glowmarquee/jobs/sign/3",
                R"({"id": "good", "kind": "update", "sign": 3, "records": {}})", false);
    // The agent takes its jobs in order: once "good" has its result, the others have theirs.
    listener.listenUntil([&] { return listener.times("good") == 1; });
    std::vector<std::string> reasons;
    for (int i = 0; i < 500 && reasons.size() < 2; ++i) {
        unidentified.loop(20);
        for (const BrokerMessage& m : unidentified.takeMessages())
            reasons.push_back(json::parse(m.payload)["reason"]);
    }
    EXPECT_EQ(reasons, (std::vector<std::string>{"the job is not JSON", "the job has no id"}));
    ASSERT_EQ(listener.times("far"), 1);
    EXPECT_EQ(listener.last("far")["reason"], "sign 25 is not 1-20");
    ASSERT_EQ(listener.times("damaged"), 1);
    EXPECT_EQ(listener.last("damaged")["reason"], "record SALE.MSG: record damaged: no end code");
    EXPECT_EQ(listener.last("damaged")["ok"], false);
    ASSERT_EQ(listener.times("good"), 1);
    EXPECT_EQ(listener.last("good")["result"], "verified");
    EXPECT_FALSE(fs::exists(dir / "agent-a" / "MESSAGE" / "SALE.MSG"));
}

TEST_F(Fleet, AForgedResultIsNotTakenForAGoodOne) {
    Broker raw(ResultListener::settings(broker.port()), visitorClientId("raw"), false);
    ASSERT_EQ(raw.connect(), "");
    // Valid JSON with wrong types: ok is a string, sign an array, result a number. The text "yes"
    // does not count as a good result, hence exit status 5 below. Both messages are retained
    // because the publisher connects after they are sent.
    raw.publish("glowmarquee/results/forged", R"({"ok": "yes", "sign": [1], "result": 5})", true);
    raw.publish("glowmarquee/signs/4/status", R"({"agent": 7, "finished": null})", true);
    for (int i = 0; i < 20; ++i) raw.loop(20);
    const Ran waited = publisher({"--fleet-status", "--wait-for=forged", "--wait-timeout=5"});
    EXPECT_EQ(waited.status, 5) << waited.out << waited.err;
    EXPECT_NE(waited.out.find("forged: sign [1] 5"), std::string::npos) << waited.out;
    const Ran status = publisher({"--fleet-status"});
    EXPECT_EQ(status.status, 0) << status.err;
    EXPECT_NE(status.out.find("4     7"), std::string::npos) << status.out;
}

TEST_F(Fleet, AJobForASignNoAgentServesStaysUntaken) {
    auto a = agent("agent-a", "1-2");
    const Ran published = publisher({"--publish=3"});
    ASSERT_EQ(published.status, 0) << published.err;
    // A wait that runs out ends with 5, the same status as a result that is not good, so the text
    // is checked as well.
    const Ran waited = publisher(
        {"--fleet-status", "--wait-for=" + splitIds(published.out)[0], "--wait-timeout=1.5"});
    EXPECT_EQ(waited.status, 5);
    EXPECT_NE(waited.out.find("no result in time"), std::string::npos) << waited.out;
    EXPECT_EQ(count(a->err(), "taken"), 0) << a->err();
}

TEST_F(Fleet, AKilledAgentFinishesItsJobWhenItComesBackAndPublishesOnce) {
    auto a = agent("agent-a", "1", "real");
    ResultListener listener(broker.port());
    const Ran published = publisher({"--publish=1"});
    ASSERT_EQ(published.status, 0) << published.err;
    const std::string id = splitIds(published.out)[0];
    ASSERT_TRUE(a->waitForLog(") running")) << a->err();
    // Lets the update get under way, so that the kill falls inside it.
    std::this_thread::sleep_for(2s);
    // The agent's own command line names its folder without fleet/work, so it is not counted; the
    // station it started for the job is.
    const std::string work = (dir / "agent-a" / "fleet" / "work").string();
    ASSERT_EQ(processesWith(work), 1);  // the job's station
    a->signal(SIGKILL);
    a->wait();
    // The job's station dies with its agent (it is told at once; a loaded machine may take a
    // moment to end it).
    listener.listenUntil([&] { return processesWith(work) == 0; }, 10s);
    EXPECT_EQ(processesWith(work), 0);
    EXPECT_EQ(listener.times(id), 0);

    // Built by hand because agent() uses one name for both folder and output; this run needs
    // agent-a's folder, with its trace of the taken job, and a log of its own.
    auto again = std::make_unique<Program>(
        std::vector<std::string>{"--station=" + (dir / "agent-a").string(), "--agent",
                                 "--clock=real"},
        dir.path(), "agent-a-again");
    ASSERT_TRUE(again->waitForLog("taken before, run again")) << again->err();
    const Ran waited = publisher({"--fleet-status", "--wait-for=" + id, "--wait-timeout=120"});
    EXPECT_EQ(waited.status, 0) << waited.out << again->err();
    listener.listenUntil([&] { return listener.times(id) == 1; });
    EXPECT_EQ(listener.times(id), 1);
}

TEST_F(Fleet, ANewBrokerIsReconnectedToAndNoResultIsLost) {
    auto a = agent("agent-a", "1", "real");
    const Ran published = publisher({"--publish=1"});
    ASSERT_EQ(published.status, 0) << published.err;
    const std::string id = splitIds(published.out)[0];
    ASSERT_TRUE(a->waitForLog(") running")) << a->err();
    broker.stop();  // the job finishes while the broker is away
    ASSERT_TRUE(a->waitForLog("lost the broker")) << a->err();
    // The result is logged while there is no broker to send it to, so the agent has to keep it
    // until it reconnects.
    ASSERT_TRUE(a->waitForLog("job " + id + " (sign 1): verified", 1, 60s)) << a->err();
    broker.start();
    // The 2 asks for the second such line, as the first dates from the start.
    ASSERT_TRUE(a->waitForLog("connected to", 2, 60s)) << a->err();
    const Ran waited = publisher({"--fleet-status", "--wait-for=" + id, "--wait-timeout=30"});
    EXPECT_EQ(waited.status, 0) << waited.out << a->err();
}

// A broker that lets in only its login, over TLS: the password is read from its file and never
// shown, a wrong one and a broker whose certificate no CA vouches for are refused at start.
TEST(FleetLocks, ALoggedInAgentOverTlsWorksAndAWrongLoginIsRefused) {
    // Builds its own folder and broker, as the Fleet fixture starts its broker without a login or
    // TLS.
    gm::test::TempFolder dir("gm-fleet-locks");
    TestBroker broker(dir / "broker", {"agent-east", "s3cret-Word", true});
    const fs::path station = dir / "station";
    makePublisher(station, broker.port());
    // The file ends in a newline that the broker's password lacks, so the login also shows that
    // the line end is not taken as part of it.
    std::ofstream(dir / "password") << "s3cret-Word\n";
    std::ofstream(dir / "wrong") << "guess\n";
    const std::string locks = "--broker.username=agent-east";
    const std::string tls = "--broker.tls-ca=" + broker.caFile().string();
    const std::string password = "--broker.password-file=" + (dir / "password").string();
    makeAgent(dir / "agent", broker.port(), "agent-a", "1-2");
    Program agent({"--station=" + (dir / "agent").string(), "--agent", "--clock=virtual", locks,
                   tls, password},
                  dir.path(), "agent");
    ASSERT_TRUE(agent.waitForLog("connected to")) << agent.err();
    const Ran published =
        run({"--station=" + station.string(), "--publish=2", locks, tls, password}, dir.path());
    ASSERT_EQ(published.status, 0) << published.err;
    std::string id = published.out;
    id.pop_back();
    const Ran waited = run({"--station=" + station.string(), "--fleet-status", "--wait-for=" + id,
                            "--wait-timeout=60", locks, tls, password},
                           dir.path());
    EXPECT_EQ(waited.status, 0) << waited.out << waited.err;
    // Ended before its output is searched, so that lines written at shutdown are searched too.
    agent.signal(SIGTERM);
    agent.wait();
    EXPECT_EQ(agent.err().find("s3cret"), std::string::npos);

    const Ran wrong = run({"--station=" + station.string(), "--fleet-status", locks, tls,
                           "--broker.password-file=" + (dir / "wrong").string()},
                          dir.path());
    EXPECT_EQ(wrong.status, 2);
    EXPECT_NE(wrong.err.find("refused the login"), std::string::npos) << wrong.err;
    const Ran noCa =
        run({"--station=" + station.string(), "--fleet-status", locks, password}, dir.path());
    EXPECT_EQ(noCa.status, 2) << noCa.err;
    EXPECT_EQ(noCa.err.find("s3cret"), std::string::npos);
}

TEST_F(Fleet, NoBrokerIsAClearErrorAtStart) {
    // Stopping the broker leaves its port number known, which the expected message needs.
    broker.stop();
    makeAgentFolder("agent-a", "1");
    const Ran agent = run({"--station=" + (dir / "agent-a").string(), "--agent"}, dir.path());
    EXPECT_EQ(agent.status, 2);
    EXPECT_NE(
        agent.err.find("cannot reach the broker at 127.0.0.1:" + std::to_string(broker.port())),
        std::string::npos)
        << agent.err;
    for (const char* option : {"--publish=1", "--fleet-status"}) {
        const Ran r = publisher({option});
        EXPECT_EQ(r.status, 2) << option;
        EXPECT_NE(r.err.find("cannot reach the broker"), std::string::npos) << r.err;
    }
    // The publisher's station names no signs to serve. The broker is still down, yet the message
    // is about the signs, so they are checked before a failed connection ends the program.
    const Ran noSigns = run({"--station=" + station.string(), "--agent"}, dir.path());
    EXPECT_EQ(noSigns.status, 2);
    EXPECT_NE(noSigns.err.find("--agent needs the signs it serves"), std::string::npos);
}

}  // namespace
}  // namespace gm::fleet::test
