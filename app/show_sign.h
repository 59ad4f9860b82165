#pragma once
// glowmarquee --show-sign=N: virtual sign N of the station folder as it is now, its picture at
// the place and scale of the station's own sign screen and its status below, following its memory
// as another station process changes it; ends on Esc, F10 or Ctrl-C.

#include <filesystem>
#include <memory>
#include <string_view>

#include "host/settings.h"
#include "host_options.h"
#include "station_run.h"

namespace gm::app {

class ShowSign {
  public:
    ShowSign(int sign, std::filesystem::path signsFolder)
        : sign_(sign), signsFolder_(std::move(signsFolder)) {}

    // The viewer the options ask for; null (the reason printed) when it cannot run in the station
    // folder: without the configuration there is no sign to draw.
    static std::unique_ptr<ShowSign> fromOptions(const HostOptions& options,
                                                 const std::filesystem::path& station,
                                                 const platform::HostSettings& settings);
    bool wanted() const { return sign_ != 0; }
    // The viewer, or none for an ordinary run.
    StationProgram program();

  private:
    [[noreturn]] void run();

    int sign_;
    std::filesystem::path signsFolder_;
};

}  // namespace gm::app
