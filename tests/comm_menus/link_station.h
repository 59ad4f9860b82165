#pragma once
// A station whose serial port reaches the virtual phone network (or a directly cabled virtual
// sign), with a tap on every byte the station sends, driven by steps that each wait for what the
// screen must show before they act: link code polls the keyboard all the time, so a step can
// not simply be the next time a key is wanted.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "comm_station.h"
#include "platform/machine.h"
#include "platform/uart.h"
#include "sign/virtual_line.h"
#include "sign/virtual_sign.h"

namespace gm::test {

// Every byte the station wrote to a UART, in order, and when each byte went or came.
class ByteTap final : public platform::UartObserver {
  public:
    void onTransmit(std::uint16_t, std::uint8_t byte, platform::Nanos at) override {
        sent.push_back(static_cast<char>(byte));
        times.push_back({at, true});
    }
    void onReceive(std::uint16_t, std::uint8_t, platform::Nanos at) override {
        times.push_back({at, false});
    }
    void onControlLines(std::uint16_t, bool dtr, bool, platform::Nanos) override {
        if (!dtr) ++dtrDrops;
    }
    int dtrDrops = 0;  // times the station dropped DTR (a modem hangs up)
    std::string sent;
    struct Event {
        platform::Nanos at;
        bool fromStation;
    };
    std::vector<Event> times;
};

// One step: when `ready` holds (checked each time the program looks for a key), `act` runs once,
// then `keys` are typed one at a time, each when the program next looks for a key (line input
// discards type-ahead).
struct WaitStep {
    std::function<bool(platform::Machine&)> ready;
    std::function<void(platform::Machine&)> act;
    std::vector<std::string> keys;
};

// The shown page's row `row` holds `text` from `column`.
std::function<bool(platform::Machine&)> shows(int row, int column, std::string text);
// Any row of the shown page holds `text`.
std::function<bool(platform::Machine&)> showsAnywhere(std::string text);
WaitStep when(std::function<bool(platform::Machine&)> ready, std::vector<const char*> keyNames);
WaitStep when(std::function<bool(platform::Machine&)> ready,
              std::function<void(platform::Machine&)> act);

// Enter on the start-up logo.
WaitStep pastLogo();

class LinkStation {
  public:
    // `directSign` 0: a modem installation (tone dialling) whose primary port reaches the phone
    // network; otherwise a direct one with virtual sign `directSign` behind the primary port and
    // sign 2 behind the secondary.
    LinkStation(std::vector<WaitStep> steps, sign::VirtualLineSettings settings = {},
                int directSign = 0);
    ~LinkStation();

    // .\MQ900.PN with these entries.
    void directory(const std::vector<std::string>& entries);
    void writeFile(const std::string& relative, std::string_view bytes);
    // Runs the station until the steps are used up (then the script end ends it, as Ctrl-C) or
    // `programSeconds` of program time pass without the next step becoming ready.
    int run(std::string_view tail = "", double programSeconds = 600);
    // The program-wide state a run starts from, as in a fresh process.
    static void resetStation();

    sign::SignMemory& dialled(const std::string& number) {
        return network_->dialled(number).memory();
    }
    sign::SignMemory& direct(int sign) { return network_->direct(sign).memory(); }
    platform::Machine& machine() { return *machine_; }
    const std::filesystem::path& folder() const { return folder_; }
    std::size_t bells() const { return machine_->bellTimes().size(); }
    // Steps taken so far: a test checks all of them were.
    std::size_t stepsTaken() const;

    ByteTap tap;

  private:
    std::filesystem::path folder_;
    std::unique_ptr<platform::FrontEnd> frontEnd_;
    std::unique_ptr<platform::Machine> machine_;
    std::unique_ptr<sign::VirtualSignNetwork> network_;
};

// Cells of the shown page's row.
std::string shownRow(platform::Machine& m, int row);

}  // namespace gm::test
