#pragma once
// The selection screens on a virtual station whose drive B: is the folder "B", with the editor
// double. Keys come one a step; a key name written "!Esc" first takes a snapshot of the screen
// (text, attributes, bells so far), so that tests see a screen the keys then leave.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "assembly/station_state.h"
#include "editor_double.h"
#include "platform/cp437.h"
#include "platform/screen_image.h"
#include "test_support/virtual_station.h"

namespace gm::graphics::library::testing {

struct Snapshot {
    std::vector<std::string> rows;
    std::vector<std::vector<std::uint8_t>> attributes;
    std::size_t bells = 0;
    // `count` cells of a row from `column`, as UTF-8.
    std::string text(int row, int column, std::size_t count) const {
        const std::string& r = rows.at(static_cast<std::size_t>(row));
        std::string out;
        std::size_t at = 0;
        for (std::size_t cell = 0; at < r.size() && cell < static_cast<std::size_t>(column) + count;
             ++cell) {
            const std::size_t from = at;
            platform::decodeUtf8(r, at);
            if (cell >= static_cast<std::size_t>(column)) out += r.substr(from, at - from);
        }
        return out;
    }
    std::uint8_t attribute(int row, int column) const {
        return attributes.at(static_cast<std::size_t>(row)).at(static_cast<std::size_t>(column));
    }
};

class SelectionStation : public ::testing::Test {
  protected:
    void SetUp() override { stationState.reset(); }

    // Keys by name; "TEXT:ABC" types A, B, C; a leading "!" snapshots the screen first; "CALL:n"
    // runs calls[n] instead of typing. Returns
    // true when `screen` returned before the keys ran out.
    bool run(const std::vector<std::string>& keys, const std::function<void()>& screen) {
        std::vector<test::Step> steps;
        for (const std::string& k : keys) {
            if (k.rfind("CALL:", 0) == 0) {  // runs calls[n] instead of a key
                steps.push_back(
                    [this, n = std::stoul(k.substr(5))](platform::Machine&) { calls.at(n)(); });
                continue;
            }
            const bool snap = k.front() == '!';
            const std::string name = snap ? k.substr(1) : k;
            std::vector<std::string> names;
            if (name.rfind("TEXT:", 0) == 0) {
                for (char c : name.substr(5)) names.emplace_back(1, c);
            } else {
                names.push_back(name);
            }
            for (std::size_t i = 0; i < names.size(); ++i)
                steps.push_back(
                    [this, snap = snap && i == 0, key = names[i]](platform::Machine& m) {
                        if (snap) snapshots.push_back(snapshotOf(m));
                        test::pressKey(m, key);
                    });
        }
        station.reset();  // one machine at a time
        station = std::make_unique<test::VirtualStation>(std::move(steps));
        std::filesystem::create_directories(b());
        for (auto& [name, bytes] : files) write(name, bytes);
        bool returned = false;
        station->run([&] {
            screen();
            returned = true;
        });
        return returned;
    }

    static Snapshot snapshotOf(platform::Machine& m) {
        return {platform::screenTextRows(m.video()), platform::screenAttributeRows(m.video()),
                m.bellTimes().size()};
    }

    std::filesystem::path b() const { return station->folder() / "B"; }
    void write(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
        std::filesystem::create_directories((b() / name).parent_path());
        std::ofstream(b() / name, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
    }
    std::vector<std::uint8_t> read(const std::string& name) const {
        std::ifstream in(b() / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    bool exists(const std::string& name) const { return std::filesystem::exists(b() / name); }

    // What "CALL:n" runs while the screen waits for a key.
    std::vector<std::function<void()>> calls;
    // Files put on drive B: before the screen runs.
    std::vector<std::pair<std::string, std::vector<std::uint8_t>>> files;
    std::vector<Snapshot> snapshots;
    std::unique_ptr<test::VirtualStation> station;
    EditorDouble editor;
};

}  // namespace gm::graphics::library::testing
