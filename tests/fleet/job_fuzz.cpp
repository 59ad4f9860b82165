#include <cstdlib>
#include <string_view>
#include <variant>

#include "fleet/job.h"

// A job is outside bytes from the broker. Whatever comes is read or refused with a reason, never
// anything else; a job that is read writes back as a text that reads as the same job.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    auto read = gm::fleet::readJob(text, 3);
    if (auto* refusal = std::get_if<gm::fleet::JobRefusal>(&read)) {
        if (refusal->reason.empty()) std::abort();
        return 0;
    }
    const gm::fleet::Job& job = std::get<gm::fleet::Job>(read);
    auto again = gm::fleet::readJob(gm::fleet::jobText(job), 3);
    if (!std::holds_alternative<gm::fleet::Job>(again) || std::get<gm::fleet::Job>(again) != job)
        std::abort();
    return 0;
}
