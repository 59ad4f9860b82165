#pragma once
// A message written from its text form (message/markup.h) the way the editor writes one: the
// keyboard map's bytes only, the entry rules of the configured sign at every position, the
// record's limits, and then the editor's own save.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/config_record.h"
#include "message/markup.h"

namespace gm::message {

struct ComposeRefusal {
    std::optional<TextPlace> place;  // where in the text; none for the table and the store
    std::string reason;
};

struct ComposedText {
    std::vector<std::uint8_t> record;       // mode code ... 80h, when accepted
    std::optional<ComposeRefusal> refusal;  // the first thing the editor would refuse
};

// Pure: the record `text` makes on the sign `configuration`, or the first refusal: a markup
// fault, a byte no key stores, a byte the entry rules refuse where it stands (typed in order from
// cell 0, as create mode does), more than 480 bytes, or nothing after the mode code.
ComposedText composeText(std::string_view text, const config::ConfigRecord& configuration);

enum class ComposeResult {
    Written,  // .\MESSAGE\NAME.MSG saved, loaded and entered in the table
    Checked,  // a dry run that would have been written
    Refused,  // nothing written: `refusal` says why
};

struct ComposeOutcome {
    ComposeResult result = ComposeResult::Refused;
    std::optional<ComposeRefusal> refusal;
    std::vector<std::uint8_t> record;
    bool replaced = false;  // a message of that name was there and is replaced
};

// On the station after start-up's loading: composeText for the station's configuration, then the
// message table (a new name needs a free entry) and the RAMDISK's room, then, unless `dryRun`,
// the editor's save under `name` (1-8 of A-Z, 0-9, "_"), replacing a message of that name as F4
// and F5 in review do.
ComposeOutcome composeMessage(std::string_view name, std::string_view text, bool dryRun);

}  // namespace gm::message
