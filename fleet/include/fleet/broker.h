#pragma once
// One connection to the fleet's MQTT broker (libmosquitto, MQTT 3.1.1), driven by its owner's
// loop: connect, subscribe and publish, then loop() to move bytes; messages and acknowledgements
// are collected for the owner to take. Nothing here logs: the password is read from its file and
// handed to the library only.

#include <memory>
#include <string>
#include <vector>

#include "fleet/fleet_settings.h"

struct mosquitto;
struct mosquitto_message;

namespace gm::fleet {

struct BrokerMessage {
    std::string topic;
    std::string payload;
    bool retained = false;
};

class Broker {
  public:
    // `persistentSession`: the broker keeps the subscriptions and queues QoS 1 messages for this
    // client id while it is away (an agent); otherwise everything ends with the connection.
    Broker(const BrokerSettings& settings, std::string clientId, bool persistentSession);
    ~Broker();
    Broker(const Broker&) = delete;
    Broker& operator=(const Broker&) = delete;

    // Before connect(): what the broker publishes (retained) when this client goes away unseen.
    void setWill(const std::string& topic, const std::string& payload);
    // Connects and waits up to `timeoutMs` for the broker's answer; "" or why not, in words
    // ("cannot reach the broker at localhost:1883: Connection refused").
    std::string connect(int timeoutMs = 5000);
    // After a lost connection: one attempt; "" when connected again.
    std::string reconnect(int timeoutMs = 5000);
    bool connected() const { return connected_; }
    void disconnect();

    bool subscribe(const std::string& topic);  // QoS 1
    // Moves bytes until the broker has granted every subscription asked for, up to `timeoutMs`.
    bool waitForSubscriptions(int timeoutMs = 5000);
    // QoS 1; the message id, or -1 when the library refused it (not connected).
    int publish(const std::string& topic, const std::string& payload, bool retain);
    // Moves bytes for up to `timeoutMs`; a lost connection shows in connected().
    void loop(int timeoutMs);

    std::vector<BrokerMessage> takeMessages();
    // Ids of publishes the broker has acknowledged since the last call.
    std::vector<int> takeAcknowledged();
    const std::string& clientId() const { return clientId_; }
    // What the last lost connection or refusal said.
    const std::string& lastError() const { return lastError_; }

  private:
    static void onConnect(mosquitto*, void* self, int rc);
    static void onDisconnect(mosquitto*, void* self, int rc);
    static void onMessage(mosquitto*, void* self, const ::mosquitto_message* m);
    static void onPublish(mosquitto*, void* self, int mid);
    static void onSubscribe(mosquitto*, void* self, int mid, int count, const int* granted);
    std::string waitForAnswer(int timeoutMs);
    std::string brokerName() const;  // "the broker at HOST:PORT"

    BrokerSettings settings_;
    std::string clientId_;
    mosquitto* m_ = nullptr;
    bool connected_ = false;
    int connectAnswer_ = -1;  // CONNACK's code once it came
    std::string lastError_;
    std::vector<BrokerMessage> messages_;
    std::vector<int> acknowledged_;
    int subscriptionsAsked_ = 0, subscriptionsGranted_ = 0;
};

// The client id an agent uses when [broker] client_id is empty: "glowmarquee-" and the host name.
std::string defaultClientId();
// A client id for a short visit (publish, fleet status): the prefix and random hex.
std::string visitorClientId(const std::string& what);

}  // namespace gm::fleet
