#pragma once
// Message editor tests on a virtual station: message files loaded as at start-up, the editor
// entered as the directory enters it, keys typed one at a time from a key script, and a look at
// the machine when the editor wants the key after the last. The program-wide state is cleared
// before each test.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include <unistd.h>

#include "assembly/station_state.h"
#include "config/config_record.h"
#include "console/program_state.h"
#include "headless/key_script.h"
#include "message/editor_preview.h"
#include "message/message_editor.h"
#include "platform/machine.h"
#include "store/loaders.h"
#include "store/ramdisk.h"
#include "store/table_services.h"
#include "test_support/virtual_station.h"

namespace gm::message::testing {

class EditorStationTest : public ::testing::Test {
  protected:
    void SetUp() override {
        stationState.reset();
        folder_ = std::filesystem::temp_directory_path() /
                  ("gm_editor_" + std::to_string(::getpid()) + "_" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_ / "MESSAGE");
    }
    void TearDown() override {
        station.reset();
        std::filesystem::remove_all(folder_);
    }

    void addMessage(const std::string& name, const std::string& record) const {
        std::ofstream(folder_ / "MESSAGE" / (name + ".MSG"), std::ios::binary) << record;
    }
    std::optional<std::string> fileBytes(const std::string& name) const {
        std::ifstream in(station->folder() / "MESSAGE" / name, std::ios::binary);
        if (!in) return std::nullopt;
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // Types `keys` into create mode for `name`, then `look` runs when the editor wants one more
    // key (the program then ends as when an operator presses Ctrl-C). True when the editor
    // returned to its caller before that.
    bool create(const std::string& name, const std::string& keys,
                const std::function<void()>& look = {}) {
        return run(keys, look, [&] { createMessage(name); });
    }
    // The same for review mode on the stored message `name`.
    bool review(const std::string& name, const std::string& keys,
                const std::function<void()>& look = {}) {
        return run(keys, look, [&] {
            for (auto& e : store::messageTable.entries)
                if (store::entryInUse(e) && store::entryBaseName(e) == name) {
                    reviewMessage(e);
                    return;
                }
            FAIL() << "no message " << name;
        });
    }

    // Cell i of the text area as the graphics text layer holds it, and its colour.
    char32_t cell(std::size_t i) const {
        return layer(10 + static_cast<int>(i / 40), static_cast<int>(i % 40)).code;
    }
    std::uint8_t cellColour(std::size_t i) const {
        return layer(10 + static_cast<int>(i / 40), static_cast<int>(i % 40)).colour;
    }
    // Text of a graphics row from `column`, `length` cells, as plain ASCII ('?' for others).
    std::string text(int row, int column, int length) const {
        std::string s;
        for (int c = column; c < column + length; ++c) {
            char32_t ch = layer(row, c).code;
            s += ch < 0x80 ? static_cast<char>(ch) : '?';
        }
        return s;
    }
    const platform::GraphicsTextCell& layer(int row, int column) const {
        return station->video().graphicsText(row, column);
    }
    // Every message file given to a run carries this stamp until it is written.
    static inline const std::filesystem::file_time_type kOldStamp =
        std::filesystem::file_time_type::clock::now() - std::chrono::hours(24 * 400);
    bool written(const std::string& name) const {
        std::error_code ec;
        auto t = std::filesystem::last_write_time(station->folder() / "MESSAGE" / name, ec);
        return !ec && t != kOldStamp;
    }

    // The simulated sign as the screen shows it: pixels of rows 0-63 (text rows 0-7).
    std::vector<std::uint8_t> signPixels() const {
        std::vector<std::uint8_t> p;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 320; ++x) p.push_back(station->video().pixel(x, y));
        return p;
    }
    // Pixels of lit sign dots (colour 3; the frame is red, the length bar green).
    std::size_t litDots() const {
        std::size_t n = 0;
        for (std::uint8_t v : signPixels()) n += v == 3;
        return n;
    }

    std::size_t bells() const { return station->bells(); }
    std::size_t entriesInUse() const {
        std::size_t n = 0;
        while (n < store::messageTable.entries.size() &&
               store::entryInUse(store::messageTable.entries[n]))
            ++n;
        return n;
    }

    std::unique_ptr<test::VirtualStation> station;

    // Keys, then a look at the machine when the editor wants the key after them.
    struct KeysThenLook {
        std::string keys;
        std::function<void()> look;
    };
    // create() with a look after each group of keys, in order.
    bool createInSteps(const std::string& name, const std::vector<KeysThenLook>& groups) {
        return run(groups, [&] { createMessage(name); });
    }

  private:
    bool run(const std::string& keys, const std::function<void()>& look,
             const std::function<void()>& enter) {
        return run({{keys, look}}, enter);
    }
    bool run(const std::vector<KeysThenLook>& groups, const std::function<void()>& enter) {
        std::vector<test::Step> steps;
        std::size_t looks = 0;
        std::string keys;
        // A look runs when the key after its group is wanted, just before that key is typed.
        std::function<void()> lookFirst;
        auto countedLook = [&looks](std::function<void()> look) {
            return [&looks, look] {
                --looks;
                look();
            };
        };
        for (const KeysThenLook& group : groups) {
            keys += group.keys + ' ';
            auto parsed = headless::parseKeyScript(group.keys);
            if (!std::holds_alternative<std::vector<headless::ScriptToken>>(parsed)) {
                ADD_FAILURE() << "bad key script " << group.keys;
                return false;
            }
            for (const auto& token : std::get<0>(parsed))
                if (const auto* key = std::get_if<headless::KeyToken>(&token)) {
                    steps.push_back([k = key->key, look = lookFirst](platform::Machine& m) {
                        if (look) look();
                        m.keyboard().push(k);
                    });
                    lookFirst = {};
                }
            if (group.look) {
                ++looks;
                lookFirst = countedLook(group.look);
            }
        }
        if (lookFirst) steps.push_back([look = lookFirst](platform::Machine&) { look(); });
        const bool anyLook = looks > 0;
        station.reset();
        station = std::make_unique<test::VirtualStation>(std::move(steps));
        std::filesystem::copy(folder_ / "MESSAGE", station->folder() / "MESSAGE",
                              std::filesystem::copy_options::recursive);
        for (const auto& f : std::filesystem::directory_iterator(station->folder() / "MESSAGE"))
            std::filesystem::last_write_time(f.path(), kOldStamp);
        bool returned = false;
        station->run([&] {
            store::clearRamDisk();
            store::resetAllocationPosition();
            store::loadMessages();
            enter();
            returned = true;
        });
        if (anyLook) {
            EXPECT_EQ(looks, 0u) << "the editor never wanted the key after a look's keys: " << keys;
            EXPECT_FALSE(returned) << "the editor was left before the last look: " << keys;
        }
        return returned;
    }

    std::filesystem::path folder_;
};

}  // namespace gm::message::testing
