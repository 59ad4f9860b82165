#pragma once
// Drives a UART as the station does (set-up, sendByte, receiveByte), on a virtual clock moved a
// character time a step, with a short host sleep between steps so real peers can answer.

#include <chrono>
#include <string>
#include <thread>

#include "platform/uart.h"

namespace linktest {

using gm::platform::Nanos;

struct UartDriver {
    gm::platform::VirtualClock clock;
    gm::platform::Uart uart{0x3F8, &clock};

    explicit UartDriver(std::unique_ptr<gm::platform::LinkBackend> link) {
        uart.attach(std::move(link));
    }

    void setUp(std::uint16_t divisor, std::uint8_t lcr = 0x07) {
        uart.write(4, 0x03);
        uart.write(3, 0x80);
        uart.write(1, static_cast<std::uint8_t>(divisor >> 8));
        uart.write(0, static_cast<std::uint8_t>(divisor & 0xFF));
        uart.write(3, lcr);
        uart.read(0);
        uart.read(0);
    }
    void step(std::chrono::milliseconds by = std::chrono::milliseconds(1)) {
        clock.advanceTo(clock.now() + by);
        std::this_thread::sleep_for(std::chrono::microseconds(200));
        uart.service(clock.now());
    }
    void send(const std::string& text) {
        for (char c : text) {
            while (!(uart.read(5) & 0x20)) step();
            uart.write(0, static_cast<std::uint8_t>(c));
        }
    }
    // Bytes received until `want` of them came or `limit` of wall time passed.
    std::string receive(std::size_t want,
                        std::chrono::milliseconds limit = std::chrono::milliseconds(3000)) {
        std::string got;
        auto end = std::chrono::steady_clock::now() + limit;
        while (got.size() < want && std::chrono::steady_clock::now() < end) {
            if (uart.read(5) & 0x01)
                got += static_cast<char>(uart.read(0));
            else
                step();
        }
        return got;
    }
    // Lets `span` of program time pass in steps.
    void pass(std::chrono::milliseconds span) {
        Nanos end = clock.now() + span;
        while (clock.now() < end) step(std::chrono::milliseconds(10));
    }
    std::string notices() const {
        std::string all;
        for (const auto& n : uart.notices()) all += n + "\n";
        return all;
    }
};

}  // namespace linktest
