#pragma once
// The services' side of a simulated device in a test: a serial device opened
// by name, with whole lines written and read as the drivers do.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "platform/Serial.h"

class SerialLine {
public:
    explicit SerialLine(const std::wstring& name) : device_(platform::SerialPorts::open(name))
    {
        if (device_) {
            platform::SerialTimeouts timeouts;
            timeouts.readIntervalMs = 5;
            timeouts.readTotalConstantMs = 20;
            device_->setTimeouts(timeouts);
        }
    }
    ~SerialLine()
    {
        if (device_) {
            device_->close();
        }
    }
    bool isOpen() const { return device_ != nullptr; }

    void send(const std::string& text)
    {
        std::size_t written = 0;
        ASSERT_TRUE(device_->write(text.data(), text.size(), written));
        ASSERT_EQ(written, text.size());
    }

    // The next line up to and including its '\n'; none when it does not come in time.
    std::optional<std::string> readLine(int timeoutMs = 2000)
    {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        for (;;) {
            std::size_t end = pending_.find('\n');
            if (end != std::string::npos) {
                std::string line = pending_.substr(0, end + 1);
                pending_.erase(0, end + 1);
                return line;
            }
            if (std::chrono::steady_clock::now() >= deadline) {
                return std::nullopt;
            }
            char buffer[256];
            std::size_t count = 0;
            if (!device_->read(buffer, sizeof buffer, count)) {
                return std::nullopt;
            }
            pending_.append(buffer, count);
        }
    }

    // Sends a command and returns the answer line ("" when none came).
    std::string ask(const std::string& command, int timeoutMs = 2000)
    {
        send(command);
        return readLine(timeoutMs).value_or("");
    }

private:
    std::unique_ptr<platform::SerialDevice> device_;
    std::string pending_;
};
