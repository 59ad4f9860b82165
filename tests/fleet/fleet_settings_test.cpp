// The [broker] and [agent] tables of the settings file, and their options.

#include <gtest/gtest.h>

#include "host/setting_checks.h"
#include "host/settings.h"
#include "test_support/temp_folder.h"

namespace gm::platform {
namespace {

// Each key gets a value of its own, so a key stored in the wrong field shows up.
TEST(FleetSettings, TheBrokerAndAgentTablesAreRead) {
    gm::test::TempFolder dir("gm-fleet-settings");
    dir.write("glowmarquee.toml",
              "trace = \"t\"\n[broker]\nhost = \"mq.example\"\nport = 8883\nusername = \"agent\"\n"
              "password_file = \"secret\"\ntls_ca = \"ca.pem\"\nclient_id = \"shop-7\"\n"
              "topic_prefix = \"acme/signs\"\n[agent]\nsigns = \"1-8,11\"\n");
    HostSettings s;
    // Loading returns an error object or nothing, so false means success.
    ASSERT_FALSE(loadSettings(dir / "glowmarquee.toml", s));
    EXPECT_EQ(s.brokerHost, "mq.example");
    EXPECT_EQ(s.brokerPort, 8883);
    EXPECT_EQ(s.brokerUsername, "agent");
    EXPECT_EQ(s.brokerPasswordFile, "secret");
    EXPECT_EQ(s.brokerTlsCa, "ca.pem");
    EXPECT_EQ(s.brokerClientId, "shop-7");
    EXPECT_EQ(s.brokerTopicPrefix, "acme/signs");
    EXPECT_EQ(s.agentSigns, "1-8,11");
    // A single option uses the dotted name of table and key and replaces what the file gave. Its
    // value comes as text, so "1884" is accepted here, while a quoted port in the file is refused.
    ASSERT_FALSE(applySetting(s, "broker.port", "1884"));
    EXPECT_EQ(s.brokerPort, 1884);
    ASSERT_FALSE(applySetting(s, "agent.signs", "3"));
    EXPECT_EQ(s.agentSigns, "3");
}

TEST(FleetSettings, BadValuesAreRefusedWithTheirKey) {
    struct Case {
        const char* file;
        // Only a part of the message that must be present; the test searches for it and does not
        // compare the whole text.
        const char* error;
    };
    const std::vector<Case> cases = {
        {"[broker]\nport = 0\n", "key 'broker.port': must be a port 1-65535"},
        {"[broker]\nport = \"1883\"\n", "key 'broker.port': must be an integer"},
        {"[broker]\nhost = \"\"\n", "key 'broker.host': must name"},
        {"[broker]\ntopic_prefix = \"signs/#\"\n", "key 'broker.topic_prefix': may hold only"},
        {"[broker]\ntopic_prefix = \"signs/\"\n", "key 'broker.topic_prefix': must not begin"},
        {"[broker]\nclient_id = \"a+b\"\n", "key 'broker.client_id': may hold only"},
        {"[broker]\npassword = \"hunter2\"\n", "key 'broker.password': unknown setting"},
        {"[agent]\nsigns = \"0-3\"\n", "key 'agent.signs': must be sign numbers"},
        {"[agent]\nsign = \"1\"\n", "key 'agent.sign': unknown setting"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // A new folder and new settings for each row, so nothing from one bad file can affect the
        // next.
        gm::test::TempFolder dir("gm-fleet-settings");
        dir.write("glowmarquee.toml", c.file);
        HostSettings s;
        auto error = loadSettings(dir / "glowmarquee.toml", s);
        // This must stop the test when there is no error, because the next lines dereference it.
        ASSERT_TRUE(error);
        EXPECT_NE(error->message.find(c.error), std::string::npos) << error->message;
        // A refused password must not be repeated in the message. The check runs on every row,
        // though only the password row holds that word.
        EXPECT_EQ(error->message.find("hunter2"), std::string::npos);
    }
}

// Ranges are expanded into single numbers, so "1-3,7" gives four entries. The refused texts cover
// both limits of 1-20, a range running backwards, empty items, open ranges and leading zeros.
TEST(FleetSettings, SignListsAsTheUpdateTakesThem) {
    EXPECT_EQ(parseSignList("1-3,7"), (std::vector<int>{1, 2, 3, 7}));
    EXPECT_EQ(parseSignList("20"), (std::vector<int>{20}));
    for (const char* bad : {"", "0", "21", "3-1", "1,", "1,,2", "a", "1-", "-2", "001"})
        EXPECT_FALSE(parseSignList(bad)) << bad;
}

}  // namespace
}  // namespace gm::platform
