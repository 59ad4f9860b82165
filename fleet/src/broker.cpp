/*
 * Wraps one libmosquitto client behind blocking and polled calls. The callbacks at the end run
 * inside mosquitto_loop, on the thread that calls it, and leave what they learn in members: the
 * connect answer, the connected flag, messages and acknowledged ids. A caller connects, subscribes
 * or publishes, keeps calling loop(), and collects with takeMessages() and takeAcknowledged();
 * without loop() nothing new arrives. Connection faults are kept as text in lastError_, which
 * connect() and reconnect() also return, with an empty string for success.
 */
#include "fleet/broker.h"

#include <mosquitto.h>
#include <sodium.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <mutex>
#include <utility>

namespace gm::fleet {

namespace {

// Both libraries want their set-up once per process and before other use. call_once also makes a
// second thread wait until the first has finished it.
void initLibrary() {
    static std::once_flag once;
    std::call_once(once, [] {
        mosquitto_lib_init();
        if (sodium_init() < 0) {
            // randombytes still works from the kernel; nothing to do
        }
    });
}

// Codes 1 to 5 are the refusals of an MQTT 3.1.1 CONNACK. Code 0 means accepted and does not get
// here, as waitForAnswer() asks only for other values.
std::string connackText(int rc) {
    switch (rc) {
        case 1: return "the broker refused the protocol version";
        case 2: return "the broker refused the client id";
        case 3: return "the broker is unavailable";
        case 4: return "the broker refused the login (bad user name or password)";
        case 5:
            return "the broker refused the login (not authorised): check username and "
                   "password_file";
        default: return "the broker refused the connection (" + std::to_string(rc) + ")";
    }
}

// What the library says of a failed call; its own text, or the system's for an errno.
std::string libraryError(int rc) {
    return rc == MOSQ_ERR_ERRNO ? std::string(strerror(errno))
                                : std::string(mosquitto_strerror(rc));
}

}  // namespace

std::string Broker::brokerName() const {
    return "the broker at " + settings_.host + ":" + std::to_string(settings_.port);
}

std::string defaultClientId() {
    char host[256] = {};
    // The length passed is one short of the buffer, so a name cut off by the system still ends in
    // the zero set above. If the call fails, the id is the bare prefix.
    if (::gethostname(host, sizeof host - 1) != 0) host[0] = 0;
    std::string id = "glowmarquee-";
    // Other characters are dropped, not replaced: a host "box#1" gives "glowmarquee-box1". The
    // prefix takes 12 of the 64 characters, leaving at most 52 for the host.
    for (const char* c = host; *c && id.size() < 64; ++c)
        if ((*c >= 'A' && *c <= 'Z') || (*c >= 'a' && *c <= 'z') || (*c >= '0' && *c <= '9') ||
            *c == '-' || *c == '_' || *c == '.')
            id += *c;
    return id;
}

// Six random bytes become 12 hex digits, so visitors running side by side get different ids. A
// broker closes the older connection when a second client arrives with the same id.
std::string visitorClientId(const std::string& what) {
    // Callers build this id as an argument for the Broker constructor, so the set-up there has not
    // run yet.
    initLibrary();
    unsigned char bytes[6];
    randombytes_buf(bytes, sizeof bytes);
    char hex[2 * sizeof bytes + 1];
    sodium_bin2hex(hex, sizeof hex, bytes, sizeof bytes);
    return "glowmarquee-" + what + "-" + hex;
}

Broker::Broker(const BrokerSettings& settings, std::string clientId, bool persistentSession)
    : settings_(settings), clientId_(std::move(clientId)) {
    initLibrary();
    // The library asks for a clean session, the opposite of persistentSession. It hands `this`
    // back to the callbacks as self, so the object must keep its address while m_ exists.
    m_ = mosquitto_new(clientId_.c_str(), !persistentSession, this);
    if (!m_) return;
    mosquitto_connect_callback_set(m_, &Broker::onConnect);
    mosquitto_disconnect_callback_set(m_, &Broker::onDisconnect);
    mosquitto_message_callback_set(m_, &Broker::onMessage);
    mosquitto_publish_callback_set(m_, &Broker::onPublish);
    mosquitto_subscribe_callback_set(m_, &Broker::onSubscribe);
    // QoS 1 messages still unacknowledged are sent again after a reconnect.
    mosquitto_max_inflight_messages_set(m_, 0);
}

Broker::~Broker() {
    if (m_) mosquitto_destroy(m_);
}

// The will travels in the CONNECT packet, so it must be set before connect(). It goes out with QoS
// 1 and retained.
void Broker::setWill(const std::string& topic, const std::string& payload) {
    if (m_)
        mosquitto_will_set(m_, topic.c_str(), static_cast<int>(payload.size()), payload.data(), 1,
                           true);
}

// Drives the network until onConnect replaces the -1 in connectAnswer_. Each pass may wait 50 ms,
// so the deadline can be overrun by about that much.
std::string Broker::waitForAnswer(int timeoutMs) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (connectAnswer_ < 0 && std::chrono::steady_clock::now() < end) {
        const int rc = mosquitto_loop(m_, 50, 1);
        // If an answer came in the same pass as the error, the answer wins: a broker that refuses
        // a login also closes the connection, and its refusal code says more than "lost".
        if (rc != MOSQ_ERR_SUCCESS && connectAnswer_ < 0) {
            lastError_ = "lost " + brokerName() + ": " + libraryError(rc);
            return lastError_;
        }
    }
    if (connectAnswer_ < 0) return lastError_ = "the broker did not answer in time";
    if (connectAnswer_ != 0) return lastError_ = connackText(connectAnswer_);
    return "";
}

// Login and CA file have to be in place before mosquitto_connect, which opens the connection and
// uses them.
std::string Broker::connect(int timeoutMs) {
    if (!m_) return lastError_ = "cannot start an MQTT client";
    if (!settings_.username.empty()) {
        std::string password;
        if (!settings_.passwordFile.empty()) {
            std::ifstream in(settings_.passwordFile);
            if (!in)
                return lastError_ = "cannot read the broker's password file " +
                                    settings_.passwordFile.string();
            // Only the first line is the password. A file with Windows line ends would otherwise
            // add a '\r' to it and the login would fail.
            std::getline(in, password);
            if (!password.empty() && password.back() == '\r') password.pop_back();
        }
        mosquitto_username_pw_set(m_, settings_.username.c_str(),
                                  password.empty() ? nullptr : password.c_str());
        // The library holds its own copy by now, so this one can be wiped.
        sodium_memzero(password.data(), password.size());
    }
    if (!settings_.tlsCa.empty()) {
        const int rc =
            mosquitto_tls_set(m_, settings_.tlsCa.c_str(), nullptr, nullptr, nullptr, nullptr);
        if (rc != MOSQ_ERR_SUCCESS)
            return lastError_ = "cannot use the CA file " + settings_.tlsCa.string() + ": " +
                                mosquitto_strerror(rc);
    }
    // An earlier attempt leaves its answer here; without the reset waitForAnswer() would return
    // that old answer at once.
    connectAnswer_ = -1;
    const int rc = mosquitto_connect(m_, settings_.host.c_str(), settings_.port, 30);
    if (rc != MOSQ_ERR_SUCCESS)
        return lastError_ = "cannot reach " + brokerName() + ": " + libraryError(rc);
    return waitForAnswer(timeoutMs);
}

// The client still holds host, login, CA file and will from connect(). After a clean session the
// broker has forgotten the subscriptions, so the caller must make them again.
std::string Broker::reconnect(int timeoutMs) {
    connectAnswer_ = -1;
    const int rc = mosquitto_reconnect(m_);
    if (rc != MOSQ_ERR_SUCCESS)
        return lastError_ = "cannot reach " + brokerName() + ": " + libraryError(rc);
    return waitForAnswer(timeoutMs);
}

void Broker::disconnect() {
    if (!m_ || !connected_) return;
    mosquitto_disconnect(m_);
    // Gives the goodbye up to 20 passes of 50 ms, about a second; onDisconnect ends the wait
    // sooner by clearing connected_.
    for (int i = 0; i < 20 && connected_; ++i) mosquitto_loop(m_, 50, 1);
    connected_ = false;
}

// True means only that the request was handed to the library. The broker's answer comes later,
// through onSubscribe.
bool Broker::subscribe(const std::string& topic) {
    if (!m_ || mosquitto_subscribe(m_, nullptr, topic.c_str(), 1) != MOSQ_ERR_SUCCESS) return false;
    ++subscriptionsAsked_;
    return true;
}

// Compares running totals, so it waits for the answers to all subscriptions asked for so far, not
// just the latest. A lost connection ends the wait early.
bool Broker::waitForSubscriptions(int timeoutMs) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (subscriptionsGranted_ < subscriptionsAsked_ && connected_ &&
           std::chrono::steady_clock::now() < end)
        loop(20);
    return subscriptionsGranted_ >= subscriptionsAsked_;
}

// The id returned is the one that later turns up in takeAcknowledged(), which lets the caller
// match the two. -1 cannot be mistaken for one, as MQTT ids run from 1 to 65535.
int Broker::publish(const std::string& topic, const std::string& payload, bool retain) {
    int mid = -1;
    if (!m_ || mosquitto_publish(m_, &mid, topic.c_str(), static_cast<int>(payload.size()),
                                 payload.data(), 1, retain) != MOSQ_ERR_SUCCESS)
        return -1;
    return mid;
}

void Broker::loop(int timeoutMs) {
    if (!m_) return;
    const int rc = mosquitto_loop(m_, timeoutMs, 1);
    // onDisconnect may already have run inside this call and cleared connected_; its text then
    // stays.
    if (rc != MOSQ_ERR_SUCCESS && connected_) {
        connected_ = false;
        lastError_ = "lost " + brokerName();
    }
}

// Hands the list over and leaves an empty one, so a message is given out once.
std::vector<BrokerMessage> Broker::takeMessages() {
    return std::exchange(messages_, {});
}

std::vector<int> Broker::takeAcknowledged() {
    return std::exchange(acknowledged_, {});
}

void Broker::onConnect(mosquitto*, void* self, int rc) {
    auto* b = static_cast<Broker*>(self);
    b->connectAnswer_ = rc;
    b->connected_ = rc == 0;
}

// An rc of 0 means disconnect() asked for it, which is no error. After a refused login connected_
// is still false, so the refusal's text is kept.
void Broker::onDisconnect(mosquitto*, void* self, int rc) {
    auto* b = static_cast<Broker*>(self);
    if (b->connected_ && rc != 0) b->lastError_ = "lost " + b->brokerName();
    b->connected_ = false;
}

// The library frees the message once this returns, hence the copies. A cleared retained message
// has no payload and arrives here as an empty string.
void Broker::onMessage(mosquitto*, void* self, const struct mosquitto_message* m) {
    auto* b = static_cast<Broker*>(self);
    std::string payload;
    if (m->payload && m->payloadlen > 0)
        payload.assign(static_cast<const char*>(m->payload),
                       static_cast<std::size_t>(m->payloadlen));
    b->messages_.push_back({m->topic ? m->topic : "", std::move(payload), m->retain});
}

void Broker::onSubscribe(mosquitto*, void* self, int, int, const int*) {
    ++static_cast<Broker*>(self)->subscriptionsGranted_;
}

// At QoS 1 this runs when the broker's PUBACK has arrived, not when the message was sent.
void Broker::onPublish(mosquitto*, void* self, int mid) {
    static_cast<Broker*>(self)->acknowledged_.push_back(mid);
}

}  // namespace gm::fleet
